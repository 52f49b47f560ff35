/*
 * Checks the arithmetic behind a study's projections and its quarterly figures on a clsTRS held in
 * memory. A test usually calls open() first, which sets the last fiscal year and the window of
 * quarters, then enters the annual figures or trailing totals it needs and calls the study.
 * Visible quarter 8 is the last of the window, and annual position 10 is the last fiscal year.
 * Where a result may be 0 or unchanged, an unlikely old value is planted first, so that a write
 * and a missing write can be told apart.
 */
#include "study/StudyGrowth.h"

#include "StudyTestSupport.h"

#include "FakeMessageService.h"
#include "QtPrinters.h"

#include "ui/clsGrid.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace AnnualIndex;

const rt::Variant Null = rt::Variant::null();
// Annual positions are handed over as 16-bit Variants, so a plain int is narrowed here once.
rt::Variant position(int p)
{
    return rt::Variant(static_cast<std::int16_t>(p));
}
rt::Currency money(double v)
{
    return rt::Currency::fromDouble(v);
}

// A stored study without a library: last fiscal year 2004, calendar years, the window
// ending with the last quarter given.
class Study : public ::testing::Test {
protected:
    void open(rt::Date lastQuarter)
    {
        trs.setLastFiscalYearofData(2004);
        OpenStoredStudy(trs, 12, lastQuarter);
    }
    // The trailing EPS total of visible quarter k, entered directly.
    void setTotal(int k, int code, const rt::Variant& total)
    {
        trs.visibleQuarter(k).Set4QtrData(code, total);
    }

    clsTRS trs;
};

TEST_F(Study, HighEpsEstimateFromTheJudgedGrowth)
{
    open(day(2004, 12, 31));
    trs.AnnualData.SetData(EPS, position(10), rt::Variant(2.0));
    struct Case {
        rt::Variant growth;
        float high;
    };
    const Case cases[] = {
        {rt::Variant(10.0), 3.22f}, // 2 x 1.1^5 = 3.22102
        {rt::Variant(10.0f), 3.22f},
        {rt::Variant("10"), 3.22f},
        {rt::Variant(-10.0), 1.18f}, // 1.18098
        {Null, 0.0f},
        {rt::Variant(0.0), 0.0f},
        {rt::Variant("soon"), 0.0f},
        {rt::Variant(), 0.0f},
    };
    for (const Case& c : cases) {
        // The 9 must be gone after each call: a growth that is Null, zero, empty or no number
        // resets the estimate to 0 instead of keeping the old one.
        trs.HighEPSEstimate = 9;
        trs.SetProjEPS(c.growth);
        // The estimate is rounded to two decimals, so 3.22102 is stored as 3.22.
        EXPECT_FLOAT_EQ(trs.HighEPSEstimate, c.high) << c.growth.toString().toStdString();
        EXPECT_EQ(trs.ProjEPSGrowth, c.growth); // kept as given
        EXPECT_TRUE(trs.useFull5YearsForProjection);
    }
}

TEST_F(Study, QuarterStartSpansFiveWholeYears)
{
    open(day(2005, 9, 30));
    trs.AnnualData.SetData(EPS, position(10), rt::Variant(2.0));
    // Selects the last quarter instead of the last fiscal year as the starting point of the
    // projection.
    trs.setStartProjFromPoint(1);
    trs.ProjEPSGrowth = 10.0;

    trs.SimulatePlotAllData(); // no trailing totals yet: the start is the last year's EPS
    EXPECT_EQ(trs.qtrTrendCount[EPS], 0);
    EXPECT_FLOAT_EQ(trs.HighEPSEstimate, 3.22f);

    // Quarters 6 to 8 are the first three of 2005, after the last fiscal year. Their totals are
    // 2.25, 2.50 and 2.75, and the projection starts from the latest, 2.75.
    for (int k = 6; k <= 8; ++k)
        setTotal(k, QuarterIndex::EPS, rt::Variant(2.0 + 0.25 * (k - 5)));
    trs.SimulatePlotAllData();
    EXPECT_EQ(trs.qtrTrendCount[EPS], 3);
    EXPECT_NEAR(trs.projStartLog[EPS], std::log10(2.75), 1e-12);
    rt::Currency start;
    // Starts at -1 so that the 0 checked below must have been written by the call.
    float offset = -1;
    trs.GetGrowthStartingData(EPS, start, offset);
    EXPECT_EQ(start, money(2.75));
    EXPECT_EQ(offset, 0.0f);
    EXPECT_FLOAT_EQ(trs.HighEPSEstimate, 4.43f); // 2.75 x 1.61051 = 4.4289
}

