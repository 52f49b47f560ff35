// The Rova-A graph: the percentage changes of up to four items over the covered quarters.

#include "clsRovaa.h"

#include "study/clsTRS.h"

#include "frame/DateProcedures.h"
#include "frame/Settings.h"
#include "frame/TextProcedures.h"
#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "records/clsQuarter.h"

#include <algorithm>
#include <cmath>

using worksheet_page::Frame;
using worksheet_page::frameOf;
using worksheet_page::printAt;
using worksheet_page::printCentred;
using worksheet_page::setFont;

namespace {

constexpr double RingEnd = 355 * 3.14159265 / 180; // a 5-degree opening on the right
// Bound in canvas units on the y from which PlotLine starts a segment: a start at 50000 is brought
// to 32000.
constexpr double SegmentLimit = 32000;

// Rounds to a whole number with ties going to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
// The result stays a double for the coordinate sums.
double clng(double v)
{
    return rt::RoundHalfEven(v);
}

// The value is already a percentage, so the sign is appended after formatting: 12.34 becomes
// 12.3%.
QString percentText(float value)
{
    return rt::Format(rt::Variant(value), QStringLiteral("##0.0")) + QStringLiteral("%");
}

// The plotted quarters: point i of n + 1 at x1 + d + i * p.
struct Steps {
    int first = 0;
    int n = 0;
    double d = 0;
    double p = 0;
    double x(const Frame& f, int i) const { return f.x1 + d + i * p; }
};

// A fifth of the width is margin, half of it before the first point, and the n gaps share the
// rest. With W 10000 and n 7, m is 2000, d is 1000 and p is 1143, so the rounded step puts the
// last point at 9001 instead of 9000. With n at 0 the step is 0 and nothing is divided.
Steps stepsOn(const Frame& f, int first, int n)
{
    Steps s;
    s.first = first;
    s.n = n;
    const double m = clng(0.2 * f.W);
    s.p = n > 0 ? clng((f.W - m) / n) : 0;
    s.d = clng(m / 2);
    return s;
}

// Where a value of the scale stands.
struct Scale {
    // Held by reference, so the Frame must outlive the Scale built on it.
    const Frame& f;
    float high, low;
    double base, c;

    // Canvas y grows downwards, so the height above low is subtracted from the base. With y1 0,
    // base 9000, low -10 and c 187.5, the value -10 stands at 9000 and 30 stands at 1500.
    double y(double v) const { return clng(f.y1 + base - (v - low) * c); }
};

float guideValue(const rt::Variant& growth)
{
    return growth.isNull() ? 0.0F : rt::CSng(clsTRS::nullToZero(growth));
}

} // namespace

// Picks one of four starting rows: the quarterly source counts 0 and the other 1, and graphing the
// fourth item adds 2. Trailing data with the fourth item gives group 3.
int clsRovaa::firstPlottedRow(const std::array<bool, 4>& itemsToGraph, const std::array<bool, 2>& DataSource) const
{
    const int group = (DataSource[0] ? 0 : 1) + (itemsToGraph[3] ? 2 : 0);
    return FirstSeriesRow[static_cast<std::size_t>(group)];
}

// Counts the gaps between points, one fewer than the points. The last point falls on quarter
// position FirstQuarterPos + 7: with 20, 5 and row 4 the result is 18, and 5 + 4 + 18 is 27.
// Without a study it is 0, and both drawing methods stop on zero or less.
int clsRovaa::plottedSteps(int firstRow) const
{
    return trs ? trs->FirstQuarterPos + 7 - FirstQuarterForDisplay - firstRow : 0;
}

