/*
 * Checks how the company and holding lists of the stock library are loaded into a grid, sorted,
 * marked and remembered in the settings. The fixture builds a small library in a temporary folder,
 * and most tests load it into one shared grid, sort and mark that grid, then compare cell texts
 * and colours. Grid row 0 is the heading, so data begin at row 1 and a list without data still has
 * one row. Sorting works on rows already loaded, so a load has to come before SortAndMark. The
 * settings path is a global that the fixture sets and clears around each of its tests.
 */
#include "shell/StockLibraryLists.h"

#include "frame/Settings.h"

#include "platform/db/Database.h"
#include "platform/runtime/Date.h"

#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <functional>

using namespace stocklib;

namespace {

// The complete flag is stored as SyncOutlierFlag. Without a price date the CurrentPriceDate column
// is left out of the fixture altogether, which is how a company with an empty price cell is made.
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
    // The order here is the load order that the tests rely on: Zephyr is row 1 and companyIds[0],
    // acme row 2 and companyIds[1]. The four rows also cover the four pairings of complete and
    // locked. By update date the order is BRW, ZEP, CVF, ACM, but as "mm/dd/yyyy" text it would be
    // CVF, ACM, BRW, ZEP, so a sort on the wrong text shows up.
    return {company("Zephyr Mills", "ZEP", true, false, DateSerial(2003, 12, 1), DateSerial(2004, 1, 5),
                    DateSerial(2004, 6, 30)),
            company("acme Tools", "ACM", false, true, DateSerial(2004, 2, 1), DateSerial(2003, 3, 9)),
            company("Brightwater", "BRW", true, true, DateSerial(2001, 11, 30), DateSerial(2004, 11, 2),
                    DateSerial(2004, 1, 2)),
            company("Corvane Foods", "CVF", false, false, DateSerial(2004, 1, 15), DateSerial(2002, 7, 7),
                    DateSerial(2003, 9, 9))};
}

// Starts at row 1 to leave out the heading; a list with no data gives an empty result.
QStringList column(const grid::FlexGrid& list, int col)
{
    QStringList cells;
    for (int row = 1; row < list.Rows(); ++row)
        cells << list.TextMatrix(row, col);
    return cells;
}

// The split keeps empty cells, so the result has one entry for each column even when the last cell
// is blank. It holds only while no cell contains a TAB itself; the test with control characters
// therefore reads its cells one by one through TextMatrix.
QStringList rowCells(const grid::FlexGrid& list, int row)
{
    return list.rowText(row).split(QLatin1Char('\t'));
}

// Members are built in the order they are declared and destroyed in reverse, so the folder exists
// before the library is written into it and outlives the open database.
class StockLibraryListsTest : public ::testing::Test {
protected:
    // Nothing has written this file when a test starts, so reading a setting first shows its
    // fallback value.
    void SetUp() override { SettingsFilePath = home.file(QStringLiteral("vd.ini")); }
    void TearDown() override { SettingsFilePath.clear(); }

    // The company list, loaded afresh.
    grid::FlexGrid& companies(std::int16_t field = DateUpdated)
    {
        // Loading replaces the rows of the shared grid, so a test may call this repeatedly and
        // begin again from the load order, whatever sort or field came before.
        LoadCompanyList(list, built.database.get(), field);
        return list;
    }

    TempHome home;
    // Needs home to be declared above it, because its initializer asks home for the path of the
    // database file.
    BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("vd.mdb")), fourCompanies());
    grid::FlexGrid list;
};

} // namespace

