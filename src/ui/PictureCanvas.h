#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

class QObject;

namespace draw {
class Canvas;
}

// The picture box that a light menu, a hot-region map or a slider paints on. The
// widgets of ui/forms implement it; tests drive fakes. Sizes are in pixels.
class PictureCanvas {
public:
    virtual ~PictureCanvas() = default;
    // The window that the mouse tracker compares; only compared, never used.
    virtual const QObject* trackerWindow() const = 0;
    // The persistent image at the picture's size.
    virtual draw::Canvas& surface() = 0;
    virtual QSize pixelSize() const = 0;
    // The background picture that clearing shows again; null when there is none.
    virtual QImage picture() const = 0;
    virtual void setToolTipText(const QString& text) = 0;
    // Shows what has been drawn.
    virtual void refresh() = 0;
};

// Clears the surface to its back colour and shows the picture at the top left, at its
// own size, as a picture box's Cls does. The surface's scale is left as it was.
void ClearToPicture(PictureCanvas& canvas);

// A mouse position as the controls compare it: whole pixels, halves to even, kept
// within 16 bits (a position past them is no position on any picture).
QPoint MousePixel(double x, double y);
