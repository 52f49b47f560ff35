#include "BackPage.h"

#include "BackPageFigures.h"
#include "BackPageForm.h"
#include "clsTRS.h"

#include "frame/Settings.h"
#include "platform/draw/Canvas.h"
#include "ui/clsRectangle.h"

#include <QString>

#include <array>
#include <cmath>

namespace {

// Fractions of the drawing rectangle.
struct ZonePlace {
    int zone;
    double x1;
    double y1;
    double x2;
    double y2;
    std::int16_t kind;
};

constexpr int ManagementTrendZone = 17;

constexpr std::array<ZonePlace, 8> BackZones{{
    {6, 0.4747458, 0.0324165, 0.7317796, 0.1085789, ZoneKind::AnalysisArea},
    {7, 0.07059322, 0.2106745, 0.1720339, 0.3069417, ZoneKind::AnalysisArea},
    {14, 0.275339, 0.2106745, 0.3762712, 0.3069417, ZoneKind::AnalysisArea},
    {15, 0.4747458, 0.2106745, 0.6549153, 0.3069417, ZoneKind::AnalysisArea},
    {16, 0.751017, 0.2106745, 0.9425424, 0.3069417, ZoneKind::AnalysisArea},
    {ManagementTrendZone, 0.7317796, 0.0578258, 0.8230509, 0.08316962, ZoneKind::GraphOrRatioDialog},
    {18, 0.4747458, 0.32619515, 0.6549153, 0.3454486, ZoneKind::GraphOrRatioDialog},
    {19, 0.08, 0.5599214, 0.9400848, 0.733, ZoneKind::GraphOrRatioDialog},
}};

// Where the trend zone starts: two screen pixels right of the average column, so that
// the shared edge stays with the management zone, on the printer as on screen.
double trendZoneOffset()
{
    return 2.0 * TwipsPerPixelX;
}

struct Rect {
    double L;
    double T;
    double W;
    double H;
};

Rect drawingRect(const clsCanvasRegistration& reg)
{
    const clsRectangle r = reg.getCanvasRect();
    return {static_cast<double>(r.x1), static_cast<double>(r.y1), static_cast<double>(reg.drawingWidth()),
            static_cast<double>(reg.drawingHeight())};
}

// "(Prev. Year)" after the return-on-equity caption, in the face the form left set.
void printPreviousYearNote(draw::Canvas& canvas, const Rect& r, float fs)
{
    const QString note = QStringLiteral("(Prev. Year)");
    canvas.setForeColor(draw::Black);
    canvas.setFontSize(std::floor(fs * 6.0F));
    canvas.setFontBold(false);
    canvas.setFontItalic(false);
    canvas.setCurrentX(r.L + 0.2269492 * r.W - canvas.textWidth(note));
    canvas.setCurrentY(r.T + 0.09724951 * r.H);
    canvas.print(note);
}

LandingZone placeZone(const ZonePlace& place, const Rect& r)
{
    const double xOffset = place.zone == ManagementTrendZone ? trendZoneOffset() : 0.0;
    clsRectangle rounded; // whole canvas units, halves to even
    rounded.init(r.L + place.x1 * r.W + xOffset, r.T + place.y1 * r.H, r.L + place.x2 * r.W,
                 r.T + place.y2 * r.H);
    return {rounded.x1, rounded.y1, rounded.x2, rounded.y2, place.kind};
}

void registerBackZones(clsTRS& trs, const Rect& r)
{
    for (const ZonePlace& place : BackZones)
        trs.LandingZones[static_cast<std::size_t>(place.zone)] = placeZone(place, r);
}

} // namespace

void DrawBack(clsTRS& trs, bool withBlack)
{
    draw::Canvas* canvas = trs.BackCanvasReg.canvas();
    if (!canvas)
        return;
    canvas->setForeColor(withBlack ? draw::Black : draw::Green);
    // The form's hatching takes the fill colour: black, as a fresh canvas has it, since
    // the front page's marks leave it white on the canvas the views and the printer share.
    canvas->setFillColor(draw::Black);
    const Rect r = drawingRect(trs.BackCanvasReg);
    const float fs = trs.BackCanvasReg.FontScale;
    DrawTRSBackTemplate(*canvas, static_cast<float>(r.T), static_cast<float>(r.L),
                        trs.BackCanvasReg.drawingHeight(), trs.BackCanvasReg.drawingWidth(), fs, trs.showLTDebt);
    if (trs.usePreviousPeriodBkValForRoe && !trs.showLTDebt)
        printPreviousYearNote(*canvas, r, fs);
    registerBackZones(trs, r);
}

void DrawBackPage(clsTRS& trs, bool withBlack)
{
    DrawBack(trs, withBlack);
    PrintDataOnTRSBack(trs, true);
    PrintDataOnTRSBack(trs, false);
}

void SetBackFont(clsTRS& trs, const QString& name, float size, int weight)
{
    draw::Canvas* canvas = trs.BackCanvasReg.canvas();
    if (!canvas)
        return;
    canvas->setFontName(name);
    canvas->setFontSize(std::floor(size * trs.BackCanvasReg.FontScale));
    canvas->setFontBold(weight >= 700);
}
