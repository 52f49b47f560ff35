/*
 * Checks the figures behind the history graphs: the axis rules, the growth table and the ratio
 * series. The axis tests feed plain minimum and maximum values to GrowthAxis and RatioAxis. The
 * others build a library with one ten-year company, load it into a study, change some figures or
 * outlier marks and then plot, since the plot reads the study as it stands at that moment. Drawing
 * is tested through the canvas's call log.
 */
#include "EvaluationSupport.h"
#include "FakePortfolioService.h"
#include "LibraryBuilder.h"
#include "TempHome.h"

#include "workspace/HistoryGraphs.h"

#include "study/clsTRS.h"
#include "ui/clsGrid.h"

#include "platform/draw/ImageCanvas.h"

#include <gtest/gtest.h>

namespace {

struct AxisCase {
    const char* name;
    double min;
    double max;
    double step;
    double bottom;
    double top;
    // May be more than the step and ends alone would give, because short axes are raised to five
    // lines.
    int lines;
};

class GrowthAxisRule : public testing::TestWithParam<AxisCase> {};

TEST_P(GrowthAxisRule, GivesStepEndsAndLines)
{
    const AxisCase& c = GetParam();
    const LinearAxis axis = GrowthAxis(c.min, c.max);
    EXPECT_DOUBLE_EQ(axis.step, c.step);
    EXPECT_DOUBLE_EQ(axis.minimum, c.bottom);
    EXPECT_DOUBLE_EQ(axis.maximum, c.top);
    EXPECT_EQ(axis.lines, c.lines);
}

// The ends move outward to whole steps: 4.1 to 23.4 with step 10 becomes 0 to 30, lines at 0, 10,
// 20 and 30. From 1 to 3 with step 1 there would be three lines, which become five.
INSTANTIATE_TEST_SUITE_P(Cases, GrowthAxisRule,
                         testing::Values(AxisCase{"Positive", 4.1, 23.4, 10, 0, 30, 4},
                                         AxisCase{"FewLinesGiveFive", 1.2, 2.5, 1, 1, 3, 5},
                                         AxisCase{"StraddlingZero", -4.5, 12.0, 10, -10, 20, 4},
                                         // The step follows the size of negative growths, so
                                         // the axis keeps a handful of lines.
                                         AxisCase{"AllNegative", -30, -2, 10, -30, 0, 4},
                                         AxisCase{"AllNegativeNarrow", -3, -2, 1, -3, -1, 5},
                                         AxisCase{"AllZero", 0, 0, 1, 0, 1, 5}),
                         [](const testing::TestParamInfo<AxisCase>& param) { return std::string(param.param.name); });

class RatioAxisRule : public testing::TestWithParam<AxisCase> {};

TEST_P(RatioAxisRule, GivesStepEndsAndLines)
{
    const AxisCase& c = GetParam();
    const LinearAxis axis = RatioAxis(c.min, c.max);
    EXPECT_DOUBLE_EQ(axis.step, c.step);
    EXPECT_DOUBLE_EQ(axis.minimum, c.bottom);
    EXPECT_DOUBLE_EQ(axis.maximum, c.top);
    EXPECT_EQ(axis.lines, c.lines);
}

// Here three lines are enough: 0 to 20 keeps its three, while 10 to 20 with two is raised to five.
INSTANTIATE_TEST_SUITE_P(Cases, RatioAxisRule,
                         testing::Values(AxisCase{"Margins", 4.1, 23.4, 10, 0, 30, 4},
                                         AxisCase{"TwoLinesGiveFive", 12, 18, 10, 10, 20, 5},
                                         AxisCase{"ThreeLinesStay", 9, 18, 10, 0, 20, 3}),
                         [](const testing::TestParamInfo<AxisCase>& param) { return std::string(param.param.name); });

// The fixture company: sales grow by 10 % every year, EPS unevenly.
class FixtureGraphs : public ::testing::Test {
protected:
    // The initialiser uses home, so home must stay declared before built. The study gets a plain
    // pointer to the database; trs is declared last and is destroyed before it.
    FixtureGraphs() : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), {TenYearCompany()}))
    {
        trs = std::make_unique<clsTRS>(built.database.get());
        LoadStoredCompany(*trs, built.companyIds.at(0), 2004, 2004, 4);
        JudgeFixtureStudy(*trs);
    }
    rt::Variant oldest() const { return rt::Variant(std::int16_t{1}); }

    EvaluationSettings settings;
    FakePortfolioService portfolios;
    TempHome home;
    BuiltLibrary built;
    std::unique_ptr<clsTRS> trs;
};