TEST_F(StockLibraryListsTest, CompanyRowsCarryIdsFlagsAndBothDateForms)
{
    companies();
    // The heading row and four companies.
    ASSERT_EQ(list.Rows(), 5);
    ASSERT_EQ(list.Cols(), company::Count);
    EXPECT_EQ(list.TextMatrix(0, company::Ticker), QStringLiteral("Ticker"));
    EXPECT_EQ(list.TextMatrix(0, company::OptionalDate), QStringLiteral("Updated"));
    // Width 0 hides the id column while its text stays readable, which is how a row is traced back
    // to its company.
    EXPECT_EQ(list.ColWidth(company::Id), 0);
    EXPECT_EQ(list.ColWidth(company::Name), 2730);
    EXPECT_EQ(list.ColAlignment(company::Name), grid::Alignment::Left);
    const QStringList zephyr = rowCells(list, 1);
    ASSERT_EQ(zephyr.size(), company::Count);
    EXPECT_EQ(zephyr[company::Id], QString::number(built.companyIds[0]));
    EXPECT_EQ(zephyr[company::Ticker], QStringLiteral("ZEP"));
    EXPECT_EQ(zephyr[company::Name], QStringLiteral("Zephyr Mills"));
    EXPECT_EQ(zephyr[company::OptionalDate], QStringLiteral("12/01/2003"));
    EXPECT_EQ(zephyr[company::StudyComplete], QStringLiteral("True"));
    EXPECT_EQ(zephyr[company::Locked], QStringLiteral("False"));
    // The hidden key puts the year first and pads month and day, so comparing it as text gives
    // date order: "2001/11/30" comes before "2003/12/01".
    EXPECT_EQ(zephyr[company::DateSortKey], QStringLiteral("2003/12/01"));
    // An open company carries a padded 1 in the lock column and a locked one carries an empty
    // text. This cell is a sort key and not a row number.
    EXPECT_EQ(zephyr[company::Lock], QStringLiteral("      1"));
    EXPECT_EQ(list.TextMatrix(2, company::Lock), QString()); // locked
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
    // The case without a key has to come first: the later cases write the same key and nothing
    // removes it again. Text that is not a number falls back to DateUpdated, whereas an unknown
    // number such as 40 is passed on and leaves the heading and the dates empty.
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
        // Loads with the field just read from the settings, so the setting and the list are
        // checked as one path.
        companies(field);
        EXPECT_EQ(list.TextMatrix(0, company::OptionalDate), QString::fromLatin1(c.heading));
        EXPECT_EQ(list.TextMatrix(1, company::OptionalDate), QString::fromLatin1(c.zephyrDate));
        EXPECT_EQ(list.TextMatrix(2, company::OptionalDate), QString::fromLatin1(c.acmeDate));
    }
}

TEST_F(StockLibraryListsTest, EveryColumnSortsBothWays)
{
    constexpr auto Ascending = grid::SortOrder::GenericAscending;
    constexpr auto Descending = grid::SortOrder::GenericDescending;
    struct Case {
        int column;
        grid::SortOrder order;
        QStringList tickers;
    };
    // A comparison that minded case would put "acme Tools" after the capitals and give BRW, CVF,
    // ZEP, ACM. In the lock column the two open companies hold equal keys, as do the two locked
    // ones, so ZEP stays before CVF and ACM before BRW in both directions; only the two groups
    // change places.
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
        SCOPED_TRACE(testing::Message() << "column " << c.column << " order " << static_cast<int>(c.order));
        // A fresh load for each case puts the rows back in load order. Without it, ties in the
        // lock column would keep the order left by the case before.
        companies();
        SortAndMark(list, {c.column, c.order}, CompanyMarks);
        EXPECT_EQ(column(list, company::Ticker), c.tickers);
        // The grid's current cell ends at 0, 0, so sorting and marking must not leave it on the
        // last cell they touched.
        EXPECT_EQ(list.Row(), 0);
        EXPECT_EQ(list.Col(), 0);
        // A second sort on the marked rows gives the same order.
        SortAndMark(list, {c.column, c.order}, CompanyMarks);
        // This fails if marking alters a text that the sort depends on, for example by clearing or
        // rewriting the lock key.
        EXPECT_EQ(column(list, company::Ticker), c.tickers);
    }
}

TEST_F(StockLibraryListsTest, SortSettingsFallBackAndHeadingClicksAreStored)
{
    // With nothing stored yet, the fallback is the name column in ascending order.
    EXPECT_EQ(ReadSortSetting(CompanySortSection).column, company::Name);
    EXPECT_EQ(ReadSortSetting(CompanySortSection).order, grid::SortOrder::GenericAscending);

    // SortType counts only with a numeric SortCol.
    PutIniSetting(CompanySortSection, QStringLiteral("SortCol"), QStringLiteral("x"));
    // A stored 2 means descending, but it is ignored here because the column beside it is "x"; the
    // two values are taken together or not at all.
    PutIniSetting(CompanySortSection, QStringLiteral("SortType"), QStringLiteral("2"));
    EXPECT_EQ(ReadSortSetting(CompanySortSection).column, company::Name);
    EXPECT_EQ(ReadSortSetting(CompanySortSection).order, grid::SortOrder::GenericAscending);

    // The visible date heading is turned into the hidden key column before it is stored, so the
    // file holds column 6, and the last argument, true, is stored as sort type 2.
    WriteSortSetting(CompanySortSection, CompanySortColumnForHeading(company::OptionalDate), true);
    EXPECT_EQ(GetIniSetting(CompanySortSection, QStringLiteral("SortCol")), QStringLiteral("6"));
    EXPECT_EQ(GetIniSetting(CompanySortSection, QStringLiteral("SortType")), QStringLiteral("2"));
    EXPECT_EQ(ReadSortSetting(CompanySortSection).column, company::DateSortKey);
    EXPECT_EQ(ReadSortSetting(CompanySortSection).order, grid::SortOrder::GenericDescending);

    // The holding list has its own section; the last check shows that writing it leaves the
    // company list's setting alone.
    WriteSortSetting(HoldingSortSection, holding::Shares, false);
    EXPECT_EQ(ReadSortSetting(HoldingSortSection).column, holding::Shares);
    EXPECT_EQ(ReadSortSetting(HoldingSortSection).order, grid::SortOrder::GenericAscending);
    EXPECT_EQ(ReadSortSetting(CompanySortSection).column, company::DateSortKey);
}

