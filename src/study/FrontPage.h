#pragma once

#include "LandingZone.h"

#include "platform/runtime/Date.h"

#include <QString>

#include <cstdint>
#include <vector>

class clsTRS;
namespace draw {
class Canvas;
}

// The study's front page: the printed form, the log chart, the figures and the
// worksheet zones, drawn in one pass on the canvas last registered, a screen picture at
// any zoom or the printer. Positions are fractions of the drawing rectangle
// (FrontGeometry) and fonts Int(points * FrontFontScale).

// ---- registration and drawing ----
// Registers the canvas (margins in inches), keeps it as the front canvas, sets up the
// chart's horizontal axis once per study, then the page geometry.
void RegisterFrontCanvasScaleAndMargins(clsTRS& trs, draw::Canvas* canvas, float left, float top, float right,
                                        float bottom);
// The page geometry from the stored margins, the font scale, the chart's plot area.
void SetFrontCanvasArea(clsTRS& trs, draw::Canvas* canvas);
// The whole page; the form, grid and guide lines black instead of green on request.
// Also writes StockStudyDone and zones 1-5.
void DrawFront(clsTRS& trs, bool withBlack = false);
// The chart alone, filling the window, for the quick graph.
void QuickDrawFront(clsTRS& trs);

// ---- the figures ----
void PrintGrowthOnTRSFront(clsTRS& trs);
void PrintDataOnTRSFront(clsTRS& trs);

// A text of the figures, at a fraction of the drawing rectangle.
struct PlacedText {
    enum Placement { Left, Right, Centre };
    QString text;
    double fx = 0; // left end, right end or centre
    double fy = 0; // top
    Placement placement = Left;
};
// The four growth rates at the foot of the chart.
std::vector<PlacedText> FrontGrowthTexts(const clsTRS& trs);
// Identity, capitalization and recent quarters; a figure that cannot be worked out is
// left out.
std::vector<PlacedText> FrontDataTexts(clsTRS& trs);
// The printer's footer line.
QString FrontFooterText(const clsTRS& trs, rt::Date now);
// Both growth estimates and a low price made, and a last fiscal year to project from.
bool IsStockStudyDone(clsTRS& trs);

// ---- worksheet zones ----
// Zones 1-5 as the page lays them out on its canvas (only measures text there).
std::vector<LandingZone> FrontZones(clsTRS& trs, draw::Canvas& canvas);
// The first zone from first to last holding the point; -1 for none.
std::int16_t FindZone(const clsTRS& trs, std::int32_t x, std::int32_t y, int first, int last);
// All 0 for a zone outside 1-19.
void GetLandingZoneCoords(const clsTRS& trs, int zone, std::int16_t& x1, std::int16_t& y1, std::int16_t& x2,
                          std::int16_t& y2);
// The zone's highlight box, as its kind asks.
void drawBoxAroundLandingZone(const clsTRS& trs, int zone, draw::Canvas& canvas);

// ---- the printed form (page-template module) ----
// In the canvas's fore colour on entry, the form colour; some captions black.
void DrawTRSFrontTemplate(draw::Canvas& canvas, double T, double L, double H, double W, float fs);
