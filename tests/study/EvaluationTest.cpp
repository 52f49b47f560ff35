// The evaluation of a study against figures worked out by hand from its rules.

#include "study/StudyEvaluation.h"
#include "study/BackPageResults.h"

#include "EvaluationSupport.h"

#include "FakePortfolioService.h"
#include "FakeStudyWindows.h"
#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "platform/runtime/Convert.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace AnnualIndex;

// Ashgrove Instruments with prices of its last five years that give uneven P/Es, and
// the high P/E of 2001 left out of the history (section 9).
CompanyFixture EvaluatedCompany()
{
    // The last five years, 2000 to 2004, sit at indexes 5 to 9 here, while the calls that change a
    // loaded study count positions from 1. The year 2001 is therefore annual[6] in this fixture
    // and position 7 in SetYear or ToggleOutlier.
    CompanyFixture c = TenYearCompany();
    // Neither average comes out even, so both check the rounding to a tenth: the highs sum to
    // 223.07, giving 44.614 and then 44.6, and the lows sum to 119.99, giving 23.998 and then
    // 24.0.
    const double highs[5] = {34.50, 42.20, 41.37, 50.00, 55.00};
    const double lows[5] = {18.80, 22.00, 21.67, 26.52, 31.00};
    for (int i = 0; i < 5; ++i) {
        c.annual[5 + i].highPrice = highs[i];
        c.annual[5 + i].lowPrice = lows[i];
    }
    // The bit number is one below the section number, so bit 8 marks section 9. The mark takes
    // 2001's P/E out and leaves its prices in, which is why the two price averages still divide by
    // five.
    c.annual[6].outlier = 1 << 8;
    return c;
}

// Fixture for a study that goes through a real library file. Google Test builds a new fixture for
// each test, so a test may change its study or the recorded calls without touching the next one.
class CompleteStudy : public ::testing::Test {
protected:
    // The path comes from home, so home has to be constructed before built. The member order below
    // secures that, whatever order an initialiser list shows; declaring built first would call
    // file() on an object that does not exist yet.
    CompleteStudy() : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), {EvaluatedCompany()})) {}

    // Loaded as the library loader does, judged, priced at 50 and evaluated.
    std::unique_ptr<clsTRS> load()
    {
        // The study receives a plain pointer to the database that built owns, so the returned
        // study must not outlive the fixture.
        auto trs = std::make_unique<clsTRS>(built.database.get());
        LoadStoredCompany(*trs, id(), 2004, 2004, 4);
        // Loading and judging together leave exactly one entry in portfolios.offenseCalls. A test
        // that wants to see what a later evaluation reports has to clear that list after load().
        JudgeFixtureStudy(*trs);
        return trs;
    }

    std::int32_t id() const { return built.companyIds.at(0); }

    EvaluationSettings settings;
    FakePortfolioService portfolios;
    TempHome home;
    BuiltLibrary built;
};

TEST_F(CompleteStudy, ManagementAndPriceEarningsHistory)
{
    // Expected values given to a tenth are rounded by the evaluation itself; the margin, the
    // return on equity and the yield keep their decimals and are compared within a tolerance.
    const auto trs = load();
    EXPECT_NEAR(trs->AverageProfitMargin, 15.5623178, 1e-5);
    EXPECT_NEAR(trs->AverageReturnEquity, 12.0493603, 1e-5);
    EXPECT_EQ(trs->TrendPretax, QStringLiteral("UP"));
    EXPECT_EQ(trs->TrendROE, QStringLiteral("UP"));

    EXPECT_FLOAT_EQ(trs->Max5YrPrice, 55.0f);
    EXPECT_FLOAT_EQ(trs->Min5YrPrice, 18.8f);
    EXPECT_FLOAT_EQ(trs->Max5YrPE, 22.6f); // 2001's 24.0 is left out
    EXPECT_FLOAT_EQ(trs->Min5YrPE, 11.0f);
    EXPECT_NEAR(trs->HighYield, 2.71889401, 1e-5);
    EXPECT_FLOAT_EQ(trs->Avg5yrHighPrice, 44.6f);
    EXPECT_FLOAT_EQ(trs->Avg5yrLowPrice, 24.0f);
    EXPECT_FLOAT_EQ(trs->Avg5YrHighPE, 22.0f);
    EXPECT_FLOAT_EQ(trs->Avg5yrLowPE, 12.0f);
    // The midpoint of the two averages above: (22.0 + 12.0) / 2.
    EXPECT_FLOAT_EQ(trs->Avg5YrPE, 17.0f);
    EXPECT_FLOAT_EQ(trs->Avg5YrPayOut, 30.0f);
}

