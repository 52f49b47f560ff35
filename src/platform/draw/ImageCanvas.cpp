/*
 * Keeps a screen picture in a QImage and draws on it through one painter that stays open between
 * calls. paint opens that painter when it is not active; reading, resizing and clearing end it
 * first, and the next paint opens it again. Width and height are held to at least one pixel
 * throughout.
 */
#include "ImageCanvas.h"

#include <algorithm>

namespace draw {

namespace {

QImage blankImage(int widthPixels, int heightPixels, const QColor& colour)
{
    // A QImage with a zero side is null and cannot be painted on, hence the minimum of 1.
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

const QImage& ImageCanvas::image() const
{
    endPainting();
    return m_image;
}

void ImageCanvas::resize(int widthPixels, int heightPixels)
{
    endPainting();
    QImage resized = blankImage(widthPixels, heightPixels, ToQColor(backColor()));
    {
        // The inner block ends this painter before the new image is assigned to m_image. A smaller
        // size cuts the old picture at the right and bottom.
        QPainter painter(&resized);
        painter.drawImage(0, 0, m_image);
    }
    m_image = resized;
    // The base class is given the new size in pixels and twips: 200 pixels wide is 3000 twips.
    setDevice(m_image.size(), outerTwips(m_image), ScreenDpi, ScreenDpi);
}

void ImageCanvas::paint(const QRectF& /*bounds*/, QPainter::CompositionMode mode, const PaintFn& fn)
{
    if (!m_painter.isActive())
        m_painter.begin(&m_image);
    // Set on each call, since the open painter would otherwise keep the mode of the call before.
    m_painter.setCompositionMode(mode);
    fn(m_painter);
}

void ImageCanvas::clearDevice(const QColor& colour)
{
    endPainting();
    // While a copy of the picture is kept (a window's cached page), filling it would
    // first copy every pixel only to paint them over: the cleared picture is a new one.
    if (!m_image.isDetached()) {
        m_image = blankImage(m_image.width(), m_image.height(), colour);
        return;
    }
    m_image.fill(colour);
}

void ImageCanvas::endPainting() const
{
    if (m_painter.isActive())
        m_painter.end();
}

} // namespace draw
