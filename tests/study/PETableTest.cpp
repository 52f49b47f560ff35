// The P/E table of the high/low P/E dialog: strikes, averages, the median and Alt+M.

#include "study/PETable.h"

#include "EvaluationSupport.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// High P/Es in year order; 0 a blank cell.
PETable Table(const std::vector<double>& highs)
{
    PETable table;
    for (std::size_t y = 0; y < highs.size(); ++y) {
        PETable::Cell& c = table.cell(static_cast<int>(y), PETable::High);
        // Zero stands for a blank cell, so it is marked as absent rather than as a P/E of 0. Years
        // beyond the list keep the state of a new table.
        c.present = highs[y] > 0;
        c.value = highs[y];
    }
    return table;
}

// Collects the struck high P/Es in year order, not in order of size.
std::vector<double> Struck(const PETable& table)
{
    std::vector<double> values;
    for (int y = 0; y < PETable::Years; ++y)
        if (table.cell(y, PETable::High).struck)
            values.push_back(table.cell(y, PETable::High).value);
    return values;
}

struct MedianCase {
    const char* name;
    std::vector<double> highs;
    double median;
    // How many cells end up struck; blank cells are not among them.
    std::size_t struck;
};

class Median : public ::testing::TestWithParam<MedianCase> {};

TEST_P(Median, StrikesFromBothEndsUntilTheMedianRemains)
{
    PETable table = Table(GetParam().highs);
    // A mark set beforehand must not disturb the result: the expected counts and medians are those
    // of an unmarked column.
    table.cell(0, PETable::High).struck = true;
    table.useMedian();
    ASSERT_TRUE(table.average(PETable::High));
    // The median is read as the average of what is left. Ten values lose four at each end, leaving
    // 14 and 15, so 14.5; nine lose four at each end and leave 15.
    EXPECT_DOUBLE_EQ(*table.average(PETable::High), GetParam().median);
    EXPECT_EQ(Struck(table).size(), GetParam().struck);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Median,
    ::testing::Values(MedianCase{"ten", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 14.5, 8},
                      MedianCase{"nine", {15, 11, 19, 13, 14, 12, 16, 17, 18, 0}, 15, 8},
                      MedianCase{"blankCellsNeverCount", {0, 20, 0, 10, 30}, 20, 2},
                      MedianCase{"one", {0, 0, 7.5}, 7.5, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PETableMarks, TiesStrikeTheEarliestYear)
{
    // One value goes from each end. Of the two 20s the earlier year is struck, along with 12, and
    // the second 20 remains.
    PETable highs = Table({20, 20, 12});
    highs.useMedian();
    EXPECT_TRUE(highs.cell(0, PETable::High).struck);
    EXPECT_FALSE(highs.cell(1, PETable::High).struck);
    PETable lows = Table({12, 12, 30});
    lows.useMedian();
    EXPECT_TRUE(lows.cell(0, PETable::High).struck);
    EXPECT_FALSE(lows.cell(1, PETable::High).struck);
}

TEST(PETableMarks, LargestHalfAndToggles)
{
    PETable table = Table({10, 30, 20, 40, 50});
    // Half of five values is rounded down to two, so 50 and 40 go and the average of 10, 30 and 20
    // is 20.
    table.strikeLargestHalf();
    EXPECT_EQ(Struck(table), (std::vector<double>{40, 50}));
    EXPECT_DOUBLE_EQ(*table.average(PETable::High), 20);
    EXPECT_FALSE(table.toggle(7, PETable::High)) << "blank";
    // Year 3 holds the struck 40. Toggling brings it back, and the average becomes 100 / 4 = 25.
    EXPECT_TRUE(table.toggle(3, PETable::High));
    EXPECT_DOUBLE_EQ(*table.average(PETable::High), 25);
    table.clearOutliers();
    EXPECT_TRUE(Struck(table).empty());
    EXPECT_FALSE(table.average(PETable::Low)) << "a column without values";
}

TEST(PETableMarks, FromStudyRoundsAndTakesOutlierMarks)
{
    auto trs = HistoryStudy(); // EPS 2 over positions 6-10, highs 50-70, lows 20-40
    // Positions count from 1 and table rows from 0, so position 7 is row 6. Code 9 strikes only
    // the high P/E there, whereas code 3 strikes the low one in row 7 as well.
    trs->AnnualData.ToggleOutlier(rt::Variant(std::int16_t{7}), 9);
    trs->AnnualData.ToggleOutlier(rt::Variant(std::int16_t{8}), 3);
    const PETable table = PETable::fromStudy(*trs);
    EXPECT_EQ(table.firstYear(), 1995);
    EXPECT_FALSE(table.cell(0, PETable::High).present);
    // Position 6 has a high of 50 and EPS of 2, hence 25.
    EXPECT_DOUBLE_EQ(table.cell(5, PETable::High).value, 25);
    EXPECT_TRUE(table.cell(6, PETable::High).struck);
    EXPECT_FALSE(table.cell(6, PETable::Low).struck);
    EXPECT_TRUE(table.cell(7, PETable::Low).struck) << "the whole row";
    EXPECT_EQ(PETable::valueText(table.cell(9, PETable::Low)), QStringLiteral("15.0"));
}

} // namespace
