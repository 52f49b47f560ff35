// The stored sorts of the overview's grids: heading clicks, the stored settings and the
// date order.

#include "portfolio/StoredGridSort.h"

#include "TempHome.h"

#include "frame/Settings.h"
#include "platform/grid/FlexGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Clicks the headings of a small holdings grid and checks the row order together with the settings
// written for it. The fixture points the settings at a file in a temporary home, so a test starts
// with nothing stored, and fills five rows whose tickers spell out the resulting order. Tests
// either click, which stores and applies a sort, or write settings themselves and call apply. The
// last test checks the date comparison on its own.
constexpr int DateColumn = 4;
constexpr int ValueColumn = 9;
// Holds the value as a plain number. A click on ValueColumn sorts by this column and stores its
// number, 10.
constexpr int ValueKeyColumn = 10;
const QString Section = QStringLiteral("gridHoldings");

// Ticker, date and value (shown with separators, and as a plain number).
struct Row {
    const char* ticker;
    const char* date;
    const char* value;
    const char* plainValue;
};

class HoldingsSort : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must be set before anything is read or stored; TearDown clears the path again because it
        // is shared by the whole process.
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        sort.setDateColumn(DateColumn);
        sort.setKeyColumn(ValueColumn, ValueKeyColumn);
        // Eleven columns make 10 the last valid index, so the key column just fits and a stored 40
        // is out of range.
        grid.setCols(11);
        grid.setRows(1);
        // Added out of order, and E before D on purpose: both lack a date, so their order shows
        // whether ties keep their places.
        const std::vector<Row> rows{{"B", "03/31/2025", "999.00", "999"},
                                    {"E", "", "5.50", "5.5"},
                                    {"A", "12/31/2024", "1,000.00", "1000"},
                                    {"D", "", ".50", ".5"},
                                    {"C", "06/30/2025", "20.00", "20"}};
        for (const Row& row : rows) {
            QStringList cells(11);
            cells[1] = QString::fromLatin1(row.ticker);
            cells[DateColumn] = QString::fromLatin1(row.date);
            cells[ValueColumn] = QString::fromLatin1(row.value);
            cells[ValueKeyColumn] = QString::fromLatin1(row.plainValue);
            grid.addCells(cells);
        }
        // Selects a data row, so that a current row of 0 after sorting is the work of the sort.
        grid.setRow(3);
    }
    void TearDown() override { SettingsFilePath.clear(); }

    QString tickers() const
    {
        QString text;
        for (int r = 1; r < grid.Rows(); ++r)
            text += grid.TextMatrix(r, 1);
        return text;
    }
    QString stored(const char* key) const { return GetIniSetting(Section, QString::fromLatin1(key)); }

    TempHome home;
    grid::FlexGrid grid;
    StoredGridSort sort{Section};
};

TEST_F(HoldingsSort, WithoutStoredSettingsSortsByTickerAndMakesTheHeadingCurrent)
{
    sort.apply(grid);
    EXPECT_EQ(tickers(), QStringLiteral("ABCDE"));
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.RowSel(), 0);
}

struct ClickCase {
    int column;
    bool shift;
    const char* tickers;
    const char* sortCol;
    const char* sortOrder;
    const char* shiftDownOnSort;
};

class HoldingsClicks : public HoldingsSort, public ::testing::WithParamInterface<std::vector<ClickCase>> {};

// Each case is a run of clicks; after each click the order and the settings are checked.
TEST_P(HoldingsClicks, StoreAndApplyTheOrderOfEachClick)
{
    int click = 0;
    for (const ClickCase& c : GetParam()) {
        SCOPED_TRACE(click++);
        // Settings carry over from click to click within a run, so the expected order depends on
        // the clicks before it.
        sort.headingClicked(grid, c.column, c.shift);
        EXPECT_EQ(tickers(), QString::fromLatin1(c.tickers));
        EXPECT_EQ(stored("SortCol"), QString::fromLatin1(c.sortCol));
        EXPECT_EQ(stored("SortOrder"), QString::fromLatin1(c.sortOrder));
        EXPECT_EQ(stored("ShiftDownOnSort"), QString::fromLatin1(c.shiftDownOnSort));
        EXPECT_EQ(grid.Row(), 0);
    }
}