TEST_F(CompleteStudy, ForecastPricesZonesYieldsAndReturns)
{
    const auto trs = load();
    // 50 / 2.47 is 20.24, stored as 20.2. ProjPE on the next line is not rounded, so the relative
    // values below start from figures of different precision.
    EXPECT_FLOAT_EQ(trs->CurrentPE, 20.2f);
    EXPECT_NEAR(trs->ProjPE.toDouble(), 18.0740312, 1e-6); // 50 / (2.47 x 1.12)
    // Five years of growth at 12 % take 2.47 to 4.353, stored as 4.35. The high price builds on
    // the rounded figure: 4.35 x 20 is 87.0.
    EXPECT_FLOAT_EQ(trs->HighEPSEstimate, 4.35f);
    EXPECT_FLOAT_EQ(trs->LowEPSEstimate, 2.47f); // defaulted to the last year's EPS
    EXPECT_FLOAT_EQ(trs->ProjExtremeHighPrice, 87.0f);
    EXPECT_FLOAT_EQ(trs->ProjSeverePrice, 26.52f);
    // In order: 2.47 x the average low P/E of 12.0 is 29.64, rounded to 29.6; the average low
    // price is 24.0; 26.52 is the low of 2003 and the severe price above; and a dividend of 0.80
    // at the high yield of 2.7189 % is 29.42, rounded to 29.4.
    EXPECT_EQ(trs->lowPriceCandidates, (std::array<float, 4>{29.6f, 24.0f, 26.52f, 29.4f}));

    EXPECT_EQ(trs->Perc_div_payout, rt::Variant(30.0f)); // the average payout by default
    // The range from 29.6 to 87.0 splits into thirds of 19.1, so the buy zone ends near 48.7 and a
    // price of 50 is just past it. The ratio further down comes from the same range: (87 - 50) /
    // (50 - 29.6) = 37 / 20.4.
    EXPECT_EQ(trs->currentPriceRange, QStringLiteral("Hold")); // zone 19.1
    EXPECT_EQ(trs->HWKRec, QString());
    EXPECT_NEAR(trs->UpDownRatio, 1.81372549, 1e-6);
    EXPECT_EQ(trs->UpDownRatioString(), QStringLiteral("1.8"));
    // Both relative values are percentages of the average P/E of 17.0: 20.2 / 17 here, and 18.074
    // / 17 for the projected one.
    EXPECT_NEAR(trs->RelativeValue, 118.823529, 1e-4);
    EXPECT_NEAR(trs->ProjRelativeValue, 106.317831, 1e-4);
    EXPECT_NEAR(trs->CurrentDivYield, 1.6, 1e-6);
    // Three years of growth: 2.47 x 1.12^3 is 3.4702, stored as 3.47. At a payout of 30 % on a
    // price of 50 that yields 2.08 %, rounded to 2.1, and the simple yearly gain of (87 - 50) / 50
    // / 5 = 14.8 % brings the combined yield to 16.9.
    EXPECT_FLOAT_EQ(trs->AvgEarningsPerShare5, 3.47f);
    EXPECT_DOUBLE_EQ(trs->AverageYield, 2.1);
    EXPECT_NEAR(trs->CombinedEstYield, 16.9, 1e-5);
    EXPECT_NEAR(trs->PAR.toDouble(), 8.71351602, 1e-5);
    // The total return compounds instead: (87 / 50)^0.2 is 1.117146, a gain of 11.7146 % a year,
    // and a yield of 30 / 20 = 1.5 % makes 13.2146.
    EXPECT_NEAR(trs->TotalReturn.toDouble(), 13.2145781, 1e-5);

    // Two limits compete and the lower one wins. The lower quarter ends at 29.6 + 57.4 / 4 =
    // 43.95, while a return of 15 % less the 1.5 % yield would allow 87 / 1.135^5, about 46.19.
    EXPECT_NEAR(trs->buyPrice(0.15f), 43.95, 1e-4); // the top of the lower quarter
    // The last three follow from figures already checked: 18.074 / 12 for the PEG, 50 / 1.18824
    // for the rational price, and 12.04936 x (1 - 0.30) for the growth the company can sustain.
    EXPECT_NEAR(trs->peg(), 1.50616927, 1e-5);
    EXPECT_NEAR(trs->rationalPrice(), 42.0792070, 1e-4);
    EXPECT_NEAR(trs->sustainablegrowth(), 8.43455219, 1e-5);
}

