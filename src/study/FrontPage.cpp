// Registration and the drawing order of the front page.

#include "FrontPage.h"
#include "FrontPageParts.h"
#include "LogChart.h"
#include "StudyGrowth.h"
#include "clsTRS.h"

#include "ui/clsGrid.h"

#include "frame/Settings.h"
#include "platform/draw/Canvas.h"
#include "platform/runtime/Error.h"

#include <QStringList>

#include <cmath>

namespace {

// The chart's plot area: left, bottom, right, top.
constexpr double PlotLeft = 0.069767;
constexpr double PlotBottom = 0.945032;
constexpr double PlotRight = 0.941176;
constexpr double PlotTop = 0.200846;
// A tenth of PlotTop: y grows downwards, so the quick graph takes the room that the form's heading
// has on the full page.
constexpr double QuickPlotTop = 0.0200846;
constexpr double GridExtension = -0.0300958;
constexpr float PageWidthInches = 8;
constexpr float PageHeightInches = 11;
// The drawing width at which fonts keep their nominal size: a width of 5500 gives a scale of 0.5.
constexpr float FrontFontScaleFactor = 11000;

// Turns the page fractions into canvas coordinates for the grid. Only the top differs between the
// full page and the quick graph, and FrontGeometry must be filled in before the call.
void setPlotArea(clsTRS& trs, draw::Canvas* canvas, double top)
{
    const PageGeometry& page = trs.FrontGeometry;
    trs.grid->SetGraphArea(canvas, static_cast<float>(page.x(PlotLeft)),
                           static_cast<float>(page.y(PlotBottom)), static_cast<float>(page.x(PlotRight)),
                           static_cast<float>(page.y(top)));
    trs.grid->SetExtends(static_cast<float>(GridExtension * page.W), 0);
}

void useOuterSizeInTwips(draw::Canvas& canvas)
{
    canvas.setScaleMode(draw::ScaleMode::Twips);
    canvas.setScaleWidth(canvas.width());
    canvas.setScaleHeight(canvas.height());
}

// Zones keep their last rectangle when this drawing cannot place them.
void registerFrontZones(clsTRS& trs, draw::Canvas& canvas)
{
    try {
        // The whole list is worked out before the first zone is stored, so an error thrown in
        // FrontZones leaves the old zones untouched as a set.
        const std::vector<LandingZone> zones = FrontZones(trs, canvas);
        // Zones are numbered from 1, so the first element goes to zone 1.
        for (std::size_t i = 0; i < zones.size(); ++i)
            trs.LandingZones[i + 1] = zones[i];
    } catch (const rt::Error&) {
    }
}

// The preferred-procedure growth over the projected years, on a white box.
void printPreferredProcedure(clsTRS& trs, draw::Canvas& canvas)
{
    const clsGrid& grid = *trs.grid;
    // The font comes first because the height of the box is measured from it: nine lines up from
    // the grid's lower edge.
    canvas.setFontSize(static_cast<float>(6 * trs.FrontFontScale));
    const double left = (double(grid.XCoord(6)) + grid.XCoord(7)) / 2;
    const double top = grid.y1 - 9 * canvas.textHeight(QStringLiteral("T"));
    canvas.filledBox(left, grid.y1 - TwipsPerPixelY, grid.XCoord(14) - TwipsPerPixelX, top, draw::White);
    canvas.setCurrentY(top);
    for (const QString& line : GetPrefProcGrowth(trs).split(QStringLiteral("\r\n"))) {
        // Only x is set again for each line; the move down to the next line is left to print.
        canvas.setCurrentX(left);
        canvas.print(line);
    }
}

// Later steps draw over earlier ones, so the guide lines go first and the plotted data last.
void drawChartUnderFigures(clsTRS& trs)
{
    // Value labels are dropped only when the setting asks for accurate scales and at least one
    // line is not plotted on its values.
    const bool noValueLabels = ShowOnlyAcurateScales && !allLinesOnValues(trs);
    DrawGrowthGuideLines(*trs.FrontCanvas, *trs.grid, trs.FrontFontScale, noValueLabels);
    PrintYearLabelsWithOutliers(trs);
    DrawHighLowPriceBars(trs);
    PlotAllData(trs);
}

} // namespace

