/*
 * Drives clsListHandler over a grid and the five-company library and reads the grid back after
 * loads, adds, removals, heading clicks and drags. The fixture hands the handler the database and
 * the grid, then a test loads rows through SetSqlFromPortId or setSql, or adds them one at a time.
 * Handler and grid share the selection: mouse tests first select cells in the grid, then call the
 * handler's mouse methods, which act on what they find there. Row 0 holds the headings, and an
 * empty list still has a row 1, which reads "None".
 */
#include "ListFixture.h"

#include "FakeWorkspaceService.h"
#include "QtPrinters.h"

#include "library/clsListHandler.h"

namespace {

class ListHandler : public ListLibrary {
protected:
    void SetUp() override
    {
        // The base set-up runs first so that the library exists before its database is handed
        // over. The handler gets a bare pointer; the library member keeps ownership.
        ListLibrary::SetUp();
        handler.lstctrlDB(library.database.get());
        handler.RegisterGrid(&grid);
        handler.SetCol(0, 0, QString());
        handler.SetCol(1, 2500, QStringLiteral("Name"));
        handler.SetCol(2, 800, QStringLiteral("Ticker"));
    }

    // What a heading click does to the grid before the handler hears of it.
    void clickHeading(int col)
    {
        // Rows() counts the heading row, so with five companies a click on column 2 selects rows 1
        // to 5 of that column. A press on a cell, as in SelectionKeepsWholeRows, selects one cell
        // instead.
        grid.select(1, col, grid.Rows() - 1, col);
        handler.mousedown();
        handler.mouseup();
    }

    // Being a member of the derived class, it is destroyed before the grid and library in the
    // base, to which it was given pointers.
    clsListHandler handler;
};

TEST_F(ListHandler, TheWholeLibraryListsEveryCompanyByName)
{
    // The id picks the source: -1 is the whole library, 0 the open companies, and a portfolio's
    // own id the companies in that portfolio.
    handler.SetSqlFromPortId(-1);
    EXPECT_FALSE(handler.GridIsEmpty());
    EXPECT_EQ(column(1),
              (QStringList{"alpine Mills", "Beta Works", "Crescent Foods", "Delta Freight", "Ember Power"}))
        << "names order without regard to case";
    EXPECT_EQ(grid.rowText(1),
              QStringLiteral("%1\talpine Mills\tALM\tNASDAQ\tPaper").arg(library.companyIds[1]));
    EXPECT_EQ(grid.rowText(2), QStringLiteral("%1\tBeta Works\tBTW\t\tTools").arg(library.companyIds[2]))
        << "a company without an exchange has an empty cell";
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("Name")) << "the headings stay";
}

// A stored name with a TAB, CR or LF stays one cell: the ticker, exchange and industry
// keep their columns.
TEST_F(ListHandler, AStoredNameWithControlCharactersKeepsTheColumns)
{
    const QString stored = QStringLiteral("Beta\tWorks\r\nInc");
    library.database->execute(QStringLiteral("UPDATE Company SET Name = ? WHERE Ticker = 'BTW'"),
                              {rt::Variant(stored)});
    handler.SetSqlFromPortId(-1);
    // column() leaves out the heading, so a position in it is one less than the grid row: BTW at
    // position 1 is row 2. A ticker not found gives -1, hence row 0, which the assertion catches.
    const int row = static_cast<int>(column(2).indexOf(QStringLiteral("BTW"))) + 1;
    ASSERT_GT(row, 0);
    EXPECT_EQ(grid.TextMatrix(row, 1), stored);
    EXPECT_EQ(grid.TextMatrix(row, 4), QStringLiteral("Tools"));
}

