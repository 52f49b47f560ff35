/*
 * Gives the canvas base the geometry of a screen picture or a printer page and keeps the log of
 * its calls. Both constructors register m_calls as that log, and calls() filters it by prefix.
 */
#include "RecordingCanvas.h"

#include <cmath>

namespace draw {

namespace {

QSize pagePixels(const RecordingCanvas::PrinterPage& page)
{
    // The default page at 600 dpi is 12240 * 600 / 1440 = 5100 by 6600 pixels.
    return {static_cast<int>(std::lround(page.widthTwips * page.dpi / TwipsPerInch)),
            static_cast<int>(std::lround(page.heightTwips * page.dpi / TwipsPerInch))};
}

} // namespace

RecordingCanvas::RecordingCanvas(QSize pixels)
    : Canvas(pixels, QSizeF(pixels.width() * TwipsPerPixel, pixels.height() * TwipsPerPixel), ScreenDpi,
             ScreenDpi),
      m_printer(false)
{
    setCallLog(&m_calls);
}

RecordingCanvas::RecordingCanvas(const PrinterPage& page)
    : Canvas(pagePixels(page), QSizeF(page.widthTwips, page.heightTwips), page.dpi, page.dpi), m_printer(true)
{
    setCallLog(&m_calls);
}

QStringList RecordingCanvas::calls(const QString& prefix) const
{
    QStringList matching;
    for (const QString& call : m_calls) {
        // An empty prefix matches every call.
        if (call.startsWith(prefix))
            matching.append(call);
    }
    return matching;
}

void RecordingCanvas::changeOrientation(int orientation)
{
    if (!m_printer)
        return;
    const QSize pixels = devicePixels();
    const bool landscape = pixels.width() > pixels.height();
    // The current orientation is read from the pixel size, and a square page counts as portrait.
    // Turning 5100 by 6600 gives 6600 by 5100, with the two resolutions swapped along with the
    // sides.
    if (landscape == (orientation == Landscape))
        return;
    setDevice(pixels.transposed(), QSizeF(width(), height()).transposed(), dpiY(), dpiX());
}

} // namespace draw
