/*
 * Measures and draws text with the metrics of an RGB32 image instead of those of the screen. The
 * measuring functions all go through ImageFontMetrics, and both drawing functions end in
 * DrawTextBox, so a box measured with some flags should be drawn with the same ones.
 */
#include "TextOnImage.h"

#include <QPainter>

#include <cmath>

namespace {

const QImage& referenceImage()
{
    // Built once and used only as the device that gives the metrics their resolution; its pixels
    // are never set or read.
    static const QImage image(1, 1, QImage::Format_RGB32);
    return image;
}

int wholePixels(double length)
{
    // Rounded up, so 10.2 takes 11 pixels and the last column is not lost.
    return static_cast<int>(std::ceil(length));
}

} // namespace

QFontMetricsF ImageFontMetrics(const QFont& font)
{
    return QFontMetricsF(font, &referenceImage());
}

int TextWidthOnImage(const QFont& font, const QString& text)
{
    return wholePixels(ImageFontMetrics(font).boundingRect(QRectF(), 0, text).width());
}

int TextHeightOnImage(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics = ImageFontMetrics(font);
    // Line feeds plus one: "a\nb" counts two lines, and an empty text still has the height of one.
    const auto lines = std::max<qsizetype>(text.count(QLatin1Char('\n')) + 1, 1);
    return wholePixels(metrics.height() * static_cast<double>(lines));
}

QRect MeasureTextBox(const QFont& font, const QRect& box, int flags, const QString& text)
{
    // Rounds outwards to the smallest whole-pixel rectangle that holds the text.
    return ImageFontMetrics(font).boundingRect(QRectF(box), flags, text).toAlignedRect();
}

void DrawTextAt(QImage& image, const QFont& font, draw::Colour colour, QPoint topLeft, const QString& text)
{
    DrawTextBox(image, font, colour, QRect(topLeft, image.size()), Qt::AlignLeft | Qt::AlignTop, text);
}

void DrawTextBox(QImage& image, const QFont& font, draw::Colour colour, const QRect& box, int flags,
                 const QString& text)
{
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(draw::ToQColor(colour));
    painter.drawText(box, flags, text);
}