TEST_F(ListHandler, StandardListsByPortfolioId)
{
    const struct {
        const char* name;
        std::int32_t portId;
        // When set, companies not marked complete drop out. Portfolio 1 in name order is alpine
        // Mills, Beta Works, Delta Freight; alpine Mills is incomplete, so BTW and DLF remain.
        bool evaluatedOnly;
        QStringList tickers;
    } cases[] = {
        {"library, complete only", -1, true, {"BTW", "DLF", "EMP"}},
        {"portfolio 1", portfolio1, false, {"ALM", "BTW", "DLF"}},
        {"portfolio 1, complete only", portfolio1, true, {"BTW", "DLF"}},
        {"portfolio 2", portfolio2, false, {"EMP"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        handler.SetSqlFromPortId(c.portId, c.evaluatedOnly);
        EXPECT_EQ(column(2), c.tickers);
        EXPECT_EQ(grid.Cols(), 5);
    }
}

TEST_F(ListHandler, AnEmptyResultShowsNoneAndTheFirstAddReplacesIt)
{
    const std::int32_t empty = AddPortfolio(*library.database, QStringLiteral("Empty"));
    handler.SetSqlFromPortId(empty);
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("None"));
    EXPECT_EQ(grid.TextMatrix(1, 0), QString());
    EXPECT_TRUE(handler.GridIsEmpty());

    handler.SelectOneEntireRow();
    EXPECT_EQ(grid.selEndCol(), 0) << "the placeholder is never selected";

    // Index 1 is the placeholder's row, yet the new row replaces it instead of pushing it down.
    // Three fields are given for five columns, so the last two cells stay empty.
    handler.add(QStringLiteral("7\tZeta\tZZ"), 1);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.rowText(1), QStringLiteral("7\tZeta\tZZ\t\t"));
    EXPECT_FALSE(handler.GridIsEmpty());
}

TEST_F(ListHandler, AFailingQueryShowsTheEmptyList)
{
    // The failure does not reach the caller as an exception; the list simply ends up empty, as it
    // would for a query without rows.
    handler.setSql(QStringLiteral("SELECT CompanyId, Name FROM NoSuchTable"));
    EXPECT_TRUE(handler.GridIsEmpty());
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("None"));
}

TEST_F(ListHandler, QueryValuesGoInBoundNeverAsText)
{
    // Put between quotes in the SQL text, this value would end the string and match all the
    // companies. Bound, it is just a name that no company has.
    handler.setSql(QStringLiteral("SELECT CompanyId, Name, Ticker FROM Company WHERE Name = ?"),
                   {rt::Variant("x' OR 1=1 --")});
    EXPECT_TRUE(handler.GridIsEmpty());
    handler.setSql(QStringLiteral("SELECT CompanyId, Name, Ticker FROM Company WHERE Name = ?"),
                   {rt::Variant("Beta Works")});
    EXPECT_EQ(column(2), QStringList{"BTW"});
    EXPECT_EQ(handler.sql(), QStringLiteral("SELECT CompanyId, Name, Ticker FROM Company WHERE Name = ?"));
}

