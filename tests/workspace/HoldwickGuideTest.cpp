/*
 * Checks the guide's arithmetic, the quarter spans of the front and back pages, the chart scales
 * and dashes, and the lookup of page zones, against numbers worked by hand. The guide tests take a
 * prepared study, change it, run CalcHoldwickGuide and compare entries of the arrays it returns.
 * The span tests register a study with a clsHWK, let it choose a span and turn the resulting
 * positions back into quarter keys. The scale, dash and zone tests need no study and pass their
 * inputs straight in.
 */
#include "HoldwickSupport.h"

#include "workspace/clsHWK.h"

#include "records/clsYear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

struct RowZero {
    const char* name;
    // Applied to a fresh study before the guide is calculated, so one case cannot leak into the
    // next. It is a std::function because the table mixes plain lambdas with the capturing ones
    // from toggle.
    std::function<void(clsTRS&)> change;
    // The number of equal parts the range from low to high price is cut into. One part is added to
    // the low price for buyBelow and taken off the high price for sellAbove. Plain: 14 * 1.61051 =
    // 22.54714, less 9 is 13.54714, a third is 4.51571, giving 13.51571 and 18.03143. With 4 the
    // part is 3.386785.
    std::int16_t zoning;
    float avgHigh;
    float avgLow;
    float buyBelow;
    float sellAbove;
};

class GuideRowZero : public testing::TestWithParam<RowZero> {};

// Row 0 stands for FY - 3 and its window is positions 2 to 6; its high price is the
// average high P/E times the EPS grown for 5 + k years, its low price the average low P/E
// times the base EPS.
TEST_P(GuideRowZero, FollowsTheWindowsMarksAndEarnings)
{
    EvaluationSettings settings;
    const RowZero c = GetParam();
    auto trs = GuideStudy();
    c.change(*trs);
    const HoldwickGuide g = CalcHoldwickGuide(*trs, c.zoning);
    EXPECT_NEAR(g.AvgHighPE[0], c.avgHigh, 1e-4);
    EXPECT_NEAR(g.AvgLowPE[0], c.avgLow, 1e-4);
    EXPECT_NEAR(g.BuyBelow[0], c.buyBelow, 1e-3);
    EXPECT_NEAR(g.SellAbove[0], c.sellAbove, 1e-3);
    // The midpoint of the two averages, (14 + 9) / 2 = 11.5 for the plain study. Without an
    // average high the guide is 0 and not half the low: NoHighPEs expects 0, not 4.5.
    EXPECT_NEAR(g.PEGuide[0], c.avgHigh == 0 ? 0 : (c.avgHigh + c.avgLow) / 2, 1e-4);
    // The rows end at index 4, so the element after them has to keep its 0.
    EXPECT_EQ(g.PEGuide[5], 0);
    EXPECT_EQ(g.BuyBelow[5], 0);
}

// Builds a change that strikes one year in one section. Both numbers are captured by value because
// the lambda runs long after this call has returned. In the cases below sections 1 and 3 take the
// year out of both averages, 9 out of the high one and 10 out of the low one. Striking position 2,
// with a high P/E of 12, lifts the average from 70 / 5 = 14 to 58 / 4 = 14.5.
auto toggle(int p, int section)
{
    return [p, section](clsTRS& trs) { trs.AnnualData.ToggleOutlier(yearPosition(p), section); };
}

