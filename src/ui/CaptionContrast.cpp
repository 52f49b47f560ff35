/*
 * Picks caption colours by measuring contrast against what lies behind the text. MeanColour
 * condenses an image area into one background colour, and ContrastRatio compares two colours
 * through the luminance helpers. ReadableCaptionColour and DisabledCaptionColour both decide by
 * that ratio, one to replace a colour that is too close, the other to stop fading in time. Nothing
 * is kept between calls.
 */
#include "CaptionContrast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

double channel(double value)
{
    const double c = value / 255.0;
    // Undoes the sRGB curve, linear near black and a power above it: 10 / 255 is still on the
    // linear part, 11 / 255 is not.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

QColor mix(const QColor& from, const QColor& to, double share)
{
    // Each part is rounded, not cut: halfway from 0 to 255 gives 128.
    const auto part = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return QColor(part(from.red(), to.red()), part(from.green(), to.green()), part(from.blue(), to.blue()));
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Putting the lighter colour on top makes the order of the arguments irrelevant; the 0.05
    // keeps black from dividing by zero, so black and white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor MeanColour(const QImage& image, const QRect& area)
{
    const QRect inside = area.intersected(image.rect());
    if (inside.isEmpty())
        return Qt::white;
    // Captions are judged at every layout: 32-bit lines are read in place, as pixel() reads them.
    const bool premultiplied = image.format() == QImage::Format_ARGB32_Premultiplied;
    const bool direct = premultiplied || image.format() == QImage::Format_RGB32 ||
                        image.format() == QImage::Format_ARGB32;
    // 64 bits, since 32 would overflow beyond some 16.8 million bright pixels.
    std::uint64_t red = 0;
    std::uint64_t green = 0;
    std::uint64_t blue = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* line = direct ? reinterpret_cast<const QRgb*>(image.constScanLine(y)) : nullptr;
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = !direct ? image.pixel(x, y) : premultiplied ? qUnpremultiply(line[x]) : line[x];
            red += static_cast<std::uint64_t>(qRed(pixel));
            green += static_cast<std::uint64_t>(qGreen(pixel));
            blue += static_cast<std::uint64_t>(qBlue(pixel));
        }
    }
    const double count = static_cast<double>(inside.width()) * inside.height();
    const auto mean = [count](std::uint64_t sum) {
        return static_cast<int>(std::lround(static_cast<double>(sum) / count));
    };
    return QColor(mean(red), mean(green), mean(blue));
}

draw::Colour ReadableCaptionColour(draw::Colour preferred, const QColor& background)
{
    if (ContrastRatio(draw::ToQColor(preferred), background) >= ReadableContrast)
        return preferred;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // A tie goes to black.
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? draw::Black : draw::White;
}

draw::Colour DisabledCaptionColour(draw::Colour enabled, const QColor& background)
{
    const QColor from = draw::ToQColor(enabled);
    // The furthest tenth of the way to the background that still reads.
    QColor chosen = from;
    for (int tenth = 1; tenth <= 9; ++tenth) {
        const QColor faded = mix(from, background, tenth / 10.0);
        // Black on white passes at five tenths (grey 128, about 3.9) and fails at six (grey 153,
        // about 2.8), so grey 128 is kept. If the first step already fails, the enabled colour
        // comes back unfaded.
        if (ContrastRatio(faded, background) < DisabledContrast)
            break;
        chosen = faded;
    }
    return draw::FromQColor(chosen);
}
