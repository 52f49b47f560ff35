/*
 * Works out the historical growth graph and the margin and price-earnings graphs from a study, and
 * draws them on a canvas. Both follow the same path: a Plot function reads the annual data into a
 * plain plot structure and chooses the axis, then a Draw function takes that structure, lays out
 * the grid and paints, without going back to the study. An empty axis is the signal between the
 * two halves that there is nothing to draw. Year positions count from 1, while series slots and
 * grid columns count from 0, so much of the arithmetic here converts between them.
 */
#include "HistoryGraphs.h"

#include "frame/Conversions.h"
#include "frame/Settings.h"
#include "frame/TextProcedures.h"
#include "study/LogChart.h"
#include "study/clsTRS.h"
#include "ui/clsGrid.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <cmath>

namespace {

// All in twips. The legend is centred at 300, halfway up the 600 twips left free above the plot; a
// larger LegendY or smaller PlotInset would push it into the graph.
constexpr double PlotInset = 600;
constexpr double LegendY = 300;
constexpr double LegendLine = 400;
constexpr double PointRadius = 80;
constexpr int GrowthYearsBase = 9; // growth index i spans 9 - i years
const QString CrLf = QStringLiteral("\r\n");

rt::Variant position(int p)
{
    return rt::Variant(static_cast<std::int16_t>(p));
}

// Both limits are multiples of the step. Adding one step before rounding puts the maximum above
// the data even when max is itself a multiple, so the axis never collapses: 12 to 47 with
// magnitude 47 gives step 10, limits 10 and 50, and 5 lines.
LinearAxis axisAround(double min, double max, double magnitude)
{
    LinearAxis axis;
    // Zero has no logarithm, so data that is all zero falls back to a step of 1.
    axis.step = magnitude > 0 ? std::pow(10.0, rt::Int(Log10Safe(magnitude))) : 1;
    axis.maximum = rt::Int((max + axis.step) / axis.step) * axis.step;
    axis.minimum = rt::Int(min / axis.step) * axis.step;
    axis.lines = rt::CInt(rt::Variant((axis.maximum - axis.minimum) / axis.step + 1));
    return axis;
}

// Pads on the left to a fixed width, so that the figures of successive table rows end in the same
// column.
QString rate(double value, const QString& pattern, int width)
{
    return PadLeft(rt::Format(rt::Variant(value), pattern), width);
}

// ---- drawing helpers ----

double pixelsX(const draw::Canvas& canvas, double pixels)
{
    return pixels * canvas.twipsPerPixelX();
}

void printAt(draw::Canvas& canvas, const QString& text, double x, double y)
{
    canvas.setCurrentX(x);
    canvas.setCurrentY(y);
    canvas.print(text);
}

// The vertical edges are passed bottom first, because canvas y grows downwards. The label code
// relies on this: y1 is the lower edge of the plot and y2 the upper one. CalcGrid comes last, once
// area, ranges and ticks are all set.
void setUpGrid(draw::Canvas& canvas, clsGrid& grid, double fromX, double toX, int columns, const LinearAxis& axis)
{
    grid.SetGraphArea(&canvas, static_cast<float>(PlotInset), static_cast<float>(canvas.height() - PlotInset),
                      static_cast<float>(canvas.width() - PlotInset), static_cast<float>(PlotInset));
    grid.SetDataRangeX(static_cast<float>(fromX), static_cast<float>(toX));
    grid.SetMajorTickX(static_cast<float>(columns), clsGrid::Linear);
    grid.SetDataRangeY(static_cast<float>(axis.minimum), static_cast<float>(axis.maximum), clsGrid::Linear);
    grid.SetMajorTickY(static_cast<float>(axis.lines), clsGrid::Linear);
    grid.CalcGrid();
}

// Values at every line, right-aligned 4 pixels left of the plot; the top one inside it.
void printValueLabels(draw::Canvas& canvas, const clsGrid& grid, const LinearAxis& axis, const QString& suffix)
{
    // The spacing is derived from the line count and not taken from axis.step, since the axis
    // functions may raise the count to 5 without touching the step. Limits 10 and 20 with 5 lines
    // give labels 10.0, 12.5, 15.0, 17.5 and 20.0.
    const double spacing = (axis.maximum - axis.minimum) / (axis.lines - 1);
    for (int i = 0; i < axis.lines; ++i) {
        const double value = i == axis.lines - 1 ? axis.maximum : axis.minimum + i * spacing;
        const QString text = rt::Format(rt::Variant(value), QStringLiteral("#0.0")) + suffix;
        const double height = canvas.textHeight(text);
        // The other labels stand on their line, one text height above it; the top one hangs 2
        // pixels below the upper edge instead.
        const double y = i == axis.lines - 1 ? grid.y2 + 2 * canvas.twipsPerPixelY()
                                             : grid.GetPlotPointY(static_cast<float>(value)) - height;
        printAt(canvas, text, grid.x1 - pixelsX(canvas, 4) - canvas.textWidth(text), y);
    }
}

void printColumnLabel(draw::Canvas& canvas, const clsGrid& grid, int column, const QString& text)
{
    const double x = grid.XCoord(static_cast<std::int16_t>(column));
    printAt(canvas, text, x - canvas.textWidth(text) / 2, grid.y1 + canvas.textHeight(text));
}

// Lines between neighbouring plottable points, a circle on every point with a value.
void drawSeries(draw::Canvas& canvas, const clsGrid& grid, const clsSeries& series, int fromSlot, int toSlot,
                int columnOfFirst, draw::Colour colour, int lineWidth)
{
    // Maps a slot to its grid column: with fromSlot 2 and columnOfFirst 0, slot 2 lands on column
    // 0 and slot 4 on column 2.
    const auto pointOf = [&](int slot) {
        return QPointF(grid.XCoord(static_cast<std::int16_t>(slot - fromSlot + columnOfFirst)),
                       grid.GetPlotPointY(static_cast<float>(series.DataValue(slot))));
    };
    canvas.setDrawWidth(lineWidth);
    // Stops before toSlot because each pass also reads slot + 1. One unplottable slot removes the
    // segments on both its sides, leaving a gap and not a line across it.
    for (int slot = fromSlot; slot < toSlot; ++slot) {
        if (series.PointOkToPlot(slot) && series.PointOkToPlot(slot + 1)) {
            const QPointF a = pointOf(slot);
            const QPointF b = pointOf(slot + 1);
            canvas.line(a.x(), a.y(), b.x(), b.y(), colour);
        }
    }
    canvas.setDrawWidth(2);
    // This test is for a value only, not for PointOkToPlot, so a point can have a circle while no
    // line reaches it.
    for (int slot = fromSlot; slot <= toSlot; ++slot) {
        if (!series.isNull(slot)) {
            const QPointF a = pointOf(slot);
            canvas.circle(a.x(), a.y(), PointRadius, colour);
        }
    }
    canvas.setDrawWidth(1);
}

// Callers place the text 500 twips right of the line's start, which leaves 100 twips after a line
// of 400.
void legendEntry(draw::Canvas& canvas, double lineX, double textX, const QString& text, draw::Colour colour,
                 int lineWidth = 1)
{
    canvas.setDrawWidth(lineWidth);
    canvas.line(lineX, LegendY, lineX + LegendLine, LegendY, colour);
    canvas.setDrawWidth(1);
    canvas.setForeColor(draw::Black);
    printAt(canvas, text, textX, LegendY - canvas.textHeight(text) / 2);
}

// Twips must be in force before anything is placed, as every coordinate here is in that unit. The
// font matters too: label positions are computed from its text widths and heights.
void clearForGraph(draw::Canvas& canvas)
{
    canvas.setScaleMode(draw::ScaleMode::Twips);
    canvas.cls();
    canvas.setDrawWidth(1);
    canvas.setForeColor(draw::Black);
    canvas.setFontName(QStringLiteral("Arial"));
    canvas.setFontSize(8);
}

draw::Colour colourOf(int series)
{
    return seriesColor(series).value_or(draw::Black);
}

} // namespace

