/*
 * Checks the straight line fitted through the base-10 logarithms of yearly figures, and the growth
 * rate and correlations drawn from it. Most tests go through a ten-year window, where figures and
 * outlier marks are entered by position and the fit is read back by series; the last ones feed the
 * regression class directly. Marked points are left out of the line and of DR2, while R2 still
 * covers them. Several tests ask for a result before editing further, so that the edits have to
 * reach a fit that already exists.
 */
#include "records/clsRegress.h"
#include "records/clsYears.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace AnnualIndex;

// EPS over ten positions with a missing year, a zero and a negative figure; the
// zero and the negative count as 0.001 (logarithm -3).
const rt::Variant MixedEps[10] = {1.0, 1.2, rt::Variant::null(), 1.5, 0.0, 1.9, 2.0, -0.5, 2.4, 2.6};

// Expected values worked out independently with centred least-squares sums.
constexpr double AllPointsR2 = 0.001909913741961101;
constexpr double AllPointsGrowth = -4.580152646983715;
constexpr double CleanA = 0.027558793414703936;
constexpr double CleanB = 0.04491653554686289;
// Growth is the yearly percentage behind the slope: 10 to the power 0.0449165 is 1.10896, hence
// 10.896 percent.
constexpr double CleanGrowth = 10.8961670085709;
constexpr double CleanDR2 = 0.9856587585516953;

void fillEps(clsYears& years)
{
    for (int p = 1; p <= 10; ++p)
        years.SetData(EPS, p, MixedEps[p - 1]);
}

class TenYears : public ::testing::Test {
protected:
    // The last year is 2004, so positions 1 to 10 stand for 1995 to 2004.
    TenYears() { years.Register(0, 2004); }
    clsYears years;
};

TEST_F(TenYears, TenPercentSalesGrowTenPercentWithPerfectFit)
{
    for (int p = 1; p <= 10; ++p)
        years.SetData(Sales, p, 100 * std::pow(1.1, p - 1));
    EXPECT_NEAR(years.Growth(Sales), 10, 1e-3);
    EXPECT_NEAR(years.RegressionR2(Sales), 1, 1e-9);
    EXPECT_NEAR(years.RegressionDR2(Sales), 1, 1e-9);
    // The intercept belongs to position 1: the logarithm of 100 is 2.
    EXPECT_NEAR(years.RegressionA(Sales), 2, 1e-5);

    // 500 replaces 133.1 and pulls the line away from ten percent.
    years.SetData(Sales, 4, 500);
    EXPECT_GT(std::abs(years.Growth(Sales) - 10), 1);
    // With the point marked, the line and DR2 are perfect again; R2 stays low because it still
    // includes the 500.
    years.ToggleOutlier(4, 1);
    EXPECT_NEAR(years.Growth(Sales), 10, 1e-3);
    EXPECT_NEAR(years.RegressionDR2(Sales), 1, 1e-9);
    EXPECT_LT(years.RegressionR2(Sales), 0.9);
    // Ten figures less the marked one.
    EXPECT_EQ(years.numRegressionSets(), 9);
}

TEST_F(TenYears, ZeroAndNegativeFiguresCountAsOneThousandthUnlessLeftOut)
{
    fillEps(years);
    EXPECT_NEAR(years.Growth(EPS), AllPointsGrowth, 1e-9);
    EXPECT_NEAR(years.RegressionR2(EPS), AllPointsR2, 1e-9);

    // Positions 5 and 8 hold the zero and the negative figure. Without them and the missing third
    // year, seven points carry the line.
    years.ToggleOutlier(5, 1);
    years.ToggleOutlier(8, 1);
    EXPECT_NEAR(years.RegressionA(EPS), CleanA, 1e-9);
    EXPECT_NEAR(years.RegressionB(EPS), CleanB, 1e-9);
    EXPECT_NEAR(years.Growth(EPS), CleanGrowth, 1e-9);
    EXPECT_NEAR(years.RegressionDR2(EPS), CleanDR2, 1e-9);
    EXPECT_NEAR(years.RegressionR2(EPS), AllPointsR2, 1e-9);
}

TEST_F(TenYears, OutlierMarksSetBeforeTheFirstBuildAreHonoured)
{
    // No result has been asked for yet, so the marks must be picked up from the years when the fit
    // is first made.
    years.ToggleOutlier(5, 1);
    years.ToggleOutlier(8, 1);
    fillEps(years);
    EXPECT_NEAR(years.Growth(EPS), CleanGrowth, 1e-9);
}

TEST_F(TenYears, GrowthSetShrinksTheWindowAndRestoresTheMarks)
{
    fillEps(years);
    years.ToggleOutlier(5, 1);
    years.ToggleOutlier(8, 1);
    // Entry i is the growth over positions i + 1 to 10. Entries 2 and 3 agree because position 3
    // has no figure, and entries 4 and 5 because position 5 is marked. Entry 8 is 2.6 / 2.4, or
    // 8.33 percent, and the last window has a single point and so no growth.
    const double honoured[10] = {10.8961670085709, 10.071357990188634, 9.383520595075368, 9.383520595075368,
                                 8.43314993230857,  8.43314993230857,   9.1970854296342,   8.333333333333325,
                                 8.333333333333325, 0};
    const auto set = years.getGrowthSet(EPS, true);
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(set[i], honoured[i], 1e-4) << i;
    // Working through the shrinking windows must leave the full fit as it was.
    EXPECT_NEAR(years.Growth(EPS), CleanGrowth, 1e-9);

    // Without the second argument the marks are ignored, so the first entry is the growth over all
    // points.
    const auto ignoring = years.getGrowthSet(EPS);
    EXPECT_NEAR(ignoring[0], AllPointsGrowth, 1e-4);
    EXPECT_EQ(ignoring[9], 0.0f);
    EXPECT_NEAR(years.Growth(EPS), CleanGrowth, 1e-9);
}

