/*
 * Maps data values to canvas positions and draws a chart's frame, grid lines and clipped curve
 * segments. The area and data ranges give the ratios Ratiox and ratioy, in canvas units per data
 * unit or, on a logarithmic y axis, per decade. The tick setters size the line tables from the
 * data range, so the range has to be set first. Setters clear m_calculated, and draw then calls
 * CalcGrid to refill the tables. y1 is the bottom edge and y2 the top, so ratioy is negative when
 * y grows downward.
 */
#include "clsGrid.h"

#include "frame/Conversions.h"
#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <cmath>

namespace {

std::int32_t toLong(double v)
{
    return rt::CLng(rt::Variant(v));
}
std::int16_t toInteger(double v)
{
    return rt::CInt(rt::Variant(v));
}

// Integer division of two rounded values, as the original's "\".
std::int32_t wholeDivide(double a, double b)
{
    // Both operands are rounded before dividing: 7.6 by 2.4 becomes 8 / 2 = 4. A divisor such as
    // 0.4 rounds to 0 and raises the error.
    const std::int32_t divisor = toLong(b);
    if (divisor == 0)
        throw rt::Error::divisionByZero();
    return toLong(a) / divisor;
}

// A single-precision statement whose overflow the original stepped over: the target
// keeps its value when the result does not fit.
void assignUnlessOverflow(float& target, double value)
{
    const auto f = static_cast<float>(value);
    if (std::isfinite(f))
        target = f;
}

// Takes the highest index, not the count: 5 gives six slots, 0 to 5. Old positions are wiped to 0.
void resizeTable(std::vector<std::int32_t>& table, std::int16_t lastSlot)
{
    if (lastSlot < 0)
        throw rt::Error::subscript();
    table.assign(static_cast<std::size_t>(lastSlot) + 1, 0);
}

} // namespace

clsGrid::clsGrid(QObject* parent) : QObject(parent)
{
}

void clsGrid::SetGraphArea(draw::Canvas* aCanvas, float ax1, float ay1, float ax2, float ay2)
{
    canvas = aCanvas;
    x1 = toLong(ax1);
    y1 = toLong(ay1);
    x2 = toLong(ax2);
    y2 = toLong(ay2);
    // The ratios depend on the corners just stored, and the signal must carry the new ratioy. A
    // null canvas is accepted; only the pen setup is left out.
    SetRatiox();
    SetRatioY();
    raiseRatioChanged();
    if (canvas)
        applyPen(draw::Green);
}

void clsGrid::SetExtends(float XExtend, float YExtend)
{
    ExtendMajorGridLinesX = toLong(XExtend);
    ExtendMajorGridLinesY = toLong(YExtend);
    m_calculated = false;
}

void clsGrid::SetDataRangeX(float DataFrom, float DataTo, std::int16_t /*aGraphType*/)
{
    MinValueRangeX = DataFrom;
    MaxValueRangeX = DataTo;
    SetRatiox();
}

void clsGrid::SetDataRangeY(float DataFrom, float DataTo, std::int16_t aGraphType)
{
    // Must be stored before SetRatioY, which chooses its range by it.
    Graphtype = aGraphType;
    MinValueRangeY = DataFrom;
    MaxValueRangeY = DataTo;
    SetRatioY();
    raiseRatioChanged();
}

void clsGrid::SetRatiox()
{
    // With a maximum of 0 the previous ratio stays in force.
    if (MaxValueRangeX == 0)
        return;
    Ratiox = static_cast<float>(rt::Divide(double(x2) - x1, double(MaxValueRangeX) - MinValueRangeX));
    m_calculated = false;
}

void clsGrid::SetRatioY()
{
    if (MaxValueRangeY == 0)
        return;
    const double span = double(y2) - y1;
    // A logarithmic axis starts at 1, whose logarithm is 0, so the minimum plays no part. A
    // maximum of 1000 over a span of -900 gives -300 per decade.
    const double range =
        Graphtype == Logarithmic ? Log10Safe(MaxValueRangeY) : double(MaxValueRangeY) - MinValueRangeY;
    ratioy = static_cast<float>(rt::Divide(span, range));
    m_calculated = false;
}

void clsGrid::SetMajorTickX(float xMajor, std::int16_t xscaletype)
{
    const double range = double(MaxValueRangeX) - MinValueRangeX;
    // BySpacing takes xMajor as the distance between lines: 30 over a range of 100 gives 3
    // intervals. Otherwise it is the number of lines: 5 lines over 100 give 4 intervals of 25.
    if (xscaletype == BySpacing) {
        MajorTicksX = xMajor;
        MajorNumTicksX = toInteger(wholeDivide(range, xMajor));
    } else {
        MajorNumTicksX = toInteger(double(xMajor) - 1);
        MajorTicksX = static_cast<float>(rt::Divide(range, double(MajorNumTicksX)));
    }
    // Without at least one interval the old table stays as it was.
    if (MajorNumTicksX > 0) {
        resizeTable(m_xLines, MajorNumTicksX);
        m_calculated = false;
    }
}

