/*
 * Checks the growth figures, plot geometry, projection dragging, outlier marks, scale buttons and
 * tooltips of the sales and EPS chart. The plain cases call the growth and geometry functions
 * directly; the FixtureChart cases load and judge a stored company, lay the chart out on a picture
 * and draw it before they touch it. A drag runs from startProjectionDrag through moveProjectionEnd
 * to endProjectionDrag, and its result lands in the same clsTRS that the chart was built on.
 * Series 0 is sales and series 1 is EPS, while years are counted from 1.
 */
#include "EvaluationSupport.h"
#include "FakePortfolioService.h"
#include "LibraryBuilder.h"
#include "TempHome.h"

#include "workspace/VisualAnalysisChart.h"

#include "study/clsTRS.h"
#include "ui/clsGrid.h"

#include "platform/draw/ImageCanvas.h"
#include "platform/runtime/Convert.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct LineEndCase {
    const char* name;
    double value;
    double start;
    float offset;
    std::optional<float> growth;
    const char* estimate;
    const char* projected;
};

class LineEnd : public testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnd, GivesGrowthAndTexts)
{
    const LineEndCase& c = GetParam();
    const DraggedGrowth g = GrowthFromLineEnd(c.value, c.start, c.offset);
    // Both optionals must agree on holding a value before either is dereferenced below.
    ASSERT_EQ(g.growth.has_value(), c.growth.has_value());
    if (c.growth) {
        EXPECT_NEAR(*g.growth, *c.growth, 0.005);
    }
    EXPECT_EQ(g.estimateText, QString::fromLatin1(c.estimate));
    EXPECT_EQ(g.projectedText, QString::fromLatin1(c.projected));
}

// The growth runs over 5 years less the offset: 8 / 2 is 4, and 4 to the power 1/5 is 1.31951, so
// 31.951 %; with offset 1 the power is 1/4 and the growth 41.421 %. A zero end value or a zero
// start gives no growth, and then both texts read 0.0, even where the end value is 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineEnd,
    testing::Values(LineEndCase{"FourTimesInFiveYears", 8.0, 2.0, 0, 31.951f, "32.0", "8.0"},
                    LineEndCase{"FourTimesInFourYears", 8.0, 2.0, 1, 41.421f, "41.4", "8.0"},
                    LineEndCase{"Shrinking", 1.0, 2.0, 0, -12.945f, "-12.9", "1.0"},
                    LineEndCase{"NoValue", 0.0, 2.0, 0, std::nullopt, "0.0", "0.0"},
                    LineEndCase{"NoStart", 8.0, 0.0, 0, std::nullopt, "0.0", "0.0"}),
    [](const testing::TestParamInfo<LineEndCase>& param) { return std::string(param.param.name); });

TEST(ProjectionHandle, LineLeavingTheTopGetsItsHandleOnTheTopEdge)
{
    // From (1000, 3000) to (5000, -1000) the line rises 4000 over a width of 4000, so it meets y =
    // 0 after 3000 units, at x = 4000. An end that lies inside the picture is its own handle.
    EXPECT_EQ(ProjectionHandlePoint(1000, 3000, 5000, -1000), QPointF(4000, 0));
    EXPECT_EQ(ProjectionHandlePoint(1000, 3000, 5000, 500), QPointF(5000, 500));
}

TEST(VisualAnalysisGeometry, YearColumnsAndPlotEdges)
{
    const auto g = VisualAnalysisGeometry::forCanvas(14000, 7000);
    EXPECT_DOUBLE_EQ(g.x1, 560);
    EXPECT_DOUBLE_EQ(g.x2, 13370);
    // y grows downwards, so y1 is the bottom edge of the plot and y2 its top.
    EXPECT_DOUBLE_EQ(g.y1, 6440);
    EXPECT_DOUBLE_EQ(g.y2, 280);
    // Columns count from 1 at the left edge, and the right edge itself still belongs to column 15.
    // One unit above or below the plot gives 0, which means no column.
    EXPECT_EQ(g.yearColumn(g.x1, 3000), 1);
    EXPECT_EQ(g.yearColumn(g.x1 + 9 * g.columnWidth, 3000), 10);
    EXPECT_EQ(g.yearColumn(g.x2, 3000), 15);
    EXPECT_EQ(g.yearColumn(g.x1, g.y2 - 1), 0);
    EXPECT_EQ(g.yearColumn(g.x1, g.y1 + 1), 0);
}