TEST_F(ListHandler, AHeadingClickReloadsOrderedByThatColumn)
{
    handler.SetSqlFromPortId(-1);
    // Ticker order equals name order in this library, so the industry case is the one that shows a
    // changed order, and the last case shows it changing back.
    const struct {
        int col;
        QStringList names;
    } cases[] = {
        {2,
         {"alpine Mills", "Beta Works", "Crescent Foods", "Delta Freight",
          "Ember Power"}}, // ALM BTW CRF DLF EMP
        {4, {"Crescent Foods", "alpine Mills", "Beta Works", "Delta Freight", "Ember Power"}}, // industries
        {1, {"alpine Mills", "Beta Works", "Crescent Foods", "Delta Freight", "Ember Power"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        clickHeading(c.col);
        EXPECT_EQ(column(1), c.names);
        EXPECT_EQ(grid.Row(), 1) << "row 1 is current after sorting";
        EXPECT_EQ(grid.selStartCol(), 0);
        EXPECT_EQ(grid.selEndCol(), grid.Cols() - 1);
    }

    // Sorted by exchange, Beta Works would lead because its exchange is empty. alpine Mills in
    // front shows that the click left the order alone.
    handler.SetSort(false);
    clickHeading(3);
    EXPECT_EQ(column(1).front(), QStringLiteral("alpine Mills")) << "no sorting when switched off";
}

TEST_F(ListHandler, TheTickerHeadingOrdersByTheThirdSelectColumn)
{
    handler.SetSqlFromPortId(portfolio1);
    clickHeading(2);
    EXPECT_EQ(column(2), (QStringList{"ALM", "BTW", "DLF"}));
    clickHeading(3); // exchange: the empty one first
    EXPECT_EQ(column(3), (QStringList{"", "NASDAQ", "NYSE"}));
}

TEST_F(ListHandler, OpenCompaniesComeFromTheRegistryAndDoNotSort)
{
    FakeWorkspaceService open;
    // Zulu stands before Alpha so that any sorting by name would show.
    open.all = {QStringLiteral("9\tZulu Corp\tZUL\tNYSE\tX"), QStringLiteral("8\tAlpha Inc\tALP\tNYSE\tY")};
    open.evaluated = {QStringLiteral("8\tAlpha Inc\tALP\tNYSE\tY")};
    setWorkspaceService(&open);

    handler.SetSqlFromPortId(0);
    EXPECT_EQ(column(1), (QStringList{"Zulu Corp", "Alpha Inc"})) << "in the registry's window order";
    clickHeading(1);
    EXPECT_EQ(column(1), (QStringList{"Zulu Corp", "Alpha Inc"}));

    handler.FillGridFromOpenStocks();
    EXPECT_EQ(open.calls, 1) << "already holds the open companies";

    // A second handler takes over the same grid. With the flag set it must list the one company in
    // `evaluated`, not the two in `all`.
    clsListHandler evaluated;
    evaluated.RegisterGrid(&grid);
    evaluated.SetSqlFromPortId(0, true);
    EXPECT_EQ(column(1), QStringList{"Alpha Inc"});
}

TEST_F(ListHandler, NoOpenCompaniesShowsTheEmptyList)
{
    handler.SetSqlFromPortId(0);
    EXPECT_TRUE(handler.GridIsEmpty());
    FakeWorkspaceService none;
    setWorkspaceService(&none);
    clsListHandler another;
    another.RegisterGrid(&grid);
    another.SetSqlFromPortId(0);
    EXPECT_TRUE(another.GridIsEmpty());
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("None"));
}

TEST_F(ListHandler, TheLimitRefusesRowsPastIt)
{
    handler.MaxNumRows(5);
    // Both %1 take the number, so the fifth row is "5" and "Row 5". The sixth add is dropped
    // without an error and leaves the earlier rows as they are.
    for (int i = 1; i <= 6; ++i)
        handler.add(QStringLiteral("%1\tRow %1").arg(i));
    EXPECT_EQ(grid.Rows() - 1, 5);
    EXPECT_TRUE(handler.Maxrowsfull());
    EXPECT_EQ(grid.TextMatrix(5, 1), QStringLiteral("Row 5"));
}

TEST_F(ListHandler, AListOfAtMostOneRowTakesItsFirst)
{
    handler.MaxNumRows(1);
    EXPECT_FALSE(handler.Maxrowsfull()) << "the placeholder is no row";
    handler.add(QStringLiteral("1\tOnly"));
    handler.add(QStringLiteral("2\tSecond"));
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("Only"));
}

TEST_F(ListHandler, AddWithAnIndexInsertsThere)
{
    handler.add(QStringLiteral("1\tA"));
    handler.add(QStringLiteral("3\tC"));
    // A is row 1 and C row 2, so B takes row 2 and C moves to 3. An add without an index goes to
    // the end.
    handler.add(QStringLiteral("2\tB"), 2);
    handler.add(QStringLiteral("4\tD"));
    EXPECT_EQ(column(1), (QStringList{"A", "B", "C", "D"}));
}

