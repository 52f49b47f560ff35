/*
 * Derives a plain and an underlined pixel-sized font from a label's font.
 */
#include "FontStuff.h"

#include "platform/draw/Fonts.h"
#include "platform/runtime/Convert.h"

#include <cstdlib>

namespace {

constexpr int MaxFaceLength = 31;
constexpr int PointsPerInch = 72;

// a * b / c rounded half away from zero, as the platform's MulDiv.
int mulDiv(int a, int b, int c)
{
    // Multiplied in 64 bits, so that two large ints cannot overflow before the division.
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    // Adding half the divisor rounds: 8 points at 96 pixels per inch are (768 + 36) / 72 = 11.
    const long long rounded = (product >= 0) == (c >= 0) ? (std::llabs(product) + half) / std::llabs(c)
                                                         : -((std::llabs(product) + half) / std::llabs(c));
    return static_cast<int>(rounded);
}

} // namespace

LabelFonts CreateLabelFonts(int pixelsPerInchY, const QFont& label)
{
    const int points = rt::CInt(rt::Variant(label.pointSizeF()));
    QFont plain(draw::ResolveFontFamily(label.family().left(MaxFaceLength)));
    // Qt refuses a pixel size of 0 or less, hence the minimum of 1.
    plain.setPixelSize(std::max(mulDiv(points, pixelsPerInchY, PointsPerInch), 1));
    plain.setWeight(label.bold() ? QFont::Bold : QFont::Normal);
    plain.setItalic(label.italic());
    plain.setUnderline(label.underline());
    plain.setStrikeOut(label.strikeOut());
    // Copied after every other setting, so the two fonts differ at most in the underline.
    QFont underlined = plain;
    underlined.setUnderline(true);
    return {plain, underlined};
}
