// The series of the log chart: lines, trend lines, quarterly points, value labels and
// the five-year projections of sales and EPS.

#include "LogChart.h"

#include "LogChartSupport.h"
#include "StudyNumbers.h"

#include "frame/Conversions.h"
#include "frame/Settings.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <QRectF>

#include <array>
#include <cmath>
#include <vector>

using namespace logchart;

namespace {

using namespace AnnualIndex;

// Where a label had to be moved onto an edge, so that the next one steps aside.
enum class Clamp { None, Low, High };

constexpr int ProjectionYears = 5;

draw::Colour colourOf(int series)
{
    return seriesColor(series).value_or(draw::Black);
}

void plotSeriesLine(clsTRS& trs, draw::Canvas& canvas, int s)
{
    setPenWidth(canvas, 15, 2);
    bool started = false;
    for (int p = 1; p <= clsYears::NumPositions; ++p) {
        if (isOutlierYear(trs, p) || !hasFigure(trs, s, p))
            continue;
        const double x = xAt(trs, p - 1);
        const double y = trs.AnnualData.GraphPointsY(s, position(p));
        if (!started) {
            canvas.setCurrentX(x);
            canvas.setCurrentY(y);
            started = true;
        } else {
            trs.grid->PlotLineTo(static_cast<float>(x), static_cast<float>(y), colourOf(s));
        }
    }
}

void plotTrendLine(clsTRS& trs, draw::Canvas& canvas, int s)
{
    setPenWidth(canvas, 4, 1);
    const double a = trs.AnnualData.RegressionA(s);
    const double b = trs.AnnualData.RegressionB(s);
    if (b == 0)
        return;
    clsGrid& grid = *trs.grid;
    grid.PlotLine(static_cast<float>(grid.x1),
                  static_cast<float>(grid.GetPlotPointY(static_cast<float>(a), true)),
                  static_cast<float>(xAt(trs, 9)),
                  static_cast<float>(grid.GetPlotPointY(static_cast<float>(a + 9 * b), true)), draw::Red);
}

void setProjectionStart(clsTRS& trs, int s)
{
    if (s >= static_cast<int>(trs.projShown.size()) || !trs.projShown[static_cast<std::size_t>(s)])
        return;
    trs.projStartLog[static_cast<std::size_t>(s)] =
        trs.StartProjFromPoint() == 2 ? trs.AnnualData.RegressionA(s) + 9 * trs.AnnualData.RegressionB(s)
                                      : trs.AnnualData.RegressionY(s, position(10));
}

// A label of the last year or of a projection's end that would print over one already
// there (two series ending close together) moves just clear of it, to the side of the
// first one it meets that its own place lies on, and on that way past any others; labels
// never overprint one another.
void printClear(draw::Canvas& canvas, std::vector<QRectF>& printed, const QString& text, double x, double y)
{
    const double height = canvas.textHeight(text);
    QRectF box(x, y, canvas.textWidth(text), height);
    int direction = 0; // 1 downward, -1 upward, once chosen
    for (bool moved = true; moved;) {
        moved = false;
        for (const QRectF& other : printed) {
            if (!box.intersects(other))
                continue;
            if (direction == 0)
                direction = y >= other.top() ? 1 : -1;
            box.moveTop(direction > 0 ? other.bottom() : other.top() - height);
            moved = true;
        }
    }
    canvas.setCurrentX(box.left());
    canvas.setCurrentY(box.top());
    canvas.print(text);
    printed.push_back(box);
}

// A label off the chart sits on the edge it crossed; those of later series step aside
// from the ones already there.
void printValueLabel(clsTRS& trs, draw::Canvas& canvas, int s, std::array<Clamp, clsTRS::NumSeries>& clamps,
                     std::vector<QRectF>& printed)
{
    const rt::Variant figure = trs.AnnualData.getLastYear().getData(s);
    if (figure.isNull())
        return;
    const QString text =
        rt::Format(figure, s == EPS ? QStringLiteral("##,##0.00") : QStringLiteral("##,##0.0"));
    const double h = canvas.textHeight(QString());
    double y = trs.AnnualData.GraphPointsY(s, position(10));
    if (y > chartBottom(trs)) {
        y = chartBottom(trs) - h;
        clamps[static_cast<std::size_t>(s)] = Clamp::Low;
    } else if (y < chartTop(trs)) {
        y = chartTop(trs);
        clamps[static_cast<std::size_t>(s)] = Clamp::High;
    }
    for (int j = 0; j < s; ++j) {
        if (clamps[static_cast<std::size_t>(j)] == Clamp::Low)
            y -= 1.5 * h;
        else if (clamps[static_cast<std::size_t>(j)] == Clamp::High)
            y += 1.5 * h;
    }
    const double x = xAt(trs, 9) + canvas.textWidth(QStringLiteral("MM"));
    printClear(canvas, printed, text, x, y);
}

// Five full years from the projection's start; answers the end value in chart units.
double drawProjection(clsTRS& trs, draw::Canvas& canvas, int s, double growth)
{
    const auto i = static_cast<std::size_t>(s);
    const double start = trs.projStartLog[i];
    const double end = std::pow(10.0, start) * std::pow(1 + growth / 100, ProjectionYears);
    const float endValue = single(end);
    trs.projEndLog[i] = Log10Safe(end);
    trs.projStartX[i] = xAt(trs, 9);
    clsGrid& grid = *trs.grid;
    const auto x9 = static_cast<float>(xAt(trs, 9));
    const auto x14 = static_cast<float>(xAt(trs, 14));
    const auto y0 = static_cast<float>(grid.GetPlotPointY(static_cast<float>(start), true));
    const auto yEnd = static_cast<float>(grid.GetPlotPointY(endValue));
    grid.PlotLine(x9, y0, x14, yEnd, draw::Red);
    if (canvas.isPrinter()) {
        // A dotted line of one printer pixel is too faint: two more beside it.
        const auto c = static_cast<float>(rounded(canvas.twipsPerPixelY()));
        grid.PlotLine(x9, y0 - c, x14, yEnd - c, draw::Red);
        grid.PlotLine(x9, y0 + c, x14, yEnd + c, draw::Red);
    }
    return end;
}

// The end label right-aligned a letter's width inside the chart's right edge, above the
// line's end: clear of the growth guide labels right of the edge and of the drag handle
// the visual analysis window draws on the line's end.
Clamp printEndLabel(clsTRS& trs, draw::Canvas& canvas, const QString& text, Clamp salesClamp, bool isEps,
                    std::vector<QRectF>& printed)
{
    const double h = canvas.textHeight(QString());
    double y = canvas.currentY() - 1.5 * canvas.textHeight(QStringLiteral("M"));
    Clamp clamp = Clamp::None;
    if (y < chartTop(trs)) {
        y = chartTop(trs) + (isEps && salesClamp == Clamp::High ? h : 0);
        clamp = Clamp::High;
    } else if (y > chartBottom(trs)) {
        y = chartBottom(trs) - h - (isEps && salesClamp == Clamp::Low ? h : 0);
        clamp = Clamp::Low;
    }
    const double x = trs.grid->x2 - canvas.textWidth(QStringLiteral("M")) - canvas.textWidth(text);
    printClear(canvas, printed, text, x, y);
    return clamp;
}

const QString NoFigure = QStringLiteral("NMF");

// "NMF" where the end label would stand, at the chart's top (below the sales one).
Clamp printNoProjection(clsTRS& trs, draw::Canvas& canvas, Clamp salesClamp, bool isEps,
                        std::vector<QRectF>& printed)
{
    canvas.setCurrentY(chartTop(trs));
    return printEndLabel(trs, canvas, NoFigure, salesClamp, isEps, printed);
}

Clamp plotSalesGrowth(clsTRS& trs, draw::Canvas& canvas, bool quickGraph, std::vector<QRectF>& printed)
{
    if (!trs.ProjSalesGrowth.isNumber())
        trs.ProjSalesGrowth = rt::CDbl(trs.ProjSalesGrowth);
    if (trs.projectionBaseMissing(Sales))
        return quickGraph ? Clamp::None : printNoProjection(trs, canvas, Clamp::None, false, printed);
    const double end = drawProjection(trs, canvas, Sales, rt::CDbl(trs.ProjSalesGrowth));
    if (quickGraph)
        return Clamp::None;
    const double value = end / double{trs.AnnualData.ScaleFactor(Sales)};
    return printEndLabel(trs, canvas, rt::Format(rt::Variant(value), QStringLiteral("##,##0.0")), Clamp::None,
                         false, printed);
}

void plotEpsGrowth(clsTRS& trs, draw::Canvas& canvas, bool quickGraph, Clamp salesClamp,
                   std::vector<QRectF>& printed)
{
    // Without the last year's EPS the projection would start from an EPS of 1.
    if (trs.projectionBaseMissing(EPS)) {
        trs.HighEPSEstimate = 0;
        if (!quickGraph)
            printNoProjection(trs, canvas, salesClamp, true, printed);
        return;
    }
    const double end = drawProjection(trs, canvas, EPS, rt::CDbl(trs.ProjEPSGrowth));
    trs.HighEPSEstimate = single(rt::Int(end / double{trs.AnnualData.ScaleFactor(EPS)} * 100 + 0.5) / 100);
    if (quickGraph)
        return;
    printEndLabel(trs, canvas, rt::Format(rt::Variant(trs.HighEPSEstimate), QStringLiteral("##,##0.00")),
                  salesClamp, true, printed);
}

} // namespace

