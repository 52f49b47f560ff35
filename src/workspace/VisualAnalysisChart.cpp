/*
 * Lays out and draws an enlarged study chart and turns pointer positions into changes of the
 * study. layOut must come first: it supplies the canvas, the geometry and the grid that draw and
 * the pointer methods work with. draw also records the hit regions and handle points, so
 * handleNear and regionAt answer for the last drawing. A projection drag runs from
 * startProjectionDrag through moveProjectionEnd to endProjectionDrag, sharing the dragged series
 * and the height of its mark, and writes the resulting growth into the study as it goes.
 */
#include "VisualAnalysisChart.h"

#include "frame/Conversions.h"
#include "frame/Settings.h"
#include "study/LogChart.h"
#include "study/StudyEvaluation.h"
#include "study/StudyGrowth.h"
#include "study/clsTRS.h"
#include "ui/StatusBoxes.h"
#include "ui/clsGrid.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <cmath>

namespace {

constexpr double LeftEdge = 0.04;
constexpr double RightEdge = 0.955;
// Canvas y grows downwards, so the bottom edge is the larger fraction.
constexpr double BottomEdge = 0.92;
constexpr double TopEdge = 0.04;
constexpr double GridExtension = -0.03;
constexpr int Columns = 14;
constexpr int ProjectionLine = 14;
constexpr double ProjectionYears = 5;
constexpr double FontScaleWidth = 11000;
constexpr double HandleSize = 100;
constexpr double HandleOffset = 70;
constexpr double MarkBox = 120;
constexpr double NearPoint = 150;
constexpr draw::Colour MarkColour = 0xFFFF00; // cyan
constexpr int HistoryYears = 10;

rt::Variant position(int p)
{
    return rt::Variant(static_cast<std::int16_t>(p));
}

QString growthText(double value)
{
    return rt::Format(rt::Variant(value), QStringLiteral("#0.0"));
}

// Zero counts as no estimate, the same as null or empty. The numeric test stands before CDbl so
// that text is never converted.
bool judged(const rt::Variant& growth)
{
    return !growth.isNull() && !growth.isEmpty() && rt::IsNumeric(growth) && rt::CDbl(growth) != 0;
}

} // namespace

VisualAnalysisGeometry VisualAnalysisGeometry::forCanvas(double width, double height)
{
    VisualAnalysisGeometry g;
    g.width = width;
    g.height = height;
    g.x1 = LeftEdge * width;
    g.x2 = RightEdge * width;
    g.y1 = BottomEdge * height;
    g.y2 = TopEdge * height;
    g.extension = GridExtension * width;
    // On a canvas 10000 wide the plot runs from 400 to 9550, and a column is 9150 / 14, about
    // 653.6 twips.
    g.columnWidth = (g.x2 - g.x1) / Columns;
    return g;
}

int VisualAnalysisGeometry::yearColumn(double x, double y) const
{
    if (y < y2 || y > y1 || columnWidth <= 0)
        return 0;
    // Rounding centres each column on its grid line instead of starting it there. With x1 = 400
    // and columns of 653.6, x = 1000 gives 1.92 and so column 2. Fourteen columns have fifteen
    // lines, hence the upper limit of Columns + 1.
    const int k = rt::CInt(rt::Variant((x - x1) / columnWidth + 1));
    return k >= 1 && k <= Columns + 1 ? k : 0;
}

// Finds the yearly compound growth, in percent, that leads from start to value. The offset
// shortens the five-year span when the projection starts later than the base point. A zero on
// either side has no usable rate, so growth stays unset and both texts read "0.0".
DraggedGrowth GrowthFromLineEnd(double value, double start, float offset)
{
    DraggedGrowth result;
    if (value == 0 || start == 0) {
        result.estimateText = result.projectedText = QStringLiteral("0.0");
        return result;
    }
    const double years = ProjectionYears - double{offset};
    // From 100 to 200 with offset 0 this is (2 ^ (1/5) - 1) * 100, about 14.87; the text shows
    // 14.9 while the stored growth keeps its further decimals.
    const double g = (std::pow(value / start, 1 / years) - 1) * 100;
    result.growth = static_cast<float>(g);
    result.estimateText = growthText(g);
    // The end value is worked back from the unrounded rate and rounded to hundredths by adding a
    // half before Int; in the same example it comes back as 200.
    const double projected = rt::Int(start * std::pow(1 + g / 100, years) * 100 + 0.5) / 100;
    result.projectedText = rt::Format(rt::Variant(projected), QStringLiteral("##,##0.0"));
    return result;
}

