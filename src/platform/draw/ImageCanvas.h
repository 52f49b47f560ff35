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

    // What is drawn so far, safe to copy; drawing afterwards goes on in it.
    const QImage& image() const;
    // Keeps what is drawn at the top left; new area shows the back colour.
    void resize(int widthPixels, int heightPixels);

protected:
    void paint(const QRectF& bounds, QPainter::CompositionMode mode, const PaintFn& fn) override;
    void clearDevice(const QColor& colour) override;

private:
    void endPainting() const;

    QImage m_image;
    // Kept open between calls, since opening a painter costs more than most calls draw;
    // ended before anyone reads or replaces the image.
    mutable QPainter m_painter;
};

} // namespace draw
