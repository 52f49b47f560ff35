/*
 * Holds a rectangle of 16-bit corners, tests points and other rectangles against it, and can mark
 * it on a canvas. Corners and tested points go through the same rounding, so they compare as whole
 * units.
 */
#include "clsRectangle.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"

namespace {

std::int16_t sixteenBits(double value)
{
    return rt::CInt(rt::Variant(value));
}

} // namespace

void clsRectangle::init(double left, double top, double right, double bottom)
{
    x1 = sixteenBits(left);
    y1 = sixteenBits(top);
    x2 = sixteenBits(right);
    y2 = sixteenBits(bottom);
}

bool clsRectangle::pointInRect(double x, double y) const
{
    // With x2 = 10, an x of 10.5 rounds to 10 and is inside, while 10.6 rounds to 11 and is
    // outside.
    const std::int16_t px = sixteenBits(x);
    const std::int16_t py = sixteenBits(y);
    return x1 <= px && px <= x2 && y1 <= py && py <= y2;
}

bool clsRectangle::equils(const clsRectangle* rec) const
{
    return rec && rec->x1 == x1 && rec->y1 == y1 && rec->x2 == x2 && rec->y2 == y2;
}

void clsRectangle::highlight(draw::Canvas& canvas) const
{
    const int savedWidth = canvas.drawWidth();
    const draw::FillStyle savedFillStyle = canvas.fillStyle();
    const draw::Colour savedFillColor = canvas.fillColor();
    const draw::DrawMode savedMode = canvas.drawMode();

    canvas.setDrawWidth(1);
    canvas.setFillStyle(draw::FillStyle::HorizontalLine);
    canvas.setFillColor(draw::Red);
    canvas.setDrawMode(draw::DrawMode::MergePen);
    canvas.filledBox(x1, y1, x2, y2, draw::Red);
    // Without a fill, the box call below draws just the outline, in solid red over the tint.
    canvas.setFillStyle(draw::FillStyle::Transparent);
    canvas.setDrawMode(draw::DrawMode::CopyPen);
    canvas.box(x1, y1, x2, y2, draw::Red);

    canvas.setDrawWidth(savedWidth);
    canvas.setFillStyle(savedFillStyle);
    canvas.setFillColor(savedFillColor);
    canvas.setDrawMode(savedMode);
}
