// The study's log chart drawn on recording and image canvases for the fixture company.

#include "study/LogChart.h"

#include "StudyTestSupport.h"

#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "frame/Settings.h"
#include "platform/draw/ImageCanvas.h"
#include "platform/draw/PdfCanvas.h"
#include "platform/draw/RecordingCanvas.h"
#include "ui/clsGrid.h"

#include <QFile>
#include <QRegularExpression>

#include <QRectF>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

using namespace AnnualIndex;

// One recorded Line call read back as numbers. The coordinates are in the canvas's own units, with
// y growing down the page, so a smaller y1 is higher on the chart.
struct LineCall {
    double x1, y1, x2, y2;
    draw::Colour colour;
    int width;
    // The number behind a draw::DrawStyle. The tests look for 0 on the trend lines and for
    // DrawStyle::Dot on the projections.
    int style;
};

// One recorded Print call. The tests treat x and y as the top left corner of the text when they
// build its box.
struct PrintCall {
    QString text;
    double x, y;
};

// Reads the canvas's text recording back into numbers, in drawing order. That order matters,
// because some tests pick a line by its index.
std::vector<LineCall> linesOf(const draw::RecordingCanvas& canvas)
{
    // Static, so the expression is compiled once. The colour is written in hexadecimal after &H,
    // which is why group 5 is converted with base 16 while width and style are decimal.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^Line \(([-\d.e+]+), ([-\d.e+]+)\)-\(([-\d.e+]+), ([-\d.e+]+)\) colour=&H([0-9A-F]+) width=(\d+) style=(\d+))"));
    std::vector<LineCall> lines;
    for (const QString& call : canvas.calls(QStringLiteral("Line"))) {
        const QRegularExpressionMatch m = pattern.match(call);
        // A call in another format is dropped silently. If the recording's wording changes, the
        // tests see too few lines rather than a parse error.
        if (m.hasMatch())
            lines.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                             m.captured(4).toDouble(),
                             static_cast<draw::Colour>(m.captured(5).toUInt(nullptr, 16)),
                             m.captured(6).toInt(), m.captured(7).toInt()});
    }
    return lines;
}