TEST_F(CompleteStudy, CompletionAndOffenseAtTheRewardThreshold)
{
    // The thresholds 13.22 and 13.21 enclose the return closely, so a return rounded to 13.2
    // before the comparison would fail the last case.
    struct Case {
        float reward;
        bool offense;
    };
    // The total return is 13.2146.
    for (const Case c : {Case{15.0f, true}, Case{13.22f, true}, Case{13.21f, false}}) {
        // The threshold is a global that the evaluation reads as it runs, so it has to be set
        // before load(), which already evaluates.
        RewardThreshold = c.reward;
        portfolios.offenseCalls.clear();
        const auto trs = load();
        EXPECT_TRUE(trs->StockStudyDone) << c.reward;
        EXPECT_EQ(trs->needsOffense, c.offense) << c.reward;
        // One complete evaluation reports exactly once, and it also reports a result of false.
        EXPECT_EQ(portfolios.offenseCalls, (std::vector<std::pair<std::int32_t, bool>>{{id(), c.offense}}))
            << c.reward;
    }
}

TEST_F(CompleteStudy, WithoutLowPriceEarlierResultsStay)
{
    const auto trs = load();
    portfolios.offenseCalls.clear();
    // A low price of 0 means that none has been selected. The price moves to 60 as well, so a
    // result that was worked out again can be told from one that was kept.
    trs->SelectedLowPrice = 0;
    trs->setCurrentprice(60);
    trs->CalcDataOnTRS();

    EXPECT_FALSE(trs->StockStudyDone);
    EXPECT_FALSE(trs->needsOffense);
    EXPECT_TRUE(portfolios.offenseCalls.empty());
    EXPECT_NEAR(trs->ProjPE.toDouble(), 21.6888375, 1e-6); // the history and forecast still follow the price
    // These four are still the figures for a price of 50. Worked out again at 60, the dividend
    // yield, for one, would be 0.80 / 60 = 1.33 % instead of 1.6 %.
    EXPECT_EQ(trs->currentPriceRange, QStringLiteral("Hold"));
    EXPECT_NEAR(trs->UpDownRatio, 1.81372549, 1e-6);
    EXPECT_NEAR(trs->CurrentDivYield, 1.6, 1e-6);
    EXPECT_NEAR(trs->TotalReturn.toDouble(), 13.2145781, 1e-5);
}

TEST_F(CompleteStudy, UnjudgedSalesGrowthLeavesTheStudyIncomplete)
{
    auto trs = load();
    portfolios.offenseCalls.clear();
    // Null stands for a growth rate not yet judged, which differs from a judged rate of 0. It
    // holds back the completion mark and the offense report, but not the figures.
    trs->ProjSalesGrowth = rt::Variant::null();
    trs->CalcDataOnTRS();
    EXPECT_FALSE(trs->StockStudyDone);
    EXPECT_FALSE(trs->needsOffense);
    EXPECT_TRUE(portfolios.offenseCalls.empty());
    EXPECT_NEAR(trs->TotalReturn.toDouble(), 13.2145781, 1e-5); // computed all the same
}

// ---- studies held in memory ----

class Evaluation : public ::testing::Test {
protected:
    EvaluationSettings settings;
    FakePortfolioService portfolios;
};

