/*
 * Checks FlexGrid, which is both a grid addressed by row and column and a Qt item model. Grid rows
 * include the heading at row 0 and model rows do not, so grid row 1 is model row 0. The tests fill
 * a small grid, change it through calls that act on the current cell or selection, and read it
 * back as text, as model roles or through signals. The sort tests depend on that state: the
 * current column supplies the key, and a selection of several rows limits what is sorted.
 */
#include "platform/grid/FlexGrid.h"

#include "QtPrinters.h"

#include <QColor>
#include <QFont>

#include <gtest/gtest.h>

namespace {

using grid::FlexGrid;
using grid::SortOrder;

// A grid with a heading row and the given data rows.
void fill(FlexGrid& g, int cols, const QStringList& rows)
{
    // Cutting the grid to one row leaves just the heading, so the first item added becomes grid
    // row 1. Each string holds one row, its cells parted by tabs.
    g.setCols(cols);
    g.setRows(1);
    for (const QString& row : rows)
        g.AddItem(row);
}

// Starts at FixedRows() to leave the heading out, so entry 0 of the result is the first data row.
QStringList column(const FlexGrid& g, int col)
{
    QStringList cells;
    for (int r = g.FixedRows(); r < g.Rows(); ++r)
        cells << g.TextMatrix(r, col);
    return cells;
}

// With three columns, the row "2\tBeta" reads as empty in its third cell, and "extra", a fourth
// cell, is dropped.
TEST(FlexGrid, AddItemSplitsTabsIntoCellsAndPadsOrDropsTheRest)
{
    FlexGrid g;
    fill(
        g, 3,
        {QStringLiteral("1\tAlpha\tALP"), QStringLiteral("2\tBeta"), QStringLiteral("3\tGamma\tGAM\textra")});
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("Alpha"));
    EXPECT_EQ(g.TextMatrix(2, 2), QString());
    EXPECT_EQ(g.rowText(3), QStringLiteral("3\tGamma\tGAM"));
    EXPECT_EQ(g.rowCount(), 3) << "the heading row is the header, not a model row";
    EXPECT_EQ(g.headerData(1, Qt::Horizontal).toString(), QString());
}

TEST(FlexGrid, AddItemAtAnIndexInsertsBeforeThatRowAndIgnoresIndexesPastTheEnd)
{
    FlexGrid g;
    fill(g, 2, {QStringLiteral("1\tA"), QStringLiteral("3\tC")});
    // The index is a grid row, heading included, so 2 lands between the two data rows. An index
    // equal to Rows() still appends; one more than that is ignored.
    g.AddItem(QStringLiteral("2\tB"), 2);
    g.AddItem(QStringLiteral("4\tD"), g.Rows());
    g.AddItem(QStringLiteral("9\tZ"), g.Rows() + 1);
    EXPECT_EQ(column(g, 1), (QStringList{"A", "B", "C", "D"}));
}

TEST(FlexGrid, AddCellsFillsARowAsAddItemOfTheJoinedCells)
{
    FlexGrid cells;
    FlexGrid joined;
    fill(cells, 3, {});
    fill(joined, 3, {});
    // Full, short, overlong and empty rows, so that the padding and dropping of addCells is
    // compared with that of AddItem in each case.
    const QList<QStringList> rows = {{QStringLiteral("1"), QStringLiteral("Alpha"), QStringLiteral("ALP")},
                                     {QStringLiteral("2"), QStringLiteral("Beta")},
                                     {QStringLiteral("3"), QStringLiteral("Gamma"), QStringLiteral("GAM")},
                                     {QStringLiteral("4"), QStringLiteral("Delta"), QStringLiteral("DEL"),
                                      QStringLiteral("extra")},
                                     {}};
    // The number reserved is a total that includes the heading. Reserving must not add rows, or
    // the row counts compared below would differ.
    cells.reserveRows(cells.Rows() + static_cast<int>(rows.size()));
    for (const QStringList& row : rows) {
        cells.addCells(row);
        joined.AddItem(row.join(QLatin1Char('\t')));
    }
    ASSERT_EQ(cells.Rows(), joined.Rows());
    for (int r = 0; r < cells.Rows(); ++r)
        EXPECT_EQ(cells.rowText(r), joined.rowText(r)) << "row " << r;
}

