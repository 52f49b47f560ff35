#include "PageCanvas.h"

#include <QImage>
#include <QPaintEngine>

#include <cmath>

namespace draw {

namespace {

constexpr double TwipsPerPoint = 20.0;
constexpr double MetersPerInch = 0.0254;

QSizeF sheetTwips(const QPagedPaintDevice& device)
{
    return device.pageLayout().fullRectPoints().size() * TwipsPerPoint;
}

// What the raster operation leaves white is paper: it must not cover the page.
QImage whiteAsTransparent(const QImage& composed)
{
    QImage result = composed.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if ((line[x] & RGB_MASK) == RGB_MASK)
                line[x] = 0;
        }
    }
    return result;
}

} // namespace

PageCanvas::PageCanvas(QPagedPaintDevice& device)
    : Canvas(QSize(device.width(), device.height()), sheetTwips(device), device.logicalDpiX(),
             device.logicalDpiY()),
      m_device(device)
{
}

PageCanvas::~PageCanvas() = default;

void PageCanvas::finish()
{
    if (m_painter.isActive())
        m_painter.end();
}

QPainter* PageCanvas::activePainter()
{
    if (m_failed)
        return nullptr;
    if (!m_painter.isActive()) {
        if (!m_painter.begin(&m_device)) {
            m_failed = true;
            return nullptr;
        }
        m_pages = 1;
        m_newPagePending = false;
        startPage();
    }
    if (m_newPagePending) {
        m_newPagePending = false;
        if (!m_device.newPage()) {
            m_failed = true;
            return nullptr;
        }
        ++m_pages;
        startPage();
    }
    return &m_painter;
}

void PageCanvas::startPage()
{
    // The painter hands the engine only the state that changes. A PDF engine that
    // has just begun holds a pen of its own (a hairline) until then, so a first page
    // drawn with the painter's first pen came out unlike the pages after it, which
    // start from the whole state. Every page gets the whole state.
    if (QPaintEngine* engine = m_painter.paintEngine())
        engine->setDirty(QPaintEngine::AllDirty);
}

void PageCanvas::paint(const QRectF& bounds, QPainter::CompositionMode mode, const PaintFn& fn)
{
    QPainter* active = activePainter();
    if (!active)
        return;
    QPainter& painter = *active;
    if (mode == QPainter::CompositionMode_SourceOver) {
        fn(painter);
        return;
    }
    const QRect area = bounds.toAlignedRect().intersected(QRect(QPoint(0, 0), devicePixels()));
    if (area.isEmpty())
        return;
    QImage paper(area.size(), QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(dpiY() / MetersPerInch));
    paper.setDotsPerMeterX(dotsPerMeter);
    paper.setDotsPerMeterY(dotsPerMeter);
    paper.fill(Qt::white);
    {
        QPainter composer(&paper);
        composer.translate(-area.topLeft());
        composer.setCompositionMode(mode);
        fn(composer);
    }
    painter.drawImage(area.topLeft(), whiteAsTransparent(paper));
}

void PageCanvas::startNewPage()
{
    // Only a page that has started can be followed by another; a new page directly
    // before the end of the document prints nothing.
    if (m_painter.isActive())
        m_newPagePending = true;
}

void PageCanvas::endDocument()
{
    m_newPagePending = false;
    finish();
}

void PageCanvas::changeOrientation(int orientation)
{
    m_device.setPageOrientation(orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    followDevice();
}

void PageCanvas::followDevice()
{
    setDevice(QSize(m_device.width(), m_device.height()), sheetTwips(m_device), m_device.logicalDpiX(),
              m_device.logicalDpiY());
}

} // namespace draw