std::optional<draw::Colour> seriesColor(int series)
{
    switch (series) {
    case Sales:
        return SalesColor;
    case EPS:
        return EPSColor;
    case PreTaxProfit:
        return PTPColor;
    default:
        return std::nullopt;
    }
}

void PlotAllData(clsTRS& trs, bool quickGraph)
{
    if (!trs.FrontCanvas)
        return;
    draw::Canvas& canvas = *trs.FrontCanvas;
    setArial(canvas, 10, trs.FrontFontScale);
    canvas.setFontBold(true);
    canvas.setForeColor(draw::Black);
    trs.SetQtrNotNullAndRegressionPoints();
    std::array<Clamp, clsTRS::NumSeries> clamps{};
    std::vector<QRectF> valueLabels;
    for (int s = 0; s < clsTRS::NumSeries; ++s) {
        ignoringErrors([&] {
            plotSeriesLine(trs, canvas, s);
            plotTrendLine(trs, canvas, s);
            setProjectionStart(trs, s);
        });
        ignoringErrors([&] { PlotQtrPoints(trs, s); });
        if (!quickGraph)
            ignoringErrors([&] { printValueLabel(trs, canvas, s, clamps, valueLabels); });
    }
    ignoringErrors([&] { trs.HistSalesGrowth = single(trs.AnnualData.Growth(Sales)); });
    ignoringErrors([&] { trs.HistEPSGrowth = single(trs.AnnualData.Growth(EPS)); });
    PlotGrowth(trs, quickGraph);
}