// Each case changes one thing in a fresh study and lists all ten results, so a mark or a loss that
// reaches a figure it should leave alone shows up too.
TEST_F(Evaluation, PriceEarningsHistoryWithMarks)
{
    struct Case {
        const char* name;
        std::function<void(clsTRS&)> change;
        float avgHigh, avgLow, avgHighPE, avgLowPE, avgPayout, maxPrice, minPrice, maxPE, minPE, highYield;
    };
    // The averages reveal what each year holds. Without 2001 the lows average (150 - 40) / 4 =
    // 27.5, while the low P/E stays at 15 because section 7 covers the price alone. Without 2000
    // they average (150 - 20) / 4 = 32.5, and the minimum price is still 2000's 20. The loss turns
    // one payout of 25 into -25, so (4 x 25 - 25) / 5 = 15.
    const Case cases[] = {
        {"as entered", [](clsTRS&) {}, 60, 30, 30, 15, 25, 70, 20, 35, 10, 2.5},
        {"2001 low marked",
         [](clsTRS& t) { t.AnnualData.ToggleOutlier(rt::Variant(std::int16_t{7}), 7); },
         60, 27.5, 30, 15, 25, 70, 20, 35, 10, 2.5},
        // Out of every average but the high price's; its prices still count as extremes.
        {"2000 row marked",
         [](clsTRS& t) { t.AnnualData.ToggleOutlier(rt::Variant(std::int16_t{6}), 3); },
         60, 32.5, 31.3f, 16.3f, 25, 70, 20, 35, 12.5, 2.0},
        // Negative P/Es stay out, the (negative) payout still counts.
        {"2002 loss", [](clsTRS& t) { SetYear(t, EPS, 8, -2); }, 60, 30, 30.6f, 15.6f, 15, 70, 20, 35, 10, 2.5},
        {"ten years",
         [](clsTRS& t) {
             // Ten highs now count: (5 x 60 + 5 x 40) / 10 = 50. The maximum and minimum figures
             // do not move.
             USE10YRPE = true;
             for (int p = 1; p <= 5; ++p)
                 SetYear(t, HighPrice, p, 40);
         },
         50, 30, 30, 15, 25, 70, 20, 35, 10, 2.5},
    };
    for (const Case& c : cases) {
        // The last case switches this global on, so it is set back before every study is built.
        USE10YRPE = false;
        auto trs = HistoryStudy();
        c.change(*trs);
        CalcPriceEarningsHistory(*trs);
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(trs->Avg5yrHighPrice, c.avgHigh);
        EXPECT_FLOAT_EQ(trs->Avg5yrLowPrice, c.avgLow);
        EXPECT_FLOAT_EQ(trs->Avg5YrHighPE, c.avgHighPE);
        EXPECT_FLOAT_EQ(trs->Avg5yrLowPE, c.avgLowPE);
        EXPECT_FLOAT_EQ(trs->Avg5YrPayOut, c.avgPayout);
        EXPECT_FLOAT_EQ(trs->Max5YrPrice, c.maxPrice);
        EXPECT_FLOAT_EQ(trs->Min5YrPrice, c.minPrice);
        EXPECT_FLOAT_EQ(trs->Max5YrPE, c.maxPE);
        EXPECT_FLOAT_EQ(trs->Min5YrPE, c.minPE);
        EXPECT_FLOAT_EQ(trs->HighYield, c.highYield);
    }
}

// A trend compares the latest year with the average: a last margin of 15 against 17 is DOWN, and
// against 15 it is EVEN. One study is evaluated three times, and the changes add up from step to
// step.
TEST_F(Evaluation, ManagementRatiosMarksAndTrends)
{
    // Margins 10, 20, 15, 25, 15 (net income 6.5 of sales 100 at 35 % tax is 10 %);
    // EPS 1 on book values of 10 to 50, and 5 before them.
    const double netIncome[5] = {6.5, 13, 9.75, 16.25, 9.75};
    auto fill = [&](clsTRS& t) {
        // The book value of the year before the five matters once the previous period's book value
        // is used: the first return is then 1 / 5 = 20 %.
        SetYear(t, BookValue, 5, 5);
        for (int i = 0; i < 5; ++i) {
            SetYear(t, Sales, 6 + i, 100);
            SetYear(t, NetIncome, 6 + i, netIncome[i]);
            SetYear(t, TaxRate, 6 + i, 35);
            SetYear(t, EPS, 6 + i, 1);
            SetYear(t, BookValue, 6 + i, 10 * (i + 1));
        }
    };
    auto trs = BareStudy();
    fill(*trs);
    CalcManagementRatios(*trs);
    EXPECT_NEAR(trs->AverageProfitMargin, 17.0, 1e-5);
    EXPECT_EQ(trs->TrendPretax, QStringLiteral("DOWN"));
    EXPECT_NEAR(trs->AverageReturnEquity, (10 + 5 + 10.0 / 3 + 2.5 + 2) / 5, 1e-5);
    EXPECT_EQ(trs->TrendROE, QStringLiteral("DOWN"));

    // The 2003 management row (section 2) leaves both averages.
    trs->AnnualData.ToggleOutlier(rt::Variant(std::int16_t{9}), 2);
    // Each return now divides by the book value one year back, giving 20, 10, 5 and 2.5 for 2000,
    // 2001, 2002 and 2004. Because 2003 is marked, the average divides by four, not five.
    trs->usePreviousPeriodBkValForRoe = true;
    CalcManagementRatios(*trs);
    EXPECT_NEAR(trs->AverageProfitMargin, 15.0, 1e-5);
    EXPECT_EQ(trs->TrendPretax, QStringLiteral("EVEN"));
    EXPECT_NEAR(trs->AverageReturnEquity, (20 + 10 + 5 + 1 / 0.4) / 4, 1e-5);
    EXPECT_EQ(trs->TrendROE, QStringLiteral("DOWN"));

    // Without a tax rate for the latest year there is no last margin to compare, so the trend
    // becomes NMF.
    trs->AnnualData.SetData(TaxRate, rt::Variant(std::int16_t{10}), rt::Variant::null());
    CalcManagementRatios(*trs);
    EXPECT_EQ(trs->TrendPretax, QStringLiteral("NMF"));

    // A margin that cannot be worked out stays out of the average.
    auto taxed = BareStudy();
    fill(*taxed);
    // Net income is divided by one less the tax rate, and at 100 % that is zero. The other four
    // margins average (10 + 20 + 25 + 15) / 4 = 17.5.
    SetYear(*taxed, TaxRate, 8, 100);
    CalcManagementRatios(*taxed);
    EXPECT_NEAR(taxed->AverageProfitMargin, 17.5, 1e-5);
    EXPECT_EQ(taxed->TrendPretax, QStringLiteral("DOWN"));
}

