/*
 * Exercises the records for years, quarters, prices and single rows against a library file that
 * the fixture builds anew for each test from one company's figures. A test registers a record to
 * load what is stored, changes figures in memory, writes them with save or Update, and then
 * compares. Many results are read back through a fresh object or plain SQL, because the object
 * that made the change would show it even if nothing had reached the database. Since the library
 * starts with a single company, several queries select by year alone.
 */
#include "records/LibraryRow.h"
#include "records/QuarterTotals.h"
#include "records/clsPrices.h"
#include "records/clsQuarter.h"
#include "records/clsYears.h"

#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace AnnualIndex;

const rt::Variant Null = rt::Variant::null();

// Turns an expected figure into the fixed-point type the records return, so tests can compare
// exactly: 24.7 / 0.65 becomes 38 whatever the binary fraction was.
rt::Currency money(double v) { return rt::Currency::fromDouble(v); }

class FixtureLibrary : public ::testing::Test {
protected:
    FixtureLibrary() : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), {TenYearCompany()}))
    {
        id = built.companyIds.at(0);
    }
    db::Database* library() { return built.database.get(); }
    // The condition is pasted into the SQL text, while values belong in params, one for each
    // question mark in order.
    std::int64_t rows(const QString& table, const QString& where, const std::vector<rt::Variant>& params)
    {
        db::Snapshot s = library()->openQuery(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + where,
                                              params);
        return s.recordCount();
    }
    // Reads the first field of the result, so the query should name the wanted column first and
    // match a row.
    rt::Variant column(const QString& sql, const std::vector<rt::Variant>& params)
    {
        db::Snapshot s = library()->openQuery(sql, params);
        return s.field(0);
    }
    // Registers the ten years ending in 2004. Positions count from 1 at the oldest, so 1 is 1995,
    // 9 is 2003 and 10 is 2004.
    std::unique_ptr<clsYears> loadYears()
    {
        auto years = std::make_unique<clsYears>(library());
        years->Register(id, 2004);
        years->lockData();
        return years;
    }

    // Must stay declared before built: members are initialised in this order and the library's
    // path comes from home. Destruction runs the other way, so the database goes before its
    // folder.
    TempHome home;
    BuiltLibrary built;
    std::int32_t id = 0;
};

TEST_F(FixtureLibrary, YearsLoadWithTheirDerivedFigures)
{
    auto years = loadYears();
    clsYear& last = years->getLastYear();
    EXPECT_FALSE(last.blnNew);
    EXPECT_FALSE(last.blnDirty);
    EXPECT_EQ(last.getData(Sales), rt::Variant(money(235.79)));
    EXPECT_EQ(last.GetValue(EPS), money(2.47));
    EXPECT_EQ(last.GetValue(HighPE), money(20));
    EXPECT_EQ(last.GetValue(PreTaxProfit), money(24.7 / 0.65));
    EXPECT_EQ(last.GetValue(LTDebt), money(22));
    EXPECT_EQ(years->getYear(1).GetValue(Sales), money(100));
    // Sales rise from 100 in 1995 to 235.79 in 2004, nine steps of 10 percent (1.1 to the ninth is
    // 2.3579). The tolerance absorbs the rounding of the stored figures.
    EXPECT_NEAR(years->Growth(Sales), 10, 0.01);
    EXPECT_EQ(years->getNumDeclines(EPS), 1);
    // A year before the window can still be asked for by name; it comes back without data.
    EXPECT_FALSE(years->getYear(QStringLiteral("1994")).hasData());
}

TEST_F(FixtureLibrary, ChangedYearsAndOutliersComeBack)
{
    {
        // This object lives in its own block, so the later checks depend on what was saved and not
        // on its memory.
        auto years = loadYears();
        years->SetData(Sales, 10, 250.5);
        years->SetData(Dividend, 9, Null);
        years->ToggleOutlier(QStringLiteral("2000"), 1);
        years->getYear(QStringLiteral("2005")).SetData1(Sales, 1); // outside the window: not saved
        EXPECT_TRUE(years->save());
    }
    auto again = loadYears();
    EXPECT_EQ(again->getData(Sales, 10), rt::Variant(money(250.5)));
    EXPECT_EQ(again->getData(Dividend, 9), Null);
    EXPECT_TRUE(again->GetOutlier(QStringLiteral("2000"), 1));
    EXPECT_EQ(rows(QStringLiteral("Annual"), QStringLiteral("Year = ?"), {std::int16_t{2005}}), 0);
}