void clsGrid::SetMajorTickY(float yMajor, std::int16_t yscaletype)
{
    // A logarithmic graph overrides the scale type that was asked for.
    const std::int16_t type = Graphtype == Logarithmic ? Logarithmic : yscaletype;
    if (yMajor < 0)
        yMajor = 1;
    const double range = double(MaxValueRangeY) - MinValueRangeY;
    if (type == Logarithmic) {
        MajorTicksY = yMajor;
        // Takes off one per ten, because calcLogLines skips each tenth step: 30 gives 27 lines,
        // nine for each of three decades.
        MajorNumTicksY = toInteger(double(yMajor) - toLong(yMajor) / 10);
    } else if (type == BySpacing) {
        MajorTicksY = yMajor;
        MajorNumTicksY = toInteger(wholeDivide(range, yMajor));
    } else {
        MajorNumTicksY = toInteger(double(yMajor) - 1);
        MajorTicksY = static_cast<float>(rt::Divide(range, double(MajorNumTicksY)));
    }
    resizeTable(m_yLines, MajorNumTicksY);
    m_calculated = false;
}

// Refills both tables; the flag is set last, so an error on the way leaves the grid marked as not
// calculated.
void clsGrid::CalcGrid()
{
    calcLineExtents();
    if (Graphtype != Linear)
        calcLogLines();
    else
        fillEvenly(m_yLines, y1, y2 - y1, MajorTicksY * ratioy);
    fillEvenly(m_xLines, x1, x2 - x1, MajorTicksX * Ratiox);
    m_calculated = true;
}

void clsGrid::calcLineExtents()
{
    // A negative extension lengthens the lines at their start, a positive one at their end: -50
    // starts at x1 - 50, 50 ends at x2 + 50.
    YAxisXPointStart = ExtendMajorGridLinesX < 0 ? x1 + ExtendMajorGridLinesX : x1;
    YAxisXPointEnd = ExtendMajorGridLinesX < 0 ? x2 : x2 + ExtendMajorGridLinesX;
    XAxisYPointStart = ExtendMajorGridLinesY < 0 ? y1 + ExtendMajorGridLinesY : y1;
    XAxisYPointEnd = ExtendMajorGridLinesY < 0 ? y2 : y2 + ExtendMajorGridLinesY;
}

// Nine lines per decade from 1 upward: 1, 2, ..., 9, 10, 20, ..., 90, 100, ...
void clsGrid::calcLogLines()
{
    int k = 0;
    for (int slot = 0; slot < MajorNumTicksY; ++slot) {
        double value = 0;
        // Multiples of ten give 0 and are skipped: k = 9 gives 9, k = 10 gives 0, k = 11 gives 10,
        // k = 12 gives 20.
        while (value == 0) {
            ++k;
            value = std::pow(10.0, k / 10) * (k % 10);
        }
        m_yLines.at(static_cast<std::size_t>(slot)) = toLong(y1 + Log10Safe(value) * ratioy);
    }
}

void clsGrid::fillEvenly(std::vector<std::int32_t>& table, std::int32_t from, std::int32_t span,
                         float stepUnits)
{
    // The step is rounded first and then multiplied: a step of 333.4 over 1000 becomes 333, with
    // lines at 0, 333, 666 and 999 from the start. Step and span share their sign, so an upward
    // axis also gets a positive count. A step that rounds to 0 leaves the table untouched.
    const std::int32_t step = toLong(stepUnits);
    if (step == 0)
        return;
    const std::int16_t count = toInteger(double(span) / step);
    for (std::int32_t i = 0; i <= count; ++i) {
        // The table must have been sized by the tick setter for this step; a line beyond it raises
        // the error after the earlier slots are filled.
        if (static_cast<std::size_t>(i) >= table.size())
            throw rt::Error::subscript();
        table[static_cast<std::size_t>(i)] = from + i * step;
    }
}

void clsGrid::draw(bool withBlack)
{
    if (!m_calculated)
        CalcGrid();
    if (!canvas)
        return;
    applyPen(withBlack ? draw::Black : draw::Green);
    // The frame is drawn unfilled so that it does not cover what is already on the canvas; the
    // caller's fill style is put back afterwards.
    const draw::FillStyle fill = canvas->fillStyle();
    canvas->setFillStyle(draw::FillStyle::Transparent);
    canvas->box(x1, y1, x2, y2);
    canvas->setFillStyle(fill);
    drawLines();
}

void clsGrid::drawLines()
{
    // Leaves out the last slot: calcLogLines never fills it, and on an evenly divided linear axis
    // it falls on the frame's top edge.
    for (std::size_t i = 0; i + 1 < m_yLines.size(); ++i) {
        canvas->line(YAxisXPointStart, m_yLines[i], YAxisXPointEnd, m_yLines[i]);
        if (i > 0 && canvas->isPrinter())
            drawMinorLines(i);
    }
    for (const std::int32_t x : m_xLines)
        canvas->line(x, XAxisYPointStart, x, XAxisYPointEnd);
}

