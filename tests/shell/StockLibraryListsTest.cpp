#include "shell/StockLibraryLists.h"

#include "frame/Settings.h"

#include "platform/db/Database.h"
#include "platform/runtime/Date.h"

#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include <gtest/gtest.h>

using namespace stocklib;

namespace {

CompanyFixture company(const char* name, const char* ticker, bool complete, bool locked, rt::Date updated,
                       rt::Date dataDate, std::optional<rt::Date> priceDate = std::nullopt)
{
    CompanyFixture c;
    c.name = QString::fromLatin1(name);
    c.ticker = QString::fromLatin1(ticker);
    c.columns = {{QStringLiteral("SyncOutlierFlag"), rt::Variant(complete)},
                 {QStringLiteral("DataLocked"), rt::Variant(locked)},
                 {QStringLiteral("LastUpdate"), rt::Variant(updated)},
                 {QStringLiteral("DateOfData"), rt::Variant(dataDate)}};
    if (priceDate)
        c.columns.emplace_back(QStringLiteral("CurrentPriceDate"), rt::Variant(*priceDate));
    return c;
}

// Four companies whose dates sort differently as "mm/dd/yyyy" text and as dates.
std::vector<CompanyFixture> fourCompanies()
{
    using rt::DateSerial;
    return {company("Zephyr Mills", "ZEP", true, false, DateSerial(2003, 12, 1), DateSerial(2004, 1, 5),
                    DateSerial(2004, 6, 30)),
            company("acme Tools", "ACM", false, true, DateSerial(2004, 2, 1), DateSerial(2003, 3, 9)),
            company("Brightwater", "BRW", true, true, DateSerial(2001, 11, 30), DateSerial(2004, 11, 2),
                    DateSerial(2004, 1, 2)),
            company("Corvane Foods", "CVF", false, false, DateSerial(2004, 1, 15), DateSerial(2002, 7, 7),
                    DateSerial(2003, 9, 9))};
}

QStringList column(const ListRows& rows, int col)
{
    QStringList cells;
    for (const QStringList& row : rows)
        cells << row.value(col);
    return cells;
}

class StockLibraryListsTest : public ::testing::Test {
protected:
    void SetUp() override { SettingsFilePath = home.file(QStringLiteral("vd.ini")); }

    TempHome home;
    BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("vd.mdb")), fourCompanies());
};

} // namespace

TEST_F(StockLibraryListsTest, CompanyRowsCarryIdsFlagsAndBothDateForms)
{
    const ListRows rows = ReadCompanyRows(*built.database, DateUpdated);
    ASSERT_EQ(rows.size(), 4u);
    const QStringList& zephyr = rows[0];
    ASSERT_EQ(zephyr.size(), company::Count);
    EXPECT_EQ(zephyr[company::Id], QString::number(built.companyIds[0]));
    EXPECT_EQ(zephyr[company::Ticker], QStringLiteral("ZEP"));
    EXPECT_EQ(zephyr[company::Name], QStringLiteral("Zephyr Mills"));
    EXPECT_EQ(zephyr[company::OptionalDate], QStringLiteral("12/01/2003"));
    EXPECT_EQ(zephyr[company::StudyComplete], QStringLiteral("True"));
    EXPECT_EQ(zephyr[company::Locked], QStringLiteral("False"));
    EXPECT_EQ(zephyr[company::DateSortKey], QStringLiteral("2003/12/01"));
    EXPECT_EQ(zephyr[company::Lock], QStringLiteral("      1"));
    EXPECT_EQ(rows[1][company::Lock], QString()); // locked
}