TEST_F(FixtureLibrary, ClearedOutliersAreSaved)
{
    // The mark is set by SQL, so the test clears one that was loaded, not one toggled in the same
    // object.
    library()->execute(QStringLiteral("UPDATE Annual SET Outlier = 1 WHERE Year = 2000"));
    {
        auto years = loadYears();
        // Without this check the last expectation would also pass if the mark had never been
        // loaded.
        ASSERT_TRUE(years->GetOutlier(QStringLiteral("2000"), 1));
        years->clearallOutliers();
        years->save();
    }
    EXPECT_FALSE(loadYears()->GetOutlier(QStringLiteral("2000"), 1));
}

// Unlike a quarter, a year emptied of its figures stays as a row of nulls; the query for Sales
// needs that row to exist.
TEST_F(FixtureLibrary, AYearWhoseFiguresWereClearedKeepsItsRow)
{
    clsYear year(library());
    year.Register(id, 1995);
    for (const int index : {Sales, EPS, LowPrice, HighPrice, Dividend, BookValue, Shares, NetIncome, TaxRate, LTDebt})
        year.SetData1(index, Null);
    EXPECT_TRUE(year.save());
    EXPECT_EQ(column(QStringLiteral("SELECT Sales FROM Annual WHERE CompanyID = ? AND Year = 1995"), {id}), Null);
}

TEST_F(FixtureLibrary, SavingAYearWhoseRowDisappearedFails)
{
    clsYear year(library());
    year.Register(id, 1996);
    // The row goes after Register has found it, so save tries to change a row that is no longer
    // there. It must report failure rather than add one, and the record stays dirty because its
    // change is not stored.
    library()->execute(QStringLiteral("DELETE FROM Annual WHERE Year = 1996"));
    year.SetData1(Sales, 5);
    EXPECT_FALSE(year.save());
    EXPECT_TRUE(year.blnDirty);
}

TEST_F(FixtureLibrary, UpdateTypeOneLeavesExistingYearsAlone)
{
    // The order matters: type 1 must run while 1997 still holds 121, since type 0 then overwrites
    // it with 1000. Type 1 offers 1001, a value that would show if it were written, and still
    // returns true when it leaves the row alone.
    for (const int type : {1, 0}) {
        clsYear year(library());
        year.Register(id, 1997);
        year.SetData1(Sales, 1000 + type);
        EXPECT_TRUE(year.Update(type));
        EXPECT_TRUE(year.blnDirty); // Update leaves the mark
        const double expected = type == 1 ? 121.0 : 1000.0;
        EXPECT_FLOAT_EQ(column(QStringLiteral("SELECT Sales FROM Annual WHERE Year = 1997"), {}).toSingle(),
                        static_cast<float>(expected));
    }
    // Type 1 spares existing rows but still adds a missing one, after which the record no longer
    // counts as new.
    clsYear added(library());
    added.Register(id, 2005);
    added.SetData1(EPS, 3);
    EXPECT_TRUE(added.Update(1));
    EXPECT_FALSE(added.blnNew);
    EXPECT_EQ(rows(QStringLiteral("Annual"), QStringLiteral("Year = 2005"), {}), 1);
}

TEST_F(FixtureLibrary, FiguresAreRoundedToFourDecimalsOnLoad)
{
    library()->execute(QStringLiteral("UPDATE Annual SET Sales = ? WHERE Year = 1999"), {rt::Variant(0.1f)});
    clsYear year(library());
    year.Register(id, 1999);
    // Raw units are ten-thousandths, so 1000 is exactly 0.1.
    EXPECT_EQ(year.GetValue(Sales), rt::Currency::fromRaw(1000)); // 0.1f is 0.100000001
}

