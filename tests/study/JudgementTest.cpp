// The automatic judgement, the missing-items text, the reset and the audit's flagged sections.

#include "EvaluationSupport.h"

#include "FakeMessageService.h"
#include "FakePortfolioService.h"
#include "QtPrinters.h"

#include "platform/runtime/Convert.h"
#include "records/clsQuarter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using namespace AnnualIndex;

// Sales and EPS growing steadily (a regression R-squared of 1) by the rates given.
std::unique_ptr<clsTRS> SteadyStudy(double salesRate, double epsRate)
{
    auto trs = BareStudy();
    for (int p = 1; p <= 10; ++p) {
        // Year 10 holds the full 300 and each earlier year is one growth step smaller, so at a 10%
        // rate year 9 is 300 / 1.1 = 272.73. Exact compounding makes the fit perfect, and growth
        // weighted by R-squared then equals the plain rate.
        SetYear(*trs, Sales, p, 300 / std::pow(1 + salesRate / 100, 10 - p));
        SetYear(*trs, EPS, p, 2 / std::pow(1 + epsRate / 100, 10 - p));
    }
    return trs;
}

// One row of five-year P/E inputs with the selected P/Es expected from it. The inputs are floats
// like the expected values, because the cut to one decimal depends on the precision of the
// arithmetic.
struct PECase {
    const char* name;
    float avgHigh, maxHigh, avgLow, minLow;
    float high, low; // expected in the conservative style
};

class ConservativePE : public ::testing::TestWithParam<PECase> {};

// First row traced: high (5 x 25 - 35) / 4 = 22.5, low (5 x 15 - 11) / 4 = 16. With a high of 40
// capped to 30, a low of 24 is held to 30 x 24 / 40 = 18. A high of 0 brings the low to 0 too,
// even though its own average is 10.
TEST_P(ConservativePE, AveragesWithoutExtremeYearCapped)
{
    const PECase& c = GetParam();
    auto trs = SteadyStudy(10, 10);
    trs->Avg5YrHighPE = c.avgHigh;
    trs->Max5YrPE = c.maxHigh;
    trs->Avg5yrLowPE = c.avgLow;
    trs->Min5YrPE = c.minLow;
    // The argument selects the conservative style; a call without one applies the standard rules
    // tested further down.
    trs->AllJudgement(rt::Variant(QStringLiteral("DORVEL")));
    EXPECT_FLOAT_EQ(trs->SelectedHighPE, c.high);
    EXPECT_FLOAT_EQ(trs->SelectedLowPE, c.low);
}