// Printed charts divide wide gaps between major lines into five.
void clsGrid::drawMinorLines(std::size_t slot)
{
    // Measures from this line back to the one below it. Lines at 2000 and 1000 give a gap of 200
    // and minor lines at 1200, 1400, 1600 and 1800; gaps of 100 or less get none.
    const double gap = (double(m_yLines[slot - 1]) - m_yLines[slot]) / 5;
    if (gap <= 100)
        return;
    for (int k = 1; k <= 4; ++k) {
        const std::int32_t y = toLong(m_yLines[slot] + k * gap);
        canvas->line(x1, y, x2, y);
    }
}

// With y1 = 1000, ratioy = -8 and a minimum of 0, the value 25 lands at 800. Pass alreadylog when
// y is itself a logarithm. Results outside the 16-bit range are held at 32767 or -32767.
std::int32_t clsGrid::GetPlotPointY(float y, bool alreadylog) const
{
    float position = 0;
    if (Graphtype == Logarithmic) {
        const float logValue = alreadylog ? y : static_cast<float>(Log10Safe(y));
        position = static_cast<float>(y1) + logValue * ratioy;
    } else {
        position = static_cast<float>(y1) + (y - MinValueRangeY) * ratioy;
    }
    const double rounded = rt::RoundHalfEven(position);
    if (rounded >= -32768 && rounded <= 32767)
        return static_cast<std::int32_t>(rounded);
    return position > 0 ? 32767 : -32767;
}

// The inverse of GetPlotPointY's logarithmic case: with y1 = 1000 and ratioy = -300, y = 700 gives
// 10.
float clsGrid::PointToValueY(std::int32_t y) const
{
    const double value = std::pow(10.0, rt::Divide(double(y) - y1, double(ratioy)));
    if (!std::isfinite(static_cast<float>(value)))
        throw rt::Error::overflow();
    return static_cast<float>(value);
}

// Reads the table as last filled without recalculating; an index outside it gives 0 instead of an
// error.
std::int32_t clsGrid::XCoord(std::int16_t Index) const
{
    return Index >= 0 && static_cast<std::size_t>(Index) < m_xLines.size()
               ? m_xLines[static_cast<std::size_t>(Index)]
               : 0;
}

std::int32_t clsGrid::YCoord(std::int16_t Index) const
{
    return Index >= 0 && static_cast<std::size_t>(Index) < m_yLines.size()
               ? m_yLines[static_cast<std::size_t>(Index)]
               : 0;
}

void clsGrid::PlotLine(float px1, float py1, float px2, float py2, std::int32_t color)
{
    if (!canvas)
        return;
    canvas->setCurrentX(px1);
    canvas->setCurrentY(py1);
    PlotLineTo(px2, py2, color);
}

void clsGrid::PlotLineTo(float x, float y, std::int32_t color)
{
    if (!canvas)
        return;
    // The canvas's current point is the end of the previous segment, so a curve is a chain of
    // PlotLineTo calls.
    const auto penX = static_cast<float>(canvas->currentX());
    const auto penY = static_cast<float>(canvas->currentY());
    // A vertical segment divides by zero and ends the call; a segment of no length is
    // 0 / 0, an overflow, after which the slope stays 0.
    if (x == penX && y != penY)
        return;
    float m = 0;
    float b = 0;
    if (x != penX)
        assignUnlessOverflow(m, (double(y) - penY) / (double(x) - penX));
    assignUnlessOverflow(b, y - double(m) * x);

    float startX = penX;
    float startY = penY;
    // Slope and intercept come from the unclipped points, so both ends are cut along the true
    // line.
    clipVertically(startX, startY, m, b);
    float endX = x;
    float endY = y;
    clipVertically(endX, endY, m, b);
    canvas->line(startX, startY, endX, endY, color);
    // The next segment starts from the true point, unless the end was only moved
    // along a horizontal line.
    if (endX != x) {
        canvas->setCurrentX(x);
        canvas->setCurrentY(y);
    }
}

// A point above the top or below the bottom moves along the line y = m x + b onto
// that edge; on a level line only its y moves.
void clsGrid::clipVertically(float& x, float& y, float m, float b) const
{
    // Both tests use the y passed in, not the one already moved. On y = -2x + 1000 with the top at
    // 200, the point (450, 100) moves to (400, 200).
    const float original = y;
    const auto moveOnto = [&](std::int32_t edge) {
        y = static_cast<float>(edge);
        if (m != 0)
            assignUnlessOverflow(x, (double(edge) - b) / m);
    };
    if (original < static_cast<float>(y2))
        moveOnto(y2);
    if (original > static_cast<float>(y1))
        moveOnto(y1);
}

// Needs a canvas; its callers test for null first.
void clsGrid::applyPen(std::int32_t colour)
{
    canvas->setDrawWidth(1);
    canvas->setDrawStyle(draw::DrawStyle::Solid);
    canvas->setForeColor(colour);
}

void clsGrid::raiseRatioChanged()
{
    // Passes the two values a listener needs to place y values on the same scale.
    Q_EMIT graphRatioChanged(y1, ratioy);
}