TEST_F(FixtureLibrary, QuarterWithoutFiguresDeletesItsRowOnSaveButUpdateKeepsIt)
{
    for (const bool viaUpdate : {false, true}) {
        // Each pass takes its own quarter, because the first one deletes the row it works on.
        const std::int16_t quarter = viaUpdate ? 2 : 1;
        clsQuarter q(library());
        q.Register(id, 2004, quarter);
        ASSERT_FALSE(q.blnNew);
        EXPECT_EQ(q.GetValue(QuarterIndex::Sales), money(viaUpdate ? 58.2 : 56.5));
        for (int i = 0; i < clsQuarter::NumFigures; ++i)
            q.SetData(i, Null);
        EXPECT_TRUE(viaUpdate ? q.Update(0) : q.save());
        // After the deletion the record is new again, so its state matches the table; Update
        // leaves both the row and the flag as they were.
        EXPECT_EQ(q.blnNew, !viaUpdate);
        EXPECT_EQ(rows(QStringLiteral("Quarterly"), QStringLiteral("Year = 2004 AND Quarter = ?"), {quarter}),
                  viaUpdate ? 1 : 0);
    }
}

TEST_F(FixtureLibrary, NewQuarterIsWrittenOnlyWithFigures)
{
    clsQuarter empty(library());
    empty.Register(id, 2005, 1);
    // A four-quarter total alone does not count as a figure, so neither save nor Update writes a
    // row for it.
    empty.Set4QtrData(QuarterIndex::Sales, 100);
    EXPECT_TRUE(empty.save());
    EXPECT_TRUE(empty.Update(0));
    EXPECT_EQ(rows(QStringLiteral("Quarterly"), QStringLiteral("Year = 2005"), {}), 0);

    clsQuarter q(library());
    q.Register(id, 2005, 1, true);
    q.SetData(QuarterIndex::EPS, 0.7);
    q.Set4QtrData(QuarterIndex::EPS, 2.6);
    EXPECT_TRUE(q.save());
    clsQuarter loaded(library());
    loaded.Register(id, 2005, 1);
    EXPECT_EQ(loaded.GetValue(QuarterIndex::EPS), money(0.7));
    // The total is stored in its own right: 2.6 comes back although 0.7 is the one quarterly
    // figure given.
    EXPECT_EQ(loaded.Get4QtrValue(QuarterIndex::EPS), money(2.6));
    EXPECT_FALSE(loaded.notNull(QuarterIndex::Sales));
}

TEST_F(FixtureLibrary, TotalsAcrossTheFiscalYearEndMatchTheStoredOnes)
{
    // Owns the quarters for the whole test; the second vector holds plain pointers to them, as
    // Reset4QtrTotals takes.
    std::vector<std::unique_ptr<clsQuarter>> owned;
    std::vector<clsQuarter*> quarters;
    for (int i = 0; i < 8; ++i) {
        owned.push_back(std::make_unique<clsQuarter>(library()));
        // Gives 2003 Q1 to 2004 Q4 in order: i = 5 yields year 2003 + 1 and quarter 1 + 1, so 2004
        // Q2.
        owned.back()->Register(id, static_cast<std::int16_t>(2003 + i / 4), static_cast<std::int16_t>(i % 4 + 1));
        quarters.push_back(owned.back().get());
    }
    std::vector<rt::Currency> stored;
    for (clsQuarter* q : quarters) {
        stored.push_back(q->Get4QtrValue(QuarterIndex::Sales));
        // Wiping the loaded totals ensures that a match below comes from the recalculation.
        q->Set4QtrData(QuarterIndex::Sales, 0);
    }
    Reset4QtrTotals(quarters, QuarterIndex::Sales);
    // Position 3 is the first with three quarters before it in the list; earlier ones cannot be
    // totalled from these eight.
    for (std::size_t p = 3; p < quarters.size(); ++p)
        EXPECT_EQ(quarters[p]->Get4QtrValue(QuarterIndex::Sales), stored[p]) << quarters[p]->key().toStdString();
    // The sum is 219.86: the last three quarters of 2003 and the first of 2004.
    EXPECT_EQ(quarters[4]->Get4QtrValue(QuarterIndex::Sales), money(53 + 54.5 + 55.86 + 56.5)); // 2004 Q1
}