// The line count is raised without moving the limits: 12 to 18 gives 10 to 20 with 2 lines, which
// becomes 5.
LinearAxis GrowthAxis(double min, double max)
{
    LinearAxis axis = axisAround(min, max, std::max(std::fabs(min), std::fabs(max)));
    if (axis.lines <= 3)
        axis.lines = 5;
    return axis;
}

// The step comes from max alone, so max should be above 0; PlotRatios checks that first. Three
// lines are kept here, unlike in GrowthAxis: 12 to 25 stays at 10, 20 and 30.
LinearAxis RatioAxis(double min, double max)
{
    LinearAxis axis = axisAround(min, max, max);
    if (axis.lines == 2)
        axis.lines = 5;
    return axis;
}

// ---- growth rates ----

GrowthRatePlot PlotGrowthRates(clsTRS& trs)
{
    GrowthRatePlot plot;
    clsYears& years = trs.AnnualData;
    // A year counts when it has sales, or EPS unless salesOnly is set, and is not marked as an
    // outlier in column 1. The first year is found with either figure, the last with sales alone.
    const auto included = [&](int p, bool salesOnly) {
        const bool hasData = !years.getData(AnnualIndex::Sales, position(p)).isNull() ||
                             (!salesOnly && !years.getData(AnnualIndex::EPS, position(p)).isNull());
        return hasData && !years.GetOutlier(position(p), 1);
    };
    for (int p = 1; p <= clsYears::NumPositions && plot.first == 0; ++p)
        if (included(p, false))
            plot.first = p;
    const QString header = QStringLiteral("Number  % Sales  % EPS") + CrLf + QStringLiteral(" Years   Growth  Growth");
    if (plot.first == 0) {
        plot.table = header;
        return plot;
    }
    const auto sales = years.getGrowthSet(AnnualIndex::Sales, true);
    const auto eps = years.getGrowthSet(AnnualIndex::EPS, true);
    for (int i = plot.first - 1; i < clsYears::NumPositions; ++i) {
        plot.sales.setDataValue(i, rt::Variant(sales[static_cast<std::size_t>(i)]));
        plot.eps.setDataValue(i, rt::Variant(eps[static_cast<std::size_t>(i)]));
        // Stores the slot, one less than the position, because growth needs a later year to run
        // to. With data in positions 1 to 10, last is 9 and the rows run from 9 years down to 1.
        // Positions 3 to 5 give first 3, last 4 and 2 columns, just enough for a graph; a single
        // year gives no rows.
        if (included(i + 1, true))
            plot.last = i;
    }
    QStringList lines{header};
    for (int i = plot.first - 1; i <= plot.last - 1; ++i)
        lines << QStringLiteral("   ") + QString::number(GrowthYearsBase - i) + QStringLiteral("    ") +
                     rate(plot.sales.DataValue(i), QStringLiteral("##.0"), 7) +
                     rate(plot.eps.DataValue(i), QStringLiteral("##.0"), 8);
    lines << QStringLiteral("  R^2   ") + rate(years.RegressionR2(AnnualIndex::Sales), QStringLiteral("0.00"), 7) +
                 rate(years.RegressionR2(AnnualIndex::EPS), QStringLiteral("0.00"), 8);
    plot.table = lines.join(CrLf);
    if (plot.columns() >= 2) {
        // Both series share one axis, so it is built from their two ranges together.
        clsRange range = plot.sales.getDataRange();
        range.intersect(plot.eps.getDataRange());
        plot.axis = GrowthAxis(range.min, range.Max);
    }
    return plot;
}