// The fixture company judged and its chart drawn on a picture of the window's size.
class FixtureChart : public ::testing::Test {
protected:
    FixtureChart() : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), {TenYearCompany()}))
    {
        trs = std::make_unique<clsTRS>(built.database.get());
        LoadStoredCompany(*trs, built.companyIds.at(0), 2004, 2004, 4);
        JudgeFixtureStudy(*trs);
        // The chart works on the judged study by reference, so the judging comes first; layOut
        // gives it the picture before draw uses it.
        chart = std::make_unique<VisualAnalysisChart>(*trs);
        chart->layOut(canvas);
        chart->draw();
    }

    // Members are built in this order and destroyed in reverse: home must exist before built asks
    // it for a file name, the database must outlive trs, and trs and canvas must outlive chart.
    EvaluationSettings settings;
    FakePortfolioService portfolios;
    TempHome home;
    BuiltLibrary built;
    std::unique_ptr<clsTRS> trs;
    draw::ImageCanvas canvas{900, 500};
    std::unique_ptr<VisualAnalysisChart> chart;
};

TEST_F(FixtureChart, DraggingTheSalesEndToHalfTheStartJudgesTheGrowth)
{
    rt::Currency start;
    float offset = 0;
    trs->GetGrowthStartingData(0, start, offset);
    ASSERT_GT(start.toDouble(), 0);
    // Half the start value, multiplied by the scale factor of the series to get the value as
    // plotted, which the grid then turns into a height.
    const float target = static_cast<float>(0.5 * start.toDouble() * trs->AnnualData.ScaleFactor(0));
    const double y = trs->grid->GetPlotPointY(target);
    // A drag stops at the top of the plot, so a target above y2 would be cut off and test another
    // growth.
    ASSERT_GT(y, chart->geometry().y2);
    ASSERT_TRUE(chart->handle(0));
    chart->startProjectionDrag(0, chart->handle(0)->y());
    chart->moveProjectionEnd(y);
    const DraggedGrowth g = chart->endProjectionDrag();
    // With an offset of 0 this is 0.5 to the power 1/5, less 1: about -12.94 %.
    const double byHand = (std::pow(0.5, 1 / (5 - double{offset})) - 1) * 100;
    ASSERT_TRUE(g.growth);
    EXPECT_NEAR(*g.growth, byHand, 0.1);
    EXPECT_EQ(trs->ProjSalesGrowth.type(), rt::VarType::Single);
    EXPECT_NEAR(rt::CDbl(trs->ProjSalesGrowth), byHand, 0.1);
    // Dragging the sales line must leave the EPS judgment as it was.
    EXPECT_NEAR(rt::CDbl(trs->ProjEPSGrowth), 12.0, 1e-9);
    EXPECT_FALSE(chart->draggedProjection());
}

TEST_F(FixtureChart, DragAboveThePlotStopsAtItsTop)
{
    chart->startProjectionDrag(1, chart->handle(1)->y());
    const DraggedGrowth high = chart->moveProjectionEnd(-5000);
    const DraggedGrowth top = chart->moveProjectionEnd(chart->geometry().y2);
    // Heights above the plot are held to y2, so -5000 and y2 must give one and the same growth.
    ASSERT_TRUE(high.growth && top.growth);
    EXPECT_FLOAT_EQ(*high.growth, *top.growth);
    chart->endProjectionDrag();
}

TEST_F(FixtureChart, HandleReachesOneHundredFortyTwips)
{
    const std::optional<QPointF> handle = chart->handle(0);
    ASSERT_TRUE(handle);
    // The reach includes 140 itself; 141 is already outside, here on the other side of the handle.
    EXPECT_EQ(chart->handleNear(handle->x() + 140, handle->y()), std::optional<int>(0));
    EXPECT_EQ(chart->handleNear(handle->x() - 141, handle->y()), std::nullopt);
}