TEST_F(FixtureLibrary, PriceOfZeroDeletesItsRow)
{
    clsPrices prices(library());
    prices.setCompanyID(id);
    EXPECT_EQ(prices.GetPrice(2004, 6), money(42 + 4.5));
    EXPECT_EQ(prices.GetPrice(2002, 6), rt::Currency());
    prices.SetPrice(2004, 6, 0);
    // June 2002 has no row, so a zero here must not create one, whereas the zero for June 2004
    // removes a stored price.
    prices.SetPrice(2002, 6, 0);
    prices.SetPrice(2005, 1, 50.25);
    prices.save();
    prices.Update(0); // months only looked at add no rows
    EXPECT_EQ(rows(QStringLiteral("Prices"), QStringLiteral("Year = 2004 AND Month = 6"), {}), 0);
    EXPECT_EQ(rows(QStringLiteral("Prices"), QStringLiteral("Year = 2002"), {}), 0);
    EXPECT_FLOAT_EQ(column(QStringLiteral("SELECT Price FROM Prices WHERE Year = 2005 AND Month = 1"), {}).toSingle(),
                    50.25f);
    EXPECT_EQ(prices.FirstPriceDate(), rt::DateSerial(2005, 1, 31)); // the deleted month no longer counts
}

TEST_F(FixtureLibrary, PriceUpdateTypeOneKeepsAnExistingRow)
{
    // Type 1 comes first, while the stored 33.75 is intact; type 0 then replaces it with 99.
    for (const int type : {1, 0}) {
        clsPrice p(library());
        p.Register(id, 2003, 5);
        p.setPrice(money(99));
        EXPECT_TRUE(p.Update(type));
        EXPECT_FLOAT_EQ(column(QStringLiteral("SELECT Price FROM Prices WHERE Year = 2003 AND Month = 5"), {}).toSingle(),
                        type == 1 ? 33.75f : 99.0f);
    }
}

// A study not in the library yet has company id 0: the rows of a company stored under
// 0 (the library gives out ids from 1, a file from elsewhere may hold one) are no
// figures of it, and must not pour into the company it becomes.
TEST_F(FixtureLibrary, RecordsOfNoCompanyYetReadNoRows)
{
    // The copied rows give company 0 real figures, such as sales for 2004 Q1, so the empty results
    // below show that id 0 is not looked up.
    library()->execute(QStringLiteral("INSERT INTO Company (CompanyId, Name, Ticker) VALUES (0, 'Zero', 'ZERO')"));
    library()->execute(QStringLiteral("INSERT INTO Quarterly (CompanyID, Year, Quarter, QtrSales) SELECT 0, Year, "
                                      "Quarter, QtrSales FROM Quarterly WHERE CompanyID = ?"),
                       {rt::Variant(id)});
    library()->execute(QStringLiteral("INSERT INTO Prices (CompanyId, Year, Month, Price) SELECT 0, Year, Month, "
                                      "Price FROM Prices WHERE CompanyId = ?"),
                       {rt::Variant(id)});
    clsQuarter quarter(library());
    quarter.Register(0, 2004, 1);
    EXPECT_TRUE(quarter.blnNew);
    EXPECT_FALSE(quarter.notNull(QuarterIndex::Sales));
    clsPrices prices(library());
    EXPECT_EQ(prices.GetPrice(2004, 6), rt::Currency());
    // GetPrice yields zero for a missing month, so hasData is what shows that no price was read.
    EXPECT_FALSE(prices.GetPriceObject(2004, 6).hasData());
    EXPECT_EQ(prices.FirstPriceDate(), rt::DateSerial(2009, 11, 30)) << "no month holds a price";
}

// A row added through LibraryRow is the row that later reads, writes and the removal reach.
TEST_F(FixtureLibrary, AnAddedRowIsTheOneReadWrittenAndRemovedNext)
{
    const auto notes = [this] { return rows(QStringLiteral("Notes"), QStringLiteral("Companyid = ?"), {id}); };
    LibraryRow row(library(), QStringLiteral("Notes"), {{QStringLiteral("Companyid"), rt::Variant(id)}});
    ASSERT_FALSE(row.found());
    // The first write adds the row and the second must change that same one; a second insert would
    // make the count 2.
    row.write({{QStringLiteral("note"), rt::Variant("first")}});
    EXPECT_TRUE(row.found());
    EXPECT_EQ(row.field(QStringLiteral("note")), rt::Variant("first"));
    row.write({{QStringLiteral("note"), rt::Variant("second")}});
    EXPECT_EQ(notes(), 1);
    EXPECT_EQ(column(QStringLiteral("SELECT note FROM Notes WHERE Companyid = ?"), {id}), rt::Variant("second"));
    row.remove();
    EXPECT_EQ(notes(), 0);
}

} // namespace