namespace front_page {

float scaledSize(double points, float fs)
{
    return std::max(1.0F, std::floor(static_cast<float>(points) * fs));
}

// Each change rebuilds the canvas's font, so only what differs is set.
void setFont(draw::Canvas& canvas, const QString& name, double points, float fs, bool bold, bool italic)
{
    if (canvas.fontName() != name)
        canvas.setFontName(name);
    if (const float size = scaledSize(points, fs); canvas.fontSize() != size)
        canvas.setFontSize(size);
    if (canvas.fontBold() != bold)
        canvas.setFontBold(bold);
    if (canvas.fontItalic() != italic)
        canvas.setFontItalic(italic);
}

// Measures the text in the canvas's current font, so the font must be set before the call. For a
// text 400 wide at x = 1000, Right starts at 600 and Centre at 800.
void printPlaced(draw::Canvas& canvas, const QString& text, double x, double y,
                 PlacedText::Placement placement)
{
    if (placement == PlacedText::Right)
        x -= canvas.textWidth(text);
    else if (placement == PlacedText::Centre)
        x -= canvas.textWidth(text) / 2;
    canvas.setCurrentX(x);
    canvas.setCurrentY(y);
    canvas.print(text);
}

void printPlaced(draw::Canvas& canvas, const PageGeometry& page, const PlacedText& text)
{
    printPlaced(canvas, text.text, page.x(text.fx), page.y(text.fy), text.placement);
}

} // namespace front_page

// The margins and the grid setup must be in place before SetFrontCanvasArea, which reads the first
// and passes the plot area to the second. The canvas pointer is kept for later drawing, so the
// canvas must live as long as it stays registered.
void RegisterFrontCanvasScaleAndMargins(clsTRS& trs, draw::Canvas* canvas, float left, float top, float right,
                                        float bottom)
{
    trs.FrontCanvasReg.RegisterCanvasScaleAndMargins(canvas, left, top, right, bottom);
    trs.FrontCanvas = canvas;
    PageGeometry& page = trs.FrontGeometry;
    page.leftMargin = left;
    page.topMargin = top;
    page.rightMargin = right;
    page.bottomMargin = bottom;
    if (!trs.Grid_Initialized)
        GridSetup(trs);
    SetFrontCanvasArea(trs, canvas);
}

void SetFrontCanvasArea(clsTRS& trs, draw::Canvas* canvas)
{
    if (!canvas)
        return;
    useOuterSizeInTwips(*canvas);
    PageGeometry& page = trs.FrontGeometry;
    page.canvasWidth = static_cast<float>(canvas->width());
    page.canvasHeight = static_cast<float>(canvas->height());
    // The canvas counts as an 8 by 11 inch page whatever its real size, which makes margins and
    // fonts follow the zoom. At 11520 wide an inch is 1440; with margins of 0.5 on both sides L is
    // 720 and W is 10080.
    const float perInchX = page.canvasWidth / PageWidthInches;
    const float perInchY = page.canvasHeight / PageHeightInches;
    page.L = page.leftMargin * perInchX;
    page.T = page.topMargin * perInchY;
    page.W = page.canvasWidth - page.L - page.rightMargin * perInchX;
    page.H = page.canvasHeight - page.T - page.bottomMargin * perInchY;
    trs.FrontFontScale = page.W / FrontFontScaleFactor;
    setPlotArea(trs, canvas, PlotTop);
}

void DrawFront(clsTRS& trs, bool withBlack)
{
    if (!trs.FrontCanvas)
        return;
    draw::Canvas& canvas = *trs.FrontCanvas;
    canvas.setScaleMode(draw::ScaleMode::Twips);
    if (canvas.isPrinter())
        useOuterSizeInTwips(canvas);
    // The template takes its colour from the canvas's fore colour, so it must be drawn right after
    // the grid, before anything sets another one.
    trs.grid->draw(withBlack); // leaves the form colour on the canvas
    const PageGeometry& page = trs.FrontGeometry;
    DrawTRSFrontTemplate(canvas, page.T, page.L, page.H, page.W, trs.FrontFontScale);
    drawChartUnderFigures(trs);
    PrintGrowthOnTRSFront(trs);
    DrawAllDataPoints(trs);
    PrintDataOnTRSFront(trs);
    trs.StockStudyDone = IsStockStudyDone(trs);
    // Drawn after the chart and the figures so that its white box covers what lies beneath.
    if (trs.ShowPPData)
        printPreferredProcedure(trs, canvas);
    registerFrontZones(trs, canvas);
}

void QuickDrawFront(clsTRS& trs)
{
    if (!trs.FrontCanvas)
        return;
    // This replaces the plot area of the full page, which SetFrontCanvasArea has to set again
    // before the next DrawFront. Neither StockStudyDone nor the landing zones are updated here.
    setPlotArea(trs, trs.FrontCanvas, QuickPlotTop);
    trs.grid->draw();
    DrawHighLowPriceBars(trs);
    PlotAllData(trs, true);
    DrawAllDataPoints(trs);
}