// A stored name with a TAB, CR or LF: the cells after it stay in their columns, the name
// is shown on one line, and the cell keeps the text as it was stored.
TEST(FlexGrid, AControlCharacterInACellKeepsTheColumnsAndIsShownOnOneLine)
{
    // addCells takes cells already parted, so the tab inside this name starts no new column, as it
    // would in AddItem.
    const QString stored = QStringLiteral("Brook\tfield\r\nTools");
    FlexGrid g;
    fill(g, 4, {});
    g.addCells({QStringLiteral("7"), QStringLiteral("BKT"), stored, QStringLiteral("01/02/2003")});
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 2), stored);
    EXPECT_EQ(g.TextMatrix(1, 3), QStringLiteral("01/02/2003"));
    // The tab, CR and LF are left out of the display text with no space in their place. Model row
    // 0 is grid row 1.
    EXPECT_EQ(g.data(g.index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("BrookfieldTools"));
    EXPECT_EQ(g.data(g.index(0, 3), Qt::DisplayRole).toString(), QStringLiteral("01/02/2003"));
}

TEST(FlexGrid, RemoveItemTakesOneRowAndKeepsTheSelectionInside)
{
    FlexGrid g;
    fill(g, 2, {QStringLiteral("1\tA"), QStringLiteral("2\tB"), QStringLiteral("3\tC")});
    // The current row is the last one, so removing it must bring the selection back to row 2, the
    // new last row. Row 17 does not exist and its removal changes nothing.
    g.setRow(3);
    g.RemoveItem(3);
    g.RemoveItem(17);
    EXPECT_EQ(column(g, 1), (QStringList{"A", "B"}));
    EXPECT_EQ(g.Row(), 2);
}

TEST(FlexGrid, MovingTheCurrentCellCollapsesTheSelection)
{
    FlexGrid g;
    fill(g, 3, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    g.select(1, 0, 3, 2);
    EXPECT_TRUE(g.isSelected(2, 1));
    EXPECT_EQ(g.selStartRow(), 1);
    EXPECT_EQ(g.selEndRow(), 3);

    // Moving the current row takes RowSel along, which drops the old block of rows 1 to 3.
    g.setRow(4);
    EXPECT_EQ(g.RowSel(), 4);
    EXPECT_FALSE(g.isSelected(2, 0));

    g.setRowSel(2); // selections run either way from the current cell
    // The current row is 4 and the selection's other end is 2; start and end are still given in
    // rising order.
    EXPECT_EQ(g.selStartRow(), 2);
    EXPECT_EQ(g.selEndRow(), 4);
}

TEST(FlexGrid, ClearEmptiesCellsAndTheirLookButKeepsTheShape)
{
    FlexGrid g;
    fill(g, 2, {QStringLiteral("1\tA")});
    g.setCellForeColor(1, 1, draw::Red);
    g.setCellFontBold(1, 1, true);
    g.Clear();
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 1), QString());
    // A cell with no colour of its own gives a false value, so this shows that Clear removed the
    // look along with the text.
    EXPECT_FALSE(g.CellForeColor(1, 1));
    EXPECT_FALSE(g.CellFontBold(1, 1));
}

