// The front page's worksheet zones, through which the company window opens the
// judgement dialogs, and the highlight boxes round them.

#include "FrontPage.h"
#include "FrontPageParts.h"
#include "clsTRS.h"

#include "ui/StatusBoxes.h"
#include "ui/clsGrid.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"

namespace {

// Zone corners are 16-bit, so 1250.5 becomes 1250 and 1251.5 becomes 1252.
std::int16_t unit(double value)
{
    return rt::CInt(rt::Variant(value)); // halves to even, overflow past 16 bits
}

LandingZone zone(double x1, double y1, double x2, double y2, std::int16_t kind)
{
    return {unit(x1), unit(y1), unit(x2), unit(y2), kind};
}

// The chart with its year labels, reaching half a year past the first and last lines.
LandingZone chartZone(const clsTRS& trs)
{
    const clsGrid& grid = *trs.grid;
    // Half the distance between the first two year lines, taken as the margin for both ends: lines
    // at 1000 and 1485 give 242.5, rounded to 242.
    const double halfYear = rt::RoundHalfEven((double(grid.XCoord(1)) - grid.XCoord(0)) / 2);
    // grid.y2 is the chart's upper edge and grid.y1 its lower one, so they go in swapped;
    // contains() needs the smaller y first.
    return zone(grid.x1 - halfYear, grid.y2, grid.x2 + halfYear, grid.y1 + 1.35 * trs.FrontOutlierTextHeight,
                ZoneKind::AnalysisArea);
}

} // namespace

// The order of the result is the zone numbering, 1 to 5. The grid and the page geometry must be
// set up beforehand, and the canvas keeps the font chosen here.
std::vector<LandingZone> FrontZones(clsTRS& trs, draw::Canvas& canvas)
{
    const PageGeometry& page = trs.FrontGeometry;
    front_page::setFont(canvas, QStringLiteral("Arial Narrow"), 10, trs.FrontFontScale);
    // The growth entries are right-aligned, so their zones reach left by the width of this sample:
    // a right edge of 4000 and a width of 700 give 3300 to 4000.
    const double g = canvas.textWidth(QStringLiteral("###,##0.0"));
    const double h = canvas.textHeight(QStringLiteral("M"));
    const double growthTop = page.y(0.9815);
    const double salesRight = page.x(0.36765);
    const double epsRight = page.x(0.80423);
    return {
        zone(page.x(0.493), page.y(0.006), page.x(0.96), page.y(0.167), ZoneKind::InformationOnly),
        zone(page.x(0.069767), page.y(0.200846), page.x(0.4435), page.y(0.3955), ZoneKind::InformationOnly),
        chartZone(trs),
        zone(salesRight - g, growthTop, salesRight, growthTop + h, ZoneKind::JudgementInput),
        zone(epsRight - g, growthTop, epsRight, growthTop + h, ZoneKind::JudgementInput),
    };
}

std::int16_t FindZone(const clsTRS& trs, std::int32_t x, std::int32_t y, int first, int last)
{
    // The range is cut to 1-19, so slot 0 is never tested. Where zones overlap the lowest number
    // wins, and -1 means no hit.
    for (int z = std::max(first, 1); z <= std::min(last, LandingZoneCount); ++z) {
        if (trs.LandingZones[static_cast<std::size_t>(z)].contains(x, y))
            return static_cast<std::int16_t>(z);
    }
    return -1;
}

void GetLandingZoneCoords(const clsTRS& trs, int zone, std::int16_t& x1, std::int16_t& y1, std::int16_t& x2,
                          std::int16_t& y2)
{
    // Stays all zero for a number outside 1-19, so the caller gets an empty rectangle.
    LandingZone found;
    if (zone >= 1 && zone <= LandingZoneCount)
        found = trs.LandingZones[static_cast<std::size_t>(zone)];
    x1 = found.x1;
    y1 = found.y1;
    x2 = found.x2;
    y2 = found.y2;
}

void drawBoxAroundLandingZone(const clsTRS& trs, int zone, draw::Canvas& canvas)
{
    if (zone < 1 || zone > LandingZoneCount)
        return;
    const LandingZone& z = trs.LandingZones[static_cast<std::size_t>(zone)];
    DrawStatusBox(canvas, StatusBoxRecord{z.x1, z.y1, z.x2, z.y2, z.kind, 0});
}