// 1.1^5 = 1.61051, 1.1^6 = 1.771561.
INSTANTIATE_TEST_SUITE_P(
    HoldwickGuide, GuideRowZero,
    testing::Values(
        RowZero{"Plain", [](clsTRS&) {}, 3, 14, 9, 13.51571F, 18.03143F},
        RowZero{"QuarterZones", [](clsTRS&) {}, 4, 14, 9, 12.386785F, 19.160355F},
        RowZero{"TrendOutlier", toggle(2, 1), 3, 14.5F, 9.5F, 9.5F + (14.5F * 1.61051F - 9.5F) / 3,
                14.5F * 1.61051F - (14.5F * 1.61051F - 9.5F) / 3},
        RowZero{"HighStruck", toggle(2, 9), 3, 14.5F, 9, 9 + (14.5F * 1.61051F - 9) / 3,
                14.5F * 1.61051F - (14.5F * 1.61051F - 9) / 3},
        RowZero{"LowStruck", toggle(2, 10), 3, 14, 9.5F, 9.5F + (14 * 1.61051F - 9.5F) / 3,
                14 * 1.61051F - (14 * 1.61051F - 9.5F) / 3},
        RowZero{"PERowStruck", toggle(2, 3), 3, 14.5F, 9.5F, 9.5F + (14.5F * 1.61051F - 9.5F) / 3,
                14.5F * 1.61051F - (14.5F * 1.61051F - 9.5F) / 3},
        // The stored P/E of a year without earnings (0) and with a loss enter the average.
        RowZero{"ZeroEPS", [](clsTRS& study) { SetYear(study, AnnualIndex::EPS, 6, 0); }, 3, 10.8F, 6.8F, 0, 0},
        RowZero{"NegativeEPS", [](clsTRS& study) { SetYear(study, AnnualIndex::EPS, 6, -1); }, 3, 7.6F, 4.6F,
                -4.6F + (-7.6F * 1.61051F + 4.6F) / 3, -7.6F * 1.61051F - (-7.6F * 1.61051F + 4.6F) / 3},
        // Without EPS in the window's last year the year before carries it, a year further.
        RowZero{"NoEPSInLastYear",
                [](clsTRS& study) { study.AnnualData.SetData(AnnualIndex::EPS, yearPosition(6), rt::Variant::null()); }, 3,
                13.5F, 8.5F, 8.5F + (13.5F * 1.771561F - 8.5F) / 3, 13.5F * 1.771561F - (13.5F * 1.771561F - 8.5F) / 3},
        RowZero{"GrowthNotJudged", [](clsTRS& study) { study.ProjEPSGrowth = rt::Variant::null(); }, 3, 14, 9,
                9 + 5.0F / 3, 14 - 5.0F / 3},
        RowZero{"NoHighPEs",
                [](clsTRS& study) {
                    // With the window's five highs struck the high price is 0 while the low stays
                    // 9. The range is then -9 and a third of it -3, so buy below is 9 - 3 = 6 and
                    // sell above 0 + 3 = 3: the two marks change places.
                    for (int p = 2; p <= 6; ++p)
                        study.AnnualData.ToggleOutlier(yearPosition(p), 9);
                },
                3, 0, 9, 6, 3}),
    [](const testing::TestParamInfo<RowZero>& row) { return std::string(row.param.name); });

// Each of the first four rows moves the five-year window on by one year, which raises both
// averages by 1. Row 4 calculates no averages and takes the study's own judged P/Es and prices.
TEST(HoldwickGuide, RowsStepThroughTheWindowAndTheLastRowIsTheStudysOwn)
{
    EvaluationSettings settings;
    auto trs = GuideStudy();
    trs->Avg5YrHighPE = 30;
    trs->Avg5yrLowPE = 10;
    trs->ProjExtremeHighPrice = 100;
    trs->SelectedLowPrice = 40;
    const HoldwickGuide g = CalcHoldwickGuide(*trs, 3);
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        const auto i = static_cast<std::size_t>(r);
        EXPECT_NEAR(g.AvgHighPE[i], 14 + r, 1e-4);
        EXPECT_NEAR(g.AvgLowPE[i], 9 + r, 1e-4);
        // The base EPS is 1 in these rows, so a price equals its P/E, and the high one is grown
        // for five years.
        const double high = (14 + r) * 1.61051;
        EXPECT_NEAR(g.BuyBelow[i], (9 + r) + (high - (9 + r)) / 3, 1e-3);
    }
    EXPECT_EQ(g.AvgHighPE[4], 30);
    EXPECT_EQ(g.AvgLowPE[4], 10);
    EXPECT_EQ(g.PEGuide[4], 20);
    // A third of 100 - 40 is 20, which gives 40 + 20 = 60 here and 100 - 20 = 80 for the sell
    // mark.
    EXPECT_NEAR(g.BuyBelow[4], 60, 1e-4);
    EXPECT_NEAR(g.SellAbove[4], 80, 1e-4);
}

// ---- quarter spans ----

struct Span {
    const char* name;
    rt::Date lastQuarter;
    const char* dataQuarter; // key of the one quarter with data, or none
    // Expected ends of the span as quarter keys, the year followed by the quarter: 20031 is the
    // first quarter of 2003.
    const char* first;
    const char* last;
};

class FrontSpans : public testing::TestWithParam<Span> {};

TEST_P(FrontSpans, CoverWholeFiscalYearsAndLeaveTheDateAlone)
{
    const Span c = GetParam();
    auto trs = BareStudy();
    OpenStoredStudy(*trs, 12, c.lastQuarter);
    clsHWK hwk;
    hwk.register_(nullptr, trs.get());
    hwk.SetFirstandLastQtrs();
    if (c.dataQuarter) {
        clsQuarter* q = trs->quarters.find(QString::fromLatin1(c.dataQuarter));
        ASSERT_NE(q, nullptr);
        q->SetData(1, rt::Variant(0.5));
        // The first call measured the study before this quarter held data, so the span has to be
        // worked out again.
        hwk.SetFirstandLastQtrs();
    }
    // The display members hold positions in the study's quarters, not keys, hence the lookup
    // through keyAt.
    EXPECT_EQ(trs->quarters.keyAt(hwk.FirstQuarterForDisplay), QString::fromLatin1(c.first));
    EXPECT_EQ(trs->quarters.keyAt(hwk.LastQuarterForDisplay), QString::fromLatin1(c.last));
    EXPECT_EQ(trs->LastQuarterDate(), c.lastQuarter);
}