std::vector<PrintCall> printsOf(const draw::RecordingCanvas& canvas)
{
    // The re delimiter is needed because the pattern itself contains a closing bracket followed by
    // a quote, which would end a plain raw string early.
    static const QRegularExpression pattern(
        QStringLiteral(R"re(^Print "(.*)" at \(([-\d.e+]+), ([-\d.e+]+)\))re"));
    std::vector<PrintCall> prints;
    for (const QString& call : canvas.calls(QStringLiteral("Print"))) {
        const QRegularExpressionMatch m = pattern.match(call);
        if (m.hasMatch())
            prints.push_back({m.captured(1), m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    return prints;
}

// Finds the first print whose text is exactly the given one, leading blanks included, or returns
// nullptr. The pointer goes into the caller's vector, so that vector must outlive it and stay
// unchanged.
const PrintCall* printed(const std::vector<PrintCall>& prints, const QString& text)
{
    for (const PrintCall& p : prints) {
        if (p.text == text)
            return &p;
    }
    return nullptr;
}

// Keeps drawing order and duplicates, for tests that ask only whether a text was printed at all.
QStringList textsOf(const std::vector<PrintCall>& prints)
{
    QStringList texts;
    for (const PrintCall& p : prints)
        texts << p.text;
    return texts;
}

// Ashgrove Instruments with 1998 left out as an outlier and two quarters of 2005.
CompanyFixture ChartedCompany()
{
    CompanyFixture c = TenYearCompany();
    c.annual[3].outlier = 1;
    // These two must name the last quarter pushed below, and the fixture passes the same 2005 and
    // 2 to LoadStoredCompany().
    c.lastQuarterYear = 2005;
    c.lastQuarterQtr = 2;
    c.quarters.push_back({2005, 1, 62.50, 0.67, 10.31, 3.61, 241.79, 2.56, 39.38, 13.78});
    c.quarters.push_back({2005, 2, 63.80, 0.70, 10.77, 3.77, 247.39, 2.65, 39.84, 13.94});
    return c;
}

// Page fractions of the chart's plot area, as the front page lays it out.
constexpr double PlotLeft = 0.069767;
// Measured from the top of the page, as y grows downward, so the bottom fraction is larger than
// the top one.
constexpr double PlotBottom = 0.945032;
constexpr double PlotRight = 0.941176;
constexpr double PlotTop = 0.200846;
// A share of the page width like PlotLeft, but negative; attach() multiplies it by the width
// before handing it to SetExtends().
constexpr double LeftExtension = -0.0300958;

// Gives each test its own temporary library and a study loaded from it, so a test may change scale
// factors, growth rates or prices freely. A test calls attach() with its canvas before using the
// grid, x() or expectedY().
class LogChart : public ::testing::Test {
protected:
    LogChart() : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), {ChartedCompany()}))
    {
        trs = std::make_unique<clsTRS>(built.database.get());
        LoadStoredCompany(*trs, built.companyIds.at(0), 2004, 2005, 2);
        // Both growth rates are 10 %, so five projected years multiply the last figure by 1.1^5 =
        // 1.61051. Sales of 235.79 end at 379.7 and EPS of 2.47 at 3.98, the labels the tests look
        // for.
        trs->ProjSalesGrowth = 10.0;
        trs->ProjEPSGrowth = 10.0;
        trs->CurrentPrice = 48;
        trs->WeekHigh52 = 52;
        trs->WeekLow52 = 40;
        trs->setStartProjFromPoint(0);
        // Comes last, once the company's figures and prices are in the study.
        SetBestGraphScale(*trs);
    }

    // Registers the canvas, lays the plot area out on it and draws the grid, as every
    // page does before its chart.
    void attach(draw::Canvas& canvas)
    {
        // Registration has to come first: the font scale and the page rectangle used below are
        // both read back from the registry.
        trs->FrontCanvasReg.RegisterCanvasScaleAndMargins(&canvas, 0, 0, 0, 0);
        trs->FrontCanvas = &canvas;
        trs->FrontFontScale = trs->FrontCanvasReg.FontScale;
        // The grid is set up once per study. Tests that attach several canvases in a loop keep the
        // same grid, and only its area and canvas are replaced on each pass.
        if (!trs->Grid_Initialized)
            GridSetup(*trs);
        const clsRectangle r = trs->FrontCanvasReg.getCanvasRect();
        const double w = r.x2 - r.x1;
        const double h = r.y2 - r.y1;
        // The corners go in as left, bottom, right, top. That makes grid y1 the bottom edge and y2
        // the top edge, so y2 is the smaller number; expectedY() and the label tests depend on it.
        trs->grid->SetGraphArea(
            &canvas, static_cast<float>(r.x1 + PlotLeft * w), static_cast<float>(r.y1 + PlotBottom * h),
            static_cast<float>(r.x1 + PlotRight * w), static_cast<float>(r.y1 + PlotTop * h));
        trs->grid->SetExtends(static_cast<float>(LeftExtension * w), 0);
        // Kept so that a test can work out where the plot area should be without asking the grid.
        left = r.x1;
        top = r.y1;
        width = w;
        height = h;
        trs->grid->draw();
    }

    // The chart as the front page draws it.
    void drawChart(draw::Canvas& canvas)
    {
        // Later calls paint over earlier ones: the grid lies underneath, the series are drawn over
        // the price bars, and the data points come last.
        trs->grid->draw();
        DrawGrowthGuideLines(canvas, *trs->grid, trs->FrontFontScale);
        PrintYearLabelsWithOutliers(*trs);
        DrawHighLowPriceBars(*trs);
        PlotAllData(*trs);
        DrawAllDataPoints(*trs);
    }

    // Chart y of a figure of a series, worked out from the axis: 1 at the bottom,
    // 2 x 10^cycles at the top.
    double expectedY(double figureTimesFactor) const
    {
        // The height is the logarithm's share of the axis. With two cycles the top is 200, so a
        // value of 100 lies 2 / 2.301 = 87 % of the way up. The difference y2 - y1 is negative,
        // which turns a larger value into a smaller y. The argument must be above zero.
        const clsGrid& g = *trs->grid;
        return g.y1 + std::log10(figureTimesFactor) * (double(g.y2) - g.y1) /
                          std::log10(2 * std::pow(10.0, trs->GraphScale));
    }

    double x(int line) const { return trs->grid->XCoord(static_cast<std::int16_t>(line)); }

    // The order of these members matters. The library is built from a path inside home, and trs
    // holds a pointer to the library's database, so trs must be destroyed first and home last.
    TempHome home;
    BuiltLibrary built;
    std::unique_ptr<clsTRS> trs;
    // The page rectangle of the canvas last attached; zero until attach() has run.
    double left = 0, top = 0, width = 0, height = 0;
};