// Order 9 stands for the date sort, whose direction is kept in ShiftDownOnSort; 1 and 2 are
// ascending and descending. That setting reads Empty until a date click stores it and then stays,
// as the last run shows: after 9 the ticker column sorts ascending again and True remains.
INSTANTIATE_TEST_SUITE_P(
    Runs, HoldingsClicks,
    ::testing::Values(
        // Data Date: newest first with empty dates first, then oldest first with empty
        // dates last, and back.
        std::vector<ClickCase>{{DateColumn, false, "EDCBA", "4", "9", "True"},
                               {DateColumn, false, "ABCED", "4", "9", "False"},
                               {DateColumn, false, "EDCBA", "4", "9", "True"}},
        // Shift always gives newest first.
        std::vector<ClickCase>{{DateColumn, true, "EDCBA", "4", "9", "True"},
                               {DateColumn, true, "EDCBA", "4", "9", "True"}},
        // Value sorts by the plain number: 1,000.00 above 999.00 descending.
        std::vector<ClickCase>{{ValueColumn, false, "DECBA", "10", "1", "Empty"},
                               {ValueColumn, false, "ABCED", "10", "2", "Empty"}},
        std::vector<ClickCase>{{ValueColumn, true, "ABCED", "10", "2", "Empty"},
                               {ValueColumn, true, "ABCED", "10", "2", "Empty"}},
        // Another column: the opposite of the stored order, whichever column stored it.
        std::vector<ClickCase>{{1, false, "ABCDE", "1", "1", "Empty"},
                               {1, false, "EDCBA", "1", "2", "Empty"},
                               {DateColumn, false, "EDCBA", "4", "9", "True"},
                               {1, false, "ABCDE", "1", "1", "True"}}));

TEST_F(HoldingsSort, AStoredColumnOutOfRangeFallsBackToTheTicker)
{
    PutIniSetting(Section, QStringLiteral("SortCol"), QStringLiteral("40"));
    // A descending order is stored too, yet ABCDE is expected: the fallback drops the stored order
    // along with the column.
    PutIniSetting(Section, QStringLiteral("SortOrder"), QStringLiteral("2"));
    sort.apply(grid);
    EXPECT_EQ(tickers(), QStringLiteral("ABCDE"));
}

TEST_F(HoldingsSort, RowColoursMoveWithTheirRowsInTheDateOrder)
{
    const draw::Colour red = draw::Red;
    grid.setCellForeColor(3, DateColumn, red); // A, the oldest date
    PutIniSetting(Section, QStringLiteral("SortCol"), QStringLiteral("4"));
    PutIniSetting(Section, QStringLiteral("SortOrder"), QStringLiteral("9"));
    sort.apply(grid);
    // No direction is stored, so the dates run oldest first and A moves from row 3 to row 1. C now
    // stands in row 3 and must not have inherited the colour.
    ASSERT_EQ(tickers(), QStringLiteral("ABCED"));
    EXPECT_EQ(grid.CellForeColor(1, DateColumn), red);
    EXPECT_FALSE(grid.CellForeColor(3, DateColumn).has_value());
}

TEST(GridDateOrder, ComparesDatesNotTexts)
{
    const QString december = QStringLiteral("12/31/2024");
    const QString march = QStringLiteral("03/31/2025");
    // As texts, 03/31/2025 would come before 12/31/2024. The last argument asks for newest first,
    // and equal or empty pairs give false either way round, as a sort's comparison must.
    EXPECT_TRUE(StoredGridSort::dateBefore(december, march, false));
    EXPECT_FALSE(StoredGridSort::dateBefore(march, december, false));
    EXPECT_TRUE(StoredGridSort::dateBefore(march, december, true));
    EXPECT_FALSE(StoredGridSort::dateBefore(march, march, true));
    EXPECT_FALSE(StoredGridSort::dateBefore(QString(), QString(), true));
}

} // namespace
