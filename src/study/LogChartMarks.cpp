// Marks on the log chart: price bars, lettered data points, year labels and outlier
// strokes, and the hit regions of the lines and bars.

#include "LogChart.h"

#include "LogChartSupport.h"

#include "frame/Settings.h"
#include "platform/runtime/Error.h"

#include <QPolygon>

#include <cmath>

using namespace logchart;

namespace {

using namespace AnnualIndex;

// The scale-factor slot of the prices, next after series 0-2. createPlotRegion accepts the same
// number as a series and answers with the region of the bars.
constexpr int PriceSlot = 3;
constexpr int WingdingsUp = 217;
constexpr int WingdingsDown = 218;

// Canvas y grows downwards, so high normally holds the smaller number. The ends stay unclamped
// because drawBar has to tell a bar that leaves the chart from one that stays inside.
struct PriceBar {
    double x = 0;
    double high = 0; // canvas y, unclamped
    double low = 0;
};

// The price is multiplied by its own factor before the grid maps it, so a change of slot 3 moves
// the bars and their hit region together.
double priceY(const clsTRS& trs, double price)
{
    return trs.grid->GetPlotPointY(static_cast<float>(price * double{trs.AnnualData.ScaleFactor(PriceSlot)}));
}

// The bar of position p (years 1-10, drawn at grid line p - 1); none without both prices.
std::optional<PriceBar> yearBar(clsTRS& trs, int p)
{
    const rt::Variant low = trs.AnnualData.getData(LowPrice, position(p));
    const rt::Variant high = trs.AnnualData.getData(HighPrice, position(p));
    if (low.isNull() || high.isNull())
        return std::nullopt;
    return PriceBar{xAt(trs, p - 1), priceY(trs, high.toDouble()), priceY(trs, low.toDouble())};
}

PriceBar currentBar(const clsTRS& trs)
{
    return {xAt(trs, 10), priceY(trs, trs.WeekHigh52), priceY(trs, trs.WeekLow52)};
}

// Relies on the top edge having the smaller y; std::clamp needs its limits in that order.
double clampToChart(const clsTRS& trs, double y)
{
    return std::clamp(y, chartTop(trs), chartBottom(trs));
}

// A bar with its end ticks, unless both ends lie on or past the edges.
bool drawBar(const clsTRS& trs, draw::Canvas& canvas, const PriceBar& bar, double tick)
{
    const double high = clampToChart(trs, bar.high);
    const double low = clampToChart(trs, bar.low);
    // A clamped end lies exactly on an edge and insideChart is strict, so it counts as outside.
    // With edges at 1000 and 9000, ends of 500 and 4000 are drawn from 1000 to 4000, while ends of
    // 500 and 9500 become 1000 and 9000 and nothing is drawn.
    if (!insideChart(trs, high) && !insideChart(trs, low))
        return false;
    canvas.line(bar.x, high, bar.x, low);
    canvas.line(bar.x - tick / 2, high, bar.x + tick / 2, high);
    canvas.line(bar.x - tick / 2, low, bar.x + tick / 2, low);
    return true;
}

// The Wingdings arrowhead (217 up, 218 down) as a filled triangle in the character's cell.
void drawArrowhead(draw::Canvas& canvas, double left, double top, int character)
{
    const double width = canvas.textWidth(QStringLiteral("M"));
    const double height = canvas.textHeight(QStringLiteral("M"));
    const double inset = height / 4;
    const double apex = character == WingdingsUp ? top + inset : top + height - inset;
    const double base = character == WingdingsUp ? top + height - inset : top + inset;
    // One stroke per pixel row with a pen of 1 fills the triangle without gaps. The lower limit of
    // 1 keeps the loop moving when a pixel measures less than one unit.
    const double step = std::max(1.0, canvas.twipsPerPixelY());
    const int saved = canvas.drawWidth();
    canvas.setDrawWidth(1);
    for (double y = base; character == WingdingsUp ? y >= apex : y <= apex;
         y += character == WingdingsUp ? -step : step) {
        // The half width shrinks linearly from the base to nothing at the apex. For an up arrow
        // with top 1000 and height 200, the base is 1150 and the apex 1050, so at y 1100 the half
        // width is a quarter of the cell.
        const double half = width / 2 * (y - apex) / (base - apex);
        canvas.line(left + width / 2 - half, y, left + width / 2 + half, y);
    }
    canvas.setDrawWidth(saved);
}

// The study's back page, where a caller names no canvas.
draw::Canvas* markCanvas(const clsTRS& trs, draw::Canvas* canvas)
{
    return canvas ? canvas : trs.BackCanvasReg.canvas();
}

// The year labels under the grid, each centred on its line by the width of widthText.
void printYears(clsTRS& trs, draw::Canvas& canvas, const QString& prefix, const QString& widthText)
{
    // Kept in the study because PrintYearLabelsWithOutliers reads it after this call to place its
    // strokes. It follows the font set by the caller, so the font must be chosen first.
    trs.FrontOutlierTextHeight = static_cast<std::int16_t>(rounded(canvas.textHeight(QStringLiteral("200"))));
    const double b = rounded(trs.FrontOutlierTextHeight / 2.0);
    const double w = canvas.textWidth(widthText);
    for (int p = 0; p <= 14; ++p) {
        canvas.setCurrentX(xAt(trs, p) - rounded(w / 2));
        canvas.setCurrentY(chartBottom(trs) + b);
        canvas.print(prefix + QString::number(trs.LastFiscalYearofData() - 9 + p));
    }
}

QPoint toPixels(double x, double y)
{
    return {static_cast<int>(rounded(x / TwipsPerPixelX)), static_cast<int>(rounded(y / TwipsPerPixelY))};
}

// As a rectangle region of the original's, the right and bottom edges excluded.
QRegion rectRegion(int left, int top, int right, int bottom)
{
    // Corners may come in either order, which barRegion uses for the tick that reaches upwards
    // from the low end. A top of 300 and a bottom of 298 give the rows 298 and 299.
    return QRegion(std::min(left, right), std::min(top, bottom), std::abs(right - left),
                   std::abs(bottom - top));
}

QRegion barRegion(const PriceBar& bar)
{
    const QPoint high = toPixels(bar.x, bar.high);
    const QPoint low = toPixels(bar.x, bar.low);
    const int x = high.x();
    // The stem is 4 pixels wide and the two end ticks are 10 wide and 2 high, both turned towards
    // the inside of the bar. The ends are not clamped here, so the region can reach beyond the
    // chart.
    return rectRegion(x - 2, high.y(), x + 2, low.y()) + rectRegion(x - 5, high.y(), x + 5, high.y() + 2) +
           rectRegion(x - 5, low.y(), x + 5, low.y() - 2);
}

// A band 4 pixels either side of the segment from p to q.
QRegion segmentRegion(QPointF p, QPointF q)
{
    constexpr double QuarterTurn = 1.570796325;
    const double a = std::atan((p.y() - q.y()) / (p.x() - q.x()));
    // The offsets u and v are 4 pixels long and perpendicular to the segment. For a level segment
    // a is 0, so u is about (0, 4) and v about (0, -4).
    const QPointF u(4 * std::cos(a + QuarterTurn), 4 * std::sin(a + QuarterTurn));
    const QPointF v(4 * std::cos(a - QuarterTurn), 4 * std::sin(a - QuarterTurn));
    QPolygon corners;
    // The corners go round the outline in turn. Another order could make the edges cross, and the
    // odd-even rule would then leave part of the band out.
    for (const QPointF& c : {p + u, p + v, q + v, q + u})
        corners << QPoint(static_cast<int>(rounded(c.x())), static_cast<int>(rounded(c.y())));
    return QRegion(corners, Qt::OddEvenFill);
}

} // namespace

