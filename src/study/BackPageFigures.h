#pragma once

#include "LandingZone.h"

#include "platform/runtime/Date.h"

#include <QString>

#include <array>

class clsTRS;
namespace draw {
class Canvas;
}

// The figures of the back page on the canvas of the study's BackCanvasReg, over the
// printed form. The base pass (Permanent) writes what comes straight from the stored
// history, for the cached picture; the overlay pass writes everything that follows the
// judgement and exclusions and is drawn on every repaint. Both passes store what they
// compute in the study (averages, extremes, zones, prices, ratios, yields, returns), so
// after the overlay pass the study holds the values the page shows.
void PrintDataOnTRSBack(clsTRS& trs, bool Permanent);

// Zones 8 to 13 (the judgements of sections 4A, 4B and 5B) as the page lays them out on
// the canvas, in its figure font; a judgement away from its default widens its zone.
constexpr int FirstJudgementZone = 8;
std::array<LandingZone, 6> BackJudgementZones(clsTRS& trs, draw::Canvas& canvas);

// The printer's footer line.
QString BackFooterText(const clsTRS& trs, rt::Date now);
