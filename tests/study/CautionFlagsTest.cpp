// Caution flags raised and not raised at their thresholds, section by section.

#include "study/CautionFlags.h"

#include "EvaluationSupport.h"

#include "QtPrinters.h"

#include "platform/runtime/Convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace AnnualIndex;

// The numbers come out in the order the flags were raised, so a comparison with a case's list
// checks that order as well as which flags are there. The section 8 case expects 800, 830, 840,
// 810, 820, which is not numeric order.
std::vector<int> IdsOf(const RedFlagCollection& collection)
{
    std::vector<int> ids;
    for (const auto& flag : collection.flags)
        ids.push_back(flag->flagnum);
    return ids;
}

// Sales growing by the rate (percent) to 300 in the last year.
void SalesGrowing(clsTRS& trs, double rate)
{
    // Position 10 is the last year and gets exactly 300; earlier ones are divided back from it and
    // rounded to cents, so at 12.5 % position 9 gets 266.67. A negative rate makes the early years
    // the larger ones: at -3 % position 1 gets about 394.62. A rate of -100 would divide by zero.
    for (int p = 1; p <= 10; ++p)
        SetYear(trs, Sales, p, std::round(300 / std::pow(1 + rate / 100, 10 - p) * 100) / 100);
}

// Years 2000 to 2004 with the sales given, after five years growing 10 % a year to them.
void SalesEndingWith(clsTRS& trs, const std::vector<double>& lastFive)
{
    // The growth series must be written first, because it fills all ten positions and the loop
    // then overwrites 6 to 10. Positions 1 to 5 still aim at 300 in year 10, whatever the given
    // sales are, so position 5 holds 186.28. The vector needs at least five entries, as the index
    // is unchecked.
    SalesGrowing(trs, 10);
    for (int i = 0; i < 5; ++i)
        SetYear(trs, Sales, 6 + i, lastFive[static_cast<std::size_t>(i)]);
}

// Periods 3 and 7 lie four quarters apart, so they hold the same quarter of two successive years
// and the flags can compare them without seasonal effects.
void Quarters(clsTRS& trs, int code, double yearAgo, double latest)
{
    trs.SetQtrData(code, 3, rt::Variant(yearAgo));
    trs.SetQtrData(code, 7, rt::Variant(latest));
}

// One row of the table: the setup changes the quiet study, then the given section must raise
// exactly these ids in this order. An empty list means that the section stays silent.
struct FlagCase {
    const char* name;
    int section;
    std::function<void(clsTRS&)> setup;
    std::vector<int> ids;
};

// Every case starts from a study of steady 12.5 % growth with last-year sales of 300
// (threshold 12 %), raising nothing in sections 0 to 6.
std::unique_ptr<clsTRS> Study(const FlagCase& c)
{
    auto trs = BareStudy();
    SalesGrowing(*trs, 12.5);
    for (int p = 1; p <= 10; ++p)
        SetYear(*trs, EPS, p, std::round(2 / std::pow(1.125, 10 - p) * 100) / 100);
    // Both quarters are up 20 %, well over the 12 % threshold, so section 1 is silent until a case
    // lowers one of them.
    Quarters(*trs, QuarterIndex::Sales, 100, 120);
    Quarters(*trs, QuarterIndex::EPS, 1.0, 1.2);
    trs->RelativeValue = 100;
    trs->UpDownRatio = 3;
    // The setup runs last so that a case can override any of the values above; run earlier, its
    // sales or ratio would be overwritten by the quiet ones.
    c.setup(*trs);
    return trs;
}

// A null stands for a growth rate not judged yet. Both rates are set together, since flag 520
// compares them: EPS 12 against sales 8 raises it, while EPS 12 against null does not.
void Judge(clsTRS& trs, const rt::Variant& sales, const rt::Variant& eps)
{
    trs.ProjSalesGrowth = sales;
    trs.ProjEPSGrowth = eps;
}

// Book value is per share, so equity is shares times book value. Without a value the cell is left
// untouched, which is how a case tests that no debt ratio is judged when equity is unknown.
void Capital(clsTRS& trs, float debt, float shares, std::optional<double> bookValue)
{
    trs.TotalDebt = debt;
    trs.CommonIssued = shares;
    if (bookValue)
        SetYear(trs, BookValue, 10, *bookValue);
}

