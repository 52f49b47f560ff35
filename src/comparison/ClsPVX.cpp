/*
 * Places a comparison page on a canvas, then marks its rows, boxes its winners and tells which row
 * or company lies under a point. The marks and hit tests read the zones, column width and drawing
 * rectangle kept from the last drawing, so the page has to be drawn before them. On the screen the
 * marks and heading boxes go to strips of the host window, on the printer to the page itself.
 */
#include "ClsPVX.h"

#include "PVXHost.h"

#include "frame/MainWindowService.h"
#include "frame/Settings.h"

#include "platform/draw/Canvas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int ThickPen = 3;
constexpr double HeadingBandTop = 0.1442095;

// The hourglass on the main window for as long as the page is drawn.
class MainWindowBusy {
public:
    MainWindowBusy()
    {
        if (MainWindowService* main = mainWindowService())
            main->setMousePointerBusy(true);
    }
    ~MainWindowBusy()
    {
        if (MainWindowService* main = mainWindowService())
            main->setMousePointerBusy(false);
    }
    // A copy would take the hourglass off a second time, and too early.
    MainWindowBusy(const MainWindowBusy&) = delete;
    MainWindowBusy& operator=(const MainWindowBusy&) = delete;
};

// Clamped first because converting a double outside the 16-bit range is undefined; 40000 becomes
// 32767.
std::int16_t sixteen(double value)
{
    return static_cast<std::int16_t>(std::clamp(value, -32768.0, 32767.0));
}

} // namespace

// -2.5 becomes -2, where std::round would give -3.
std::int32_t RoundedWhole(double x)
{
    return static_cast<std::int32_t>(std::floor(x + 0.5));
}

ClsPVX::ClsPVX()
{
    FrontCanvasReg.FontScaleFactor = 11510;
    clearValues();
}

draw::Canvas* ClsPVX::canvas() const
{
    return FrontCanvasReg.canvas();
}

void ClsPVX::RegisterCanvas(draw::Canvas* canvas)
{
    if (canvas && canvas->isPrinter())
        FrontCanvasReg.RegisterCanvasScaleAndMargins(canvas, 0.5f + LeftMargin, TopMargin, RightMargin - 0.6f,
                                                     BottomMargin);
    else
        FrontCanvasReg.RegisterCanvasScaleAndMargins(canvas, 0.25f, 0, -0.75f, 0);
}

void ClsPVX::draw(const std::vector<clsPVXCompany>& companies)
{
    draw::Canvas* page = canvas();
    if (!page)
        return;
    const MainWindowBusy busy;
    page->setScaleMode(draw::ScaleMode::Twips);
    page->setScaleWidth(page->width());
    page->setScaleHeight(page->height());
    page->setFontTransparent(true);
    DrawPVXFront(companies);
}

// With a drawing height of 10000 and a top of 0 the band starts at 1442.
std::int32_t ClsPVX::headingBandTop() const
{
    return RoundedWhole(HeadingBandTop * geometry.H + geometry.T);
}

double ClsPVX::columnLeft(int column) const
{
    return zones[0].x2 + static_cast<double>(column) * colWidth;
}

void ClsPVX::DrawBox(draw::Canvas& canvas, double x1, double y1, double x2, double y2) const
{
    const int width = canvas.drawWidth();
    canvas.setDrawWidth(ThickPen);
    canvas.line(x1, y1, x2, y1, draw::Green);
    canvas.line(x2, y1, x2, y2, draw::Green);
    canvas.line(x2, y2, x1, y2, draw::Green);
    canvas.line(x1, y2, x1, y1, draw::Green);
    canvas.setDrawWidth(width);
}