TEST_F(FixtureChart, UnjudgedSeriesOffersNoHandle)
{
    // A null growth means that the series is not judged. The chart is drawn again before its
    // handles are read.
    trs->ProjEPSGrowth = rt::Variant::null();
    chart->draw();
    EXPECT_FALSE(chart->handle(1));
    EXPECT_TRUE(chart->handle(0));
}

TEST_F(FixtureChart, OutlierClicksToggleHistoryYearsOnly)
{
    const rt::Variant third(std::int16_t{3});
    EXPECT_TRUE(chart->toggleOutlier(3));
    EXPECT_TRUE(trs->AnnualData.GetOutlier(third, 1));
    EXPECT_TRUE(chart->toggleOutlier(3));
    EXPECT_FALSE(trs->AnnualData.GetOutlier(third, 1));
    // 0 is the answer for a point outside the plot, and 11 and 15 are columns after the ten
    // history years.
    for (int k : {0, 11, 15}) {
        EXPECT_FALSE(chart->toggleOutlier(k)) << k;
    }
}

TEST_F(FixtureChart, ScaleButtonsFollowTheLogCycles)
{
    struct Case {
        std::int16_t cycles;
        bool add;
        bool remove;
    };
    // The scale runs from 2 to 4 cycles: at 2 it can only grow, at 4 only shrink, at 3 both.
    for (const Case c : {Case{2, true, false}, Case{3, true, true}, Case{4, false, true}}) {
        trs->setGridScale(c.cycles);
        EXPECT_EQ(chart->canAddScale(), c.add) << c.cycles;
        EXPECT_EQ(chart->canRemoveScale(), c.remove) << c.cycles;
    }
    trs->setGridScale(3);
    EXPECT_TRUE(chart->addScale());
    EXPECT_EQ(trs->GraphScale, 4);
    EXPECT_FALSE(chart->canAddScale());
    EXPECT_TRUE(chart->canRemoveScale());
    // At the limit addScale reports false and leaves the scale at 4.
    EXPECT_FALSE(chart->addScale());
    EXPECT_EQ(trs->GraphScale, 4);
}

TEST_F(FixtureChart, SalesPointTooltipNamesTheYearAndFigure)
{
    // The grid counts its x positions from 0, so position 0 belongs to year 1 of the annual data.
    const double x = trs->grid->XCoord(0);
    const double y = trs->AnnualData.GraphPointsY(0, rt::Variant(std::int16_t{1}));
    EXPECT_EQ(chart->toolTip(1, x, y + 100), QStringLiteral("1995 Sales: $100.0 million"));
    EXPECT_EQ(chart->toolTip(11, x, y), QString());
}

TEST_F(FixtureChart, EpsPointTooltipShowsTheYearsPEsAsTheBackPage)
{
    // 26.44 / 1.965 is 13.46; the back page takes the low price in tenths: 26.4 / 1.965.
    SetYear(*trs, AnnualIndex::EPS, 1, 1.965);
    SetYear(*trs, AnnualIndex::HighPrice, 1, 33.35);
    SetYear(*trs, AnnualIndex::LowPrice, 1, 26.44);
    chart->draw();
    const double x = trs->grid->XCoord(0);
    const double y = trs->AnnualData.GraphPointsY(AnnualIndex::EPS, rt::Variant(std::int16_t{1}));
    // The high figure is 33.35 / 1.965, about 16.97, which shows as "17." because the zero after
    // the point is dropped; the EPS of 1.965 shows as 1.97.
    EXPECT_EQ(chart->toolTip(1, x, y), QStringLiteral("1995 EPS: $1.97 - high PE: 17. low PE: 13.4"));
}

TEST_F(FixtureChart, DroppedSeriesTakesItsHighestValueToTheDropHeight)
{
    const float before = trs->AnnualData.ScaleFactor(0);
    chart->dropSeries(0, chart->geometry().y2 + 200, false);
    EXPECT_NE(trs->AnnualData.ScaleFactor(0), before);
    chart->dropSeries(0, chart->geometry().y2 + 200, true);
    // With the last argument true the scale factor ends on a power of ten, so its logarithm must
    // be a whole number.
    const double decades = std::log10(double{trs->AnnualData.ScaleFactor(0)});
    EXPECT_NEAR(decades, std::round(decades), 1e-6);
}

} // namespace