TEST_F(LogChart, FixedTextsAndAxisAtThePageFractions)
{
    // A letter page at 96 pixels to the inch, 8.5 by 11 inches.
    draw::RecordingCanvas canvas(QSize(816, 1056));
    attach(canvas);
    trs->grid->draw();
    // Drops what the grid recorded, so that the guide lines are the first lines in the list and
    // can be found by index below.
    canvas.clearCalls();
    DrawGrowthGuideLines(canvas, *trs->grid, trs->FrontFontScale);
    PrintYearLabelsWithOutliers(*trs);

    EXPECT_NEAR(x(0), left + PlotLeft * width, 1);
    EXPECT_NEAR(trs->grid->x2, left + PlotRight * width, 1);

    const std::vector<PrintCall> prints = printsOf(canvas);
    const QStringList texts = textsOf(prints);
    for (const char* guide : {"5%", "10%", "15%", "20%", "25%", "30%"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(guide))) << guide;
    // Fifteen labels: ten recorded years and five projected ones. The leading blank is part of the
    // printed text.
    for (int year = 1995; year <= 2009; ++year)
        EXPECT_TRUE(texts.contains(QStringLiteral(" %1").arg(year))) << year;
    // Labels from both ends of the axis; 200 is the top of a chart with two log cycles, 2 x 10^2.
    for (const char* label : {"1", "2", "10", "20", "100", "200"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(label))) << label;

    // The 30 % line ends at 1.3^14 = 39.37 on the right edge.
    const std::vector<LineCall> lines = linesOf(canvas);
    // The guide lines for 5 % to 30 % are expected first and in that order, so index 5 is the 30 %
    // line. It starts in the bottom left corner, where the axis value is 1.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_DOUBLE_EQ(lines[5].x1, trs->grid->x1);
    EXPECT_DOUBLE_EQ(lines[5].y1, trs->grid->y1);
    EXPECT_DOUBLE_EQ(lines[5].x2, trs->grid->x2);
    EXPECT_NEAR(lines[5].y2, expectedY(39.37), 1.5);

    // The first year label centred under line 0, just below the chart; 1998 struck out in red.
    const PrintCall* first = printed(prints, QStringLiteral(" 1995"));
    ASSERT_NE(first, nullptr);
    // Gives the canvas the year labels' font size, 7.5 points scaled and rounded down, so that
    // textWidth() below measures what the label was centred with.
    canvas.setFontSize(static_cast<float>(std::floor(7.5 * trs->FrontFontScale)));
    // The label is centred by the width of a year in brackets, not by the narrower text that is
    // printed.
    EXPECT_NEAR(first->x, x(0) - canvas.textWidth(QStringLiteral("(0000)")) / 2, 1);
    EXPECT_GT(first->y, trs->grid->y1);
    // Every red line counts as a strike-out here. That works because PlotAllData(), which draws
    // red trend and projection lines, is not called in this test.
    int strokes = 0;
    for (const LineCall& l : lines) {
        if (l.colour == draw::Red) {
            ++strokes;
            EXPECT_NEAR((l.x1 + l.x2) / 2, x(3), 1); // 1998 is line 3
        }
    }
    EXPECT_EQ(strokes, 1);
}