TEST_F(StockLibraryListsTest, TheOptionalFieldChoosesTheDateAndItsHeading)
{
    struct Case {
        const char* stored; // nullptr: no key
        std::int16_t field;
        const char* heading;
        const char* zephyrDate;
        const char* acmeDate;
    };
    const Case cases[] = {
        {nullptr, DateUpdated, "Updated", "12/01/2003", "02/01/2004"},
        {"abc", DateUpdated, "Updated", "12/01/2003", "02/01/2004"},
        {"20", DateOfData, "Data", "01/05/2004", "03/09/2003"},
        {"30", PriceDate, "Price", "06/30/2004", ""}, // acme has no price date
        {"40", 40, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        if (c.stored)
            PutIniSetting(QStringLiteral("StockLibrary"), QStringLiteral("OptionalFields"),
                          QString::fromLatin1(c.stored));
        const std::int16_t field = OptionalFieldSetting();
        EXPECT_EQ(field, c.field);
        EXPECT_EQ(CompanyListColumns(field)[company::OptionalDate].heading, QString::fromLatin1(c.heading));
        const ListRows rows = ReadCompanyRows(*built.database, field);
        EXPECT_EQ(rows[0][company::OptionalDate], QString::fromLatin1(c.zephyrDate));
        EXPECT_EQ(rows[1][company::OptionalDate], QString::fromLatin1(c.acmeDate));
    }
}

TEST_F(StockLibraryListsTest, EveryColumnSortsBothWays)
{
    struct Case {
        int column;
        SortOrder order;
        QStringList tickers;
    };
    const Case cases[] = {
        {company::Ticker, Ascending, {"ACM", "BRW", "CVF", "ZEP"}},
        {company::Ticker, Descending, {"ZEP", "CVF", "BRW", "ACM"}},
        // Names without regard to case: "acme" first.
        {company::Name, Ascending, {"ACM", "BRW", "CVF", "ZEP"}},
        {company::Name, Descending, {"ZEP", "CVF", "BRW", "ACM"}},
        // The date heading sorts by its hidden key: by date, not by the "mm/dd" text.
        {CompanySortColumnForHeading(company::OptionalDate), Ascending, {"BRW", "ZEP", "CVF", "ACM"}},
        {CompanySortColumnForHeading(company::OptionalDate), Descending, {"ACM", "CVF", "ZEP", "BRW"}},
        // Locked companies first, in their load order (the sort is stable).
        {company::Lock, Ascending, {"ACM", "BRW", "ZEP", "CVF"}},
        {company::Lock, Descending, {"ZEP", "CVF", "ACM", "BRW"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << " order " << c.order);
        ListRows rows = ReadCompanyRows(*built.database, DateUpdated);
        SortRows(rows, c.column, c.order);
        EXPECT_EQ(column(rows, company::Ticker), c.tickers);
    }
}

TEST(StockLibrarySort, NumbersCompareAsNumbersAndTextAsText)
{
    ListRows rows = {{"9"}, {"10"}, {"b"}, {"1.5"}, {"A"}, {""}};
    SortRows(rows, 0, Ascending);
    EXPECT_EQ(column(rows, 0), (QStringList{"", "1.5", "9", "10", "A", "b"}));
    SortRows(rows, 5, Ascending); // no such column: nothing moves
    EXPECT_EQ(column(rows, 0), (QStringList{"", "1.5", "9", "10", "A", "b"}));
}

TEST_F(StockLibraryListsTest, SortSettingsFallBackAndHeadingClicksAreStored)
{
    EXPECT_EQ(ReadSortSetting(CompanySortSection).column, company::Name);
    EXPECT_EQ(ReadSortSetting(CompanySortSection).order, Ascending);

    // SortType counts only with a numeric SortCol.
    PutIniSetting(CompanySortSection, QStringLiteral("SortCol"), QStringLiteral("x"));
    PutIniSetting(CompanySortSection, QStringLiteral("SortType"), QStringLiteral("2"));
    EXPECT_EQ(ReadSortSetting(CompanySortSection).column, company::Name);
    EXPECT_EQ(ReadSortSetting(CompanySortSection).order, Ascending);

    WriteSortSetting(CompanySortSection, CompanySortColumnForHeading(company::OptionalDate), true);
    EXPECT_EQ(GetIniSetting(CompanySortSection, QStringLiteral("SortCol")), QStringLiteral("6"));
    EXPECT_EQ(GetIniSetting(CompanySortSection, QStringLiteral("SortType")), QStringLiteral("2"));
    EXPECT_EQ(ReadSortSetting(CompanySortSection).column, company::DateSortKey);
    EXPECT_EQ(ReadSortSetting(CompanySortSection).order, Descending);

    WriteSortSetting(HoldingSortSection, holding::Shares, false);
    EXPECT_EQ(ReadSortSetting(HoldingSortSection).column, holding::Shares);
    EXPECT_EQ(ReadSortSetting(HoldingSortSection).order, Ascending);
    EXPECT_EQ(ReadSortSetting(CompanySortSection).column, company::DateSortKey);
}

TEST_F(StockLibraryListsTest, MarksShadeEverySecondRowAndShowIncompleteAndLockedCompanies)
{
    const ListRows rows = ReadCompanyRows(*built.database, DateUpdated);
    const RowMarks zephyr = MarksOf(rows[0], 1, company::StudyComplete, company::Locked);
    EXPECT_FALSE(zephyr.shaded);
    EXPECT_FALSE(zephyr.nameRed);
    EXPECT_FALSE(zephyr.locked);
    const RowMarks acme = MarksOf(rows[1], 2, company::StudyComplete, company::Locked);
    EXPECT_TRUE(acme.shaded);
    EXPECT_TRUE(acme.nameRed);
    EXPECT_TRUE(acme.locked);
}

TEST_F(StockLibraryListsTest, HoldingRowsOfOnePortfolioWithTheirShares)
{
    db::Database& library = *built.database;
    library.execute(QStringLiteral("INSERT INTO Portfolios (Name) VALUES ('Growth'), ('Income')"));
    const std::int32_t growth = 1;
    const std::int32_t income = 2;
    const auto hold = [&](std::int32_t portfolio, std::size_t company, double shares) {
        library.execute(QStringLiteral("INSERT INTO PortfolioShares (PortfolioID, CompanyID, Shares) VALUES (?, ?, ?)"),
                        {rt::Variant(portfolio), rt::Variant(built.companyIds[company]), rt::Variant(shares)});
    };
    hold(growth, 0, 100);
    hold(growth, 1, 0.5);
    hold(income, 2, 12.25);

    ListRows rows = ReadHoldingRows(library, growth);
    SortRows(rows, holding::Shares, Ascending);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (QStringList{"2", "ACM", "acme Tools", ".5", "False", "True", ""}));
    EXPECT_EQ(rows[1], (QStringList{"1", "ZEP", "Zephyr Mills", "100.0", "True", "False", "       1"}));
    EXPECT_EQ(RowId(rows, 1), 2);
    EXPECT_EQ(RowId(rows, 0), 0);
    EXPECT_EQ(RowId(rows, 3), 0);

    EXPECT_TRUE(ReadHoldingRows(library, -1).empty());
    EXPECT_EQ(column(ReadHoldingRows(library, income), holding::Shares), QStringList{"12.3"});
}

TEST(StockLibraryLists, AnEmptyLibraryListsNoCompany)
{
    TempHome home;
    BuiltLibrary empty = BuildLibrary(home.file(QStringLiteral("vd.mdb")), {});
    EXPECT_TRUE(ReadCompanyRows(*empty.database, DateUpdated).empty());
}
