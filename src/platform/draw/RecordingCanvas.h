#pragma once

#include "Canvas.h"

#include <QSize>
#include <QStringList>

namespace draw {

// A canvas for tests: draws nothing and logs every call, as a screen picture or as a
// printer page. It measures text as the real canvases of the same resolution do, so
// a page routine takes the same path on it as on them.
class RecordingCanvas : public Canvas {
public:
    struct PrinterPage {
        double widthTwips = 12240; // Letter
        double heightTwips = 15840;
        int dpi = 600;
    };

    // A screen picture of that size.
    explicit RecordingCanvas(QSize pixels);
    // A printer page without an unprintable border.
    explicit RecordingCanvas(const PrinterPage& page);

    bool isPrinter() const override { return m_printer; }

    const QStringList& calls() const { return m_calls; }
    // The calls whose text starts with the prefix ("Line", "Print", ...).
    QStringList calls(const QString& prefix) const;
    void clearCalls() { m_calls.clear(); }

protected:
    void paint(const QRectF& /*bounds*/, QPainter::CompositionMode /*mode*/, const PaintFn& /*fn*/) override
    {
    }
    void clearDevice(const QColor& /*colour*/) override {}
    void changeOrientation(int orientation) override;

private:
    bool m_printer;
    QStringList m_calls;
};

} // namespace draw