// The averages stay at 25 and 15 while the selected P/Es vary. With growth 12 the limits are 1.5 x
// 12 = 18 for the high P/E (830) and 12 for the low one (840). Both are exclusive: the case for
// 840 uses a high of exactly 18, and the case for 830 a low of exactly 12.
void PEs(clsTRS& trs, float high, float low, const rt::Variant& growth)
{
    trs.Avg5YrHighPE = 25;
    trs.Avg5yrLowPE = 15;
    trs.SelectedHighPE = high;
    trs.SelectedLowPE = low;
    trs.ProjEPSGrowth = growth;
}

// A price under the low goes with a negative ratio. Section 9 answers that with 910 and 920,
// whereas section 10 leaves its ratio flags out.
void Prices(clsTRS& trs, float ratio, float price, float low)
{
    trs.UpDownRatio = ratio;
    trs.CurrentPrice = price;
    trs.SelectedLowPrice = low;
}

TEST(CautionFlags, RaisedAtTheirThresholds)
{
    const rt::Variant none = rt::Variant::null();
    // The lambdas below capture these by reference, so they have to live as long as the table that
    // is run in this test.
    const rt::Variant pct8(8.0), pct12(12.0), pct20(20.0), pct25(25.0);
    const std::vector<FlagCase> cases = {
        {"quiet study", 0, [](clsTRS&) {}, {}},
        // 50 / (10 x 8 + 50) = 38.5 % of the capital; 30 / (10 x 7 + 30) = 30 %.
        {"debt", 0, [](clsTRS& t) { Capital(t, 50, 10, 8); }, {100}},
        {"some debt", 0, [](clsTRS& t) { Capital(t, 30, 10, 7); }, {}},
        {"debt without book value", 0, [](clsTRS& t) { Capital(t, 50, 10, std::nullopt); }, {}},

        {"quarter sales 110 of 100", 1, [](clsTRS& t) { Quarters(t, QuarterIndex::Sales, 100, 110); }, {152}},
        {"quarter sales 115 of 100", 1, [](clsTRS& t) { Quarters(t, QuarterIndex::Sales, 100, 115); }, {}},
        {"quarter sales 95 of 100", 1, [](clsTRS& t) { Quarters(t, QuarterIndex::Sales, 100, 95); }, {150}},
        {"quarter EPS down", 1, [](clsTRS& t) { Quarters(t, QuarterIndex::EPS, 1.0, 0.9); }, {151}},
        {"quarter EPS slow", 1, [](clsTRS& t) { Quarters(t, QuarterIndex::EPS, 1.0, 1.05); }, {153}},
        {"no quarter a year ago", 1, [](clsTRS& t) { Quarters(t, QuarterIndex::Sales, 0, 10); }, {}},
        {"small company", 1,
         [](clsTRS& t) {
             // Sales of 50 move the study into the 20 % class. Quarterly sales up 19 % now fall
             // short, though they would pass the usual 12 %, and EPS is lifted to 25 % growth to
             // stay clear of the higher bar.
             SetYear(t, Sales, 10, 50);
             Quarters(t, QuarterIndex::Sales, 100, 119);
             Quarters(t, QuarterIndex::EPS, 1.0, 1.25);
         },
         {152}},

        {"steady 12.5 %", 2, [](clsTRS&) {}, {}},
        {"steady 10 %", 2, [](clsTRS& t) { SalesGrowing(t, 10); }, {220}},
        {"shrinking 3 %", 2, [](clsTRS& t) { SalesGrowing(t, -3); }, {220, 230}},
        {"flat", 2, [](clsTRS& t) { SalesGrowing(t, 0); }, {200, 210, 230}},
        {"last two years equal", 2, [](clsTRS& t) { SetYear(t, Sales, 9, 300); }, {230}},
        {"erratic last five", 2, [](clsTRS& t) { SalesEndingWith(t, {200, 240, 215, 260, 300}); }, {200, 220}},
        {"erratic history", 2, [](clsTRS& t) { SalesEndingWith(t, {150, 250, 180, 270, 300}); }, {200, 210, 220}},
        {"EPS history", 3, [](clsTRS& t) { SetYear(t, EPS, 9, 2); }, {330}},

        {"sales growth judged 25", 4, [&](clsTRS& t) { Judge(t, pct25, none); }, {400, 410}},
        {"sales growth judged 8", 4, [&](clsTRS& t) { Judge(t, pct8, none); }, {}},
        {"sales growth unjudged", 4, [&](clsTRS& t) { Judge(t, none, pct25); }, {}},
        {"EPS growth judged 25", 5, [&](clsTRS& t) { Judge(t, pct20, pct25); }, {500, 510, 520}},
        {"EPS growth above sales", 5, [&](clsTRS& t) { Judge(t, pct8, pct12); }, {520}},
        {"EPS growth alone", 5, [&](clsTRS& t) { Judge(t, none, pct12); }, {}},

        {"margins falling", 6, [](clsTRS& t) { t.TrendPretax = QStringLiteral("DOWN"); }, {600}},
        {"margins even", 6, [](clsTRS& t) { t.TrendPretax = QStringLiteral("EVEN"); }, {}},
        {"historical P/Es", 7, [](clsTRS& t) { t.TrendPretax = QStringLiteral("DOWN"); }, {}},

        {"high P/E 19 on growth 12", 8, [&](clsTRS& t) { PEs(t, 19, 12, pct12); }, {830}},
        {"low P/E 13 on growth 12", 8, [&](clsTRS& t) { PEs(t, 18, 13, pct12); }, {840}},
        {"P/Es without growth", 8, [&](clsTRS& t) { PEs(t, 19, 13, none); }, {}},
        {"P/Es above everything", 8, [&](clsTRS& t) { PEs(t, 31, 16, pct12); }, {800, 830, 840, 810, 820}},

        {"ratio 11", 9, [](clsTRS& t) { Prices(t, 11, 50, 40); }, {910}},
        {"ratio 10", 9, [](clsTRS& t) { Prices(t, 10, 50, 40); }, {}},
        {"price below the low", 9, [](clsTRS& t) { Prices(t, -0.5f, 35, 40); }, {910, 920}},

        {"ratio 2.97", 10, [](clsTRS& t) { Prices(t, 2.97f, 50, 40); }, {1030}},
        {"ratio 2.975", 10, [](clsTRS& t) { Prices(t, 2.975f, 50, 40); }, {1030}}, // a single, below 2.975
        {"ratio 2.98", 10, [](clsTRS& t) { Prices(t, 2.98f, 50, 40); }, {}},
        {"ratio 0.8", 10, [](clsTRS& t) { Prices(t, 0.8f, 50, 40); }, {1020}},
        {"ratio below the low", 10, [](clsTRS& t) { Prices(t, -0.5f, 35, 40); }, {}},
        {"relative value 84", 10, [](clsTRS& t) { t.RelativeValue = 84; }, {1000}},
        {"relative value 111", 10, [](clsTRS& t) { t.RelativeValue = 111; }, {1010}},
        {"total return -2", 10, [](clsTRS& t) { t.TotalReturn = -2.0; }, {1050}},
        {"total return 10", 10, [](clsTRS& t) { t.TotalReturn = 10.0; }, {1040}},
        {"total return 14.9", 10, [](clsTRS& t) { t.TotalReturn = 14.9; }, {}},
        {"no section 11", 11, [](clsTRS& t) { t.TotalReturn = -2.0; }, {}},
        {"no section -1", -1, [](clsTRS& t) { t.TotalReturn = -2.0; }, {}},
    };
    for (const FlagCase& c : cases) {
        // A fresh study for each case keeps one setup from leaking into the next.
        auto trs = Study(c);
        EXPECT_EQ(IdsOf(*trs->getYellowFlags(c.section)), c.ids) << c.name;
        // The yes-or-no query must agree with the collected flags, also for sections 11 and -1,
        // where the collection is empty but still returned.
        EXPECT_EQ(trs->sectionHasFlags(c.section), !c.ids.empty()) << c.name;
    }
}