// An end on the canvas is returned as it is. The same goes for a vertical line, whose slope would
// divide by zero.
QPointF ProjectionHandlePoint(double startX, double startY, double endX, double endY)
{
    if (endY >= 0 || startX == endX)
        return {endX, endY};
    // Solves the line's equation for y = 0. From (1000, 3000) to (9000, -1000) the slope is -0.5
    // and the intercept 3500, so the handle goes to (7000, 0).
    const double s = (startY - endY) / (startX - endX);
    return {static_cast<double>(rt::CLng(rt::Variant(-(startY - s * startX) / s))), 0};
}

VisualAnalysisChart::VisualAnalysisChart(clsTRS& trs) : m_trs(trs)
{
    readStartingData();
}

// Keeps a pointer to the canvas without owning it, so the canvas must stay alive until another one
// is laid out or the chart is no longer used. Call it again after a change of size, since the
// geometry is computed only here.
void VisualAnalysisChart::layOut(draw::Canvas& canvas)
{
    m_canvas = &canvas;
    m_trs.FrontCanvas = &canvas;
    // The scale mode is set before width and height are read, because the geometry and the pointer
    // distances are in twips.
    canvas.setScaleMode(draw::ScaleMode::Twips);
    m_geometry = VisualAnalysisGeometry::forCanvas(canvas.width(), canvas.height());
    // The grid must be set up before the calls below give it its area; CalcGrid comes last because
    // it works from that area and the extension.
    if (!m_trs.Grid_Initialized)
        GridSetup(m_trs);
    m_trs.grid->SetGraphArea(&canvas, static_cast<float>(m_geometry.x1), static_cast<float>(m_geometry.y1),
                             static_cast<float>(m_geometry.x2), static_cast<float>(m_geometry.y2));
    m_trs.grid->SetExtends(static_cast<float>(m_geometry.extension), 0);
    m_trs.grid->CalcGrid();
}

// Caches the start value and time offset that growthAt needs for both series. Call it again when
// the study's data changes, or drags are measured from the old start.
void VisualAnalysisChart::readStartingData()
{
    for (int s = SalesSeries; s <= EPSSeries; ++s) {
        const auto i = static_cast<std::size_t>(s);
        // Each series has its own try block, so an error in the sales data does not keep the EPS
        // data from being read.
        try {
            m_trs.GetGrowthStartingData(s, m_start[i], m_offset[i]);
        } catch (const rt::Error&) {
        }
    }
}

// Repaints everything from the study's present state, and does nothing before layOut. Later steps
// paint over earlier ones, so the grid comes first and the handles near the end. The clearing also
// wipes a drag mark, which is why endProjectionDrag can finish with a call to this method.
void VisualAnalysisChart::draw()
{
    if (!m_canvas)
        return;
    draw::Canvas& canvas = *m_canvas;
    canvas.setFontBold(false);
    canvas.cls();
    // Text follows the canvas width: 11000 twips give a scale of 1, 5500 give 0.5.
    m_trs.FrontFontScale = static_cast<float>(canvas.width() / FontScaleWidth);
    clsGrid& grid = *m_trs.grid;
    grid.draw();
    DrawGrowthGuideLines(canvas, grid, m_trs.FrontFontScale, ShowOnlyAcurateScales && !allLinesOnValues(m_trs));
    PrintYearLabels(m_trs, true);
    DrawHighLowPriceBars(m_trs);
    DrawAllDataPoints(m_trs);
    DrawDataPoints(m_trs, SalesSeries);
    PlotAllData(m_trs);
    printOutliersAroundYears(m_trs, true);
    // The regions are rebuilt with each drawing because a changed scale or growth moves the lines
    // that regionAt tests.
    for (int r = 0; r < static_cast<int>(m_regions.size()); ++r)
        m_regions[static_cast<std::size_t>(r)] = createPlotRegion(m_trs, r);
    const auto whole = [](double v) { return static_cast<std::int16_t>(rt::CInt(rt::Variant(v))); };
    // The box starts left of the plot by 3% of the width: at 10000 twips that is 400 - 300 = 100.
    DrawStatusBox(canvas, {whole(m_geometry.x1 - 0.03 * m_geometry.width), whole(m_geometry.y2),
                           whole(m_geometry.x2), whole(m_geometry.y1), 0, 0});
    drawHandles();
    if (ShowTrendOptions)
        drawStartNote();
}

