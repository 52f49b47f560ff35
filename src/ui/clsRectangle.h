#pragma once

#include <cstdint>

namespace draw {
class Canvas;
}

// The small integer rectangle of drawing rectangles, landing zones, hot regions and
// visible areas. By convention x1 <= x2 and y1 <= y2.
class clsRectangle {
public:
    std::int16_t x1 = 0;
    std::int16_t y1 = 0;
    std::int16_t x2 = 0;
    std::int16_t y2 = 0;
    // A tag for the rectangle's user.
    std::int16_t areaType = 3;

    // The corners rounded to 16 bits (halves to even); rt::Error overflow past them.
    void init(double left, double top, double right, double bottom);
    // Edges included; x and y are rounded to 16 bits as the corners are.
    bool pointInRect(double x, double y) const;
    // Same corners (the tag is not compared); false for no rectangle.
    bool equils(const clsRectangle* rec) const;
    // Tints the rectangle red on the canvas and outlines it; the canvas's pen and fill
    // settings are left as they were.
    void highlight(draw::Canvas& canvas) const;
};