TEST_F(ListHandler, RemovingTheLastRowShowsTheEmptyList)
{
    handler.SetSqlFromPortId(portfolio1);
    // The arguments are the two end rows of a range, in either order: 3 and 2 remove BTW and DLF
    // and leave ALM.
    handler.RemoveRows(3, 2);
    EXPECT_EQ(column(2), QStringList{"ALM"});
    handler.removeitem(1);
    EXPECT_TRUE(handler.GridIsEmpty());
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("None"));

    handler.SetSqlFromPortId(-1);
    handler.RemoveRows(1, 5);
    EXPECT_TRUE(handler.GridIsEmpty());
}

TEST_F(ListHandler, FindInsertRowByColValue)
{
    EXPECT_EQ(handler.FindInsertRowByColValue(1, QStringLiteral("Anything"), true), 1) << "empty list";
    for (const char* name : {"Alpha", "Gamma", "delta"})
        handler.add(QStringLiteral("0\t%1").arg(QString::fromLatin1(name)));
    // The list is Alpha, Gamma, delta in rows 1 to 3. A value present gives its own row. An absent
    // one gives the row it would sort into when sorted is true, so Beta gets 2, and otherwise the
    // row past the end, 4.
    const struct {
        const char* value;
        bool sorted;
        int row;
    } cases[] = {
        {"Gamma", false, 2}, {"Gamma", true, 2}, {"Beta", true, 2}, {"Beta", false, 4},
        {"Aaron", true, 1},  {"Zeta", true, 3}, // "delta" sorts after "Zeta" by character codes
        {"zeta", true, 4},   {"delta", true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(handler.FindInsertRowByColValue(1, QString::fromLatin1(c.value), c.sorted), c.row);
    }
}

TEST_F(ListHandler, SelectionKeepsWholeRows)
{
    handler.SetSqlFromPortId(-1);
    grid.select(3, 2, 3, 2); // a press on a cell
    handler.mousedown();
    EXPECT_EQ(grid.selStartRow(), 3);
    EXPECT_EQ(grid.selEndRow(), 3);
    EXPECT_EQ(grid.selStartCol(), 0);
    EXPECT_EQ(grid.selEndCol(), 4);

    // The selection's end row is where the cursor is. Without multi-select the handler shrinks the
    // sweep to that one row, whether the drag goes down or up.
    grid.select(3, 0, 5, 3); // dragged down to row 5: the row under the cursor
    handler.mousemove();
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(grid.RowSel(), 5);

    grid.select(5, 0, 2, 3); // and up to row 2
    handler.mousemove();
    EXPECT_EQ(grid.Row(), 2);
    handler.mouseup();

    grid.select(4, 1, 4, 1);
    handler.mousemove();
    EXPECT_EQ(grid.selEndCol(), 1) << "no drag without the button down";

    handler.SelChange();
    EXPECT_EQ(grid.selEndCol(), 4);

    handler.SelectOneEntireRow(true);
    EXPECT_EQ(grid.Row(), 1);
}

TEST_F(ListHandler, MultiSelectWidensTheSweptRows)
{
    handler.SetSqlFromPortId(-1);
    handler.setMultiSelect(true);
    grid.select(2, 1, 2, 1);
    handler.mousedown();
    // With multi-select on, rows 2 to 4 stay selected and only the columns widen, from 0 to 2 to
    // the full width.
    grid.select(2, 0, 4, 2);
    handler.mousemove();
    EXPECT_EQ(grid.selStartRow(), 2);
    EXPECT_EQ(grid.selEndRow(), 4);
    EXPECT_EQ(grid.selEndCol(), 4);
}

TEST_F(ListHandler, ASelectionChangeOnAnEmptyListSelectsNothing)
{
    // Nothing has been loaded, so row 1 is the placeholder and the selection falls back to column
    // 0 instead of widening.
    grid.select(1, 1, 1, 2);
    handler.SelChange();
    EXPECT_EQ(grid.selStartCol(), 0);
    EXPECT_EQ(grid.selEndCol(), 0);
}

} // namespace