// A year without sales has a margin of 0 whatever its tax rate, and counts as one, in
// the evaluation as on the back page.
TEST_F(Evaluation, NoSalesAtAFullTaxRateIsAMarginOfZero)
{
    struct Case {
        int position;
        double average;
        const char* trend;
    };
    // Margins 10, 20, 15, 25, 15 with one of them 0.
    const Case cases[] = {{8, (10 + 20 + 0 + 25 + 15) / 5.0, "UP"}, {10, (10 + 20 + 15 + 25 + 0) / 5.0, "DOWN"}};
    const double netIncome[5] = {6.5, 13, 9.75, 16.25, 9.75};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // The front evaluation and the back page write to the same fields, so each gets its own
        // study; on a shared one the second would cover a missing result of the first.
        std::unique_ptr<clsTRS> studies[2] = {BareStudy(), BareStudy()};
        for (auto& trs : studies) {
            for (int i = 0; i < 5; ++i) {
                SetYear(*trs, Sales, 6 + i, 100);
                SetYear(*trs, NetIncome, 6 + i, netIncome[i]);
                SetYear(*trs, TaxRate, 6 + i, 35);
            }
            SetYear(*trs, Sales, c.position, 0);
            SetYear(*trs, TaxRate, c.position, 100);
        }
        CalcManagementRatios(*studies[0]);
        CalcBackManagementHistory(*studies[1], false);
        for (auto& trs : studies) {
            EXPECT_NEAR(trs->AverageProfitMargin, c.average, 1e-5);
            EXPECT_EQ(trs->TrendPretax, QString::fromLatin1(c.trend));
        }
    }
}

// The EPS three years out rounds its cents as written, also where the growth leaves the
// fixed-point start as it is.
TEST_F(Evaluation, EpsThreeYearsOutRoundsItsCentsAsWritten)
{
    struct Case {
        double lastEps;
        double growth;
        float cents;
    };
    // Halves go up, towards positive infinity: 1.255 becomes 1.26, but -0.285 becomes -0.28.
    // Decimals like 1.255 have no exact binary form, so rounding the raw double could fall on the
    // wrong side. The last case does grow: 2 x 1.1^3 is 2.662.
    const Case cases[] = {{1.255, 0, 1.26f}, {0.285, 0, 0.29f}, {-0.285, 0, -0.28f}, {2.0, 10, 2.66f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastEps);
        std::unique_ptr<clsTRS> studies[2] = {RangeStudy(50), RangeStudy(50)};
        for (auto& trs : studies) {
            trs->setStartProjFromPoint(0);
            SetYear(*trs, EPS, 10, c.lastEps);
            trs->ProjEPSGrowth = c.growth;
        }
        studies[0]->CalcDataFromBack();
        CalcBackRiskReward(*studies[1]);
        for (auto& trs : studies)
            EXPECT_FLOAT_EQ(trs->AvgEarningsPerShare5, c.cents);
    }
}

