#include "ImageCanvas.h"

#include <algorithm>

namespace draw {

namespace {

QImage blankImage(int widthPixels, int heightPixels, const QColor& colour)
{
    QImage image(std::max(widthPixels, 1), std::max(heightPixels, 1), QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QSizeF outerTwips(const QImage& image)
{
    return {static_cast<double>(image.width() * TwipsPerPixel),
            static_cast<double>(image.height() * TwipsPerPixel)};
}

} // namespace

ImageCanvas::ImageCanvas(int widthPixels, int heightPixels)
    : Canvas(QSize(std::max(widthPixels, 1), std::max(heightPixels, 1)),
             QSizeF(std::max(widthPixels, 1) * TwipsPerPixel, std::max(heightPixels, 1) * TwipsPerPixel),
             ScreenDpi, ScreenDpi),
      m_image(blankImage(widthPixels, heightPixels, ToQColor(backColor())))
{
}

void ImageCanvas::resize(int widthPixels, int heightPixels)
{
    QImage resized = blankImage(widthPixels, heightPixels, ToQColor(backColor()));
    {
        QPainter painter(&resized);
        painter.drawImage(0, 0, m_image);
    }
    m_image = resized;
    setDevice(m_image.size(), outerTwips(m_image), ScreenDpi, ScreenDpi);
}

void ImageCanvas::paint(const QRectF& /*bounds*/, QPainter::CompositionMode mode, const PaintFn& fn)
{
    QPainter painter(&m_image);
    painter.setCompositionMode(mode);
    fn(painter);
}

void ImageCanvas::clearDevice(const QColor& colour)
{
    m_image.fill(colour);
}

} // namespace draw