TEST_F(FixtureGraphs, GrowthTableListsNineToOneYearsAndTheRSquared)
{
    const GrowthRatePlot plot = PlotGrowthRates(*trs);
    const QStringList lines = plot.table.split(QStringLiteral("\r\n"));
    // Two headings, nine growth rows and the R-squared row. A line break at the end would add an
    // empty thirteenth.
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], QStringLiteral("Number  % Sales  % EPS"));
    EXPECT_EQ(lines[1], QStringLiteral(" Years   Growth  Growth"));
    for (int i = 0; i < 9; ++i) {
        const QString line = lines[2 + i];
        EXPECT_TRUE(line.startsWith(QStringLiteral("   ") + QString::number(9 - i) + QStringLiteral("       10.0")))
            << line.toStdString();
        // The number of years ends at character 4, the sales growth at 15 and the EPS growth at
        // 23.
        EXPECT_EQ(line.size(), 3 + 1 + 4 + 7 + 8) << line.toStdString();
    }
    EXPECT_TRUE(lines[11].startsWith(QStringLiteral("  R^2      1.00"))) << lines[11].toStdString();
    EXPECT_FALSE(plot.table.endsWith(QStringLiteral("\r\n")));
    EXPECT_EQ(plot.first, 1);
    EXPECT_EQ(plot.last, 9);
}

TEST_F(FixtureGraphs, OldestYearAsOutlierDropsTheNineYearLine)
{
    // The nine-year growth starts from the oldest year, so marking that year leaves eight rows,
    // and first moves from 1 to 2 while last stays 9.
    trs->AnnualData.ToggleOutlier(oldest(), 1);
    const GrowthRatePlot plot = PlotGrowthRates(*trs);
    const QStringList lines = plot.table.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 11);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("   8    "))) << lines[2].toStdString();
    EXPECT_EQ(plot.first, 2);
    EXPECT_EQ(plot.columns(), 8);
}

TEST_F(FixtureGraphs, PriceEarningsGraphLeavesOutYearsWithoutPositiveEarnings)
{
    trs->AnnualData.SetData(AnnualIndex::EPS, rt::Variant(std::int16_t{3}), rt::Variant(0.0));
    trs->AnnualData.SetData(AnnualIndex::EPS, rt::Variant(std::int16_t{7}), rt::Variant(-0.5));
    trs->AnnualData.ToggleOutlier(rt::Variant(std::int16_t{8}), 10);
    const RatioPlot plot = PlotRatios(*trs, RatioPlot::PriceEarnings);
    ASSERT_TRUE(plot.second);
    // Years count from 1 and slots from 0, so years 3 and 7 are slots 2 and 6. Zero earnings are
    // left out just like negative ones, in both series.
    for (int slot : {2, 6}) {
        EXPECT_TRUE(plot.first.isNull(slot)) << slot;
        EXPECT_TRUE(plot.second->isNull(slot)) << slot;
    }
    EXPECT_NEAR(plot.first.DataValue(0), 20.0, 0.01);
    EXPECT_NEAR(plot.second->DataValue(0), 12.0, 0.01);
    // Year 8 was marked for one figure, so the mark shows in the second series and not in the
    // first.
    EXPECT_TRUE(plot.second->Outlier(7));
    EXPECT_FALSE(plot.first.Outlier(7));
    EXPECT_EQ(plot.caption, QStringLiteral("High and Low Price Earnings Ratio Graph"));
    EXPECT_EQ(plot.helpContext, 1010);
}

TEST_F(FixtureGraphs, MarginGraphWithoutProfitHasNoAxisAndDrawsNothing)
{
    for (int p = 1; p <= 10; ++p)
        trs->AnnualData.SetData(AnnualIndex::NetIncome, rt::Variant(static_cast<std::int16_t>(p)), rt::Variant::null());
    const RatioPlot plot = PlotRatios(*trs, RatioPlot::Margin);
    EXPECT_FALSE(plot.axis);
    draw::ImageCanvas canvas(300, 200);
    QStringList calls;
    // The log has to be attached before drawing, or the loop below would have no calls to look at.
    canvas.setCallLog(&calls);
    clsGrid grid;
    DrawRatioGraph(canvas, grid, plot);
    for (const QString& call : calls)
        EXPECT_FALSE(call.startsWith(QStringLiteral("line"))) << call.toStdString();
}

TEST_F(FixtureGraphs, MarginGraphPlotsProfitOverSales)
{
    // The stored income is after tax: 10 / 0.65 is about 15.38 before tax, or 15.38 % of sales of
    // 100.
    const RatioPlot plot = PlotRatios(*trs, RatioPlot::Margin);
    // Net income 10 at a 35 % tax rate on sales of 100.
    EXPECT_NEAR(plot.first.DataValue(0), 100 * (10 / 0.65) / 100, 0.05);
    EXPECT_EQ(plot.caption, QStringLiteral("Pre-Tax Profit Margin Graph"));
    ASSERT_TRUE(plot.axis);
}

} // namespace