// Without older data the span is eight quarters, such as 20031 to 20044. Data in 20013 pulls the
// start back to the first quarter of that year, 20011. Data in 19994 lies too far back and leaves
// the start at 20041.
INSTANTIATE_TEST_SUITE_P(
    HoldwickGuide, FrontSpans,
    testing::Values(Span{"SecondQuarterEndsThisYear", day(2004, 6, 30), nullptr, "20031", "20044"},
                    Span{"ThirdQuarterRunsIntoNextYear", day(2004, 9, 30), nullptr, "20041", "20054"},
                    Span{"DataFromMidYearStartsItsYear", day(2004, 12, 31), "20013", "20011", "20054"},
                    Span{"DataBeforeTheSpanIsNotShown", day(2004, 12, 31), "19994", "20041", "20054"}),
    [](const testing::TestParamInfo<Span>& span) { return std::string(span.param.name); });

TEST(HoldwickGuide, BackChartSpansFollowTheFiscalYearEnd)
{
    struct Case {
        std::int16_t yearEnd;
        rt::Date lastQuarter;
        // Counts both end quarters: 20004 to 20054 is five years of four quarters and one more,
        // 21; 20014 to 20054 is 17. The + 1 in the lookup below follows from this.
        int plotted;
        const char* firstPlotted;
        const char* last;
    };
    for (const Case c : {Case{12, day(2004, 12, 31), 21, "20004", "20054"},
                         Case{6, day(2004, 6, 30), 17, "20014", "20054"}}) {
        SCOPED_TRACE(c.yearEnd);
        auto trs = std::make_unique<clsTRS>(nullptr);
        OpenStoredStudy(*trs, c.yearEnd, c.lastQuarter);
        trs->lockAnnualData();
        trs->setLastFiscalYearofData(2004);
        clsHWK hwk;
        hwk.register_(nullptr, trs.get());
        hwk.SetFirstandLastQtrsForBack();
        EXPECT_EQ(trs->quarters.keyAt(hwk.LastQuarterForDisplay), QString::fromLatin1(c.last));
        EXPECT_EQ(trs->quarters.keyAt(hwk.LastQuarterForDisplay - c.plotted + 1), QString::fromLatin1(c.firstPlotted));
        EXPECT_EQ(trs->LastQuarterDate(), c.lastQuarter);
    }
}

TEST(HoldwickGuide, ANewStudysQuartersKeepTheirYears)
{
    clsTRS trs(nullptr);
    trs.FiscalYearEndMonth = 12;
    trs.setLastQuarterDate(day(2004, 12, 31));
    trs.visibleQuarter(8).SetData(1, rt::Variant(0.5));
    // Taken before clsHWK sees the study, so a key moved by either span call shows up in the
    // comparison.
    const QStringList keys = KeysOf(trs);
    clsHWK hwk;
    hwk.register_(nullptr, &trs);
    hwk.SetFirstandLastQtrs();
    hwk.SetFirstandLastQtrsForBack();
    EXPECT_EQ(KeysOf(trs), keys);
    EXPECT_EQ(trs.visibleQuarter(8).GetValue(1).toDouble(), 0.5);
    EXPECT_EQ(hwk.LastQuarterForDisplay, 0);
}

// ---- scales, dashes and zones ----

TEST(HoldwickGuide, PriceScaleCoversEveryRowsRangeInEightSteps)
{
    HoldwickGuide g;
    for (std::size_t r = 0; r < 5; ++r) {
        g.BuyBelow[r] = static_cast<float>(20 + 2 * r);
        g.SellAbove[r] = static_cast<float>(40 + 4 * r);
    }
    // Rows reach from 20 - 20 = 0 to 56 + 28 = 84 (factor 4: from 10 to 70).
    struct Case {
        std::int16_t zoning;
        double bottom;
        double step;
    };
    // Eight steps from the bottom have to pass the highest reach: -5 + 8 * 12 = 91 covers 84, and
    // 5 + 8 * 10 = 85 covers 70.
    for (const Case c : {Case{3, -5, 12}, Case{4, 5, 10}}) {
        SCOPED_TRACE(c.zoning);
        const ChartScale s = GetPriceScale(g, c.zoning);
        EXPECT_EQ(s.bottom, c.bottom);
        EXPECT_EQ(s.step, c.step);
    }
}