// Draws the empty grid with its quarter captions and leaves the extremes of the four items in
// ItemHigh and ItemLow. drawrovaagraph scales its curves from those, so this has to run first,
// with the same two selections.
void clsRovaa::setuprovaagraph(const std::array<bool, 4>& itemsToGraph, const std::array<bool, 2>& DataSource,
                               const std::array<bool, 4>& itemToShow)
{
    (void)itemToShow;
    if (!trs || !BackCanvasReg.canvas())
        return;
    // Series that are already computed are reused, so changed figures are not picked up here while
    // SeriesComputed is set.
    if (!SeriesComputed) {
        SetFirstandLastQtrs();
        CalcDataInRovaA();
    }
    // Columns 0 to 3 of a series row serve the quarterly graph and 4 to 7 the trailing one.
    const int start = DataSource[0] ? 0 : 4;
    const int f0 = firstPlottedRow(itemsToGraph, DataSource);
    // Reset before the early return below, so the extremes of an earlier graph do not linger. The
    // high starts at 0, so an item holding just -5 and -12 ends with a high of 0 and a low of -12.
    ItemHigh.fill(0);
    ItemLow.fill(1000000);
    const int n = plottedSteps(f0);
    if (n <= 0)
        return;
    const Frame f = frameOf(BackCanvasReg);
    draw::Canvas& c = f.canvas;
    c.setDrawWidth(1);
    c.setForeColor(draw::Black);
    c.setFontTransparent(true);
    c.line(f.x(0.1), f.y(0.9), f.x(0.1) + 0.8 * f.W, f.y(0.9));
    c.line(f.x(0.1), f.y(0.1), f.x(0.1) + 0.8 * f.W, f.y(0.1));
    const Steps s = stepsOn(f, f0, n);
    setFont(c, QStringLiteral("Courier New"), 10, f.s);
    const double lineHeight = c.textHeight(QString());
    for (int i = 0; i <= n; ++i) {
        const int row = f0 + i;
        // n comes from quarter positions and not from the size of the table, so the row is checked
        // before it serves as an index.
        if (row >= 0 && row < static_cast<int>(SeriesValues.size())) {
            for (std::size_t item = 0; item < 4; ++item) {
                const float v = SeriesValues[static_cast<std::size_t>(row)][static_cast<std::size_t>(start) + item];
                ItemHigh[item] = std::max(ItemHigh[item], v);
                ItemLow[item] = std::min(ItemLow[item], v);
            }
        }
        // Positions count from 1, and row 0 stands at FirstQuarterForDisplay. A position outside
        // the collection still gets its vertical line, but no caption.
        const int position = FirstQuarterForDisplay + row;
        const double x = s.x(f, i);
        if (position >= 1 && position <= trs->quarters.Count()) {
            const clsQuarter& quarter = trs->quarters.item(position);
            const double top = f.y(0.9) + lineHeight / 2;
            printCentred(c, QuarterName(quarter.QuarterNum), x, top);
            printCentred(c, QString::number(quarter.QtrYear), x, top + lineHeight);
        }
        c.line(x, f.y(0.1), x, f.y(0.1) + 0.8 * f.H);
    }
}

// Relies on its caller having tested trs and the canvas, as drawrovaagraph does before calling it
// for a printer.
void clsRovaa::drawGraphTitle(const std::array<bool, 2>& DataSource)
{
    const Frame f = frameOf(BackCanvasReg);
    draw::Canvas& c = f.canvas;
    worksheet_page::useTwipsScale(c);
    c.setDrawWidth(4);
    c.setFontTransparent(true);
    c.setForeColor(draw::Black);
    setFont(c, QStringLiteral("Times New Roman"), 29, f.s, true, true);
    printAt(c, QStringLiteral("Rova Worksheet-A Graph"), f.x(0.5093781), f.y(-0.0077));
    setFont(c, QStringLiteral("Times New Roman"), 12, f.s);
    printAt(c, QStringLiteral("Company"), f.x(0.5133268), f.y(0.05365355));
    c.line(f.x(0.5820336), f.y(0.07213422), f.x(0.7909839), f.y(0.07213422));
    setFont(c, QStringLiteral("Courier"), 12, f.s);
    const QString name = OneLineText(trs->Name + QStringLiteral("       (") + trs->ticker + QStringLiteral(")"));
    printAt(c, name, f.x(0.5820336), f.y(0.073) - c.textHeight(name));
    printAt(c, DataSource[0] ? QStringLiteral("Quarterly Data Points") : QStringLiteral("Trailing 4 quarters"), f.x1,
            f.y1);
    setFont(c, QStringLiteral("Courier New"), 8.25, f.s, true);
    drawFooter(c, BackCanvasReg.getCanvasRect(), f.s, f.y(1));
}