TEST_F(TenYears, LockedWindowFollowsEditsPointByPoint)
{
    fillEps(years);
    years.ToggleOutlier(5, 1);
    years.lockData();
    // Asking for growth here makes the fit exist before the edits that follow.
    EXPECT_NE(years.Growth(EPS), 0);
    years.SetData(EPS, 8, 2.2);
    years.SetData(EPS, 5, 1.7); // stays out: its year is still marked
    years.SetData(EPS, 3, rt::Variant::null());

    // A second window gets the final figures and marks in one go; the edited one must agree with
    // it to within rounding.
    clsYears fresh;
    fresh.Register(0, 2004);
    const rt::Variant eps[10] = {1.0, 1.2, rt::Variant::null(), 1.5, 1.7, 1.9, 2.0, 2.2, 2.4, 2.6};
    for (int p = 1; p <= 10; ++p)
        fresh.SetData(EPS, p, eps[p - 1]);
    fresh.ToggleOutlier(5, 1);
    EXPECT_NEAR(years.Growth(EPS), fresh.Growth(EPS), 1e-9);
    EXPECT_NEAR(years.RegressionR2(EPS), fresh.RegressionR2(EPS), 1e-9);
    EXPECT_NEAR(years.RegressionDR2(EPS), fresh.RegressionDR2(EPS), 1e-9);
}

TEST_F(TenYears, NetIncomeAndTaxRateFeedThePreTaxTrend)
{
    years.lockData();
    for (int p = 1; p <= 10; ++p) {
        years.SetData(TaxRate, p, 50);
        // A rate of 50 percent doubles net income into pre-tax profit, 20 in the first year, so
        // the trend has the same 20 percent growth although pre-tax profit is never entered.
        years.SetData(NetIncome, p, 10 * std::pow(1.2, p - 1));
    }
    EXPECT_NEAR(years.Growth(PreTaxProfit), 20, 1e-3);
    // The last net income rises from about 51.6 to 61.9, which lifts the growth to about 21.2
    // percent.
    years.SetData(NetIncome, 10, 10 * std::pow(1.2, 10)); // one year more of growth at the end
    EXPECT_GT(years.Growth(PreTaxProfit), 20.5);
}

TEST_F(TenYears, ClearingOutliersMarksYearsChangedAndRefits)
{
    fillEps(years);
    years.ToggleOutlier(5, 1);
    EXPECT_NE(years.Growth(EPS), AllPointsGrowth);
    // Both flags are lowered so that only the clearing can raise one.
    years.getYear(5).blnDirty = false;
    years.getYear(6).blnDirty = false;
    years.clearallOutliers();
    EXPECT_EQ(years.getYear(5).Outlier, 0);
    EXPECT_TRUE(years.getYear(5).blnDirty);
    EXPECT_FALSE(years.getYear(6).blnDirty); // nothing to clear there
    EXPECT_NEAR(years.Growth(EPS), AllPointsGrowth, 1e-9);
}

TEST(Regression, DegenerateSetsGiveZeros)
{
    clsRegress one;
    // A single included point gives no slope, so each result is 0.
    one.registerData({0, 0.5, 0}, {false, true, false});
    EXPECT_EQ(one.a(), 0);
    EXPECT_EQ(one.b(), 0);
    EXPECT_EQ(one.Growth(), 0);
    EXPECT_EQ(one.R2(), 0);

    clsRegress flat;
    // Equal values have no spread, which would make the correlation 0 / 0; it is reported as 0.
    flat.registerData({0.3, 0.3, 0.3}, {true, true, true});
    EXPECT_NEAR(flat.b(), 0, 1e-12);
    EXPECT_EQ(flat.R2(), 0);

    clsRegress none;
    none.registerData({1, 2}, {false, false});
    EXPECT_EQ(none.Growth(), 0);
}

TEST(Regression, CorrelationOfALaterFailureIsNotStale)
{
    clsRegress fit;
    fit.registerData({0, 0.1, 0.3}, {true, true, true});
    EXPECT_GT(fit.DR2(), 0.9);
    fit.SetOutlier(1, true);
    fit.SetOutlier(2, true);
    EXPECT_EQ(fit.DR2(), 0); // one point left: no correlation
    EXPECT_GT(fit.R2(), 0.9);
}

TEST(Regression, ReplacedPointIsIncludedAndCountedOnce)
{
    clsRegress fit;
    fit.registerData({0, 1, 2}, {true, true, true});
    fit.SetOutlier(2, true);
    fit.replaceElement(2, 4.0);
    // Replacing the marked point brings it back in. The old 2 must leave the sums: 0 + 1 + 4 = 5,
    // where a leftover would give 7.
    EXPECT_EQ(fit.numSets, 3);
    EXPECT_EQ(fit.rnumSets, 3);
    EXPECT_DOUBLE_EQ(fit.rY, 5);
    fit.replaceElement(1, std::nullopt);
    EXPECT_EQ(fit.numSets, 2);
    EXPECT_DOUBLE_EQ(fit.y, 4);
    // The points left are (0, 0) and (2, 4), so the slope is 4 / 2.
    EXPECT_DOUBLE_EQ(fit.b(), 2);
    fit.SetOutlier(1, true); // no point there: nothing to take out
    EXPECT_EQ(fit.numSets, 2);
}

} // namespace
