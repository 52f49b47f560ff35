// The study's values read from a Company row, and written into one in full mode and in
// the data update's mode.

#include "study/StudyLibraryMapping.h"

#include "StoredCompanyFixture.h"

#include "library/LibrarySchema.h"
#include "ui/clsGrid.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"

#include <algorithm>

namespace {

using V = rt::Variant;

// Finds a column's mapping entry by its exact, case-sensitive name.
const CompanyColumn& column(const char* name)
{
    const auto& columns = CompanyColumns();
    const auto found = std::find_if(columns.begin(), columns.end(),
                                    [name](const CompanyColumn& c) { return qstrcmp(c.name, name) == 0; });
    EXPECT_NE(found, columns.end()) << name;
    return *found;
}

// A misspelt column would only be skipped on loading, so the names are held against the schema.
TEST(CompanyColumnTable, NamesEveryCompanyColumnInTheLibrarysOrder)
{
    const auto& tables = LibraryTables();
    const auto company = std::find_if(tables.begin(), tables.end(),
                                      [](const db::TableDef& t) { return t.name == QStringLiteral("Company"); });
    ASSERT_NE(company, tables.end());
    QStringList schema;
    for (const db::FieldDef& f : company->fields)
        schema << f.name;
    QStringList mapped;
    for (const CompanyColumn& c : CompanyColumns()) {
        mapped << QString::fromLatin1(c.name);
        // A column has no value function exactly when it is never saved. An entry with just one of
        // the two would either have nothing to write or carry a function that saving never uses.
        EXPECT_EQ(c.value == nullptr, c.save == CompanySave::Never) << c.name;
    }
    // Comparing whole lists catches a missing, added, misspelt or misplaced column in one step.
    EXPECT_EQ(mapped, schema);
}

using CompanyRowReader = StoredLibrary;

TEST_F(CompanyRowReader, EveryStoredColumnReachesItsStudyValue)
{
    const auto trs = readRow(storedId());
    for (const StoredColumn& c : StoredColumns()) {
        // Some stored columns have no reader on the study's side and are passed over.
        if (c.read)
            ExpectSameValue(c.read(*trs), c.stored, c.column);
    }
    EXPECT_EQ(trs->companyID, storedId());
    EXPECT_EQ(trs->AnnualData.companyID(), storedId());
    EXPECT_EQ(trs->Name, QStringLiteral("Ashgrove Instruments"));
    EXPECT_EQ(trs->ticker, QStringLiteral("AGI"));
    EXPECT_EQ(trs->exchange, QStringLiteral("NASDAQ"));
    EXPECT_EQ(trs->Source, QStringLiteral("Value Line"));
    EXPECT_EQ(trs->LastFiscalYearofData(), 2004);
    EXPECT_EQ(trs->FiscalYearEndMonth, 12);
    EXPECT_EQ(trs->LastQuarterYear(), 2004);
    EXPECT_EQ(trs->LastQuarterNumber(), 4);
    EXPECT_EQ(trs->LastQuarterDate(), day(2004, 12, 31));
    EXPECT_EQ(trs->LastQuarterMonth(), 12);
    // The range follows the stored number of cycles: 3 gives 2000 here, and the fallback of 2 in
    // the next test gives 200, both of them 2 x 10^cycles.
    EXPECT_EQ(trs->grid->MaxValueRangeY, 2000.0f); // three log cycles
    EXPECT_EQ(trs->quarters.Count(), 0);            // the row alone moves no window
}

// A Null column leaves the study's value, except the judgement values that may be Null
// and the chart's cycles, which fall back to 2.
TEST_F(CompanyRowReader, NullColumnsFollowTheirRule)
{
    // The study is filled from the complete row first and the columns are set to Null afterwards.
    // Reading the row again into the same object then shows which values survive a Null and which
    // are replaced.
    const auto trs = readRow(storedId());
    struct Case {
        const char* column;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        V (*read)(clsTRS&);
        V expected;
    };
    using T = clsTRS;
    const Case cases[] = {
        {"ProjEPSGrowth", [](T& t) { return t.ProjEPSGrowth; }, V::null()},
        {"ProjSalesGrowth", [](T& t) { return t.ProjSalesGrowth; }, V::null()},
        {"Perc_div_payout", [](T& t) { return t.Perc_div_payout; }, V::null()},
        {"TotalReturn", [](T& t) { return t.TotalReturn; }, V::null()},
        {"PAR", [](T& t) { return t.PAR; }, V::null()},
        {"EPSEst12Month", [](T& t) { return t.EPSEst12Month; }, V::null()},
        {"GraphScale", [](T& t) { return V(t.GraphScale); }, Short(2)},
        {"TargetReward", [](T& t) { return t.TargetReward; }, Single(15.5)},
        {"EpsEstDate", [](T& t) { return V(t.EpsEstDate); }, V(day(2005, 2, 1))},
        {"EpsEstSource", [](T& t) { return V(t.EpsEstSource); }, V("Analyst")},
        {"QNTData", [](T& t) { return V(t.QNTData); }, V("1;2;3")},
        {"Industry", [](T& t) { return V(t.Industry); }, V("Instruments")},
        {"SelectedHighPE", [](T& t) { return V(t.SelectedHighPE); }, Single(21.5)},
        {"CurrentPrice", [](T& t) { return V(t.CurrentPrice); }, Single(50.5)},
        {"ExchangeID", [](T& t) { return V(t.exchange); }, V("NASDAQ")},
        {"LastQuarterQtr", [](T& t) { return V(t.LastQuarterNumber()); }, Short(4)},
    };
    for (const Case& c : cases)
        setStored(storedId(), c.column, V::null());

    db::TableRecordset row = companyRow(storedId());
    // The return value is an error number, and 0 means success.
    EXPECT_EQ(trs->MoveRecordSetBufferToTRSCompanyData(row), 0);
    for (const Case& c : cases)
        ExpectSameValue(c.read(*trs), c.expected, c.column);
    EXPECT_EQ(trs->grid->MaxValueRangeY, 200.0f);
}

using CompanyRowWriter = StoredLibrary;

TEST_F(CompanyRowWriter, FullModeWritesWhatLoadingReadsBack)
{
    const auto original = loaded(storedId());
    // The blanks and the excess length are deliberate. Blanks go before the text is cut, so the 28
    // characters kept of the name begin with its first letter.
    original->Name = QStringLiteral("  Ashgrove Instruments and Controls  ");
    original->ticker = QStringLiteral(" AGI ");
    original->Reference = QStringLiteral(" VL 2005 edition");

    db::TableRecordset added = library().openTable(QStringLiteral("Company"));
    added.addNew();
    ASSERT_EQ(original->MoveTRSCompanyDataToRecordSetBuffer(added), 0);
    added.update();
    // The id exists once the new row has been stored, so it is asked for after update().
    const std::int32_t id = added.newCounterValue().toLong();

    clsTRS copy;
    db::TableRecordset row = companyRow(id);
    EXPECT_EQ(copy.MoveRecordSetBufferToTRSCompanyData(row), 0);
    for (const CompanyColumn& c : CompanyColumns()) {
        // Both sides go through the column's own value function, so what is compared is the form
        // in which a column is saved, not the raw member.
        if (c.save != CompanySave::Never && c.load)
            ExpectSameValue(c.value(copy), c.value(*original), c.name);
    }
    EXPECT_EQ(copy.companyID, id);
    EXPECT_EQ(copy.LastUpdate, day(2005, 4, 1)); // the day of the save

    // Texts cut to fit; figures written but never loaded; columns the study never writes.
    EXPECT_EQ(stored(id, "Name"), V("Ashgrove Instruments and Con"));
    EXPECT_EQ(stored(id, "Ticker"), V("AGI"));
    // Ten characters remain after the leading blank has been removed.
    EXPECT_EQ(stored(id, "Reference"), V("VL 2005 ed"));
    // The stored total is worked out by TotalEarning() at saving time and isn't a member of the
    // study that could be compared directly.
    ExpectSameValue(stored(id, "EstEPS_5YrTotal"), V(original->TotalEarning()), "EstEPS_5YrTotal");
    ExpectSameValue(stored(id, "SalesRSquared"), Single(original->AnnualData.RegressionR2(0)), "SalesRSquared");
    ExpectSameValue(stored(id, "EPSRSquared"), Single(original->AnnualData.RegressionR2(1)), "EPSRSquared");
    EXPECT_EQ(stored(id, "RiskIndex"), column("RiskIndex").value(*original));
    EXPECT_EQ(stored(id, "IgnorePriceDate"), V(false));
    EXPECT_EQ(stored(id, "UseEpsOverride"), V(false));
    EXPECT_TRUE(stored(id, "EpsEstDate").isNull());
    EXPECT_TRUE(stored(id, "EpsEstSource").isNull());
    EXPECT_TRUE(stored(id, "FiveYRSalesEst").isNull());
}

// Unjudged values go in as Null and come back as Null, not as 0.
TEST_F(CompanyRowWriter, UnjudgedValuesStayNullThroughTheRow)
{
    const auto original = loaded(storedId());
    original->ProjEPSGrowth = V::null();
    original->Perc_div_payout = V::null();
    // A default-constructed Variant is Empty, which is not the same as Null, but the row can hold
    // only Null for both.
    original->TargetReward = V(); // never set

    db::TableRecordset row = companyRow(storedId());
    row.edit();
    ASSERT_EQ(original->MoveTRSCompanyDataToRecordSetBuffer(row), 0);
    row.update();
    for (const char* name : {"ProjEPSGrowth", "Perc_div_payout", "TargetReward"})
        EXPECT_TRUE(stored(storedId(), name).isNull()) << name;

    const auto reloaded = readRow(storedId());
    EXPECT_TRUE(reloaded->ProjEPSGrowth.isNull());
    EXPECT_TRUE(reloaded->Perc_div_payout.isNull());
    // Loading skips a Null in this column, so the new study keeps its initial Empty. The two
    // growth and payout values above do take the Null over.
    EXPECT_TRUE(reloaded->TargetReward.isEmpty());
}

// The data update writes only the columns of both modes, and the price only when it is
// not older than the stored one.
TEST_F(CompanyRowWriter, UpdateModeKeepsFullColumnsAndAnOlderPriceOut)
{
    struct Case {
        const char* name;
        V storedDate;
        rt::Date studyDate;
        bool pricesWritten;
    };
    // The study's date must be equal to or later than the stored one. Without a stored date the
    // comparison can't succeed, so the price stays out even though the study has a date.
    const Case cases[] = {
        {"earlier", V(day(2005, 3, 18)), day(2005, 3, 10), false},
        {"same day", V(day(2005, 3, 18)), day(2005, 3, 18), true},
        {"later", V(day(2005, 3, 18)), day(2005, 3, 25), true},
        {"no stored date", V::null(), day(2005, 3, 25), false},
    };
    for (const Case& c : cases) {
        // Each case gets a company of its own, so prices written by one can't influence the next.
        const std::int32_t id = AddCompany(library(), StoredCompany());
        setStored(id, "CurrentPriceDate", c.storedDate);
        const auto trs = loaded(id);
        // Columns of both kinds are changed in the study, so the checks below can tell those the
        // update mode writes from those it must leave.
        trs->Name = QStringLiteral("Renamed");
        trs->NumberOfYears = 7;
        trs->GraphScale = 4;
        trs->Industry = QStringLiteral("Changed");
        trs->SelectedHighPE = 30;
        trs->EpsEstSource = QStringLiteral("Mine");
        trs->CurrentPrice = 60;
        trs->WeekHigh52 = 66;
        trs->WeekLow52 = 44;
        trs->CurrentPriceDate = c.studyDate;

        db::TableRecordset row = companyRow(id);
        row.edit();
        // The second argument switches to the data update's mode; without it the full set of
        // columns is written.
        ASSERT_EQ(trs->MoveTRSCompanyDataToRecordSetBuffer(row, V(true)), 0) << c.name;
        row.update();

        // The name, the number of years, the chart's cycles and the estimate's source belong to
        // full mode and keep their stored values. Industry, the selected high P/E and the day of
        // saving are written in both modes.
        EXPECT_EQ(stored(id, "Name"), V("Ashgrove Instruments")) << c.name;
        EXPECT_EQ(stored(id, "NumberOfYears"), V::byte(10)) << c.name;
        EXPECT_EQ(stored(id, "GraphScale"), V::byte(3)) << c.name;
        EXPECT_EQ(stored(id, "Industry"), V("Changed")) << c.name;
        EXPECT_EQ(stored(id, "SelectedHighPE"), Single(30)) << c.name;
        EXPECT_EQ(stored(id, "EpsEstSource"), V("Analyst")) << c.name;
        EXPECT_EQ(stored(id, "LastUpdate"), V(day(2005, 4, 1))) << c.name;
        // Current price, 52-week high and low, and price date go in together or not at all, so a
        // stored price never ends up with the date of another.
        EXPECT_EQ(stored(id, "CurrentPrice"), Single(c.pricesWritten ? 60 : 50.5)) << c.name;
        EXPECT_EQ(stored(id, "WeekHigh52"), Single(c.pricesWritten ? 66 : 55.25)) << c.name;
        EXPECT_EQ(stored(id, "WeekLow52"), Single(c.pricesWritten ? 44 : 40.5)) << c.name;
        EXPECT_EQ(stored(id, "CurrentPriceDate"), c.pricesWritten ? V(c.studyDate) : c.storedDate) << c.name;
    }
}

TEST_F(CompanyRowWriter, ATickerLongerThanItsColumnIsTheWritersError)
{
    const auto trs = loaded(storedId());
    trs->SetCompanyData(2, V("ABCDEFG")); // the study holds seven characters, the column six

    db::TableRecordset row = companyRow(storedId());
    row.edit();
    // Unlike the name, a ticker that is too long isn't cut. The database error comes back as the
    // return value instead of as an exception, so a caller has to check it before calling
    // update().
    EXPECT_EQ(trs->MoveTRSCompanyDataToRecordSetBuffer(row), db::err::FieldTooSmall);
    // Dropping the edit leaves the stored row as it was and lets the second edit() below start
    // afresh.
    row.cancelUpdate();
    EXPECT_EQ(stored(storedId(), "Ticker"), V("AGI"));

    row.edit(); // the update mode leaves the ticker alone
    EXPECT_EQ(trs->MoveTRSCompanyDataToRecordSetBuffer(row, V(true)), 0);
}

TEST_F(CompanyRowWriter, RiskIndexPlacesThePriceBetweenLowAndHigh)
{
    struct Case {
        float price;
        float low;
        float high;
        V expected;
    };
    // The index is (price - low) / (high - low): (45 - 30) / (90 - 30) = 0.25. It isn't clamped,
    // so 20 gives -10 / 60. When high is equal to or below low the result is 0, which avoids a
    // division by zero and a range turned upside down.
    const Case cases[] = {
        {45, 30, 90, Single(0.25)},
        {20, 30, 90, Single(-1.0 / 6)}, // below the low price
        {50, 30, 30, Short(0)},         // no range: a whole 0
        {50, 40, 30, Short(0)},
    };
    const CompanyColumn& riskIndex = column("RiskIndex");
    for (const Case& c : cases) {
        // No row is loaded: the value function needs nothing from the study but these three
        // prices.
        clsTRS trs(&library());
        trs.CurrentPrice = c.price;
        trs.SelectedLowPrice = c.low;
        trs.ProjExtremeHighPrice = c.high;
        EXPECT_EQ(riskIndex.value(trs), c.expected) << c.price << " " << c.low << " " << c.high;
    }
}

} // namespace
