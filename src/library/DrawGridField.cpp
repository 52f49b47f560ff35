/*
 * Draws one grid cell on a canvas: a sunken edge, a background coloured by status, then the value
 * as text. The order matters, since the text must land on top of the fill. Positions are in the
 * canvas's units, and Pixel carries the size of one device pixel in them, so that edges and
 * margins stay whole pixels at any resolution.
 */
#include "DrawGridField.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "ui/StatusBoxes.h"

namespace {

constexpr draw::Colour Shadow = draw::Rgb(128, 128, 128);
constexpr draw::Colour DarkShadow = draw::Rgb(64, 64, 64);
constexpr draw::Colour Light = draw::Rgb(223, 223, 223);

struct Pixel {
    double x;
    double y;
};

// The platform's sunken edge: two rings, dark at the top and left, light at the
// bottom and right; right and bottom are outside the rectangle.
void drawSunkenEdge(draw::Canvas& canvas, double x1, double y1, double x2, double y2, Pixel px)
{
    const struct {
        draw::Colour topLeft;
        draw::Colour bottomRight;
    } rings[] = {{Shadow, draw::White}, {DarkShadow, Light}};
    // Each ring is drawn one pixel inside the last: with pixels of 10 and x from 0 to 90, the
    // right line falls at 80, then at 70.
    for (const auto& ring : rings) {
        const double right = x2 - px.x;
        const double bottom = y2 - px.y;
        canvas.line(x1, y1, right, y1, ring.topLeft);
        canvas.line(x1, y1, x1, bottom, ring.topLeft);
        canvas.line(x1, bottom, x2, bottom, ring.bottomRight);
        canvas.line(right, y1, right, y2, ring.bottomRight);
        x1 += px.x;
        y1 += px.y;
        x2 -= px.x;
        y2 -= px.y;
    }
}

QString fieldText(draw::Canvas& canvas, const rt::Variant& value, const QString& format, double width)
{
    if (format.isEmpty())
        return rt::CStr(value);
    if (format == QLatin1String("URL")) {
        // Only a URL is cut to fit, one character at a time from the end; it may end up empty in a
        // very narrow column.
        QString text = rt::CStr(value);
        while (!text.isEmpty() && canvas.textWidth(text) > width)
            text.chop(1);
        return text;
    }
    return rt::Format(value, format);
}

} // namespace

void DrawGridField(draw::Canvas& canvas, const rt::Variant& value, const QString& format,
                   std::int16_t justify, double left, double top, double width, double height,
                   std::int16_t status)
{
    const Pixel px{canvas.twipsPerPixelX(), canvas.twipsPerPixelY()};
    const double w = width - px.x;
    const double h = height - px.y;
    // Status 10 and above draws no edge, and status 9 keeps the edge but no fill, leaving what the
    // canvas already shows.
    if (status < 10)
        drawSunkenEdge(canvas, left, top, left + w, top + h, px);
    if (status != 9) {
        // Two pixels in from each side, the thickness of the two rings, so that the fill leaves
        // the edge visible.
        const double x = left + 2 * px.x;
        const double y = top + 2 * px.y;
        canvas.filledBox(x, y, x + w - 4 * px.x, y + h - 4 * px.y, StatusBackColor(status));
    }
    // A Null still gets its edge and background, but no text.
    if (value.isNull())
        return;
    const QString text = fieldText(canvas, value, format, w);
    const double textWidth = canvas.textWidth(text);
    switch (justify) {
    case 0:
        canvas.setCurrentX(left + 3 * px.x);
        break;
    case 1:
        // Right-aligned: with left 0, w 90, pixels of 10 and text 30 wide, it starts at 40 and
        // ends at 70, two pixels short of w.
        canvas.setCurrentX(left + w - textWidth - 2 * px.x);
        break;
    case 2:
        canvas.setCurrentX(left + w / 2 - textWidth / 2);
        break;
    default:
        break;
    }
    canvas.setCurrentY(top + 3 * px.y);
    canvas.print(text);
}
