/*
 * Resets a canvas to its background picture and turns mouse positions into whole pixels.
 */
#include "PictureCanvas.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

int sixteenBitPixel(double value)
{
    constexpr double lowest = std::numeric_limits<std::int16_t>::min();
    constexpr double highest = std::numeric_limits<std::int16_t>::max();
    // 2.5 becomes 2, 3.5 becomes 4 and 40000 becomes 32767.
    return static_cast<int>(std::clamp(rt::RoundHalfEven(value), lowest, highest));
}

} // namespace

void ClearToPicture(PictureCanvas& canvas)
{
    draw::Canvas& surface = canvas.surface();
    // Cleared before the picture is looked at, so a canvas without one still ends up blank.
    surface.cls();
    const QImage picture = canvas.picture();
    if (picture.isNull())
        return;
    const draw::Canvas::Scale saved = surface.scale();
    // The picture's size is in pixels, so it is painted in that scale.
    surface.setScaleMode(draw::ScaleMode::Pixels);
    surface.paintPicture(picture, 0, 0, picture.width(), picture.height());
    surface.restoreScale(saved);
}

QPoint MousePixel(double x, double y)
{
    return {sixteenBitPixel(x), sixteenBitPixel(y)};
}