TEST(HoldwickGuide, PEScaleRoundsItsStepToThePowerOfTen)
{
    // The range runs from half the lowest guide to twice the highest, and d is an eighth of it:
    // (40 - 5) / 8 = 4.375. Guides of 0 give no range at all, yet the step must still come out
    // above 0.
    struct Case {
        std::array<float, 5> guides;
        double bottom;
        double step;
    };
    // Guides 10-20: 5 to 40, d 4.375, p 1; guides 100-200: 50 to 400, d 43.75, p 10.
    for (const Case& c : {Case{{10, 12, 15, 18, 20}, 5, 5}, Case{{100, 120, 150, 180, 200}, 40, 50},
                          Case{{0, 0, 0, 0, 0}, -0.001, 0.001}}) {
        HoldwickGuide g;
        std::copy(c.guides.begin(), c.guides.end(), g.PEGuide.begin());
        const ChartScale s = GetPEScale(g);
        EXPECT_NEAR(s.bottom, c.bottom, 1e-9);
        EXPECT_NEAR(s.step, c.step, 1e-9);
    }
}

TEST(HoldwickGuide, DashesCountBySlopeAndStopAtTheSecondPoint)
{
    struct Case {
        double slope;
        int segments;
    };
    // The sign of the slope does not matter: 6 and -6 both give 18 segments.
    for (const Case c : {Case{0.5, 5}, Case{1.5, 7}, Case{3, 9}, Case{5, 15}, Case{6, 18}, Case{-6, 18}}) {
        SCOPED_TRACE(c.slope);
        EXPECT_EQ(DashSegments(100, 50, 400, 50 + 300 * c.slope), c.segments);
        const std::vector<Dash> dashes = DashesOf(100, 50, 400, 50 + 300 * c.slope);
        // Segments alternate between dash and gap, starting with a dash. Five segments hold 3
        // dashes; 18 hold 9 and end in a gap, so the last dash may stop short of the second point.
        EXPECT_EQ(static_cast<int>(dashes.size()), (c.segments + 1) / 2);
        EXPECT_DOUBLE_EQ(dashes.front().x1, 100);
        EXPECT_LE(dashes.back().x2, 400 + 1e-9);
        EXPECT_NEAR(dashes.back().y2, 50 + (dashes.back().x2 - 100) * c.slope, 1e-6);
    }
    // A vertical line has no slope to count by and yields no dashes.
    EXPECT_TRUE(DashesOf(100, 0, 100, 50).empty());
}

TEST(HoldwickGuide, TheGraphModeCyclesThroughItsThreeModes)
{
    clsHWK hwk;
    EXPECT_EQ(hwk.graphMode(), 0);
    const std::int16_t modes[] = {1, 2, 0};
    for (const std::int16_t expected : modes) {
        hwk.togglegraph();
        EXPECT_EQ(hwk.graphMode(), expected);
    }
}

} // namespace

namespace {

// Zones 1 and 2 share the square from 200 to 300, and zone 3 is left without coordinates, so that
// overlaps and an unset zone can both be tried.
class TwoZones : public WorksheetPage {
public:
    TwoZones() : WorksheetPage(1, 1, 3)
    {
        setZone(1, 100, 100, 300, 300, ZoneKind::JudgementInput);
        setZone(2, 200, 200, 400, 400, ZoneKind::AnalysisArea);
    }
};

TEST(WorksheetZones, EdgesOverlapsAndRanges)
{
    const TwoZones page;
    struct Case {
        std::int32_t x, y;
        std::int16_t first, last;
        std::int16_t zone;
    };
    // A zone excludes its left and top edges and includes its right and bottom ones: x = 100
    // misses zone 1, while 300, 300 hits it. Where zones overlap the lower number wins, unless the
    // range starts above it. A reversed range such as 2 to 1 finds nothing.
    for (const Case c : {Case{100, 150, 1, 3, -1}, Case{150, 100, 1, 3, -1}, Case{300, 300, 1, 1, 1},
                         Case{250, 250, 1, 2, 1}, Case{250, 250, 2, 2, 2}, Case{400, 400, 1, 3, 2},
                         Case{250, 250, 2, 1, -1}, Case{350, 350, 3, 3, -1}, Case{50, 50, 1, 3, -1}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " in " << c.first << "-" << c.last);
        EXPECT_EQ(page.FindZone(c.x, c.y, c.first, c.last), c.zone);
    }
    // Starting from 1 shows that the call itself writes the zeros; left untouched the four would
    // add up to 4.
    std::int16_t x1 = 1, y1 = 1, x2 = 1, y2 = 1;
    page.GetLandingZoneCoords(3, x1, y1, x2, y2);
    EXPECT_EQ(x1 + y1 + x2 + y2, 0);
}

} // namespace