TEST_F(Study, AMissingStartFigureLeavesTheStartAsPassed)
{
    open(day(2004, 12, 31));
    // The start is passed by reference and is left alone when there is no figure for it, so a
    // caller has to give it a sensible value beforehand.
    rt::Currency start = money(1.5);
    float offset = 0;
    trs.GetGrowthStartingData(EPS, start, offset);
    EXPECT_EQ(start, money(1.5));
    trs.GetGrowthStartingData(7, start, offset);
    EXPECT_EQ(start, money(1.5));

    trs.ProjEPSGrowth = 10.0;
    trs.HighEPSEstimate = 9;
    // Without a last-year EPS there is nothing to project from, and the estimate drops from 9 to 0
    // although the growth is valid.
    trs.SetProjEPS(trs.ProjEPSGrowth);
    EXPECT_EQ(trs.HighEPSEstimate, 0.0f);
}

TEST_F(Study, TrailingPointsAreLogsOfTheTotalsUpToTheLastQuarter)
{
    // A stored company whose window reached 2005 Q3 once and was moved back to 2005 Q2.
    open(day(2005, 9, 30));
    // Moving the window back makes 2005 Q2 visible quarter 8 and Q1 quarter 7. The record for Q3
    // stays, and is reached by its key because the window no longer shows it.
    trs.setLastQuarterDate(day(2005, 6, 30));
    ASSERT_NE(trs.quarters.find(QStringLiteral("20053")), nullptr);
    trs.quarters.find(QStringLiteral("20053"))->Set4QtrData(QuarterIndex::Sales, rt::Variant(300.0));
    setTotal(7, QuarterIndex::Sales, rt::Variant(250.0));
    setTotal(8, QuarterIndex::Sales, rt::Variant(260.0));
    setTotal(8, QuarterIndex::EPS, rt::Variant(-0.4));
    // A scale factor of 10 adds log10(10) = 1 to each sales point, so 250 plots at about 3.398
    // instead of 2.398.
    trs.AnnualData.setScaleFactor(Sales, 10);

    trs.SetQtrNotNullAndRegressionPoints();
    ASSERT_TRUE(trs.qtrTrendLog[0][Sales] && trs.qtrTrendLog[1][Sales]);
    EXPECT_NEAR(*trs.qtrTrendLog[0][Sales], std::log10(250.0) + 1, 1e-6);
    EXPECT_NEAR(*trs.qtrTrendLog[1][Sales], std::log10(260.0) + 1, 1e-6);
    EXPECT_FALSE(trs.qtrTrendLog[2][Sales]); // after the last quarter, though its record exists
    // Slot 0 is the first quarter after the last fiscal year. Its EPS total was not entered, which
    // gives no point at all, unlike the loss in slot 1.
    EXPECT_FALSE(trs.qtrTrendLog[0][EPS]);
    ASSERT_TRUE(trs.qtrTrendLog[1][EPS]);
    EXPECT_NEAR(*trs.qtrTrendLog[1][EPS], -3, 1e-12); // a loss plots at the floor
    EXPECT_FALSE(trs.qtrTrendLog[1][PreTaxProfit]);
    for (int i = 2; i < clsTRS::NumQtrSlots; ++i)
        EXPECT_FALSE(trs.qtrTrendLog[i][Sales] || trs.qtrTrendLog[i][EPS] || trs.qtrTrendLog[i][PreTaxProfit])
            << i;

    trs.SimulatePlotAllData();
    EXPECT_EQ(trs.qtrTrendCount[Sales], 2);
    // EPS has a point in slot 1 only and still counts 2, so the count is not the number of filled
    // slots.
    EXPECT_EQ(trs.qtrTrendCount[EPS], 2);
    EXPECT_EQ(trs.qtrTrendCount[PreTaxProfit], 0);
}

