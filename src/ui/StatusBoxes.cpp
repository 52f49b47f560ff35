/*
 * Maps a zone's entry status to a cell background or a highlight colour, and outlines the zone on
 * screen in the latter. The two colour functions are plain lookups with a default for unlisted
 * numbers; DrawStatusBox uses only the highlight one.
 */
#include "StatusBoxes.h"

#include "frame/Settings.h"
#include "platform/draw/Canvas.h"

namespace {

constexpr draw::Colour LightGreen = draw::Rgb(128, 255, 128);
constexpr draw::Colour Green = draw::Rgb(0, 192, 0);
constexpr draw::Colour BrightGreen = draw::Rgb(0, 255, 0);
constexpr draw::Colour Yellow = draw::Rgb(255, 255, 0);
constexpr draw::Colour Pink = draw::Rgb(255, 128, 255);
constexpr int HighlightWidth = 3;
constexpr std::int16_t NotAvailable = 2;

} // namespace

draw::Colour StatusBackColor(std::int16_t status)
{
    // Status 2 has no case of its own and gets black, like any number not listed.
    switch (status) {
    case 0:
        return LightGreen;
    case 1:
    case 11:
    case 99:
        return draw::White;
    case 9:
    case 10:
        return draw::ButtonFace;
    default:
        return draw::Black;
    }
}

draw::Colour StatusLineColor(std::int16_t status)
{
    switch (status) {
    case 0:
        return Green;
    case 1:
        return Yellow;
    // DrawStatusBox returns before it asks for status 2, so this pink reaches only those who call
    // the function directly.
    case 2:
    case 99:
        return Pink;
    default:
        return BrightGreen;
    }
}

void DrawStatusBox(draw::Canvas& canvas, const StatusBoxRecord& box)
{
    if (!ShowHighlighter || box.status == NotAvailable || canvas.isPrinter())
        return;
    // Read before the setters below change them, so that the caller's later drawing keeps its own
    // pen width and fill.
    const int savedWidth = canvas.drawWidth();
    const draw::FillStyle savedFill = canvas.fillStyle();
    canvas.setDrawWidth(HighlightWidth);
    canvas.setFillStyle(draw::FillStyle::Transparent);
    canvas.box(box.x1, box.y1, box.x2, box.y2, StatusLineColor(box.status));
    canvas.setFillStyle(savedFill);
    canvas.setDrawWidth(savedWidth);
}

bool IsPrinterCanvas(const draw::Canvas& canvas)
{
    return canvas.isPrinter();
}