// A year's payout rounds to a tenth of a percent on the quotient as written.
TEST_F(Evaluation, PayoutRoundsItsTenthAsWritten)
{
    struct Case {
        double dividend, eps;
        float payout;
    };
    // The first three quotients lie exactly on a half as decimals: 1.25, 6.25 and 18.75 %.
    const Case cases[] = {{0.01, 0.8, 1.3f}, {0.07, 1.12, 6.3f}, {0.15, 0.8, 18.8f}, {0.5, 2, 25.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dividend);
        std::unique_ptr<clsTRS> studies[2] = {BareStudy(), BareStudy()};
        for (auto& trs : studies) {
            for (int p = 6; p <= 10; ++p)
                SetYear(*trs, EPS, p, c.eps);
            // One year has a dividend, so the expected average is that year's payout itself. Years
            // without one must stay out, or 1.3 would shrink to about 0.3.
            SetYear(*trs, Dividend, 10, c.dividend);
        }
        CalcPriceEarningsHistory(*studies[0]);
        CalcBackPriceEarningsHistory(*studies[1], false);
        for (auto& trs : studies)
            EXPECT_FLOAT_EQ(trs->Avg5YrPayOut, c.payout);
    }
}

TEST_F(Evaluation, ZonesAndUpsideDownsideRatio)
{
    struct Case {
        std::int16_t zoning;
        float price;
        const char* range;
        float ratio;
    };
    // The range runs from 40 to 100. Thirds are 20 wide and quarters 15, so buying ends at 60 or
    // 55, with that price included, and 80 already sells. At the low price the downside is zero
    // and the ratio is set to 100; below it the ratio turns negative, 70 / -10 = -7.
    const Case cases[] = {
        {3, 60, "Buy", 2.0f},    {3, 61, "Hold", 39.0f / 21}, {3, 80, "Sell", 0.5f},
        {4, 55, "Buy", 3.0f},    {4, 56, "Hold", 2.75f},      {3, 40, "Buy", 100.0f}, // at the low price
        {3, 30, "Buy", -7.0f},
    };
    for (const Case& c : cases) {
        ZoningFactor = c.zoning;
        auto trs = RangeStudy(c.price);
        trs->CalcDataFromBack();
        EXPECT_EQ(trs->currentPriceRange, QString::fromLatin1(c.range)) << c.zoning << " " << c.price;
        EXPECT_FLOAT_EQ(trs->UpDownRatio, c.ratio) << c.zoning << " " << c.price;
    }
}

// A zoning factor of 0 in the settings (or any other than 4) counts as 3, rather than
// giving zones of nothing.
TEST_F(Evaluation, ZoningFactorZeroCountsAsThree)
{
    ZoningFactor = 0;
    auto trs = RangeStudy(60);
    // A wrong range is put in first, so the Buy expected below has to come from this evaluation.
    trs->currentPriceRange = QStringLiteral("Sell");
    trs->HWKRec = QStringLiteral("Sell");
    trs->CalcDataFromBack();
    EXPECT_EQ(trs->currentPriceRange, QStringLiteral("Buy")); // at low + a third of 60
    EXPECT_FLOAT_EQ(trs->UpDownRatio, 2.0f);
}

TEST_F(Evaluation, ManagementRecommendation)
{
    struct Case {
        float price;
        float currentPE;
        rt::Variant growth;
        const char* recommendation;
    };
    // Average P/E 20 (25 high, 15 low); zones of 20 over 40 to 100.
    const Case cases[] = {
        {50, 22, rt::Variant(12.0), "Buy"},  {50, 22.1f, rt::Variant(12.0), ""},
        {90, 31, rt::Variant(9.0), "Sell"},  {90, 30, rt::Variant(9.0), ""},
        {90, 31, rt::Variant(10.0), ""},     {90, 31, rt::Variant::null(), ""},
        {70, 10, rt::Variant(5.0), ""}, // held
    };
    for (const Case& c : cases) {
        auto trs = RangeStudy(c.price);
        for (int p = 6; p <= 10; ++p) {
            SetYear(*trs, EPS, p, 1);
            SetYear(*trs, HighPrice, p, 25);
            SetYear(*trs, LowPrice, p, 15);
        }
        // Set by hand after the history. An EPS of 1 at a price of 50 would make a P/E of 50, so
        // these cases hold as long as CalcDataFromBack leaves CurrentPE alone.
        trs->CurrentPE = c.currentPE;
        trs->ProjEPSGrowth = c.growth;
        trs->CalcDataFromBack();
        ASSERT_FLOAT_EQ(trs->Avg5YrPE, 20.0f);
        EXPECT_EQ(trs->HWKRec, QString::fromLatin1(c.recommendation)) << c.price << " " << c.currentPE;
    }
}

