#pragma once

#include <cstdint>

namespace draw {
class Canvas;
}

// The back page is laid out on a design grid of 11800 by 15270 units over the drawing
// rectangle of the back registration; its font scale is the rectangle's width / 11800.
struct BackPageGrid {
    static constexpr double DesignWidth = 11800;
    static constexpr double DesignHeight = 15270;

    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double x(double designX) const { return left + width * designX / DesignWidth; }
    double y(double designY) const { return top + height * designY / DesignHeight; }
};

// The empty printed form of the back page (sections 2 to 5: titles, captions, rules,
// hatched cells) in the canvas's current colour, on the rectangle in canvas units.
// showLTDebt puts the debt-to-equity row in place of return on equity. Leaves the canvas
// with the narrow italic caption font, draw width 3, transparent fill and solid lines.
void DrawTRSBackTemplate(draw::Canvas& canvas, float top, float left, std::int16_t height, std::int16_t width,
                         float fontScale, bool showLTDebt);