void VisualAnalysisChart::drawHandles()
{
    draw::Canvas& canvas = *m_canvas;
    const double endX = m_trs.grid->XCoord(ProjectionLine);
    const std::array<const rt::Variant*, 2> growths{&m_trs.ProjSalesGrowth, &m_trs.ProjEPSGrowth};
    for (int s = SalesSeries; s <= EPSSeries; ++s) {
        auto& point = m_handles[static_cast<std::size_t>(s)];
        // Cleared before the growth is tested, so a series without an estimate keeps no handle
        // from an earlier drawing for handleNear to find.
        point.reset();
        if (!judged(*growths[static_cast<std::size_t>(s)]))
            continue;
        std::int16_t startX = 0;
        std::int16_t startY = 0;
        std::int16_t endY = 0;
        GetProjStartAndEndPoints(m_trs, QString::number(s), startX, startY, endY);
        point = ProjectionHandlePoint(startX, startY, endX, endY);
        // Square in pixels, whatever the pixel's shape.
        const double height = HandleSize / canvas.twipsPerPixelX() * canvas.twipsPerPixelY();
        // The box is not centred on the point: it reaches 70 twips to the left and 30 to the
        // right.
        const double left = point->x() - HandleOffset;
        const double top = point->y() - HandleOffset;
        canvas.filledBox(left, top, left + HandleSize, top + height, draw::Black);
    }
}

void VisualAnalysisChart::drawStartNote()
{
    draw::Canvas& canvas = *m_canvas;
    static const std::array<QString, 3> ends{QStringLiteral("the last annual data."),
                                             QStringLiteral("the last quarterly data."),
                                             QStringLiteral("the trend line.")};
    // The clamp keeps the index inside the three texts whatever number the study returns.
    const auto point = static_cast<std::size_t>(std::clamp<int>(m_trs.StartProjFromPoint(), 0, 2));
    const QString text = QStringLiteral("Projections will start from the end of ") + ends[point];
    const float size = canvas.fontSize();
    canvas.setFontName(QStringLiteral("Arial"));
    canvas.setFontSize(size * 0.8f);
    canvas.setForeColor(draw::Black);
    // Measured after the font is set, since the width depends on it. The four blanks leave a
    // margin at the right edge.
    canvas.setCurrentX(canvas.width() - canvas.textWidth(text + QStringLiteral("    ")));
    canvas.setCurrentY(0);
    canvas.print(text);
    canvas.setFontSize(size);
}

QString VisualAnalysisChart::histSalesText() const
{
    return growthText(m_trs.HistSalesGrowth);
}

QString VisualAnalysisChart::histEPSText() const
{
    return growthText(m_trs.HistEPSGrowth);
}

// A missing or non-numeric estimate gives an empty text, but a stored zero shows as "0.0",
// although drawHandles gives it no handle.
QString VisualAnalysisChart::estimateText(int series) const
{
    const rt::Variant& growth = series == SalesSeries ? m_trs.ProjSalesGrowth : m_trs.ProjEPSGrowth;
    if (growth.isNull() || growth.isEmpty() || !rt::IsNumeric(growth))
        return {};
    return growthText(rt::CDbl(growth));
}

QString VisualAnalysisChart::rogueGrowthText(int series)
{
    return rt::Format(rt::Variant(m_trs.GetRogueGrowth(series)), QStringLiteral("##.0"));
}

std::optional<int> VisualAnalysisChart::handleNear(double x, double y) const
{
    for (int s = SalesSeries; s <= EPSSeries; ++s) {
        const auto& point = m_handles[static_cast<std::size_t>(s)];
        if (point && PointDistance(static_cast<float>(x), static_cast<float>(y), static_cast<float>(point->x()),
                                   static_cast<float>(point->y())) <= HandleReach)
            return s;
    }
    return std::nullopt;
}

int VisualAnalysisChart::regionAt(double x, double y) const
{
    if (!m_canvas)
        return NoRegion;
    // The regions are in pixels, the pointer in twips. Rounding down keeps points just outside the
    // canvas outside: at 15 twips a pixel, x = -5 becomes pixel -1, where a plain cast would give
    // 0.
    const QPoint pixel(static_cast<int>(std::floor(x / m_canvas->twipsPerPixelX())),
                       static_cast<int>(std::floor(y / m_canvas->twipsPerPixelY())));
    for (int r = 0; r < static_cast<int>(m_regions.size()); ++r)
        if (m_regions[static_cast<std::size_t>(r)].contains(pixel))
            return r;
    return NoRegion;
}

