/*
 * Converts between packed colour values and QColor. A value with the high bit set is looked up in
 * the application's current palette, so its result follows the palette; other values are unpacked
 * byte by byte. The way back yields plain RGB, dropping alpha, so a system colour does not survive
 * a round trip.
 */
#include "Colour.h"

#include <QGuiApplication>
#include <QPalette>

namespace draw {

namespace {

constexpr std::uint32_t SystemColourFlag = 0x80000000u;

QPalette::ColorRole systemRole(std::uint32_t index)
{
    switch (index) {
    case 5:
        return QPalette::Base; // window background
    case 8:
        return QPalette::Text; // window text
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 16:
        return QPalette::Dark; // button shadow
    case 18:
        return QPalette::ButtonText;
    case 20:
        return QPalette::Light; // 3-D highlight
    default:
        return QPalette::Button; // button face and the rest
    }
}

} // namespace

QColor ToQColor(Colour colour)
{
    const auto value = static_cast<std::uint32_t>(colour);
    // Only the low byte picks the role: &H8000000F gives index 15, which has no case of its own
    // and ends at Button.
    if (value & SystemColourFlag)
        return QGuiApplication::palette().color(QPalette::Active, systemRole(value & 0xFFu));
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

Colour FromQColor(const QColor& colour)
{
    return Rgb(colour.red(), colour.green(), colour.blue());
}

} // namespace draw