TEST_F(LogChart, AxisLabelsByLogCycles)
{
    // Every label in order; those crowded by the line above are left out.
    const auto labelsOf = [](int cycles) {
        // Rebuilds the full list of axis values: nine steps in each decade, then the two values of
        // the top one. Two cycles give 1-9, 10-90, 100 and 200, which is 9 x 2 + 2 = 20 lines.
        QStringList all;
        long long decade = 1;
        const long long topValue = 2 * static_cast<long long>(std::pow(10, cycles));
        for (long long value = 1; value <= topValue;) {
            // The K form starts with the step of 1000, so 900 is still written out and the next
            // value is 1K.
            all << (decade > 100 ? QStringLiteral("%1K").arg(value / 1000) : QString::number(value));
            value += decade;
            // The step grows once the value reaches the next power of ten: 9 + 1 = 10 makes it 10,
            // and 90 + 10 = 100 makes it 100.
            if (value >= 10 * decade)
                decade *= 10;
        }
        return all;
    };
    struct Case {
        std::int16_t cycles;
        int lines;
        QStringList top;
    };
    const Case cases[] = {{2, 20, {"100", "200"}}, {3, 29, {"1K", "2K"}}, {4, 38, {"10K", "20K"}}};
    for (const Case& c : cases) {
        draw::RecordingCanvas canvas(QSize(816, 1056));
        // Set before attach(), which draws the grid, so that the grid already has this number of
        // cycles.
        trs->setGridScale(c.cycles);
        attach(canvas);
        canvas.clearCalls();
        DrawGrowthGuideLines(canvas, *trs->grid, trs->FrontFontScale);
        EXPECT_EQ(trs->grid->MajorNumTicksY, c.lines);
        QStringList labels;
        for (const QString& call : canvas.calls(QStringLiteral("Print"))) {
            // The closing quote in the pattern keeps the guide labels out: 5% does not match,
            // while 5 and 1K do.
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral(R"re(^Print "(\d+K?)")re")).match(call);
            if (m.hasMatch())
                labels << m.captured(1);
        }
        const QStringList all = labelsOf(c.cycles);
        EXPECT_EQ(all.size(), c.lines);
        EXPECT_EQ(labels.mid(labels.size() - 2), c.top) << c.cycles;
        // Labels may be missing but must not go backwards. Each search starts at the place of the
        // label before it, so 1, 2, 4 passes and 4, 2 fails.
        qsizetype at = 0;
        for (const QString& label : labels) {
            at = all.indexOf(label, at);
            ASSERT_GE(at, 0) << label.toStdString() << " out of order, cycles " << c.cycles;
        }
        // Four cycles squeeze 38 lines into the same height, so at least one label has to give
        // way.
        if (c.cycles == 4) {
            EXPECT_LT(labels.size(), c.lines) << "crowded lines keep no label";
        }
    }
}