void PlotQtrPoints(clsTRS& trs, int series)
{
    if (!trs.FrontCanvas || series < 0 || series >= clsTRS::NumSeries)
        return;
    draw::Canvas& canvas = *trs.FrontCanvas;
    const auto s = static_cast<std::size_t>(series);
    setArial(canvas, 8, trs.FrontFontScale);
    const double r = rounded(0.25 * canvas.textWidth(QStringLiteral("M")));
    setPenWidth(canvas, 4, 2);
    canvas.setFillStyle(draw::FillStyle::Transparent);
    const double quarter = rounded((xAt(trs, 10) - xAt(trs, 9)) / 4);
    canvas.setCurrentX(xAt(trs, 9));
    canvas.setCurrentY(trs.AnnualData.GraphPointsY(series, position(10)));
    int last = -1;
    for (int i = 0; i < clsTRS::NumQtrSlots; ++i) {
        const std::optional<double> point = trs.qtrTrendLog[static_cast<std::size_t>(i)][s];
        if (!point)
            continue;
        const double y = trs.grid->GetPlotPointY(static_cast<float>(*point), true);
        const double x = xAt(trs, 9) + quarter * (i + 1);
        trs.grid->PlotLineTo(static_cast<float>(x), static_cast<float>(y), colourOf(series));
        if (insideChart(trs, y))
            canvas.circle(x, y, r, colourOf(series));
        last = i;
    }
    trs.qtrTrendCount[s] = static_cast<std::int16_t>(last + 1);
    if (trs.StartProjFromPoint() == 1 && last >= 0)
        trs.projStartLog[s] = *trs.qtrTrendLog[static_cast<std::size_t>(last)][s];
}

void PlotGrowth(clsTRS& trs, bool quickGraph)
{
    if (!trs.FrontCanvas)
        return;
    draw::Canvas& canvas = *trs.FrontCanvas;
    canvas.setDrawWidth(1);
    canvas.setDrawStyle(draw::DrawStyle::Dot);
    setArial(canvas, 8, trs.FrontFontScale);
    canvas.setFontBold(true);
    canvas.setForeColor(draw::Black);
    Clamp salesClamp = Clamp::None;
    std::vector<QRectF> endLabels;
    // A growth that cannot be used leaves its line and label out.
    if (!trs.ProjSalesGrowth.isNull())
        ignoringErrors([&] { salesClamp = plotSalesGrowth(trs, canvas, quickGraph, endLabels); });
    if (!trs.ProjEPSGrowth.isNull())
        ignoringErrors([&] { plotEpsGrowth(trs, canvas, quickGraph, salesClamp, endLabels); });
    canvas.setDrawStyle(draw::DrawStyle::Solid);
}
