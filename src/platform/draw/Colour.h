#pragma once

#include <QColor>

#include <cstdint>

namespace draw {

// Colours as the original's long values: red in the low byte, then green, then blue
// (&H8000 is green, &HFF0000 blue). A value with the high bit set names a system colour
// by its index in the low byte (&H8000000F is the button face).
using Colour = std::int32_t;

constexpr Colour Rgb(int red, int green, int blue)
{
    return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

constexpr Colour Black = 0x000000;
constexpr Colour White = 0xFFFFFF;
constexpr Colour Red = 0x0000FF;
constexpr Colour Green = 0x008000;
constexpr Colour ButtonFace = static_cast<Colour>(0x8000000F);

// The one conversion between the original's colour values and Qt's.
QColor ToQColor(Colour colour);
Colour FromQColor(const QColor& colour);

} // namespace draw