void DrawHighLowPriceBars(clsTRS& trs)
{
    if (!trs.FrontCanvas)
        return;
    draw::Canvas& canvas = *trs.FrontCanvas;
    canvas.setForeColor(draw::Black);
    setPenWidth(canvas, 6, 2);
    setArial(canvas, 7.5, trs.FrontFontScale);
    const double m = canvas.textWidth(QStringLiteral("M"));
    double rememberedHigh = 0;
    bool anyYearBar = false;
    for (int p = 1; p <= clsYears::NumPositions; ++p) {
        const std::optional<PriceBar> bar = yearBar(trs, p);
        if (!bar)
            continue;
        // Remembered even if drawBar then leaves the bar out, since the arrowhead below depends on
        // where the undrawn prices lie. It holds the latest year that has both prices.
        rememberedHigh = bar->high;
        // drawBar must stand first: with the operands exchanged, the short circuit would skip
        // drawing after the first visible bar.
        anyYearBar = drawBar(trs, canvas, *bar, m) || anyYearBar;
    }
    const PriceBar current = currentBar(trs);
    if (drawBar(trs, canvas, current, m)) {
        // The current price gets a red tick across the bar, held at the edge when it lies off the
        // chart.
        const double y = clampToChart(trs, priceY(trs, trs.CurrentPrice));
        canvas.line(current.x - m / 2, y, current.x + m / 2, y, draw::Red);
    }
    if (!anyYearBar) {
        // drawArrowhead measures its cell with the font in force, so the name is set before the
        // call and put back to Arial afterwards.
        canvas.setFontName(QStringLiteral("Wingdings"));
        drawArrowhead(canvas, xAt(trs, 14) - trs.grid->ExtendMajorGridLinesX / 4.0, chartTop(trs) + 1200,
                      rememberedHigh < chartBottom(trs) ? WingdingsDown : WingdingsUp);
        canvas.setFontName(QStringLiteral("Arial"));
    }
    canvas.setFontTransparent(true);
}