TEST_F(LogChart, SeriesSkipTheOutlierYearAndProjectionsWriteTheStudy)
{
    draw::RecordingCanvas canvas(QSize(816, 1056));
    attach(canvas);
    canvas.clearCalls();
    PlotAllData(*trs);
    const std::vector<LineCall> lines = linesOf(canvas);

    // Sales: nine segments over the ten years less 1998, each end at its figure.
    std::vector<LineCall> sales;
    for (const LineCall& l : lines) {
        if (l.colour == SalesColor && l.width == 2 && l.x2 <= x(9) + 1)
            sales.push_back(l);
    }
    // Leaving out 1998 leaves nine points, and nine points are joined by eight segments. The
    // third, index 2, is the one that bridges the gap.
    ASSERT_EQ(sales.size(), 8u);
    EXPECT_NEAR(sales[2].x1, x(2), 1); // 1997
    EXPECT_NEAR(sales[2].x2, x(4), 1); // to 1999, past 1998
    const double factor = trs->AnnualData.ScaleFactor(Sales);
    // Sales start at 100 in 1995 and grow by 10 % a year, so 1999 stands at 100 x 1.1^4 = 146.41
    // before the scale factor.
    EXPECT_NEAR(sales[2].y2, expectedY(100 * std::pow(1.1, 4) * factor), 1.5);

    // Trend lines red and thin; the two projections dotted from the last year to the right edge.
    int trends = 0;
    int projections = 0;
    for (const LineCall& l : lines) {
        if (l.colour == draw::Red && l.style == 0 && l.width == 1)
            ++trends;
        // Trend lines and projections share the colour red, so the dotted style is what tells them
        // apart.
        if (l.colour == draw::Red && l.style == static_cast<int>(draw::DrawStyle::Dot)) {
            ++projections;
            EXPECT_NEAR(l.x1, x(9), 1);
            EXPECT_NEAR(l.x2, x(14), 1);
        }
    }
    EXPECT_EQ(trends, 3);
    EXPECT_EQ(projections, 2);

    // Plotting also writes results into the study: the historical growth rates, the high EPS
    // estimate and the number of quarters drawn, here the two quarters of 2005.
    EXPECT_FLOAT_EQ(trs->HistSalesGrowth, static_cast<float>(trs->AnnualData.Growth(Sales)));
    EXPECT_FLOAT_EQ(trs->HistEPSGrowth, static_cast<float>(trs->AnnualData.Growth(EPS)));
    EXPECT_FLOAT_EQ(trs->HighEPSEstimate, 3.98f); // 2.47 x 1.1^5 = 3.978
    EXPECT_EQ(trs->qtrTrendCount[Sales], 2);

    const std::vector<PrintCall> prints = printsOf(canvas);
    EXPECT_NE(printed(prints, QStringLiteral("235.8")), nullptr); // last year's sales
    EXPECT_NE(printed(prints, QStringLiteral("2.47")), nullptr);
    EXPECT_NE(printed(prints, QStringLiteral("3.98")), nullptr);
}

TEST_F(LogChart, LabelsOffTheTopStackDownward)
{
    draw::RecordingCanvas canvas(QSize(816, 1056));
    attach(canvas);
    // A factor this large puts the figure above the top of the chart, so its label can no longer
    // stand beside its line and is held at the top edge.
    trs->AnnualData.setScaleFactor(Sales, 10); // 2358 over a top of 200
    trs->AnnualData.setScaleFactor(EPS, 1000); // 2470
    canvas.clearCalls();
    PlotAllData(*trs);
    const double h = canvas.textHeight(QString()); // the label font is left on the canvas
    const std::vector<PrintCall> prints = printsOf(canvas);
    const PrintCall* sales = printed(prints, QStringLiteral("235.8"));
    const PrintCall* eps = printed(prints, QStringLiteral("2.47"));
    ASSERT_TRUE(sales && eps);
    EXPECT_DOUBLE_EQ(sales->y, trs->grid->y2);
    // Last-year labels stack one and a half text lines apart, whereas the projection end labels
    // below are a single line apart.
    EXPECT_DOUBLE_EQ(eps->y, trs->grid->y2 + 1.5 * h);
    EXPECT_DOUBLE_EQ(sales->x, eps->x);
    // Both projection end labels are clamped too, the EPS one a line lower.
    const PrintCall* salesEnd = printed(prints, QStringLiteral("379.7"));
    const PrintCall* epsEnd = printed(prints, QStringLiteral("3.98"));
    ASSERT_TRUE(salesEnd && epsEnd);
    EXPECT_DOUBLE_EQ(salesEnd->y, trs->grid->y2);
    EXPECT_DOUBLE_EQ(epsEnd->y, trs->grid->y2 + h);
    // Right-aligned a letter inside the right edge, clear of the guide labels beyond it.
    EXPECT_NEAR(epsEnd->x + canvas.textWidth(QStringLiteral("3.98")) + canvas.textWidth(QStringLiteral("M")),
                trs->grid->x2, 1e-6);
}

