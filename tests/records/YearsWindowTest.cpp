/*
 * Checks the ten-year window over the yearly records: how a year is addressed, how the window
 * moves, and how figures become positions on a logarithmic graph. Figures go in by series and
 * position, and the window answers with ranges, counts of declines, scale factors and ordinates.
 * Scale factors act as a shift, since their logarithm is added to that of the figure. The grid
 * test also shows that the window follows a grid's changes only while it is attached to it.
 */
#include "records/clsYears.h"
#include "ui/clsGrid.h"

#include "platform/runtime/Error.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace AnnualIndex;

TEST(YearsWindow, IntegersArePositionsAndOtherValuesAreYears)
{
    clsYears years;
    years.Register(0, 2001);
    struct Case {
        rt::Variant ref;
        std::int16_t year;
    };
    // An integer counts within the window, so 3 is 2001 - 7 = 1994. Text and floating-point values
    // name the year itself, which is why 3.0 means the year 3.
    const Case cases[] = {
        {3, 1994},
        {std::int16_t{10}, 2001},
        {QStringLiteral("1994"), 1994},
        {3.0, 3},
        {1999.0, 1999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(years.getYear(c.ref).AnnYear, c.year) << c.ref.toString().toStdString();
    EXPECT_EQ(&years.getYear(3), &years.getYear(QStringLiteral("1994")));
    EXPECT_EQ(years.getLastYear().AnnYear, 2001);
}

TEST(YearsWindow, UnlockedWindowMovesItsYearsLockedOneSlidesOverThem)
{
    for (const bool locked : {false, true}) {
        clsYears years;
        years.Register(0, 2001);
        years.SetData(Sales, 10, 50);
        if (locked)
            years.lockData();
        // Unlocked, the records are renumbered and the figure moves along to 2002. Locked, the
        // figure stays with 2001 and the new last year is empty.
        years.setLastFiscalYear(2002);

        const clsYear& was2001 = years.getYear(QStringLiteral("2001"));
        const clsYear& last = years.getLastYear();
        EXPECT_EQ(last.AnnYear, 2002);
        EXPECT_EQ(last.notNull(Sales), !locked) << locked;
        EXPECT_EQ(was2001.notNull(Sales), locked) << locked;
    }
}

TEST(YearsWindow, RegistrationNeverMovesHeldYears)
{
    clsYears years;
    // This year is made before the registration, which must give it the company's Id but not
    // change its year.
    years.getYear(QStringLiteral("1990")).SetData1(Sales, 5);
    years.Register(7, 2004);
    EXPECT_TRUE(years.getYear(QStringLiteral("1990")).notNull(Sales));
    EXPECT_EQ(years.getYear(QStringLiteral("1990")).Id, 7);
}

TEST(YearsWindow, ScaleFactorsAreKeptAsLogarithms)
{
    clsYears years;
    EXPECT_EQ(years.ScaleFactor(0), 1.0f);
    years.setScaleFactor(4, 5);
    // Index 4 was set and slot 3 is read: the two share one factor.
    EXPECT_FLOAT_EQ(years.ScaleFactor(3), 5);
    years.setScaleFactor(1, 0);
    // Zero has no logarithm, so the factor is kept as 0.001.
    EXPECT_FLOAT_EQ(years.ScaleFactor(1), 0.001f);
    years.Register(0, 2004);
    years.SetData(Sales, 10, 100);
    // Sales have factor 1, which adds nothing: the logarithm of 100 is 2.
    EXPECT_NEAR(years.RegressionY(Sales, 10), 2, 1e-12);
    EXPECT_NEAR(years.RegressionY(HighPrice, 10), years.RegressionY(LowPrice, 10), 1e-12); // both absent, slot 3
    EXPECT_THROW(years.ScaleFactor(5), rt::Error);
}

class CraftedRanges : public ::testing::Test {
protected:
    CraftedRanges()
    {
        years.Register(0, 2004);
        for (int p = 1; p <= 10; ++p) {
            // t runs from 0 at the first position to 1 at the last, so each line is straight
            // between the two ends noted beside it.
            const double t = (p - 1) / 9.0;
            years.SetData(Sales, p, 100 + 100 * t);  // 100 to 200
            years.SetData(EPS, p, 1 + 1.5 * t);      // 1 to 2.5
            years.SetData(TaxRate, p, 50);
            years.SetData(NetIncome, p, 5 + 10 * t); // pre-tax 10 to 30
            years.SetData(LowPrice, p, 8 + 12 * t);  // 8 to 20
            years.SetData(HighPrice, p, 15 + 25 * t); // 15 to 40
        }
    }
    clsYears years;
};

TEST_F(CraftedRanges, InitialScaleFactorsPutTheLowestLineAtOneAndAHalf)
{
    EXPECT_EQ(years.setInitialScaleFactors(4), 4);
    // Pre-tax profit is fitted into the sales range (factor 200/30) and its lowest value
    // (66.67 after fitting) is the lowest line: 1.5 / 66.67 = 0.0225. Sales are lifted by
    // 10^0.4 and pre-tax profit by 10^0.2; prices start at the level of the lowest EPS.
    EXPECT_NEAR(years.ScaleFactor(0), 0.0225 * std::pow(10, 0.4), 1e-5);
    // The highest EPS, 2.5, is fitted to the highest sales, 200, which gives 200 / 2.5 = 80.
    EXPECT_NEAR(years.ScaleFactor(1), 80 * 0.0225, 1e-5);
    EXPECT_NEAR(years.ScaleFactor(2), 200.0 / 30 * 0.0225 * std::pow(10, 0.2), 1e-5);
    // The lowest EPS of 1 stands at 80 after fitting, and the lowest price of 8 needs a factor of
    // 10 to meet it.
    EXPECT_NEAR(years.ScaleFactor(3), 10 * 0.0225, 1e-5);

    // This changes the sales range, so a new calculation would give another factor. It happens
    // only when forced by the second argument.
    years.SetData(Sales, 1, 10);
    const float kept = years.ScaleFactor(0);
    years.setInitialScaleFactors(4);
    EXPECT_EQ(years.ScaleFactor(0), kept); // no longer all 1: left alone
    years.setInitialScaleFactors(4, true);
    EXPECT_NE(years.ScaleFactor(0), kept);
}

TEST(YearsWindow, WithoutSalesTheScaleFactorsStay)
{
    clsYears years;
    years.Register(0, 2004);
    // EPS alone is not enough: the other lines are fitted to sales, so without them each factor
    // stays 1.
    years.SetData(EPS, 5, 2);
    years.setInitialScaleFactors(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(years.ScaleFactor(i), 1.0f);
}

TEST(YearsWindow, DataRangeCountsPositiveFiguresOnly)
{
    clsYears years;
    years.Register(0, 2004);
    clsRange none = years.getDataRange(Sales);
    EXPECT_LT(none.Max, 0);
    EXPECT_EQ(none.Max, clsRange::NoDataMax);
    EXPECT_EQ(none.min, clsRange::NoDataMin);

    // The negative figure and the zero are skipped, which leaves 3 to 7.
    years.SetData(Sales, 2, -4);
    years.SetData(Sales, 3, 0);
    years.SetData(Sales, 4, 7);
    years.SetData(Sales, 9, 3);
    const clsRange r = years.getDataRange(Sales);
    EXPECT_EQ(r.min, 3);
    EXPECT_EQ(r.Max, 7);
}

TEST(YearsWindow, DeclinesCountFallsFromTheStartPosition)
{
    clsYears years;
    years.Register(0, 2004);
    const double eps[10] = {1, 0.5, 2, 3, 2.5, 4, 5, 4, 6, 7};
    for (int p = 1; p <= 10; ++p)
        years.SetData(EPS, p, eps[p - 1]);
    // The falls are 1 to 0.5, 3 to 2.5 and 5 to 4.
    EXPECT_EQ(years.getNumDeclines(EPS), 3);
    // The drop into the start position itself is not counted, so the first fall is lost here.
    EXPECT_EQ(years.getNumDeclines(EPS, 2), 2);
    EXPECT_EQ(years.getNumDeclines(EPS, 6), 1);
}

TEST(YearsWindow, GridReportsTheOrdinatesOfEachYear)
{
    auto grid = std::make_shared<clsGrid>();
    clsYears years;
    years.Register(0, 2004);
    years.SetData(Sales, 10, 100);
    years.SetData(EPS, 10, 2);
    years.setScaleFactor(EPS, 5); // EPS 2 plots at 10
    years.setGrid(grid);
    // The vertical axis runs from 10000 at the bottom to 1000 at the top.
    grid->SetGraphArea(nullptr, 0, 10000, 5000, 1000);
    grid->SetDataRangeY(1, 1000, clsGrid::Logarithmic);
    EXPECT_EQ(years.y1, 10000);
    // Three decades from 1 to 1000 share 9000 units, or -3000 each. Sales of 100 lie two decades
    // up: 10000 - 6000 = 4000.
    EXPECT_FLOAT_EQ(years.ratioy, -3000);
    EXPECT_EQ(years.GraphPointsY(Sales, 10), 4000);
    EXPECT_EQ(years.GraphPointsY(EPS, 10), 7000);

    years.setGrid(nullptr);
    // An attached window would now take 9000 as its y1.
    grid->SetGraphArea(nullptr, 0, 9000, 5000, 1000);
    EXPECT_EQ(years.y1, 10000); // no longer listening
}

} // namespace