// Reads GraphPointsY as stored, so the points must have been worked out for the current factors
// beforehand. Outlier years get their letter too, although createPlotRegion passes over them.
void DrawDataPoints(clsTRS& trs, int series)
{
    const std::optional<draw::Colour> colour = seriesColor(series);
    if (!trs.FrontCanvas || !colour)
        return;
    draw::Canvas& canvas = *trs.FrontCanvas;
    canvas.setDrawWidth(1);
    setArial(canvas, 9, trs.FrontFontScale);
    canvas.setFontBold(true);
    canvas.setForeColor(*colour);
    // Series 0, 1 and 2 give s, e and p. The colour check above has already turned away any other
    // number.
    const QString letter = QStringLiteral("sep").mid(series, 1);
    const double radius = 0.7 * canvas.textWidth(QStringLiteral("M"));
    canvas.setFillColor(draw::White);
    // The white disc covers the line beneath so that the letter stays readable. The style goes
    // back to transparent at the end, or later shapes would be filled as well.
    canvas.setFillStyle(draw::FillStyle::Solid);
    for (int p = 1; p <= clsYears::NumPositions; ++p) {
        if (!hasFigure(trs, series, p))
            continue;
        const double y = trs.AnnualData.GraphPointsY(series, position(p));
        if (!insideChart(trs, y))
            continue;
        const double x = xAt(trs, p - 1);
        canvas.circle(x, y, radius, *colour);
        canvas.setCurrentX(x - rounded(0.45 * canvas.textWidth(letter)));
        canvas.setCurrentY(y - rounded(canvas.textHeight(QStringLiteral("M")) / 2));
        canvas.print(letter);
    }
    canvas.setFillStyle(draw::FillStyle::Transparent);
}

void DrawAllDataPoints(clsTRS& trs)
{
    for (int s = 0; s < clsTRS::NumSeries; ++s)
        DrawDataPoints(trs, s);
}

void PrintYearLabelsWithOutliers(clsTRS& trs)
{
    if (!trs.FrontCanvas)
        return;
    draw::Canvas& canvas = *trs.FrontCanvas;
    setArial(canvas, 7.5, trs.FrontFontScale);
    // Must come before the strokes, because it sets FrontOutlierTextHeight, from which b is taken.
    printYears(trs, canvas, QStringLiteral(" "), QStringLiteral("(0000)"));
    const double b = rounded(trs.FrontOutlierTextHeight / 2.0);
    const double w = canvas.textWidth(QStringLiteral("(0000)"));
    for (int p = 0; p <= 9; ++p) {
        // Line p belongs to position p + 1. With a text height of 200, b is 100: the label starts
        // 100 below the chart, and the stroke runs from 150 down to 225 below it, through the
        // text.
        if (isOutlierYear(trs, p + 1))
            drawOutlierMark(trs, xAt(trs, p), rounded(chartBottom(trs) + 1.5 * b), w, rounded(1.5 * b),
                            &canvas);
    }
}