TEST_F(StockLibraryListsTest, MarksShadeEverySecondRowAndShowIncompleteAndLockedCompanies)
{
    companies();
    // Sorting by ticker fixes the rows as ACM, BRW, CVF, ZEP. Shading goes by position after the
    // sort: odd rows are white and even rows have the button colour.
    SortAndMark(list, {company::Ticker, grid::SortOrder::GenericAscending}, CompanyMarks);
    ASSERT_EQ(list.TextMatrix(1, company::Ticker), QStringLiteral("ACM")); // incomplete, locked
    EXPECT_EQ(list.CellBackColor(1, company::Ticker), draw::White);
    EXPECT_EQ(list.CellForeColor(1, company::Name), draw::Red);
    // A locked company is shown by a red lock cell with no text, and this red replaces the row's
    // shading in that cell. The red name one line up has another cause: the study is incomplete.
    EXPECT_EQ(list.CellBackColor(1, company::Lock), draw::Red);
    EXPECT_EQ(list.TextMatrix(1, company::Lock), QString());
    ASSERT_EQ(list.TextMatrix(2, company::Ticker), QStringLiteral("BRW")); // complete, locked
    EXPECT_EQ(list.CellBackColor(2, company::Ticker), draw::ButtonFace);
    EXPECT_EQ(list.CellForeColor(2, company::Name), draw::Black);
    ASSERT_EQ(list.TextMatrix(4, company::Ticker), QStringLiteral("ZEP")); // complete, open
    EXPECT_EQ(list.CellBackColor(4, company::Lock), draw::ButtonFace);
    // Text and background share one colour, so the 1 that serves as sort key is there but cannot
    // be seen.
    EXPECT_EQ(list.CellForeColor(4, company::Lock), draw::ButtonFace); // the key stays unseen
    EXPECT_EQ(list.TextMatrix(4, company::Lock), QStringLiteral("      1"));
}

TEST_F(StockLibraryListsTest, HoldingRowsOfOnePortfolioWithTheirShares)
{
    db::Database& library = *built.database;
    library.execute(QStringLiteral("INSERT INTO Portfolios (Name) VALUES ('Growth'), ('Income')"));
    // These are the ids the two inserts receive in a fresh table, in the order of the names.
    const std::int32_t growth = 1;
    const std::int32_t income = 2;
    // The company argument is an index into fourCompanies(), not an id; companyIds translates it.
    const auto hold = [&](std::int32_t portfolio, std::size_t company, double shares) {
        library.execute(QStringLiteral("INSERT INTO PortfolioShares (PortfolioID, CompanyID, Shares) VALUES (?, ?, ?)"),
                        {rt::Variant(portfolio), rt::Variant(built.companyIds[company]), rt::Variant(shares)});
    };
    hold(growth, 0, 100);
    hold(growth, 1, 0.5);
    hold(income, 2, 12.25);

    LoadHoldingList(list, &library, growth);
    SortAndMark(list, {holding::Shares, grid::SortOrder::GenericAscending}, HoldingMarks);
    ASSERT_EQ(list.Rows(), 3);
    EXPECT_EQ(list.TextMatrix(0, holding::Shares), QStringLiteral("Shares"));
    // Shares are shown with one decimal and no leading zero: 0.5 becomes ".5" and 100 becomes
    // "100.0". The lock key is eight characters wide here, against seven in the company list.
    EXPECT_EQ(rowCells(list, 1), (QStringList{"2", "ACM", "acme Tools", ".5", "False", "True", ""}));
    EXPECT_EQ(rowCells(list, 2), (QStringList{"1", "ZEP", "Zephyr Mills", "100.0", "True", "False", "       1"}));
    EXPECT_EQ(RowId(list, 1), 2);
    // Row 0 is the heading and row 3 lies past the last row; both give 0, which callers can take
    // as no row chosen.
    EXPECT_EQ(RowId(list, 0), 0);
    EXPECT_EQ(RowId(list, 3), 0);

    // No portfolio has the id -1, so the rows of the previous load go and only the heading stays.
    LoadHoldingList(list, &library, -1);
    EXPECT_EQ(list.Rows(), 1);
    LoadHoldingList(list, &library, income);
    // 12.25 is rounded up to one decimal for display.
    EXPECT_EQ(column(list, holding::Shares), QStringList{"12.3"});
}