void DrawGrowthRateGraph(draw::Canvas& canvas, clsGrid& grid, const GrowthRatePlot& plot)
{
    clearForGraph(canvas);
    if (!plot.axis)
        return;
    setUpGrid(canvas, grid, plot.first, plot.last, plot.columns(), *plot.axis);
    grid.draw(true);
    canvas.setForeColor(draw::Black);
    printValueLabels(canvas, grid, *plot.axis, QStringLiteral("%"));
    // These are the same slots as the table rows, so graph and table show the same growth periods.
    const int from = plot.first - 1;
    const int to = plot.last - 1;
    drawSeries(canvas, grid, plot.sales, from, to, 0, colourOf(AnnualIndex::Sales), 2);
    drawSeries(canvas, grid, plot.eps, from, to, 0, colourOf(AnnualIndex::EPS), 2);
    canvas.setForeColor(draw::Black);
    for (int i = from; i <= to; ++i)
        printColumnLabel(canvas, grid, i - from, QString::number(GrowthYearsBase - i));
    legendEntry(canvas, 100, 600, QStringLiteral("Sales Growth"), colourOf(AnnualIndex::Sales));
    legendEntry(canvas, canvas.width() - 2500, canvas.width() - 2000, QStringLiteral("EPS Growth"),
                colourOf(AnnualIndex::EPS));
}

// ---- margins and price-earnings ratios ----