void PrintYearLabels(clsTRS& trs, bool enlarged)
{
    if (!trs.FrontCanvas)
        return;
    draw::Canvas& canvas = *trs.FrontCanvas;
    setArial(canvas, 7.5, trs.FrontFontScale);
    // The size is saved because the enlarged one applies to these labels alone.
    // FrontOutlierTextHeight, however, keeps the height measured at the enlarged size.
    const float size = canvas.fontSize();
    if (enlarged)
        canvas.setFontSize(size * 1.5f);
    printYears(trs, canvas, QString(), QStringLiteral("0000"));
    canvas.setFontSize(size);
}

void printOutliersAroundYears(clsTRS& trs, bool enlarged)
{
    if (!trs.FrontCanvas)
        return;
    draw::Canvas& canvas = *trs.FrontCanvas;
    canvas.setForeColor(draw::Green);
    setArial(canvas, 7.5, trs.FrontFontScale);
    if (enlarged)
        canvas.setFontSize(canvas.fontSize() * 1.5f);
    const double m = canvas.textHeight(QStringLiteral("M"));
    for (int p = 1; p <= clsYears::NumPositions; ++p) {
        // The stroke starts half a text height below the chart and drops by three quarters of one:
        // for a height of 200, from 100 to 250 below.
        if (isOutlierYear(trs, p))
            drawOutlierMark(trs, xAt(trs, p - 1), chartBottom(trs) + m / 2,
                            canvas.textWidth(QStringLiteral("(0000)")), rounded(1.5 * m), &canvas);
    }
}

QString GetOutlierString(clsTRS& trs, int section)
{
    QString years;
    for (int p = 1; p <= clsYears::NumPositions; ++p) {
        if (trs.AnnualData.GetOutlier(position(p), section)) {
            // Position 10 is the last fiscal year and position 1 the one nine years before.
            const int year = trs.LastFiscalYearofData() - 10 + p;
            // The second remainder keeps the result from 0 to 99 even for a negative year. 2001
            // gives "01", and the space after the last year stays in the text.
            years += QStringLiteral("%1 ").arg(((year % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
        }
    }
    return years.isEmpty() ? QStringLiteral("None") : years;
}

// x is the middle of the stroke and y its upper left end; it falls by half of height. The pen
// width set here stays on the canvas after the call.
void drawOutlierMark(clsTRS& trs, double x, double y, double width, double height, draw::Canvas* canvas)
{
    draw::Canvas* target = markCanvas(trs, canvas);
    if (!target)
        return;
    setPenWidth(*target, 4, 1);
    target->line(x - width / 2, y, x + width / 2, y + height / 2, draw::Red);
}

QRegion CreateHighLowPriceBarsRgn(clsTRS& trs)
{
    QRegion region;
    for (int p = 1; p <= clsYears::NumPositions; ++p) {
        // Takes in years whose bar drawBar would leave out, as nothing is tested against the
        // chart's edges.
        if (const std::optional<PriceBar> bar = yearBar(trs, p))
            region += barRegion(*bar);
    }
    return region + barRegion(currentBar(trs));
}

QRegion createPlotRegion(clsTRS& trs, int series)
{
    if (series == PriceSlot)
        return CreateHighLowPriceBarsRgn(trs);
    QRegion region;
    if (series < 0 || series >= clsTRS::NumSeries)
        return region;
    std::optional<QPointF> previous;
    for (int p = 1; p <= clsYears::NumPositions; ++p) {
        // The band follows the line as drawn, which leaves out years without a figure.
        if (isOutlierYear(trs, p) || !hasFigure(trs, series, p))
            continue;
        const QPointF point = toPixels(xAt(trs, p - 1), trs.AnnualData.GraphPointsY(series, position(p)));
        // Left-out years are bridged: if position 3 is an outlier, the band runs straight from 2
        // to 4. A single usable year gives an empty region.
        if (previous)
            region += segmentRegion(*previous, point);
        previous = point;
    }
    return region;
}