TEST(StockLibraryLists, AnEmptyLibraryListsNoCompany)
{
    TempHome home;
    BuiltLibrary empty = BuildLibrary(home.file(QStringLiteral("vd.mdb")), {});
    grid::FlexGrid list;
    LoadCompanyList(list, empty.database.get(), DateUpdated);
    EXPECT_EQ(list.Rows(), 1);
    EXPECT_EQ(list.TextMatrix(0, company::Name), QStringLiteral("Name"));
    // No library, or one that cannot be read: only the heading row.
    LoadCompanyList(list, nullptr, DateUpdated);
    EXPECT_EQ(list.Rows(), 1);
    // The Database object still exists but is closed, so the load has to cope with a failing query
    // and not just with a null pointer.
    empty.database->close();
    LoadCompanyList(list, empty.database.get(), DateUpdated);
    EXPECT_EQ(list.Rows(), 1);
}

// A stored name with a TAB, CR and LF: both lists keep every later cell in its column
// (date, hidden flags, sort key, lock), show the name on one line, and the library
// keeps the name as it was.
TEST_F(StockLibraryListsTest, AStoredNameWithControlCharactersKeepsTheColumnsAndIsShownOnOneLine)
{
    // TAB is the character that separates cells in a row's text, and CR and LF are line breaks, so
    // a name pasted unchanged into such a text would push the later cells out of place.
    const QString stored = QStringLiteral("Zephyr\tMills\r\nInc");
    built.database->execute(QStringLiteral("UPDATE Company SET Name = ? WHERE Ticker = 'ZEP'"), {rt::Variant(stored)});
    const std::int32_t growth = AddPortfolio(*built.database, QStringLiteral("Growth"));
    AddHolding(*built.database, growth, built.companyIds[0], 100);

    struct Case {
        const char* list;
        std::function<void()> load;
        int name;
        QStringList after; // the cells after the name
    };
    // Both lists are loaded into the same grid, first with eight columns and then with seven, so
    // the second case also shows that the column count follows the list.
    const Case cases[] = {
        {"companies",
         [&] { companies(); },
         company::Name,
         {"12/01/2003", "True", "False", "2003/12/01", "      1"}},
        {"holdings",
         [&] { LoadHoldingList(list, built.database.get(), growth); },
         holding::Name,
         {"100.0", "True", "False", "       1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        c.load();
        // Looks the row up by ticker instead of relying on the load order. The company::Ticker
        // index serves for the holding list too, as both lists have the ticker in the same column.
        int row = 1;
        while (row < list.Rows() && list.TextMatrix(row, company::Ticker) != QLatin1String("ZEP"))
            ++row;
        // Stops the test when no row was found, since the checks below would otherwise read past
        // the last row.
        ASSERT_LT(row, list.Rows());
        EXPECT_EQ(list.Cols(), c.name + 1 + c.after.size());
        EXPECT_EQ(list.TextMatrix(row, c.name), stored);
        for (int i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(list.TextMatrix(row, c.name + 1 + i), c.after[i]) << "cell " << c.name + 1 + i;
        // The model does not count the heading, so grid row 1 is model row 0. The display text
        // drops the control characters without putting a space in their place, while TextMatrix
        // still returns the stored name.
        EXPECT_EQ(list.data(list.index(row - 1, c.name), Qt::DisplayRole).toString(), QStringLiteral("ZephyrMillsInc"));
    }
    db::Snapshot name = built.database->openQuery(QStringLiteral("SELECT Name FROM Company WHERE Ticker = 'ZEP'"));
    EXPECT_EQ(name.field(0).toString(), stored);
}