TEST(CautionFlags, ExplainingValues)
{
    auto trs = Study({"", 0, [](clsTRS& t) { Capital(t, 50, 10, 8); }, {}});
    const auto debt = trs->getYellowFlags(0);
    ASSERT_EQ(debt->flags.size(), 1u);
    // The ratio is kept as a percentage, not a fraction: 50 / (10 x 8 + 50) = 38.46.
    EXPECT_NEAR(debt->flags[0]->getInfo(QStringLiteral("debt")).toDouble(), 38.4615385, 1e-6);
    // Asking a flag for a value it does not carry gives null.
    EXPECT_TRUE(debt->flags[0]->getInfo(QStringLiteral("R2")).isNull());

    SalesEndingWith(*trs, {150, 250, 180, 270, 300});
    const auto history = trs->getYellowFlags(2);
    // The checks below pick flags by position, so a wrong list has to stop the test here.
    ASSERT_EQ(IdsOf(*history), (std::vector<int>{200, 210, 220}));
    // R2 is the fit of a straight line to the logarithms of the last five sales; fitted to the
    // plain sales, it would be about 0.648.
    EXPECT_NEAR(history->flags[0]->getInfo(QStringLiteral("R2")).toDouble(), 0.628389136, 1e-6);
    // DR2 is the same logarithmic fit over all ten years. The steady first half lifts it above the
    // five-year figure.
    EXPECT_NEAR(history->flags[1]->getInfo(QStringLiteral("DR2")).toDouble(), 0.775588141, 1e-6);

    // Year 9 now equals year 10, so the decline is 0 and flag 230 is raised all the same: sales
    // that merely stand still count.
    SetYear(*trs, Sales, 9, 300);
    const auto decline = trs->getYellowFlags(2);
    EXPECT_EQ(decline->flags.back()->flagnum, 230);
    EXPECT_EQ(decline->flags.back()->getInfo(QStringLiteral("Decline")), rt::Variant(std::int16_t{0}));
}