void clsRovaa::drawrovaagraph(const std::array<bool, 4>& itemsToGraph, const std::array<bool, 2>& DataSource,
                              const std::array<bool, 4>& toShow)
{
    if (!trs || !BackCanvasReg.canvas())
        return;
    const int f0 = firstPlottedRow(itemsToGraph, DataSource);
    const int n = plottedSteps(f0);
    if (n <= 0)
        return;
    // Same order as the first three flags of toShow, which switch the guides on one by one in the
    // last loop. The third guide is the zero line.
    const std::array<float, 3> guides = {guideValue(trs->ProjSalesGrowth), guideValue(trs->ProjEPSGrowth), 0.0F};
    const RovaAGraphRange range = GraphRangeOf(ItemHigh, ItemLow, itemsToGraph, toShow, guides);
    if (!range.drawable)
        return;
    const Frame f = frameOf(BackCanvasReg);
    draw::Canvas& c = f.canvas;
    if (c.isPrinter())
        drawGraphTitle(DataSource);
    else
        c.setDrawWidth(1);
    // A flat range would divide by zero; a factor of 0 puts its values on the base line instead.
    const double c0 = range.high == range.low ? 0 : 0.75 * f.H / (double{range.high} - range.low);
    const Scale scale{f, range.high, range.low, clng(0.9 * f.H), c0};
    const Steps s = stepsOn(f, f0, n);

    setFont(c, QStringLiteral("Arial"), 10, f.s);
    c.setForeColor(draw::Black);
    const double labelLeft = f.x(0.9) + c.textWidth(QStringLiteral("MM"));
    auto label = [&](float v, double y) {
        const QString text = percentText(v);
        printAt(c, text, labelLeft, y - c.textHeight(text) / 2);
    };
    label(range.high, f.y(0.1));
    c.setDrawStyle(draw::DrawStyle::Dot);
    c.setDrawWidth(c.isPrinter() ? 4 : 1);
    const float high = range.high;
    const float low = range.low;
    for (const float v : {(high + (high + low) / 2) / 2, (high + low) / 2, low + (high + std::abs(low)) / 4}) {
        c.line(f.x(0.1), scale.y(v), f.x(0.1) + 0.8 * f.W, scale.y(v), draw::Black);
        label(v, scale.y(v));
    }
    label(low, f.y(0.9));
    c.setDrawStyle(draw::DrawStyle::Solid);

    // The order follows the item columns of the series table and the letters in "sep%" below, so
    // the three have to change together.
    const std::array<draw::Colour, 4> colours = {static_cast<draw::Colour>(SalesColor),
                                                 static_cast<draw::Colour>(EPSColor),
                                                 static_cast<draw::Colour>(PTPColor), draw::Black};
    const int start = DataSource[0] ? 0 : 4;
    for (int item = 0; item < 4; ++item) {
        const auto ii = static_cast<std::size_t>(item);
        const draw::Colour colour = colours[ii];
        c.setFontName(QStringLiteral("Arial"));
        c.setFontSize(9);
        c.setFontBold(false);
        c.setFontItalic(false);
        // Opaque text lets a marker letter blank out the curve behind it. Transparency is restored
        // after the loop.
        c.setFontTransparent(false);
        c.setForeColor(colour);
        if (!itemsToGraph[ii])
            continue;
        const QString letter = QString(QStringLiteral("sep%").at(item));
        const double h = clng(c.textHeight(QStringLiteral("M")) / 2);
        const double a = clng(0.45 * c.textWidth(letter));
        const double r = clng(0.7 * c.textWidth(QStringLiteral("M")));
        // Reports false for a row outside the table and for a missing cell. In the second case v
        // has been written all the same, so it counts only when the result is true.
        auto valueAt = [&](int i, float& v) {
            const int row = f0 + i;
            if (row < 0 || row >= static_cast<int>(SeriesValues.size()))
                return false;
            const auto rr = static_cast<std::size_t>(row);
            const auto column = static_cast<std::size_t>(start + item);
            v = SeriesValues[rr][column];
            return !SeriesMissing[rr][column];
        };
        // A missing value breaks the curve. For 5, missing, 8, 9 just the piece from 8 to 9 is
        // drawn, and the 5 gets a marker without a line.
        bool previous = false;
        double px = 0;
        double py = 0;
        for (int i = 0; i <= n; ++i) {
            float v = 0;
            if (!valueAt(i, v)) {
                previous = false;
                continue;
            }
            const double x = s.x(f, i);
            const double y = scale.y(v);
            if (previous) {
                c.setDrawWidth(c.isPrinter() ? 15 : 2);
                PlotLine(px, py, x, y, colour);
            }
            previous = true;
            px = x;
            py = y;
        }
        c.setDrawWidth(1);
        // A second pass puts the markers on top of the finished curve. They are not clipped as the
        // curve is, so values outside the range are skipped.
        for (int i = 0; i <= n; ++i) {
            float v = 0;
            if (!valueAt(i, v) || v < low || v > high)
                continue;
            const double x = s.x(f, i);
            const double y = scale.y(v);
            printAt(c, letter, x - a, y - h);
            c.arc(x, y, r, 0, RingEnd, colour);
        }
    }
    c.setFontTransparent(true);
    setFont(c, QStringLiteral("Arial"), 10, f.s);
    c.setForeColor(draw::Black);
    c.setDrawWidth(1);
    for (std::size_t i = 0; i < 3; ++i) {
        if (!toShow[i])
            continue;
        const double y = scale.y(guides[i]);
        c.line(f.x1 + s.d, y, f.x1 + s.d + 0.8 * f.W, y, draw::Black);
        const QString text = percentText(guides[i]);
        printAt(c, text, f.x1 + s.d - c.textWidth(QStringLiteral("MM")) - c.textWidth(text),
                y - c.textHeight(text) / 2);
    }
}

// Sets the pen position that PlotLineTo starts from, so a segment does not depend on what was
// drawn before it.
void clsRovaa::PlotLine(double px1, double py1, double px2, double py2, draw::Colour color)
{
    m_currentX = px1;
    m_currentY = std::clamp(py1, -SegmentLimit, SegmentLimit);
    PlotLineTo(px2, py2, color);
}

void clsRovaa::PlotLineTo(double x, double y, draw::Colour color)
{
    draw::Canvas* canvas = BackCanvasReg.canvas();
    if (!canvas)
        return;
    const Frame f = frameOf(BackCanvasReg);
    ClippedSegment segment{};
    if (ClipToBand(m_currentX, m_currentY, x, y, f.y(0.1), f.y(0.9), segment))
        canvas->line(segment.x0, segment.y0, segment.x1, segment.y1, color);
    // The pen moves to the unclipped end even when nothing was drawn, so a following segment would
    // start from the true point and not from the edge of the band.
    m_currentX = x;
    m_currentY = y;
}
