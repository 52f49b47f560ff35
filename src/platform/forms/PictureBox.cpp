/*
 * Shows an ImageCanvas in a widget; followSize fits the image to the widget before it is handed
 * out or painted.
 */
#include "PictureBox.h"

#include <QPainter>

namespace forms {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), m_canvas(width(), height())
{
}

draw::ImageCanvas& PictureBox::canvas()
{
    followSize();
    return m_canvas;
}

void PictureBox::followSize()
{
    // The canvas never goes below one pixel a side, so a 0 by 40 widget is compared as 1 by 40;
    // otherwise each call would resize again.
    if (m_canvas.image().size() != size().expandedTo(QSize(1, 1)))
        m_canvas.resize(width(), height());
}

void PictureBox::paintEvent(QPaintEvent* /*event*/)
{
    followSize();
    QPainter painter(this);
    painter.drawImage(0, 0, m_canvas.image());
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    followSize();
    QWidget::resizeEvent(event);
}

} // namespace forms
