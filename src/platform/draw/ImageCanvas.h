#pragma once

#include "Canvas.h"

#include <QImage>

namespace draw {

// A picture box's persistent image: a screen canvas of 96 dots per inch whose outer
// size is its pixel size. Raster operations work natively here.
class ImageCanvas : public Canvas {
public:
    ImageCanvas(int widthPixels, int heightPixels);

    bool isPrinter() const override { return false; }

    const QImage& image() const { return m_image; }
    // Keeps what is drawn at the top left; new area shows the back colour.
    void resize(int widthPixels, int heightPixels);

protected:
    void paint(const QRectF& bounds, QPainter::CompositionMode mode, const PaintFn& fn) override;
    void clearDevice(const QColor& colour) override;

private:
    QImage m_image;
};

} // namespace draw
