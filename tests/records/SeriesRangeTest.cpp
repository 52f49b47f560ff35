/*
 * Checks which entries of a data series count as present, which may be plotted, and how ranges are
 * taken from a series or merged with each other.
 */
#include "records/clsSeries.h"

#include <gtest/gtest.h>

namespace {

TEST(Series, OnlyNumbersArePresentAndOutliersAreNotPlotted)
{
    // Text that reads as a number, such as "7", counts as present. An outlier stays present too
    // and is only kept from the plot.
    clsSeries s;
    s.setDataValue(0, 4.5);
    s.setDataValue(1, QStringLiteral("7"));
    s.setDataValue(2, 3.0);
    s.setDataValue(2, rt::Variant::null()); // absent again, number kept
    s.setDataValue(3, QStringLiteral("n/a"));
    s.setOutlier(1, true);
    EXPECT_FALSE(s.isNull(0));
    EXPECT_EQ(s.DataValue(1), 7);
    EXPECT_TRUE(s.isNull(2));
    EXPECT_EQ(s.DataValue(2), 3);
    EXPECT_TRUE(s.isNull(3));
    EXPECT_TRUE(s.PointOkToPlot(0));
    EXPECT_FALSE(s.PointOkToPlot(1));
    EXPECT_FALSE(s.PointOkToPlot(2));
}

TEST(Series, RangeOfPresentValuesWithOrWithoutNegatives)
{
    clsSeries s;
    s.setDataValue(0, -8.0);
    s.setDataValue(4, 2.0);
    s.setDataValue(7, 6.0);
    const clsRange all = s.getDataRange();
    EXPECT_EQ(all.min, -8);
    EXPECT_EQ(all.Max, 6);
    const clsRange positive = s.getDataRange(true);
    EXPECT_EQ(positive.min, 2);
    // Growth is the rise relative to the minimum: (6 - 2) / 2 = 2.
    EXPECT_DOUBLE_EQ(positive.Growth(), 2);

    clsSeries negatives;
    negatives.setDataValue(0, -3.0);
    // -3 does not rise above the starting maximum NoDataMax, so that value is what remains.
    const clsRange below = negatives.getDataRange();
    EXPECT_EQ(below.Max, clsRange::NoDataMax); // just below zero: reads as no data
    EXPECT_LT(below.Max, 0);
}

TEST(Range, IntersectWidensToCoverBoth)
{
    clsRange a;
    a.initRange(2, 5);
    clsRange b;
    b.initRange(1, 3);
    // The result runs from the smaller minimum to the larger maximum, not over the shared part
    // from 2 to 3.
    a.intersect(b);
    EXPECT_EQ(a.min, 1);
    EXPECT_EQ(a.Max, 5);
    EXPECT_EQ(a.range(), 4);
}

} // namespace