TEST(FlexGrid, CellLookReachesTheModelRoles)
{
    FlexGrid g;
    fill(g, 2, {QStringLiteral("1\tA")});
    g.setCellBackColor(1, 1, draw::Red);
    g.setCellFontBold(1, 1, true);
    g.setColAlignment(1, grid::Alignment::Right);
    const QModelIndex cell = g.index(0, 1);
    EXPECT_EQ(g.data(cell, Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_TRUE(g.data(cell, Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(g.data(cell, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    // A cell with no colour set gives an invalid variant, which leaves the background to the view.
    EXPECT_FALSE(g.data(g.index(0, 0), Qt::BackgroundRole).isValid());
}

TEST(FlexGrid, ColumnWidthsAreTwipsAndZeroHides)
{
    FlexGrid g;
    g.setCols(3);
    g.setColWidth(0, 0);
    g.setColWidth(1, 3000);
    // Column 7 does not exist in a grid of three, so the width is ignored. Reading it gives -1,
    // the same answer as for column 2, whose width was never set.
    g.setColWidth(7, 100);
    EXPECT_EQ(g.ColWidth(0), 0);
    EXPECT_EQ(g.ColWidth(1), 3000);
    EXPECT_EQ(g.ColWidth(2), -1);
    EXPECT_EQ(g.ColWidth(7), -1);
}

// One sort order with its input and expected column. The name becomes part of the test's name, so
// it must be unique and hold only letters, digits and underscores.
struct SortCase {
    const char* name;
    SortOrder order;
    QStringList cells;
    QStringList sorted;
};

class FlexGridSort : public testing::TestWithParam<SortCase> {};

TEST_P(FlexGridSort, SortsTheCurrentColumn)
{
    const SortCase& c = GetParam();
    FlexGrid g;
    QStringList rows;
    // Column 0 holds the input position and column 1 the key, so sorting by the wrong column would
    // leave the input order.
    for (int i = 0; i < c.cells.size(); ++i)
        rows << QStringLiteral("%1\t%2").arg(i).arg(c.cells[i]);
    fill(g, 2, rows);
    // Leaves a selection of a single row, for which Sort takes all the data rows.
    g.setRow(1);
    g.setCol(1);
    g.Sort(c.order);
    EXPECT_EQ(column(g, 1), c.sorted);
}

// Generic order compares by value where the whole cell is a number, so 9 comes before 10, while
// "10a" counts as text. Numeric order reads leading digits: "12abc" is 12, and "x", having none,
// comes before 3. Dates written year first are text, and their text order is also their date
// order.
INSTANTIATE_TEST_SUITE_P(
    Orders, FlexGridSort,
    testing::Values(
        SortCase{"GenericNumbersByValue",
                 SortOrder::GenericAscending,
                 {"10", "9", "100", "-1.5"},
                 {"-1.5", "9", "10", "100"}},
        SortCase{"GenericDescending", SortOrder::GenericDescending, {"10", "9", "100"}, {"100", "10", "9"}},
        SortCase{"GenericTextWithoutCase",
                 SortOrder::GenericAscending,
                 {"beta", "Alpha", "GAMMA"},
                 {"Alpha", "beta", "GAMMA"}},
        // Empty cells first, then numbers, then words: a total order, so that mixed
        // columns (a lock mark of blanks and "1" against empty cells) sort alike.
        SortCase{"GenericEmptyThenNumbersThenText",
                 SortOrder::GenericAscending,
                 {"x", "      1", "", "2", "10a", ""},
                 {"", "", "      1", "2", "10a", "x"}},
        SortCase{"GenericDatesAsKeysSortAsText",
                 SortOrder::GenericAscending,
                 {"2004/12/31", "2003/01/15", "2004/02/01"},
                 {"2003/01/15", "2004/02/01", "2004/12/31"}},
        SortCase{"NumericReadsLeadingNumbers",
                 SortOrder::NumericAscending,
                 {"12abc", "3", "x"},
                 {"x", "3", "12abc"}},
        SortCase{"TextCaseSensitiveByCode", SortOrder::TextAscending, {"b", "B", "a"}, {"B", "a", "b"}},
        SortCase{"TextNoCaseDescending", SortOrder::TextNoCaseDescending, {"b", "C", "a"}, {"C", "b", "a"}}),
    [](const testing::TestParamInfo<SortCase>& param) { return std::string(param.param.name); });

TEST(FlexGrid, SortIsStableAndMovesWholeRowsWithTheirLook)
{
    FlexGrid g;
    // Generic order ignores case, so "B" and "b" are equal keys and only stability keeps "first"
    // ahead of "second". The red cell starts in row 2 and must arrive in row 1 with its "A".
    fill(g, 3, {QStringLiteral("1\tB\tfirst"), QStringLiteral("2\tA\t"), QStringLiteral("3\tb\tsecond")});
    g.setCellForeColor(2, 1, draw::Red);
    g.setCol(1);
    g.Sort(SortOrder::GenericAscending);
    EXPECT_EQ(column(g, 0), (QStringList{"2", "1", "3"}));
    EXPECT_EQ(column(g, 2), (QStringList{"", "first", "second"})) << "equal keys keep their order";
    EXPECT_EQ(g.CellForeColor(1, 1), draw::Red);
}

TEST(FlexGrid, RowDataTravelsWithItsRowThroughBothSortsAndRemovals)
{
    FlexGrid g;
    fill(g, 2, {QStringLiteral("c\t1"), QStringLiteral("a\t2"), QStringLiteral("b\t3")});
    // Gives the rows c, a and b the data 101, 102 and 103, so each number names its row from here
    // on.
    for (int r = 1; r <= 3; ++r)
        g.setRowData(r, 100 + g.TextMatrix(r, 1).toInt());
    const auto rowData = [&g] {
        std::vector<std::int32_t> data;
        for (int r = g.FixedRows(); r < g.Rows(); ++r)
            data.push_back(g.RowData(r));
        return data;
    };
    g.setCol(0);
    g.Sort(SortOrder::GenericAscending);
    // The order a, b, c brings 102, 103, 101.
    EXPECT_EQ(rowData(), (std::vector<std::int32_t>{102, 103, 101}));
    // The comparison says which cell goes first; with > on column 1 the cells run 3, 2, 1 and the
    // data 103, 102, 101. The removal below then takes 103 away.
    g.sortRowsBy(1, [](const QString& a, const QString& b) { return a > b; });
    EXPECT_EQ(rowData(), (std::vector<std::int32_t>{103, 102, 101}));
    g.RemoveItem(1);
    g.AddItem(QStringLiteral("d\t4"));
    EXPECT_EQ(rowData(), (std::vector<std::int32_t>{102, 101, 0})) << "a new row has none";
    // A row that does not exist gives 0, the same as a row with no data.
    EXPECT_EQ(g.RowData(99), 0);
}

TEST(FlexGrid, HeadingsTakeTheirOwnAlignmentAndWrapWithTheGrid)
{
    FlexGrid g;
    fill(g, 2, {QStringLiteral("x\ty")});
    g.setColAlignment(1, grid::Alignment::Right);
    // The role's value is read as an int because word wrap is a text flag and is combined with the
    // alignment bits.
    const auto heading = [&g](int col) { return g.headerData(col, Qt::Horizontal, Qt::TextAlignmentRole).toInt(); };
    EXPECT_EQ(heading(1), static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter)) << "not the column's";
    g.setFixedAlignment(1, grid::Alignment::Center);
    g.setWordWrap(true);
    EXPECT_EQ(heading(1), static_cast<int>(Qt::AlignCenter | Qt::TextWordWrap));
    EXPECT_EQ(heading(0), static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap));
}

TEST(FlexGrid, SortOfASelectedRangeLeavesOtherRows)
{
    FlexGrid g;
    fill(g, 2,
         {QStringLiteral("1\t9"), QStringLiteral("2\t3"), QStringLiteral("3\t2"), QStringLiteral("4\t1")});
    // Rows 1 to 3 hold 9, 3, 2 and become 2, 3, 9. Row 4 holds the smallest value, 1, and would
    // move to the top if the sort went beyond the selection.
    g.select(1, 1, 3, 1);
    g.Sort(SortOrder::GenericAscending);
    EXPECT_EQ(column(g, 1), (QStringList{"2", "3", "9", "1"}));
}

TEST(FlexGrid, RedrawOffGathersChangesIntoOneReset)
{
    FlexGrid g;
    fill(g, 2, {});
    int resets = 0;
    int inserts = 0;
    // Connected after fill(), so the counts cover only what happens from here on.
    QObject::connect(&g, &FlexGrid::modelReset, [&] { ++resets; });
    QObject::connect(&g, &FlexGrid::rowsInserted, [&] { ++inserts; });
    g.setRedraw(false);
    for (int i = 0; i < 50; ++i)
        g.AddItem(QString::number(i));
    // Turning redraw on again sends the single reset that tells views about all 50 rows; no insert
    // was signalled for them on the way.
    g.setRedraw(true);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(inserts, 0);
    EXPECT_EQ(g.rowCount(), 50);
}

} // namespace