TEST(CautionFlags, SizeClassThreshold)
{
    struct Case {
        double sales;
        double threshold;
    };
    // The upper bounds belong to the lower class: 50 is still 20 %, 50.01 is 12 %. Sales of 0 fall
    // into the smallest class.
    for (const Case c : {Case{0, 0.20}, Case{50, 0.20}, Case{50.01, 0.12}, Case{400, 0.12}, Case{400.01, 0.095},
                         Case{4000, 0.095}, Case{4000.01, 0.07}}) {
        auto trs = BareStudy();
        SetYear(*trs, Sales, 10, c.sales);
        EXPECT_EQ(GrowthThreshold(*trs), c.threshold) << c.sales;
    }
}

TEST(CautionFlags, TitlesAndTexts)
{
    RedFlagCollection collection;
    // Adding a flag appends it and returns the same object that the collection holds, so later
    // changes through either are seen by both.
    const auto debt = addRedFlag(collection, 100);
    const auto quarter = addRedFlag(collection, 150);
    const auto total = addRedFlag(collection, 1200);
    EXPECT_EQ(collection.flags.size(), 3u);
    EXPECT_EQ(collection.flags[1], quarter);
    EXPECT_EQ(debt->longerTextId, 100);
    EXPECT_EQ(debt->shortText, QStringLiteral("Debt to capital > 33%"));
    EXPECT_EQ(debt->trsSection, 0);
    EXPECT_EQ(total->shortText, QStringLiteral("Total Return"));
    EXPECT_EQ(total->trsSection, 5);
    EXPECT_EQ(quarter->shortText, QString()); // no short title for the quarterly flags
    EXPECT_EQ(quarter->trsSection, 0);
    EXPECT_EQ(quarter->getInfoText(),
              QStringLiteral("Caution!  Sales declined this quarter from the same quarterlast year."));
    EXPECT_EQ(total->getInfoText(), QStringLiteral("Longer Explaination goes here"));

    const auto peg = addRedFlag(collection, 830);
    EXPECT_EQ(peg->getInfoText(), QStringLiteral("Do you want to estimate the future high PE at a higher figure "
                                                 "than 150% of your projected earnings growth rate (\"PEG Ratio\" "
                                                 "greater than 1.5)?"));
    const auto slow = addRedFlag(collection, 153);
    EXPECT_EQ(slow->getInfoText(),
              QStringLiteral("Earnings growth seems a bit low this quarter.  This is based upon guidelines that call "
                             "for a minimum of around 7% growth for a large company to 12% for a smaller one."));

    // The excess over 100 as a whole number, halves to even.
    struct Case {
        float rv;
        const char* excess;
    };
    // Both halves are exact in single precision, so they really test the rounding: 30.5 goes down
    // to 30 and 31.5 goes up to 32.
    for (const Case c : {Case{130, "30"}, Case{130.5f, "30"}, Case{131.5f, "32"}}) {
        clsRedFlag flag;
        flag.cautionFlagId(1010);
        flag.addInfo(QStringLiteral("RV"), rt::Variant(80.0f));
        // Names of values ignore case. Were "rv" kept beside "RV", the text could still be built
        // from the 80 set first.
        flag.addInfo(QStringLiteral("rv"), rt::Variant(c.rv)); // replaces
        EXPECT_EQ(flag.getInfoText(), QStringLiteral("This stock is selling at a ") + QLatin1String(c.excess) +
                                          QStringLiteral(" percent higher multiple of earnings than the average "
                                                         "that investors have paid for it over the past five years."));
    }
}

} // namespace