TEST_F(Study, CurrentPEFromTheTrailingEps)
{
    open(day(2004, 12, 31));
    struct Case {
        rt::Variant eps;
        float price;
        float pe;
    };
    // The ratio is price over trailing EPS at one decimal: 50 / 2.65 = 18.868 gives 18.9. A zero
    // or Null EPS gives 0, while a loss gives a negative ratio. In the last case 3e38 / 0.01 =
    // 3e40 doesn't fit a Single, and the result is 0 as well.
    const Case cases[] = {
        {rt::Variant(1.25), 30, 24.0f},  {rt::Variant(0.0), 30, 0.0f},
        {rt::Variant(-1.0), 30, -30.0f}, {Null, 30, 0.0f},
        {rt::Variant(2.65), 50, 18.9f},  {rt::Variant(0.8), 10, 12.5f},
        {rt::Variant(3.0), 10, 3.3f},    {rt::Variant(0.01), 3e38f, 0.0f}, // past the single range
    };
    for (const Case& c : cases) {
        setTotal(8, QuarterIndex::EPS, c.eps);
        trs.CurrentPE = 99;
        trs.setCurrentprice(c.price);
        EXPECT_FLOAT_EQ(trs.CurrentPE, c.pe) << c.eps.toString().toStdString();
    }

    clsTRS fresh; // no quarters at all
    fresh.setCurrentprice(30);
    EXPECT_EQ(fresh.CurrentPE, 0.0f);
}

TEST_F(Study, LowEpsFromTheTrailingQuarters)
{
    open(day(2004, 12, 31));
    trs.LowEPSEstimate = 1.5f;
    // No trailing total has been entered yet, so the estimate of 1.5 is kept. Once there is one,
    // it is taken over at two decimals, 1.255 as 1.26.
    trs.setLowEPSTo4QtrEPS();
    EXPECT_EQ(trs.LowEPSEstimate, 1.5f);
    setTotal(8, QuarterIndex::EPS, rt::Variant(1.255));
    trs.setLowEPSTo4QtrEPS();
    EXPECT_FLOAT_EQ(trs.LowEPSEstimate, 1.26f);
}

TEST_F(Study, FiveYearEpsTotal)
{
    open(day(2004, 12, 31));
    trs.AnnualData.SetData(EPS, position(10), rt::Variant(1.0));
    trs.ProjEPSGrowth = 10.0;
    // The sum of the five projected years without the base year: 1.1 + 1.21 + 1.331 + 1.4641 +
    // 1.61051 = 6.71561.
    EXPECT_NEAR(trs.TotalEarning(), 6.71561f, 1e-5);
    trs.ProjEPSGrowth = Null;
    EXPECT_EQ(trs.TotalEarning(), 0.0f);
    trs.ProjEPSGrowth = rt::Variant("soon");
    EXPECT_EQ(trs.TotalEarning(), 0.0f);
}

// With a trend of exactly 10 % a year the suggested growth is the historical one.
TEST_F(Study, SuggestedGrowthIsCappedAtTheSalesGrowth)
{
    open(day(2004, 12, 31));
    for (int p = 1; p <= 10; ++p) {
        trs.AnnualData.SetData(Sales, position(p), rt::Variant(100 * std::pow(1.1, p)));
        trs.AnnualData.SetData(EPS, position(p), rt::Variant(std::pow(1.1, p)));
    }
    struct Case {
        int series;
        rt::Variant sales;
        rt::Variant eps;
        float result;
        double salesAfter;
        std::optional<double> epsAfter; // none: Null
    };
    // For EPS, series 1, the call returns the historical 20, and the cap shows only in the stored
    // growth: sales of 12 lower it to 12, while Null or negative sales growth doesn't limit it.
    // For sales, series 0, the stored sales growth becomes 8, and an EPS growth of 15 is pulled
    // down to 8 with it; a Null EPS growth stays Null.
    const Case cases[] = {
        {1, rt::Variant(12.0), Null, 20, 12, 12}, {1, Null, Null, 20, 0, 20},
        {1, rt::Variant(-5.0), Null, 20, -5, 20}, {0, Null, rt::Variant(15.0), 8, 8, 8},
        {0, Null, Null, 8, 8, std::nullopt},
    };
    for (const Case& c : cases) {
        trs.HistSalesGrowth = 8;
        trs.HistEPSGrowth = 20;
        trs.ProjSalesGrowth = c.sales;
        trs.ProjEPSGrowth = c.eps;
        EXPECT_NEAR(trs.GetRogueGrowth(c.series), c.result, 1e-5) << c.series;
        // In the EPS case with Null sales growth the 0 in the table is a filler, and the value
        // must still be Null.
        if (!c.sales.isNull() || c.series == 0)
            EXPECT_NEAR(trs.ProjSalesGrowth.toDouble(), c.salesAfter, 1e-5);
        else
            EXPECT_TRUE(trs.ProjSalesGrowth.isNull());
        if (c.epsAfter)
            EXPECT_NEAR(trs.ProjEPSGrowth.toDouble(), *c.epsAfter, 1e-5) << c.series;
        else
            EXPECT_TRUE(trs.ProjEPSGrowth.isNull());
    }
}