// (5 x avg - extreme) / 4, cut to one decimal; high capped at 30, low at 20 and at the
// low/high proportion of 30 taken before the caps.
INSTANTIATE_TEST_SUITE_P(Cases, ConservativePE,
                         ::testing::Values(PECase{"highest year out", 25, 35, 15, 11, 22.5f, 16},
                                           PECase{"cut not rounded", 20, 20.3f, 12, 10, 19.9f, 12.5f},
                                           PECase{"high capped, low proportional", 40, 40, 24, 24, 30, 18},
                                           PECase{"low capped at 20", 25, 25, 22, 22, 25, 20},
                                           PECase{"no high P/E", 0, 0, 10, 10, 0, 0},
                                           // Pairs that a wider arithmetic cuts a tenth too low.
                                           PECase{"high year 10.8 out of 10.0", 10, 10.8f, 10, 10, 9.8f, 10},
                                           PECase{"flat 17.4", 17.4f, 17.4f, 17.4f, 17.4f, 17.4f, 17.4f},
                                           PECase{"flat 23.9 and 8.9", 23.9f, 23.9f, 8.9f, 8.9f, 23.9f, 8.9f},
                                           PECase{"both years out", 12.7f, 15.1f, 5.6f, 6, 12.1f, 5.5f},
                                           PECase{"low 13 against a capped 31.2", 31.2f, 31.2f, 13, 13, 30, 12.5f},
                                           PECase{"low 14.4 against a capped 32", 32, 32, 14.4f, 14.4f, 30, 13.5f}),
                         [](const auto& param) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameterised test name, so "flat 17.4" becomes "flat_17_4". Case
                             // names must still differ after this replacement, since duplicates
                             // are rejected.
                             std::string name = param.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(AllJudgement, StandardTakesWeightedGrowthsAndAverages)
{
    auto trs = SteadyStudy(15, 30);
    trs->HistSalesGrowth = 15;
    trs->HistEPSGrowth = 30;
    trs->Avg5YrHighPE = 25;
    trs->Max5YrPE = 35;
    trs->Avg5yrLowPE = 14;
    trs->Min5YrPE = 10;
    trs->LowEPSEstimate = 1.5f;
    trs->AllJudgement();
    EXPECT_NEAR(rt::CDbl(trs->ProjSalesGrowth), 15, 1e-3);
    // Not held at the sales growth here.
    EXPECT_NEAR(rt::CDbl(trs->ProjEPSGrowth), 30, 1e-3);
    // The standard style takes the averages as they are: the extreme 35 and 10 are not removed,
    // where the conservative rule would give 22.5 for the high.
    EXPECT_FLOAT_EQ(trs->SelectedHighPE, 25);
    EXPECT_FLOAT_EQ(trs->SelectedLowPE, 14);
    EXPECT_FLOAT_EQ(trs->LowEPSEstimate, 1.5f);
    // Low P/E 14 times the low EPS of 1.5, which the standard style leaves untouched.
    EXPECT_FLOAT_EQ(trs->SelectedLowPrice, 21);
}

TEST(AllJudgement, WeightsGrowthByRSquared)
{
    auto trs = SteadyStudy(12, 12);
    // The steady 12% series has about 152 in year 4, so 80 is a clear dip below the trend.
    SetYear(*trs, Sales, 4, 80); // an uneven year lowers the fit
    trs->HistSalesGrowth = 15;
    const double r2 = trs->AnnualData.RegressionR2(Sales);
    // With a fit close to 1 the weighted and unweighted growths would nearly coincide and the
    // check below would prove nothing.
    ASSERT_LT(r2, 0.99);
    trs->AllJudgement();
    EXPECT_NEAR(rt::CDbl(trs->ProjSalesGrowth), r2 * 15, 1e-4);
}

TEST(AllJudgement, ConservativeCapsGrowthAndSumsQuarters)
{
    // Sales growth of 25 is above the conservative limit of 20 and gets cut to it, while EPS
    // growth of 18 lies below and passes unchanged.
    auto trs = SteadyStudy(25, 25);
    trs->HistSalesGrowth = 25;
    trs->HistEPSGrowth = 18;
    // Fills quarter positions 4 to 7 with 1.25, 1.50, 1.75 and 2.00, the four that the low EPS
    // estimate adds up.
    for (int k = 5; k <= 8; ++k)
        trs->SetQtrData(QuarterIndex::EPS, k - 1, rt::Variant(0.25 * k));
    trs->Avg5YrHighPE = 20;
    trs->Max5YrPE = 20;
    trs->Avg5yrLowPE = 10;
    trs->Min5YrPE = 10;
    trs->AllJudgement(rt::Variant(QStringLiteral("DORVEL")));
    EXPECT_NEAR(rt::CDbl(trs->ProjSalesGrowth), 20, 1e-6);
    EXPECT_NEAR(rt::CDbl(trs->ProjEPSGrowth), 18, 1e-3);
    EXPECT_FLOAT_EQ(trs->LowEPSEstimate, 6.5f); // 1.25 + 1.5 + 1.75 + 2
    // The summed low EPS of 6.5 times the selected low P/E of 10.
    EXPECT_FLOAT_EQ(trs->SelectedLowPrice, 65);
}

TEST(AllJudgement, MissingQuarterKeepsLowEPS)
{
    auto trs = SteadyStudy(10, 10);
    // Only three of the four quarters are filled. A partial sum of 3.0 must not replace the
    // estimate, so 2.2 stays and the low price becomes 2.2 x 10 = 22.
    for (int k = 5; k <= 7; ++k)
        trs->SetQtrData(QuarterIndex::EPS, k - 1, rt::Variant(1.0));
    trs->LowEPSEstimate = 2.2f;
    trs->Avg5YrHighPE = 20;
    trs->Max5YrPE = 20;
    trs->Avg5yrLowPE = 10;
    trs->Min5YrPE = 10;
    trs->AllJudgement(rt::Variant(QStringLiteral("DORVEL")));
    EXPECT_FLOAT_EQ(trs->LowEPSEstimate, 2.2f);
    EXPECT_FLOAT_EQ(trs->SelectedLowPrice, 22);
}

TEST(WhatsMissing, FreshStudyListsAllSevenInOrder)
{
    auto trs = BareStudy();
    const QString text = trs->WhatsMissing();
    EXPECT_TRUE(text.startsWith(QStringLiteral("The following judgment items are missing: \r\n\r\n")));
    // The heading is 42 characters including its trailing space, plus two line breaks of two
    // characters each, so the items begin at 46. Skipping empty parts drops the piece after the
    // final line break.
    const QStringList lines = text.mid(46).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines.first(),
              QStringLiteral("Projected Sales Growth Rate (Section 1, Front Bottom Left of Form)"));
    EXPECT_EQ(lines.at(4), QStringLiteral("Selected High PE (Second box of section 4A)"));
    EXPECT_EQ(lines.last(), QStringLiteral("Selected estimate low price (Last part of Section 4B)"));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
}

