/*
 * Keeps a worksheet page's numbered hot rectangles, runs its section editor and supplies the text
 * and scaling helpers for drawing it. Drawing code stores rectangles through setZone; FindZone,
 * zone and drawBoxAroundLandingZone then answer from the same table, so they reflect the last
 * drawing. The editor and the footer's preparer name come through the pointers set by register_,
 * which therefore has to run first. The text helpers work on the canvas's current font, so setFont
 * goes before any measuring or printing.
 */
#include "WorksheetPage.h"

#include "study/clsTRS.h"
#include "ui/StatusBoxes.h"

#include "frame/Settings.h"
#include "platform/draw/Canvas.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

std::int16_t toUnits(double value)
{
    // Halves round upward: 2.5 gives 3 and -2.5 gives -2. The clamp comes before the cast because
    // converting a double outside the 16-bit range is undefined; 40000 is stored as 32767.
    const double rounded = std::floor(value + 0.5);
    return static_cast<std::int16_t>(std::clamp(rounded, double{std::numeric_limits<std::int16_t>::min()},
                                                double{std::numeric_limits<std::int16_t>::max()}));
}

} // namespace

// One slot more than zoneCount lets a zone number index the table directly: 3 zones make slots 0
// to 3.
WorksheetPage::WorksheetPage(std::int32_t frontFontScaleFactor, std::int32_t backFontScaleFactor, int zoneCount)
    : m_zones(static_cast<std::size_t>(zoneCount) + 1)
{
    FrontCanvasReg.FontScaleFactor = frontFontScaleFactor;
    BackCanvasReg.FontScaleFactor = backFontScaleFactor;
}

void WorksheetPage::register_(WorksheetHost* host, clsTRS* study)
{
    parentForm = host;
    trs = study;
}

bool WorksheetPage::showSectionEditor()
{
    // Without a host, or when the host offers no editor, nothing is shown and the answer is False.
    // An editor kept from an earlier call is reused.
    if (!m_editor && parentForm)
        m_editor = parentForm->newSectionEditor(*this);
    if (!m_editor)
        return false;
    m_editor->registerWith(*this);
    m_editor->showModal();
    // Read before the reset below, which destroys the editor that holds the answer.
    const bool changed = m_editor->changed();
    if (m_editor->unloaded())
        m_editor.reset();
    return changed;
}

std::int16_t WorksheetPage::FindZone(std::int32_t x, std::int32_t y, std::int16_t first, std::int16_t last) const
{
    // A first of 0 or less starts at 1, and a last beyond the table stops at its end. Where zones
    // overlap, the lowest number wins.
    for (int z = std::max<int>(first, 1); z <= last && z < static_cast<int>(m_zones.size()); ++z)
        if (m_zones[static_cast<std::size_t>(z)].contains(x, y))
            return static_cast<std::int16_t>(z);
    return -1;
}

LandingZone WorksheetPage::zone(int number) const
{
    if (number < 1 || number >= static_cast<int>(m_zones.size()))
        return {};
    return m_zones[static_cast<std::size_t>(number)];
}

void WorksheetPage::GetLandingZoneCoords(int number, std::int16_t& x1, std::int16_t& y1, std::int16_t& x2,
                                         std::int16_t& y2) const
{
    const LandingZone z = zone(number);
    x1 = z.x1;
    y1 = z.y1;
    x2 = z.x2;
    y2 = z.y2;
}

void WorksheetPage::drawBoxAroundLandingZone(int zoneNum)
{
    draw::Canvas* canvas = FrontCanvasReg.canvas();
    const LandingZone z = zone(zoneNum);
    if (!canvas || z.kind == ZoneKind::InformationOnly)
        return;
    DrawStatusBox(*canvas, StatusBoxRecord{z.x1, z.y1, z.x2, z.y2, z.kind, 0});
}

void WorksheetPage::setZone(int number, double x1, double y1, double x2, double y2, std::int16_t kind)
{
    if (number < 1 || number >= static_cast<int>(m_zones.size()))
        return;
    m_zones[static_cast<std::size_t>(number)] = LandingZone{toUnits(x1), toUnits(y1), toUnits(x2), toUnits(y2), kind};
}

void WorksheetPage::drawFooter(draw::Canvas& canvas, const clsRectangle& rect, float fontScale, double top) const
{
    if (!canvas.isPrinter())
        return;
    // At scale 1 the 8.25 points become 8, as setFont drops the fraction.
    worksheet_page::setFont(canvas, QStringLiteral("Courier New"), 8.25, fontScale, true);
    canvas.setForeColor(draw::Black);
    // Without a study the preparer is left blank and the rest of the footer still prints.
    worksheet_page::printCentred(canvas, WorksheetFooterText(trs ? trs->PreparedBy : QString(), rt::Now()),
                                 (static_cast<double>(rect.x1) + static_cast<double>(rect.x2)) / 2, top);
}

QString WorksheetFooterText(const QString& preparer, rt::Date now)
{
    // Date and time are formatted from the one moment passed in, so they cannot fall on either
    // side of midnight.
    return QStringLiteral("Printed: ") + rt::Format(rt::Variant(now), QStringLiteral("mm/dd/yy")) +
           QStringLiteral(" ") + rt::Format(rt::Variant(now), QStringLiteral("Medium Time")) +
           QStringLiteral(" Prepared by: ") + preparer + QStringLiteral("  Using The Veldrin");
}

namespace worksheet_page {

void setFont(draw::Canvas& canvas, const QString& name, double points, float scale, bool bold, bool italic)
{
    // 8.25 points at scale 1.5 are 12.375 and give 12; at scale 0.1 the floor is 0 and the size
    // becomes 1.
    const float size = std::max(1.0F, std::floor(static_cast<float>(points) * scale));
    if (canvas.fontName() != name)
        canvas.setFontName(name);
    if (canvas.fontSize() != size)
        canvas.setFontSize(size);
    // A nonzero weight also leads to the call, even when the bold flag already matches.
    if (canvas.fontBold() != bold || canvas.fontWeight() != 0)
        canvas.setFontBold(bold);
    if (canvas.fontItalic() != italic)
        canvas.setFontItalic(italic);
}

void printAt(draw::Canvas& canvas, const QString& text, double x, double y)
{
    canvas.setCurrentX(x);
    canvas.setCurrentY(y);
    canvas.print(text);
}

void printCentred(draw::Canvas& canvas, const QString& text, double centre, double y)
{
    // A text 800 wide centred on 6000 starts at 5600.
    printAt(canvas, text, centre - canvas.textWidth(text) / 2, y);
}

void useTwipsScale(draw::Canvas& canvas)
{
    canvas.setScaleMode(draw::ScaleMode::Twips);
    canvas.setScaleWidth(canvas.width());
    canvas.setScaleHeight(canvas.height());
}

// The registration must hold a canvas, which is dereferenced here; the Frame keeps a reference and
// must not outlive it. With x1 200 and x2 1200, W is 1000 and x(0.25) is 450.
Frame frameOf(const clsCanvasRegistration& registration)
{
    const clsRectangle r = registration.getCanvasRect();
    const auto x1 = static_cast<double>(r.x1);
    const auto y1 = static_cast<double>(r.y1);
    return Frame{*registration.canvas(), x1, y1, static_cast<double>(r.x2) - x1, static_cast<double>(r.y2) - y1,
                 registration.FontScale};
}

} // namespace worksheet_page
