/*
 * Splits colour values into components and paints vertical gradients from them, moving each
 * component by a fixed float step per row.
 */
#include "GDI.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"

#include <algorithm>

namespace {

struct Component {
    float value;
    float step;

    // The extra step past the bottom colour can fall below 0: from 200 to 0 over 100 rows, the
    // 101st step would give -2.
    void advance() { value = std::max(value + step, 0.0F); }
    // The same overshoot upwards is cut at 255 here, while value itself runs on.
    int level() const { return std::clamp(static_cast<int>(rt::CInt(rt::Variant(value))), 0, 255); }
};

} // namespace

RGBParts SplitRGB(draw::Colour colour)
{
    const auto nonNegative = [](std::int32_t part) { return std::max(part, 0); };
    // Red is the lowest byte: 1971210 leaves 5130 below 65536, which gives red 10 and green 20,
    // and 1971210 / 65536 gives blue 30.
    return {nonNegative((colour % 65536) % 256), nonNegative((colour % 65536) / 256),
            nonNegative(colour / 65536)};
}

void FillVerticalGradient(draw::Canvas& target, draw::Colour topColour, draw::Colour bottomColour)
{
    const draw::Canvas::Scale saved = target.scale();
    // Must come before the height is read, as rows are counted in pixels.
    target.setScaleMode(draw::ScaleMode::Pixels);
    const auto height = static_cast<float>(target.scaleHeight());
    const double width = target.scaleWidth();
    if (height > 0) { // a target without height has no rows to fill
        const RGBParts top = SplitRGB(topColour);
        const RGBParts bottom = SplitRGB(bottomColour);
        const auto component = [height](int from, int to) {
            return Component{static_cast<float>(from), static_cast<float>(to - from) / height};
        };
        Component red = component(top.red, bottom.red);
        Component green = component(top.green, bottom.green);
        Component blue = component(top.blue, bottom.blue);
        // From 0 to 200 over 100 rows, row 0 gets 2 and row 100 gets 202.
        for (int y = 0; y <= static_cast<int>(height); ++y) {
            red.advance();
            green.advance();
            blue.advance();
            target.line(0, y, width, y, draw::Rgb(red.level(), green.level(), blue.level()));
        }
    }
    target.restoreScale(saved);
}
