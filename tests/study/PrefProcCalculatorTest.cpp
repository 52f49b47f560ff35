// The preferred-procedure calculation, its text and what OK stores.

#include "study/PrefProcCalculator.h"
#include "study/StudyGrowth.h"

#include "EvaluationSupport.h"

#include "QtPrinters.h"

#include "platform/runtime/Convert.h"

#include <gtest/gtest.h>

namespace {

using namespace AnnualIndex;

// Last year sales 100, EPS 2, tax rate 40 %; margin 10 %, 5 million shares, no
// preferred dividend; sales growth judged at 10 %.
std::unique_ptr<clsTRS> Company(float shares = 5, float margin = 10)
{
    // Position 10 is the last recorded year, where the projection starts. Sales of 100 growing at
    // 10 % for five years give the 161.051 that the expected values rest on.
    auto trs = BareStudy();
    trs->setStartProjFromPoint(0);
    SetYear(*trs, Sales, 10, 100);
    SetYear(*trs, EPS, 10, 2);
    SetYear(*trs, TaxRate, 10, 40);
    trs->AverageProfitMargin = margin;
    trs->CommonIssued = shares;
    trs->ProjSalesGrowth = 10.0;
    return trs;
}

// Inputs and results of one calculation. selectable tells whether the preferred result may be
// chosen, which fails when there are no shares to divide by.
struct CalcCase {
    const char* name;
    float shares;
    float margin;
    double total;
    double eps;
    bool selectable;
};

class PPCalcs : public ::testing::TestWithParam<CalcCase> {};

TEST_P(PPCalcs, SalesLessExpensesTaxesDividedByShares)
{
    const CalcCase& c = GetParam();
    auto trs = Company(c.shares, c.margin);
    // Built after the study is filled in, as the expected figures come from the values Company()
    // sets.
    PrefProcCalculator calc(*trs, PrefProcCalculator::EstimateEPS);
    EXPECT_NEAR(calc.sales(), 161.051, 1e-4);
    EXPECT_NEAR(calc.totalEarnings(), c.total, 1e-4);
    EXPECT_NEAR(calc.eps(), c.eps, 1e-4);
    EXPECT_EQ(calc.preferredSelectable(), c.selectable);
    calc.setChoice(PrefProcCalculator::Preferred);
    // Choosing a result that cannot be selected must leave OK disabled.
    EXPECT_EQ(calc.okEnabled(), c.selectable);
}

// 161.051 sales; expenses at 90 % 144.9459; taxes 40 % of 16.1051 = 6.4420. A margin of
// 0 or below takes all sales as expenses (no profit), not none of them.
INSTANTIATE_TEST_SUITE_P(Cases, PPCalcs,
                         ::testing::Values(CalcCase{"margin10", 5, 10, 9.6631, 1.9326, true},
                                           CalcCase{"marginZero", 5, 0, 0, 0, true},
                                           CalcCase{"marginNegative", 5, -10, -9.6631, -1.9326, true},
                                           CalcCase{"noShares", 0, 10, 9.6631, 0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PrefProc, GrowthFromStartEPSAndOverrides)
{
    auto trs = Company();
    PrefProcCalculator calc(*trs, PrefProcCalculator::EstimateGrowth);
    // The override has to be switched on as well as filled in; the row keeps both the switch and
    // the text.
    calc.setUseOverride(PrefProcCalculator::MarginRow, true);
    calc.setOverrideText(PrefProcCalculator::MarginRow, QStringLiteral("20"));
    // 161.051 x 20 % = 32.2102, less 40 % tax = 19.3261, over 5 = 3.8652
    EXPECT_NEAR(calc.eps(), 3.8652, 1e-4);
    // Yearly growth is the fifth root of the ratio over five years: 3.8652 / 2 = 1.9326, whose
    // fifth root is 1.1409, or about 14.1 %.
    EXPECT_NEAR(calc.growth(), (std::pow(3.8652 / 2, 0.2) - 1) * 100, 1e-3);
    EXPECT_EQ(calc.row(PrefProcCalculator::MarginRow).overrideText, QStringLiteral("20.0"));
    calc.setChoice(PrefProcCalculator::Preferred);
    EXPECT_TRUE(calc.apply());
    EXPECT_FLOAT_EQ(trs->HighEPSEstimate, 3.8652f);
    // The margin override is what apply() keeps in ProjPreTaxProfit. A stored 0 means that no
    // override is in force.
    EXPECT_FLOAT_EQ(trs->ProjPreTaxProfit, 20);
    EXPECT_EQ(trs->ProjShares, 0) << "Default chosen stores 0";

    // The stored override opens with Override chosen; Default again stores 0.
    PrefProcCalculator again(*trs, PrefProcCalculator::EstimateGrowth);
    EXPECT_TRUE(again.row(PrefProcCalculator::MarginRow).useOverride);
    EXPECT_EQ(again.row(PrefProcCalculator::MarginRow).overrideText, QStringLiteral("20.0"));
    // Switching the override off must clear the stored 20 on the next apply(), not leave it
    // behind.
    again.setUseOverride(PrefProcCalculator::MarginRow, false);
    again.apply();
    EXPECT_EQ(trs->ProjPreTaxProfit, 0);
}

TEST(PrefProc, ProjectedChoiceAndOtherEPS)
{
    auto trs = Company();
    {
        // Without a judged EPS growth there is no projected figure, so apply() reports no change
        // and the estimate stays 0.
        PrefProcCalculator calc(*trs, PrefProcCalculator::EstimateEPS);
        EXPECT_TRUE(calc.projectedEPSText().isEmpty()) << "growth not judged";
        EXPECT_FALSE(calc.apply());
        EXPECT_EQ(trs->HighEPSEstimate, 0);
    }
    trs->ProjEPSGrowth = 10.0;
    {
        PrefProcCalculator calc(*trs, PrefProcCalculator::EstimateEPS);
        EXPECT_EQ(calc.projectedEPSText(), QStringLiteral("3.22")); // 2 x 1.1^5 = 3.2210
        EXPECT_TRUE(calc.apply()) << "the high EPS estimate it stores changed";
        // The stored estimate is the two-decimal figure shown, 3.22, not the unrounded 3.2210.
        EXPECT_FLOAT_EQ(trs->HighEPSEstimate, 3.22f);
    }
    PrefProcCalculator calc(*trs, PrefProcCalculator::EstimateEPS);
    // Choosing Other is not enough for OK: setOtherEPS() must first accept a figure, which it also
    // reformats to two decimals.
    calc.setChoice(PrefProcCalculator::Other);
    EXPECT_FALSE(calc.okEnabled()) << "until the box is left";
    EXPECT_TRUE(calc.setOtherEPS(QStringLiteral("4")));
    EXPECT_EQ(calc.otherEPSText(), QStringLiteral("4.00"));
    EXPECT_TRUE(calc.okEnabled());
    EXPECT_TRUE(calc.apply());
    EXPECT_FLOAT_EQ(trs->HighEPSEstimate, 4);
    // An Other EPS is turned back into a growth rate and stored: from 2 to 4 in five years is
    // 2^0.2 - 1, about 14.87 %.
    EXPECT_NEAR(rt::CDbl(trs->ProjEPSGrowth), (std::pow(2.0, 0.2) - 1) * 100, 1e-6);
}

TEST(PrefProc, NegativeStartEPSRefusesOtherGrowth)
{
    auto trs = Company();
    // A growth rate cannot be worked out from a negative starting figure, so the calculator
    // answers 0 and turns down the typed EPS.
    SetYear(*trs, EPS, 10, -1);
    PrefProcCalculator calc(*trs, PrefProcCalculator::EstimateEPS);
    EXPECT_EQ(calc.growth(), 0);
    calc.setChoice(PrefProcCalculator::Other);
    EXPECT_FALSE(calc.setOtherEPS(QStringLiteral("3")));
    EXPECT_EQ(calc.otherGrowthText(), QStringLiteral("0.0"));
}

TEST(PrefProc, TextOfTheCalculation)
{
    auto trs = Company();
    const QString text = GetPrefProcGrowth(*trs);
    // The text ends with a line break, so splitting its nine lines yields a tenth, empty piece.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 10);
    EXPECT_TRUE(lines.last().isEmpty());
    EXPECT_EQ(lines[0], QString(31, QLatin1Char(' ')) + QStringLiteral("     Default    Override"));
    EXPECT_EQ(lines[1],
              QStringLiteral("Projected 5 Year Sales @              10.0%         0.0       161.1"));
    // The percentage shown is the 10 % margin, while the amount is the other 90 % of 161.051,
    // shown as a deduction.
    EXPECT_EQ(lines[2],
              QStringLiteral("Less Expenses                         10.0%         0.0      -144.9"));
    EXPECT_EQ(lines[4],
              QStringLiteral("Less Preferred Dividends               $0.0         0.0         0.0"));
    EXPECT_EQ(lines[6].trimmed(),
              QStringLiteral("Projected 5 Yr Total Earnings                                   9.7"));
    // The last column is the result of the division, 9.6631 / 5 = 1.93, with two decimals where
    // the other amounts have one.
    EXPECT_EQ(lines[7],
              QStringLiteral("Divided by Shares Outs.                 5.0         0.0        1.93"));
    EXPECT_EQ(lines[8].size(), 67);
}

} // namespace