// Tries sales, EPS and pre-tax profit in that order and returns the first whose point is close, so
// overlapping points show the earlier one. The price bar is the last resort, as it accepts a whole
// stretch of the column.
QString VisualAnalysisChart::toolTip(int k, double x, double y)
{
    if (k < 1 || k > HistoryYears)
        return {};
    clsYears& years = m_trs.AnnualData;
    // Year records count from 1 and grid lines from 0, so year k stands on line k - 1.
    const double lineX = m_trs.grid->XCoord(static_cast<std::int16_t>(k - 1));
    const QString year = rt::CStr(years.getData(AnnualIndex::FiscalYear, position(k)));
    const auto near = [&](int index) {
        // A year without this figure has no point to be near, so it is ruled out before its graph
        // position is read.
        if (years.getData(index, position(k)).isNull())
            return false;
        const double pointY = years.GraphPointsY(index, position(k));
        return PointDistance(static_cast<float>(x), static_cast<float>(y), static_cast<float>(lineX),
                             static_cast<float>(pointY)) <= NearPoint;
    };
    const auto figure = [&](int index, const QString& pattern) {
        return rt::Format(years.getData(index, position(k)), pattern);
    };
    // The year's P/E as the back page has it; "NMF" or nothing as the year record says.
    const auto priceEarnings = [&](int index, int priceIndex) {
        // The stored P/E only decides the form: null or text is formatted as it stands, while a
        // number is replaced by the ratio worked out afresh from the year record.
        const rt::Variant pe = years.getData(index, position(k));
        if (pe.isNull() || !rt::IsNumeric(pe))
            return rt::Format(pe, QStringLiteral("##.#"));
        return rt::Format(rt::Variant(YearPriceEarnings(years.getYear(position(k)), priceIndex)),
                          QStringLiteral("##.#"));
    };
    if (near(AnnualIndex::Sales))
        return year + QStringLiteral(" Sales: ") + figure(AnnualIndex::Sales, QStringLiteral("$##,###.0")) +
               QStringLiteral(" million");
    if (near(AnnualIndex::EPS))
        return year + QStringLiteral(" EPS: ") + figure(AnnualIndex::EPS, QStringLiteral("$###.00")) +
               QStringLiteral(" - high PE: ") + priceEarnings(AnnualIndex::HighPE, AnnualIndex::HighPrice) +
               QStringLiteral(" low PE: ") + priceEarnings(AnnualIndex::LowPE, AnnualIndex::LowPrice);
    if (near(AnnualIndex::PreTaxProfit))
        return year + QStringLiteral(" Pretax Profit: ") +
               figure(AnnualIndex::PreTaxProfit, QStringLiteral("$##,###.0")) + QStringLiteral(" million");
    if (years.getData(AnnualIndex::HighPrice, position(k)).isNull() ||
        years.getData(AnnualIndex::LowPrice, position(k)).isNull() || std::fabs(x - lineX) > NearPoint)
        return {};
    const double high = years.GraphPointsY(AnnualIndex::HighPrice, position(k));
    const double low = years.GraphPointsY(AnnualIndex::LowPrice, position(k));
    // The high price has the smaller y. With the high at 2000 and the low at 2600, heights from
    // 1850 to 2750 count as on the bar.
    if (y < high - NearPoint || y > low + NearPoint)
        return {};
    return year + QStringLiteral(" high price: ") + figure(AnnualIndex::HighPrice, QStringLiteral("##.000")) +
           QStringLiteral(" low price: ") + figure(AnnualIndex::LowPrice, QStringLiteral("##.000"));
}

bool VisualAnalysisChart::isOutlierColumn(int k)
{
    // Columns 11 to 15 lie beyond the history years and are ruled out before the records are
    // asked. Section 1 is the one toggleOutlier flips.
    return k >= 1 && k <= HistoryYears && m_trs.AnnualData.GetOutlier(position(k), 1);
}

double VisualAnalysisChart::clampedY(double y) const
{
    // The top edge is the lower limit: on a canvas 8000 high, y stays between 320 and 7360.
    return std::clamp(y, m_geometry.y2, m_geometry.y1);
}

