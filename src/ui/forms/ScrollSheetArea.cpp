/*
 * Joins Qt widgets to a clsScrollControl, which sees them only through the part adapters. A change
 * of a bar's value, by mouse, key or code, reaches the control through valueChanged, and a resize
 * reaches it through resizeEvent. The parts hold references to the widgets, so the widgets are
 * created before them.
 */
#include "ScrollSheetArea.h"

#include <QPalette>

#include <algorithm>

QSize WidgetSheet::viewportSize() const
{
    // The sheet's parent is the scroll area, whose whole size counts, bars included.
    const QWidget* viewport = m_widget.parentWidget();
    return viewport ? viewport->size() : QSize();
}

QImage WidgetSheet::image() const
{
    return m_widget.canvas().image();
}

void WidgetHeader::setPicture(const QImage& picture)
{
    m_widget.resize(picture.size());
    draw::ImageCanvas& canvas = m_widget.canvas();
    // The picture's width and height are pixel counts, so the canvas must measure in pixels before
    // painting.
    canvas.setScaleMode(draw::ScaleMode::Pixels);
    canvas.paintPicture(picture, 0, 0, picture.width(), picture.height());
    m_widget.update();
}

namespace {

// Until the first layout the bars cannot scroll; a line is 16 pixels.
constexpr int DefaultLineStep = 16;

// Sized at once, because the constructor takes the corner box's size from the bars' thickness.
QScrollBar* makeBar(Qt::Orientation orientation, QWidget* parent)
{
    auto* bar = new QScrollBar(orientation, parent);
    bar->setRange(0, 0);
    bar->setSingleStep(DefaultLineStep);
    bar->resize(bar->sizeHint());
    return bar;
}

} // namespace

// The three headers are children of the sheet, so they lie above its picture, are clipped to it
// and use its coordinates.
ScrollSheetArea::ScrollSheetArea(QWidget* parent)
    : QWidget(parent), m_sheet(new forms::PictureBox(this)),
      m_vs(makeBar(Qt::Vertical, this)), m_hs(makeBar(Qt::Horizontal, this)),
      m_corner(new QWidget(this)), m_rowHeader(new forms::PictureBox(m_sheet)),
      m_colHeader(new forms::PictureBox(m_sheet)), m_headerCorner(new forms::PictureBox(m_sheet)),
      m_sheetPart(*m_sheet), m_vsPart(*m_vs), m_hsPart(*m_hs), m_cornerPart(*m_corner),
      m_rowHeaderPart(*m_rowHeader), m_colHeaderPart(*m_colHeader), m_headerCornerPart(*m_headerCorner)
{
    m_corner->setAutoFillBackground(true);
    m_corner->setBackgroundRole(QPalette::Button);
    m_corner->resize(m_vs->width(), m_hs->height());
    // Hidden explicitly, so that they do not appear along with the area; setVisible on their parts
    // shows them.
    for (QWidget* header : {static_cast<QWidget*>(m_rowHeader), static_cast<QWidget*>(m_colHeader),
                            static_cast<QWidget*>(m_headerCorner)})
        header->hide();
    m_control.Register(&m_sheetPart, &m_vsPart, &m_hsPart, &m_cornerPart, &m_rowHeaderPart, &m_colHeaderPart,
                       &m_headerCornerPart);
    // Connected after Register, so the control knows its parts before a change arrives.
    connect(m_vs, &QScrollBar::valueChanged, this, [this] { m_control.vs1change(); });
    connect(m_hs, &QScrollBar::valueChanged, this, [this] { m_control.hs1change(); });
}

void ScrollSheetArea::setLineStep(int pixels)
{
    // A step of 0 or less becomes 1, so the arrows still move the page.
    m_vs->setSingleStep(std::max(1, pixels));
    m_hs->setSingleStep(std::max(1, pixels));
}

// A handled key returns true even when the bar is already at its end. From 90 with a page step of
// 200 and a maximum of 250, Page Down asks for 290 and stops at 250.
bool ScrollSheetArea::scrollByKey(int key)
{
    const auto move = [](QScrollBar& bar, int by) {
        bar.setValue(std::clamp(bar.value() + by, 0, bar.maximum()));
        return true;
    };
    switch (key) {
    case Qt::Key_PageUp:
        return move(*m_vs, -m_vs->pageStep());
    case Qt::Key_PageDown:
        return move(*m_vs, m_vs->pageStep());
    case Qt::Key_Up:
        return move(*m_vs, -m_vs->singleStep());
    case Qt::Key_Down:
        return move(*m_vs, m_vs->singleStep());
    case Qt::Key_Left:
        return move(*m_hs, -m_hs->singleStep());
    case Qt::Key_Right:
        return move(*m_hs, m_hs->singleStep());
    default:
        return false;
    }
}

void ScrollSheetArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_control.resize();
}