void ClsPVX::CircleWinners(int companyCount)
{
    draw::Canvas* page = canvas();
    if (!page || !frmParent)
        return;
    const bool useWeights = frmParent->useWeights();
    const QString weights = useWeights ? frmParent->weights() : QString();
    const PVXWinners winners = findWinners(
        companyCount, [this](int row) { return frmParent->getRowCircleStatus(row); }, useWeights, weights);

    // Boxes are drawn two screen pixels inside their cell, which leaves four pixels between the
    // edges of boxes in adjacent columns.
    const double px = TwipsPerPixelX;
    const double py = TwipsPerPixelY;
    for (const auto& [column, row] : winners.cells) {
        const PVXZone& zone = zones[static_cast<std::size_t>(row)];
        const double left = columnLeft(column);
        DrawBox(*page, left + 2 * px, zone.y1 + 2 * py, left + colWidth - 2 * px, zone.y2 - 2 * py);
    }

    // The strip is cleared even when no heading wins, so earlier boxes go. Its y 0 is the band's
    // top, hence the shift; the page needs none.
    const bool printer = page->isPrinter();
    if (!printer)
        frmParent->clearHeadingStrip();
    draw::Canvas& headings = printer ? *page : frmParent->headingStrip();
    const double top = headingBandTop();
    const double shift = printer ? 0.0 : top;
    for (const int column : winners.headings) {
        const double left = columnLeft(column);
        DrawBox(headings, left + 2 * px, top + 2 * py - shift, left + colWidth - 2 * px,
                zones[0].y1 - 2 * py - shift);
    }
}

void ClsPVX::CrossOut(bool useWeights)
{
    draw::Canvas* page = canvas();
    if (!page || !frmParent)
        return;
    const QString weights = frmParent->weights();
    const bool printer = page->isPrinter();
    if (!printer)
        frmParent->clearRowTitleStrip();
    draw::Canvas& marks = printer ? *page : frmParent->rowTitleStrip();
    const double stripTop = printer ? 0.0 : frmParent->rowTitleStripTop();
    marks.setForeColor(draw::Black);
    for (int row = 0; row < PVXRowCount; ++row) {
        QString mark;
        // A row that is not circled gets its "X" even with weights in use; a circled row without a
        // digit stays unmarked.
        if (!frmParent->getRowCircleStatus(row)) {
            mark = QStringLiteral("X");
        } else if (useWeights) {
            const std::optional<int> digit = WeightDigit(weights, row);
            if (digit)
                mark = QString::number(*digit);
        }
        if (!mark.isEmpty())
            printMark(marks, row, mark, stripTop);
    }
}

// Every mark is centred by the height of row 1 and starts one "M" left of the drawing rectangle.
void ClsPVX::printMark(draw::Canvas& canvas, int row, const QString& mark, double stripTop) const
{
    const PVXZone& zone = zones[static_cast<std::size_t>(row)];
    const double rowHeight = zones[1].y2 - zones[1].y1;
    canvas.setCurrentX(geometry.L - canvas.textWidth(QStringLiteral("M")));
    canvas.setCurrentY(zone.y1 + rowHeight / 2 - canvas.textHeight(QStringLiteral("M")) / 2 - stripTop);
    canvas.print(mark);
}

// The far edges count as inside and the near ones do not, so a point on the edge shared by two
// rows belongs to the upper row only.
int ClsPVX::FindZone(double x, double y) const
{
    for (int row = 0; row < PVXRowCount; ++row) {
        const PVXZone& zone = zones[static_cast<std::size_t>(row)];
        if (zone.x1 < x && x <= zone.x2 && zone.y1 < y && y <= zone.y2)
            return row;
    }
    return -1;
}

// Without a positive column width there is nothing to divide by. The result has no upper limit:
// with titles ending at 3000 and columns of 1500, x 5000 gives 1, and a point beyond the last
// company still gives a number that the caller must check.
int ClsPVX::GetCompanyDblClicked(double x) const
{
    if (colWidth <= 0)
        return -1;
    return static_cast<int>(std::floor((x - zones[0].x2) / colWidth));
}

std::optional<clsRectangle> ClsPVX::getCompanyRect(double x, double y) const
{
    const double px = TwipsPerPixelX;
    const double py = TwipsPerPixelY;
    // The same inset as in CircleWinners, so the rectangle found is the one boxed for a winner.
    // All possible columns are tried, whether or not a company stands there.
    const double top = headingBandTop() + 2 * py;
    const double bottom = zones[0].y1 - 2 * py;
    if (y < top || y > bottom || x < zones[0].x2 || x > geometry.L + geometry.W)
        return std::nullopt;
    for (int column = 0; column < PVXMaxCompanies; ++column) {
        const double left = columnLeft(column) + 2 * px;
        const double right = left + colWidth - 4 * px;
        if (left <= x && x <= right) {
            clsRectangle rect;
            rect.x1 = sixteen(left);
            rect.y1 = sixteen(top);
            rect.x2 = sixteen(right);
            rect.y2 = sixteen(bottom);
            rect.areaType = static_cast<std::int16_t>(column);
            return rect;
        }
    }
    return std::nullopt;
}