TEST(WhatsMissing, CompleteAndPartlyJudgedStudies)
{
    auto trs = BareStudy();
    trs->ProjSalesGrowth = 10.0;
    trs->ProjEPSGrowth = 8.0;
    trs->HighEPSEstimate = 3;
    trs->LowEPSEstimate = 1;
    trs->SelectedHighPE = 20;
    trs->SelectedLowPE = 12;
    trs->SelectedLowPrice = 12;
    EXPECT_EQ(trs->WhatsMissing(),
              QStringLiteral(
                  "No judgment items appear to be missing.  Although you should check all default values"));
    // A zero P/E and a null growth both count as not judged. The text keeps the fixed item order,
    // so the growth is listed first although it is cleared second.
    trs->SelectedHighPE = 0;
    trs->ProjEPSGrowth = rt::Variant::null();
    EXPECT_EQ(
        trs->WhatsMissing(),
        QStringLiteral("The following judgment items are missing: \r\n\r\n"
                       "Projected Earnings Per Share Growth Rate (Section 1, Front Bottom Right of Form)\r\n"
                       "Selected High PE (Second box of section 4A)\r\n"));
}

TEST(ResetJudgement, ClearsJudgementAndOutliersThenStudyIsNotDone)
{
    EvaluationSettings settings;
    FakePortfolioService portfolios;
    FakeMessageService messages;
    auto trs = HistoryStudy();
    JudgeFixtureStudy(*trs);
    // Non-zero values make the outcome visible for each field: the reset clears ProjShares but
    // leaves ProjLiab and LowPriceSelection alone.
    trs->ProjLiab = 7;
    trs->LowPriceSelection = 2;
    trs->ProjShares = 5;
    trs->AnnualData.ToggleOutlier(rt::Variant(std::int16_t{8}), 9);
    // Confirms the mark was really set, otherwise finding it absent after the reset would say
    // nothing.
    ASSERT_TRUE(trs->AnnualData.GetOutlier(rt::Variant(std::int16_t{8}), 9));
    trs->ResetJudgement();
    EXPECT_EQ(messages.last().text, QStringLiteral("Judgement has been reset."));
    EXPECT_TRUE(trs->ProjSalesGrowth.isNull());
    EXPECT_TRUE(trs->Perc_div_payout.isNull());
    EXPECT_EQ(trs->SelectedLowPrice, 0);
    EXPECT_EQ(trs->ProjShares, 0);
    EXPECT_EQ(trs->ProjLiab, 7);
    EXPECT_EQ(trs->LowPriceSelection, 2);
    EXPECT_FALSE(trs->AnnualData.GetOutlier(rt::Variant(std::int16_t{8}), 9));
    // Recalculating after the reset brings back the default low EPS, which is why one item fewer
    // is missing below.
    trs->CalcDataOnTRS();
    EXPECT_FALSE(trs->StockStudyDone);
    // The heading contributes two line breaks and each missing item one, so six remaining items
    // give 8.
    EXPECT_EQ(trs->WhatsMissing().count(QStringLiteral("\r\n")), 2 + 7 - 1); // the low EPS default returns
}

TEST(FlaggedSections, FollowSectionFlags)
{
    auto trs = SteadyStudy(12.5, 12.5);
    const auto flagged = trs->getFlaggedSections();
    // Compares the array with the per-section query for every audit section; it checks that the
    // two agree, not which sections this study flags.
    for (int i = 0; i < clsTRS::AuditSections; ++i)
        EXPECT_EQ(flagged[static_cast<std::size_t>(i)], trs->sectionHasFlags(i)) << i;
}

} // namespace
