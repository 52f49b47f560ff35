/*
 * Turns a font description into a QFont and measures text with it at a given resolution. MakeFont
 * takes its family from ResolveFontFamily, and TextExtent takes its numbers from FontMetrics. The
 * font's size stays in points until a resolution is given.
 */
#include "Fonts.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <map>

namespace draw {

namespace {

constexpr double MetersPerInch = 0.0254;

// Qt's smallest honoured size; a page scaled down to nothing still measures its text.
constexpr double SmallestPointSize = 0.5;

} // namespace

QString ResolveFontFamily(const QString& faceName)
{
    // Keys must be lower case, because the lookup lowers the trimmed name first; a key with
    // capitals would never match.
    static const std::map<QString, QString> twins = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("arial narrow"), QStringLiteral("Liberation Sans Narrow")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("microsoft sans serif"), QStringLiteral("Liberation Sans")},
    };
    const auto twin = twins.find(faceName.trimmed().toLower());
    return twin == twins.end() ? faceName : twin->second;
}

QFont MakeFont(const FontSpec& spec)
{
    QFont font(ResolveFontFamily(spec.name));
    font.setPointSizeF(std::max(static_cast<double>(spec.size), SmallestPointSize));
    font.setBold(spec.bold);
    // Must come after setBold, which sets a weight itself: a positive weight replaces it, while 0
    // leaves the one bold chose.
    if (spec.weight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp(spec.weight, 1, 1000)));
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikethru);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

QFontMetricsF FontMetrics(const QFont& font, double dpi)
{
    // One pixel of the right resolution is all the metrics need; they keep only its
    // resolution, not the device.
    QImage device(1, 1, QImage::Format_RGB32);
    // An image holds its resolution in whole dots per metre, so 96 dpi gives 3779.53 and is stored
    // as 3780.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / MetersPerInch));
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    return QFontMetricsF(font, &device);
}

QSizeF TextExtent(const QFont& font, const QString& text, double dpi)
{
    const QFontMetricsF metrics = FontMetrics(font, dpi);
    // The width is the advance, not the inked area. The height depends on the font alone, so empty
    // text is 0 wide but still a full line high.
    return {metrics.horizontalAdvance(text), metrics.height()};
}

} // namespace draw