TEST_F(Evaluation, UpDownRatioText)
{
    struct Case {
        float price;
        float ratio;
        const char* text;
    };
    // A negative ratio has two meanings, and the price tells them apart: above the high price
    // there is no upside left, "0.0-", while below the low price there is no downside left,
    // "99.9+". A ratio of exactly 100 at the low price prints without the plus.
    const Case cases[] = {
        {101, -0.1f, "0.0-"}, {100, 0, "0.0"},     {39, -61, "99.9+"}, {40, 100, "99.9"},
        {40.5f, 118, "99.9+"}, {60, 2, "2.0"},     {43, 19, "19.0"},
    };
    for (const Case& c : cases) {
        auto trs = RangeStudy(c.price);
        trs->ProjExtremeHighPrice = 100;
        trs->UpDownRatio = c.ratio;
        EXPECT_EQ(trs->UpDownRatioString(), QString::fromLatin1(c.text)) << c.price;
    }
}

TEST_F(Evaluation, OffenseTest)
{
    struct Case {
        rt::Variant total;
        rt::Variant target;
        float ratio;
        float price;
        bool offense;
    };
    // An Empty or Null target falls back on the general threshold, which lies above 14.9 and no
    // higher than 15 here; a study's own target replaces it. Returns must be strictly below the
    // target. A ratio under 1 also counts, except when it is negative because the price has
    // dropped below the selected low of 40.
    const Case cases[] = {
        {rt::Variant(14.9), {}, 3, 50, true},
        {rt::Variant(15.0), {}, 3, 50, false},
        {rt::Variant(15.0), rt::Variant::null(), 0.9f, 50, true}, // too little upside
        {rt::Variant(15.0), {}, 1.0f, 50, false},
        {rt::Variant(15.0), {}, -0.5f, 35, false}, // below the low price
        {rt::Variant::null(), {}, 3, 50, false},
        {rt::Variant(18.0), rt::Variant(20.0), 3, 50, true},
        {rt::Variant(12.0), rt::Variant(10.0), 3, 50, false},
        // A target of 0 is a target of 0, as in the alerts and the offense report.
        {rt::Variant(0.5), rt::Variant(0.0), 3, 50, false},
        {rt::Variant(-0.5), rt::Variant(0.0), 3, 50, true},
    };
    for (const Case& c : cases) {
        auto trs = BareStudy();
        trs->TotalReturn = c.total;
        trs->TargetReward = c.target;
        trs->UpDownRatio = c.ratio;
        trs->CurrentPrice = c.price;
        trs->SelectedLowPrice = 40;
        EXPECT_EQ(OffenseNeeded(*trs), c.offense) << rt::CStr(rt::Variant(c.ratio)).toStdString();
    }
    // The same return of 14.9 passes once the general threshold is lowered, so the threshold is
    // read at the time of the call.
    RewardThreshold = 12;
    auto trs = BareStudy();
    trs->TotalReturn = 14.9;
    trs->UpDownRatio = 3;
    EXPECT_FALSE(OffenseNeeded(*trs));
}

TEST_F(Evaluation, StudyCompleteMarks)
{
    struct Case {
        rt::Variant sales;
        rt::Variant eps;
        rt::Variant payout;
        float lowPrice;
        bool front;
        bool back;
    };
    const Case cases[] = {
        {rt::Variant(10.0), rt::Variant(12.0), rt::Variant(25.0), 30, true, true},
        {rt::Variant(10.0), rt::Variant(12.0), rt::Variant::null(), 30, true, true}, // the average payout
        {rt::Variant::null(), rt::Variant(12.0), rt::Variant(25.0), 30, false, false},
        {rt::Variant(10.0), rt::Variant::null(), rt::Variant(25.0), 30, false, false},
        {rt::Variant(10.0), rt::Variant(12.0), rt::Variant(25.0), 0, false, false},
    };
    for (const Case& c : cases) {
        auto trs = RangeStudy(60);
        // Without an EPS in the last fiscal year there is no base to project from, and the
        // complete cases would fail for a reason this table does not test.
        SetYear(*trs, EPS, 10, 2); // a last fiscal year to project from
        trs->ProjSalesGrowth = c.sales;
        trs->ProjEPSGrowth = c.eps;
        trs->Perc_div_payout = c.payout;
        trs->SelectedLowPrice = c.lowPrice;
        EXPECT_EQ(FrontStudyComplete(*trs), c.front);
        trs->CalcDataFromBack();
        EXPECT_EQ(trs->StockStudyDone, c.back);
        EXPECT_EQ(portfolios.offenseCalls.size(), c.back ? 1u : 0u);
        // The next case expects its own count of one or zero, so the calls do not carry over.
        portfolios.offenseCalls.clear();
    }
}