// Draws the dotted line and box in exclusive-or mode, so a second call with the same y restores
// what was underneath. The calls must therefore come in pairs with nothing repainted between them,
// and m_dragged must still be set for the erasing one.
void VisualAnalysisChart::drawMark(double y)
{
    if (!m_canvas || !m_dragged)
        return;
    draw::Canvas& canvas = *m_canvas;
    std::int16_t startX = 0;
    std::int16_t startY = 0;
    std::int16_t endY = 0;
    GetProjStartAndEndPoints(m_trs, QString::number(*m_dragged), startX, startY, endY);
    const draw::DrawMode mode = canvas.drawMode();
    const draw::DrawStyle style = canvas.drawStyle();
    canvas.setDrawMode(draw::DrawMode::XorPen);
    canvas.setDrawWidth(1);
    canvas.setDrawStyle(draw::DrawStyle::Dot);
    canvas.line(startX, startY, m_geometry.x2, y, MarkColour);
    canvas.setDrawStyle(draw::DrawStyle::Solid);
    canvas.filledBox(m_geometry.x2 - MarkBox / 2, y - MarkBox / 2, m_geometry.x2 + MarkBox / 2, y + MarkBox / 2,
                     draw::White);
    // The canvas is shared with the rest of the drawing, so its former style and mode are put
    // back.
    canvas.setDrawStyle(style);
    canvas.setDrawMode(mode);
}

// Turns a canvas height into a growth rate and stores it in the study at once.
DraggedGrowth VisualAnalysisChart::growthAt(int series, double y)
{
    // The grid reads values as plotted, so the series' scale factor is divided out: a reading of
    // 250 at factor 10 means 25.
    const auto i = static_cast<std::size_t>(series);
    const double value = double{m_trs.grid->PointToValueY(static_cast<std::int32_t>(rt::CLng(rt::Variant(y))))} /
                         double{m_trs.AnnualData.ScaleFactor(series)};
    DraggedGrowth result = GrowthFromLineEnd(value, m_start[i].toDouble(), m_offset[i]);
    // Without a rate the study keeps its previous estimate; only the returned texts show zero.
    if (result.growth) {
        rt::Variant& stored = series == SalesSeries ? m_trs.ProjSalesGrowth : m_trs.ProjEPSGrowth;
        stored = rt::Variant(*result.growth);
    }
    return result;
}

void VisualAnalysisChart::startProjectionDrag(int series, double y)
{
    // Set before drawMark, which draws nothing while no series is dragged. The series must be
    // sales or EPS, as it later indexes the start values.
    m_dragged = series;
    m_markY = clampedY(y);
    drawMark(m_markY);
}

DraggedGrowth VisualAnalysisChart::moveProjectionEnd(double y)
{
    if (!m_dragged)
        return {};
    // The old mark is erased at its old height before m_markY changes; otherwise it would stay on
    // the chart.
    drawMark(m_markY);
    m_markY = clampedY(y);
    drawMark(m_markY);
    return growthAt(*m_dragged, m_markY);
}

DraggedGrowth VisualAnalysisChart::endProjectionDrag()
{
    if (!m_dragged)
        return {};
    // Erased while m_dragged is still set. The growth is then stored before draw, so the new
    // projection line and handle appear at once.
    drawMark(m_markY);
    const int series = *m_dragged;
    m_dragged.reset();
    DraggedGrowth result = growthAt(series, m_markY);
    draw();
    return result;
}

// Reads the value at the released height and lets the study rescale the series to it. Regions 0 to
// 2 serve directly as the annual index; region 3, the price bars, stands for the high price.
// NoRegion is ignored.
void VisualAnalysisChart::dropSeries(int region, double top, bool snap)
{
    if (region < 0 || region > PriceBars)
        return;
    const float value = m_trs.grid->PointToValueY(static_cast<std::int32_t>(rt::CLng(rt::Variant(top))));
    setAbsoluteScale(m_trs, region == PriceBars ? AnnualIndex::HighPrice : region, value, snap);
    draw();
}

bool VisualAnalysisChart::toggleOutlier(int k)
{
    if (k < 1 || k > HistoryYears)
        return false;
    m_trs.AnnualData.ToggleOutlier(position(k), 1);
    draw();
    return true;
}

bool VisualAnalysisChart::canAddScale() const
{
    return m_trs.GraphScale < MaximumCycles;
}

bool VisualAnalysisChart::canRemoveScale() const
{
    return m_trs.GraphScale > MinimumCycles;
}

// Moves the grid by one cycle within 2 to 4; at 4 it returns false and changes nothing. Unlike
// toggleOutlier, this method and removeScale do not call draw themselves.
bool VisualAnalysisChart::addScale()
{
    if (!canAddScale())
        return false;
    m_trs.setGridScale(static_cast<std::int16_t>(m_trs.GraphScale + 1));
    return true;
}

bool VisualAnalysisChart::removeScale()
{
    if (!canRemoveScale())
        return false;
    m_trs.setGridScale(static_cast<std::int16_t>(m_trs.GraphScale - 1));
    return true;
}

void VisualAnalysisChart::resetScales()
{
    resetLinesToActualNumbers(m_trs);
}
