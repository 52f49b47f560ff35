#pragma once

#include "Canvas.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace draw {

// A printed document: PDF or the printer. Coordinates start at the printable area,
// while the outer size is the whole sheet. Drawing under a raster operation is
// composed over white paper on an image first, since these devices cannot read back
// what they have drawn.
class PageCanvas : public Canvas {
public:
    ~PageCanvas() override;

    bool isPrinter() const override { return true; }
    // Pages that have been started so far.
    int pageCount() const { return m_pages; }
    // The device refused the document or a new page (a file that cannot be written, a
    // printer gone); nothing is drawn after that.
    bool failed() const { return m_failed; }

protected:
    // The device must outlive the canvas's painting; the subclass calls endDoc() (or
    // finish()) before it lets the device go.
    explicit PageCanvas(QPagedPaintDevice& device);

    void paint(const QRectF& bounds, QPainter::CompositionMode mode, const PaintFn& fn) override;
    void clearDevice(const QColor& /*colour*/) override {}
    void startNewPage() override;
    void endDocument() override;
    void changeOrientation(int orientation) override;

    // Ends the document if it is still open.
    void finish();

private:
    // nullptr once the device has failed.
    QPainter* activePainter();
    void startPage();
    void followDevice();

    QPagedPaintDevice& m_device;
    QPainter m_painter;
    int m_pages = 0;
    bool m_newPagePending = false;
    bool m_failed = false;
};

} // namespace draw