TEST_F(Evaluation, SmallEvaluationMembers)
{
    auto trs = BareStudy();
    trs->ProjExtremeHighPrice = 100;
    trs->SelectedLowPrice = 60;
    trs->SelectedHighPE = 20;
    trs->Perc_div_payout = 20.0;
    // The 15 % wanted is reduced by the yield of 20 / 20 = 1 %, which leaves the 1.14 that is
    // compounded over five years.
    EXPECT_NEAR(trs->buyPrice(0.15f), 51.94, 0.005); // 100 / 1.14^5, below the lower quarter's 70
    trs->Perc_div_payout = rt::Variant::null();
    EXPECT_EQ(trs->buyPrice(0.15f), 0.0f);
    EXPECT_EQ(BareStudy()->buyPrice(0.15f), 0.0f); // nothing judged

    struct PegCase {
        rt::Variant pe;
        rt::Variant growth;
        float peg;
    };
    // Growth of zero or Null gives a PEG of 0 instead of a division by zero.
    for (const PegCase& c : {PegCase{rt::Variant(20.0), rt::Variant(0.0), 0.0f},
                             PegCase{rt::Variant(20.0), rt::Variant::null(), 0.0f},
                             PegCase{rt::Variant(20.0), rt::Variant(10.0), 2.0f}}) {
        trs->ProjPE = c.pe;
        trs->ProjEPSGrowth = c.growth;
        EXPECT_FLOAT_EQ(trs->peg(), c.peg);
    }

    trs->CurrentPrice = 50;
    trs->RelativeValue = 0;
    EXPECT_EQ(trs->rationalPrice(), 0.0f);
    trs->RelativeValue = 125;
    EXPECT_FLOAT_EQ(trs->rationalPrice(), 40.0f);

    trs->AverageReturnEquity = 15;
    // A Null payout gives 0; with a payout of 20 % the result is 15 x 0.8 = 12.
    EXPECT_EQ(trs->sustainablegrowth(), 0.0f); // payout Null
    trs->Perc_div_payout = 20.0;
    EXPECT_FLOAT_EQ(trs->sustainablegrowth(), 12.0f);
    EXPECT_FLOAT_EQ(GetReturnExponent(day(2005, 3, 1), 6, 2004, false), 0.2f);
}

TEST_F(Evaluation, SelectLowPrice)
{
    // This first call has to come before the fake dialog is created, since it checks the answer
    // when no window is registered.
    auto trs = BareStudy();
    EXPECT_FALSE(trs->SelectLowPrice()); // no window to ask

    FakeStudyWindows dialog;
    dialog.chosenLowPrice = 13.0f;
    // The dialog counts its choices from 0 and the study from 1. Of four candidates the indexes
    // are 0 to 3, so 4 means a typed price, stored as 5; likewise the study's 2 reaches the dialog
    // as 1.
    dialog.chosenLowPriceSelection = 4;
    trs->SelectedLowPrice = 14.5f;
    trs->LowPriceSelection = 2;
    trs->lowPriceCandidates = {12.0f, 14.5f, 11.0f, 9.8f};
    // The dialog already holds a chosen price, so this checks that cancelling discards it.
    dialog.confirmLowPrice = false;
    EXPECT_FALSE(trs->SelectLowPrice());
    EXPECT_EQ(dialog.lowPriceGiven.selectedLowPrice, rt::Variant(14.5f));
    EXPECT_EQ(dialog.lowPriceGiven.lowPriceSelection, rt::Variant(std::int16_t{1}));
    EXPECT_EQ(dialog.lowPriceGiven.study, trs.get());
    EXPECT_EQ(dialog.lowPriceGiven.candidates,
              rt::Variant(rt::VariantArray{rt::Variant(12.0f), rt::Variant(14.5f), rt::Variant(11.0f),
                                           rt::Variant(9.8f)}));
    EXPECT_FLOAT_EQ(trs->SelectedLowPrice, 14.5f);
    EXPECT_EQ(trs->LowPriceSelection, 2);

    dialog.confirmLowPrice = true;
    EXPECT_TRUE(trs->SelectLowPrice());
    EXPECT_FLOAT_EQ(trs->SelectedLowPrice, 13.0f);
    EXPECT_EQ(trs->LowPriceSelection, 5); // typed as Other
}

} // namespace