namespace {

constexpr draw::Colour FirstSeriesColour = 0xFF0000; // blue
constexpr draw::Colour SecondSeriesColour = 0xFF00;  // green
constexpr int YearsShown = 10;
// Positions 6 to 10 are the last five of the ten years shown; outlier marks are copied for these
// alone.
constexpr int FirstAveragedPosition = 6;

void fillMargins(clsTRS& trs, RatioPlot& plot)
{
    clsYears& years = trs.AnnualData;
    for (int p = 1; p <= YearsShown; ++p) {
        const int slot = p - 1;
        // Missing sales become 0 and the year is then skipped, which also avoids a division by
        // zero. A loss is kept as a negative margin: profit 12 on sales of 80 plots 15, profit -4
        // plots -5.
        const double sales = rt::CDbl(clsTRS::nullToZero(years.getData(AnnualIndex::Sales, position(p))));
        const rt::Variant profit = years.getData(AnnualIndex::PreTaxProfit, position(p));
        if (sales != 0 && !profit.isNull())
            plot.first.setDataValue(slot, rt::Variant(100 * rt::CDbl(profit) / sales));
        if (p >= FirstAveragedPosition)
            plot.first.setOutlier(slot, years.GetOutlier(position(p), 4));
    }
    plot.firstAverage = trs.AverageProfitMargin;
}

void fillPriceEarnings(clsTRS& trs, RatioPlot& plot)
{
    clsYears& years = trs.AnnualData;
    clsSeries& low = plot.second.emplace();
    for (int p = 1; p <= YearsShown; ++p) {
        const int slot = p - 1;
        const rt::Variant eps = years.getData(AnnualIndex::EPS, position(p));
        // A year with zero, negative or missing EPS leaves both the high and the low slot empty.
        if (!eps.isNull() && rt::CDbl(eps) > 0) {
            plot.first.setDataValue(slot, years.getData(AnnualIndex::HighPE, position(p)));
            low.setDataValue(slot, years.getData(AnnualIndex::LowPE, position(p)));
        }
        if (p >= FirstAveragedPosition) {
            plot.first.setOutlier(slot, years.GetOutlier(position(p), 9));
            low.setOutlier(slot, years.GetOutlier(position(p), 10));
        }
    }
    plot.firstAverage = trs.Avg5YrHighPE;
    plot.secondAverage = trs.Avg5yrLowPE;
    // The setting is copied into the plot, so a later change shows in the legend only after
    // PlotRatios runs again.
    plot.tenYearAverage = USE10YRPE;
}

void drawAverage(draw::Canvas& canvas, const clsGrid& grid, float average)
{
    const double y = grid.GetPlotPointY(average);
    canvas.setDrawWidth(2);
    // Columns 5 to 9 are positions 6 to 10. The value is printed just right of the plot, level
    // with the line.
    canvas.line(grid.XCoord(5), y, grid.XCoord(9), y, draw::Red);
    canvas.setDrawWidth(1);
    const QString text = rt::Format(rt::Variant(average), QStringLiteral("#0.0"));
    canvas.setForeColor(draw::Black);
    printAt(canvas, text, grid.x2 + pixelsX(canvas, 5), y - canvas.textHeight(text) / 2);
}

} // namespace

// Any kind other than PriceEarnings is treated as the margin graph.
RatioPlot PlotRatios(clsTRS& trs, int kind)
{
    RatioPlot plot;
    plot.kind = kind;
    plot.lastYear = trs.LastFiscalYearofData();
    if (kind == RatioPlot::PriceEarnings) {
        plot.caption = QStringLiteral("High and Low Price Earnings Ratio Graph");
        plot.helpContext = 1010;
        fillPriceEarnings(trs, plot);
    } else {
        plot.caption = QStringLiteral("Pre-Tax Profit Margin Graph");
        plot.helpContext = 460;
        fillMargins(trs, plot);
    }
    clsRange range = plot.first.getDataRange(true);
    if (plot.second)
        range.intersect(plot.second->getDataRange(true));
    if (range.Max > 0)
        plot.axis = RatioAxis(range.min, range.Max);
    return plot;
}

void DrawRatioGraph(draw::Canvas& canvas, clsGrid& grid, const RatioPlot& plot)
{
    clearForGraph(canvas);
    if (!plot.axis)
        return;
    const bool margin = plot.kind != RatioPlot::PriceEarnings;
    setUpGrid(canvas, grid, plot.lastYear - 9, plot.lastYear, YearsShown, *plot.axis);
    grid.draw(true);
    canvas.setForeColor(draw::Black);
    printValueLabels(canvas, grid, *plot.axis, margin ? QStringLiteral("%") : QString());
    drawSeries(canvas, grid, plot.first, 0, YearsShown - 1, 0, FirstSeriesColour, 4);
    if (plot.second)
        drawSeries(canvas, grid, *plot.second, 0, YearsShown - 1, 0, SecondSeriesColour, 4);
    canvas.setForeColor(draw::Black);
    // The ten columns end at the last year: with lastYear 2020 the labels run from 2011 to 2020.
    for (int i = 0; i < YearsShown; ++i)
        printColumnLabel(canvas, grid, i, QString::number(plot.lastYear + i - 9));
    drawAverage(canvas, grid, plot.firstAverage);
    if (plot.second)
        drawAverage(canvas, grid, plot.secondAverage);
    const double right = canvas.width();
    legendEntry(canvas, right - 2500, right - 2000,
                plot.tenYearAverage && !margin ? QStringLiteral("Last 10 Year Average")
                                               : QStringLiteral("Last 5 Year Average"),
                draw::Red);
    legendEntry(canvas, 100, 600, margin ? QStringLiteral("Pre-Tax Profit Margin") : QStringLiteral("High Price/Earnings"),
                FirstSeriesColour, 6);
    if (!margin) {
        const double middle = right / 2;
        legendEntry(canvas, middle - 1200, middle - 700, QStringLiteral("Low Price/Earnings"), SecondSeriesColour);
    }
}