TEST_F(Study, ProjectionLineOnTheCanvas)
{
    open(day(2004, 12, 31));
    trs.grid->Graphtype = clsGrid::Logarithmic;
    trs.grid->y1 = 5000;
    trs.grid->ratioy = -1000;
    trs.projStartX = {0, 2500.5, 0};
    // A logarithm is turned into a canvas position as y1 + log x ratioy: 5000 - 1.5 x 1000 = 3500
    // for the start and 5000 - 2 x 1000 = 3000 for the end.
    trs.projStartLog = {0, 1.5, 0};
    trs.projEndLog = {0, 2.0, 0};

    std::int16_t x = -1, y = -1, endY = -1;
    GetProjStartAndEndPoints(trs, QStringLiteral("1"), x, y, endY);
    EXPECT_EQ(x, 2500); // halves to even
    EXPECT_EQ(y, 3500);
    EXPECT_EQ(endY, 3000);

    x = y = endY = -1;
    // A number that is no plotted series and a text that is no number both leave the three outputs
    // untouched.
    GetProjStartAndEndPoints(trs, QStringLiteral("5"), x, y, endY);
    GetProjStartAndEndPoints(trs, QStringLiteral("sales"), x, y, endY);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(endY, -1);
}

class FourthQuarter : public Study {
protected:
    FourthQuarter()
    {
        open(day(2004, 12, 31));
        trs.AnnualData.SetData(Sales, position(10), rt::Variant(100.0));
        const double sales[] = {20, 22, 24, 26};
        const double eps[] = {0.20, 0.25, 0.25, 0.25};
        // SetQtrData counts quarters from 0 and GetQtrData from 1, hence k - 1. Quarter 4 is the
        // last of 2003 and must not enter the 2004 sum; quarters 5 to 7 are the first three of
        // 2004.
        for (int k = 4; k <= 7; ++k) {
            trs.SetQtrData(QuarterIndex::Sales, k - 1, rt::Variant(sales[k - 4]));
            trs.SetQtrData(QuarterIndex::EPS, k - 1, rt::Variant(eps[k - 4]));
        }
        trs.SetQtrData(QuarterIndex::EPS, 7, rt::Variant(0.3));
    }
    FakeMessageService messages;
};

TEST_F(FourthQuarter, ComesFromTheYearLessItsFirstThreeQuarters)
{
    messages.script({MessageAnswer::Yes});
    trs.QueryAndFill4thQtr();
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Do you want to calculate 4th quarter data from annual?"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Calculate Quarter Data"));
    EXPECT_EQ(messages.last().buttons, MessageButtons::YesNo);

    // 100 - (22 + 24 + 26) = 28. The trailing total is brought up to date in the same call and
    // equals the year's 100.
    EXPECT_EQ(trs.GetQtrData(QuarterIndex::Sales, 8), rt::Variant(money(28)));
    EXPECT_EQ(trs.visibleQuarter(8).Get4QtrValue(QuarterIndex::Sales), money(100));
    // No annual EPS: the quarter keeps its own figure instead of a made-up one.
    EXPECT_EQ(trs.GetQtrData(QuarterIndex::EPS, 8), rt::Variant(money(0.3)));
    EXPECT_TRUE(trs.GetQtrData(QuarterIndex::PreTaxProfit, 8).isNull());
}

TEST_F(FourthQuarter, OnlyWhenAskedAndForTheLastFiscalYear)
{
    messages.script({MessageAnswer::No});
    trs.QueryAndFill4thQtr();
    EXPECT_TRUE(trs.GetQtrData(QuarterIndex::Sales, 8).isNull());

    // The window still ends in 2004, outside the last fiscal year set here, so the question isn't
    // even asked and the number of messages stays at 1.
    trs.setLastFiscalYearofData(2003);
    trs.QueryAndFill4thQtr();
    EXPECT_EQ(messages.calls().size(), 1u);
    EXPECT_TRUE(trs.GetQtrData(QuarterIndex::Sales, 8).isNull());
}

} // namespace