// Series that end close together on the chart: their last-year labels, and their
// projection end labels, stand clear of one another and of the growth guide labels, each
// as near its own line as that allows.
TEST_F(LogChart, LabelsOfSeriesEndingTogetherNeverOverprint)
{
    struct Case {
        // Appears in the trace of a failing pass.
        const char* name;
        float salesFactor;
        float epsFactor;
        float ptpFactor;
    };
    // The factors bring the last-year values close together. Pre-tax profit ends at 38, so a
    // factor of 0.1 puts it at 3.8 and 0.0625 puts it at 2.375.
    const Case cases[] = {
        {"sales on EPS", 0.01F, 1, 1},  // 2.358 beside 2.47
        {"EPS on sales", 1, 100, 1},    // 247 beside 235.8
        {"all three together", 0.01F, 1, 0.1F},
        // Pre-tax profit 2.375 lands between sales and EPS stacked one above the other.
        {"the last between two stacked ones", 0.01F, 1, 0.0625F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draw::RecordingCanvas canvas(QSize(816, 1056));
        attach(canvas);
        // All three factors are set on every pass, because the study is shared by the passes and
        // would otherwise keep those of the case before.
        trs->AnnualData.setScaleFactor(Sales, c.salesFactor);
        trs->AnnualData.setScaleFactor(EPS, c.epsFactor);
        trs->AnnualData.setScaleFactor(PreTaxProfit, c.ptpFactor);
        canvas.clearCalls();
        // Drawn as well, since the guide labels beyond the right edge are among those that must
        // stay clear.
        DrawGrowthGuideLines(canvas, *trs->grid, trs->FrontFontScale);
        PlotAllData(*trs);
        // Every label of the chart is a number, a percentage or "NMF"; all are bold Arial 8
        // or the guide labels' 7.5: boxes measured in the larger font hold both.
        canvas.setFontName(QStringLiteral("Arial"));
        // The font is changed only after the chart has been drawn, so it affects the measuring and
        // not the recorded labels.
        canvas.setFontSize(std::floor(8 * trs->FrontFontScale));
        canvas.setFontBold(true);
        std::vector<QRectF> boxes;
        for (const PrintCall& p : printsOf(canvas)) {
            if (p.x < x(9))
                continue; // the axis values at the left
            boxes.emplace_back(p.x, p.y, canvas.textWidth(p.text), canvas.textHeight(p.text));
        }
        ASSERT_GE(boxes.size(), 6U + 5U) << "six guide labels, three last-year and two end labels";
        // Compares each pair once. Boxes that merely touch do not intersect in Qt, so labels may
        // stand edge to edge.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " and " << j;
    }
}

TEST_F(LogChart, QuickGraphPrintsNoLabelsButSetsTheEstimate)
{
    draw::RecordingCanvas canvas(QSize(816, 1056));
    attach(canvas);
    trs->ProjEPSGrowth = 0.0;
    // Cleared first, so that the value checked below can only come from the plotting call.
    trs->HighEPSEstimate = 0;
    canvas.clearCalls();
    PlotAllData(*trs, true);
    EXPECT_TRUE(canvas.calls(QStringLiteral("Print")).isEmpty());
    EXPECT_FLOAT_EQ(trs->HighEPSEstimate, 2.47f);
    // No growth: the EPS projection is level.
    for (const LineCall& l : linesOf(canvas)) {
        // The sales projection is red and dotted too, so the EPS one is picked out by the height
        // at which it starts.
        if (l.colour == draw::Red && l.style == static_cast<int>(draw::DrawStyle::Dot) &&
            std::abs(l.y1 - trs->grid->GetPlotPointY(static_cast<float>(trs->projStartLog[EPS]), true)) < 1) {
            EXPECT_NEAR(l.y2, l.y1, 1);
        }
    }
}

TEST_F(LogChart, PrinterLinesAreWiderThanScreenLines)
{
    struct Case {
        bool printer;
        int seriesWidth, trendWidth, barWidth, strokeWidth;
        // Counts recorded Line calls, not projections: the same two projections take 2 calls on
        // the screen and 6 on the printer.
        int projectionLines;
    };
    const Case cases[] = {{false, 2, 1, 2, 1, 2}, {true, 15, 4, 6, 4, 6}};
    for (const Case& c : cases) {
        draw::RecordingCanvas canvas = c.printer ? draw::RecordingCanvas(draw::RecordingCanvas::PrinterPage{})
                                                 : draw::RecordingCanvas(QSize(816, 1056));
        attach(canvas);
        trs->grid->draw();
        // Forgets the grid's own lines, so the black widths gathered below are not mixed with
        // them.
        canvas.clearCalls();
        PrintYearLabelsWithOutliers(*trs);
        DrawHighLowPriceBars(*trs);
        PlotAllData(*trs);
        // Sets of the distinct widths seen. Comparing a whole set demands one uniform width, while
        // the red set is only searched, as trend lines and strike-outs both land in it.
        std::set<int> seriesWidths, redWidths, blackWidths;
        int projections = 0;
        for (const LineCall& l : linesOf(canvas)) {
            if (l.colour == SalesColor && l.x2 <= x(9) + 1)
                seriesWidths.insert(l.width);
            if (l.colour == draw::Red && l.style == 0)
                redWidths.insert(l.width);
            if (l.colour == draw::Black)
                blackWidths.insert(l.width);
            if (l.colour == draw::Red && l.style == static_cast<int>(draw::DrawStyle::Dot))
                ++projections;
        }
        EXPECT_EQ(seriesWidths, (std::set<int>{c.seriesWidth})) << c.printer;
        EXPECT_TRUE(redWidths.count(c.trendWidth)) << c.printer;
        EXPECT_TRUE(redWidths.count(c.strokeWidth)) << c.printer;
        EXPECT_EQ(blackWidths, (std::set<int>{c.barWidth})) << c.printer;
        EXPECT_EQ(projections, c.projectionLines) << c.printer;
    }
}

TEST_F(LogChart, PriceBarsOffTheChartLeaveAnArrowhead)
{
    struct Case {
        float priceFactor;
        bool widestAtTop; // 218, pointing down, when the bars are above
    };
    // A high price of 49.4 becomes 49,400,000 with the first factor, far above the axis, and
    // 0.0000494 with the second, below its bottom value of 1.
    const Case cases[] = {{1e6f, true}, {1e-6f, false}};
    for (const Case& c : cases) {
        draw::RecordingCanvas canvas(QSize(816, 1056));
        attach(canvas);
        trs->AnnualData.setScaleFactor(HighPrice, c.priceFactor);
        canvas.clearCalls();
        DrawHighLowPriceBars(*trs);
        const std::vector<LineCall> lines = linesOf(canvas);
        ASSERT_FALSE(lines.empty());
        for (const LineCall& l : lines)
            EXPECT_GT(std::min(l.x1, l.x2), x(14)) << "no bar inside the chart";
        // The direction of the arrowhead is read from its widest line: level with the topmost
        // line, it points down; otherwise it points up. The topmost line is the one with the
        // smallest y.
        const auto widest =
            std::max_element(lines.begin(), lines.end(),
                             [](const LineCall& a, const LineCall& b) { return a.x2 - a.x1 < b.x2 - b.x1; });
        const auto highest = std::min_element(
            lines.begin(), lines.end(), [](const LineCall& a, const LineCall& b) { return a.y1 < b.y1; });
        EXPECT_EQ(widest->y1 == highest->y1, c.widestAtTop) << c.priceFactor;
    }
}

TEST_F(LogChart, ScaleFactorsOnValues)
{
    // log10 of 2.5 is 0.398, not a whole number, so this line no longer reads as actual figures on
    // the axis.
    trs->AnnualData.setScaleFactor(Sales, 2.5f);
    EXPECT_FALSE(allLinesOnValues(*trs));
    resetLinesToActualNumbers(*trs);
    EXPECT_TRUE(allLinesOnValues(*trs));
    // Being on values means that the factor is a power of ten, so the axis shows the real digits.
    // Its logarithm must then be a whole number.
    for (int slot = 0; slot < clsYears::NumScales; ++slot) {
        const double k = std::log10(trs->AnnualData.ScaleFactor(slot));
        EXPECT_NEAR(k, std::round(k), 1e-6) << slot;
    }
    // Put the largest sales (235.79) at 1000; snapped, at a power of ten.
    setAbsoluteScale(*trs, Sales, 1000, false);
    EXPECT_NEAR(trs->AnnualData.ScaleFactor(Sales), 1000 / 235.79, 1e-3);
    // The plain factor is 1000 / 235.79 = 4.241, whose logarithm 0.627 rounds to 1.
    setAbsoluteScale(*trs, Sales, 1000, true);
    EXPECT_NEAR(trs->AnnualData.ScaleFactor(Sales), 10, 1e-5); // 4.24 is nearer 10 on the log axis
}

TEST_F(LogChart, OutlierYearsAndHitRegions)
{
    EXPECT_EQ(GetOutlierString(*trs, 1), QStringLiteral("98 "));
    EXPECT_EQ(GetOutlierString(*trs, 2), QStringLiteral("None"));

    draw::RecordingCanvas canvas(QSize(816, 1056));
    attach(canvas);
    // Regions are in pixels but the grid works in twips, 15 to the pixel at 96 pixels per inch.
    const auto pixel = [](double twipsX, double twipsY) {
        return QPoint(static_cast<int>(std::lround(twipsX / 15)), static_cast<int>(std::lround(twipsY / 15)));
    };
    const auto pointOf = [&](int p) {
        return pixel(x(p - 1),
                     trs->AnnualData.GraphPointsY(Sales, rt::Variant(static_cast<std::int16_t>(p))));
    };
    const QRegion sales = createPlotRegion(*trs, Sales);
    EXPECT_TRUE(sales.contains(pointOf(3)));                    // 1997
    EXPECT_TRUE(sales.contains((pointOf(3) + pointOf(5)) / 2)); // the segment over 1998
    EXPECT_TRUE(sales.contains((pointOf(9) + pointOf(10)) / 2));
    // Twenty pixels below the line is already outside, so the region follows the line closely
    // instead of filling its bounding box.
    EXPECT_FALSE(sales.contains((pointOf(9) + pointOf(10)) / 2 + QPoint(0, 20)));

    const QRegion bars = createPlotRegion(*trs, 3);
    // The last year's high is EPS 2.47 x a P/E of 20 = 49.4, and its low 2.47 x 12 = 29.64. The
    // middle of that bar must be hit, and 4 pixels beside it must not.
    const double high =
        trs->grid->GetPlotPointY(static_cast<float>(2.47 * 20 * trs->AnnualData.ScaleFactor(3)));
    const double low =
        trs->grid->GetPlotPointY(static_cast<float>(2.47 * 12 * trs->AnnualData.ScaleFactor(3)));
    EXPECT_TRUE(bars.contains(pixel(x(9), (high + low) / 2)));
    EXPECT_FALSE(bars.contains(pixel(x(9), (high + low) / 2) + QPoint(4, 0)));
}

TEST_F(LogChart, RendersToAnImage)
{
    draw::ImageCanvas canvas(816, 1056);
    attach(canvas);
    ASSERT_NO_THROW(drawChart(canvas));
    const QImage& image = canvas.image();
    const QColor sales = draw::ToQColor(SalesColor);
    int salesPixels = 0;
    // Looks at every second row to save time. Only pixels of exactly the sales colour count, so
    // blended edge pixels are left out and the threshold is kept low.
    for (int y = 0; y < image.height(); y += 2) {
        for (int px = 0; px < image.width(); ++px)
            salesPixels += image.pixelColor(px, y) == sales ? 1 : 0;
    }
    EXPECT_GT(salesPixels, 50);
    EXPECT_TRUE(image.save(QStringLiteral(VELDRIN_BINARY_DIR "/logchart.png")));
}

TEST_F(LogChart, PrintsToAPdfPage)
{
    const QString file = home.file(QStringLiteral("logchart.pdf"));
    {
        // The inner block ends the canvas's life before the file is opened for reading.
        draw::PdfCanvas canvas(file);
        ASSERT_TRUE(canvas.isPrinter());
        attach(canvas);
        ASSERT_NO_THROW(drawChart(canvas));
        canvas.endDoc();
    }
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
}

} // namespace
