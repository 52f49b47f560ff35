/*
 * Draws a caption over a gradient background that is made anew at each resize, so that it fits the
 * widget's present size.
 */
#include "TitlePicture.h"

#include "ui/forms/FormStyle.h"

#include <QPainter>

TitlePicture::TitlePicture(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption)
{
    setAutoFillBackground(true);
}

void TitlePicture::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PaintFormBackground(*this);
}

void TitlePicture::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter painter(this);
    QFont font(QStringLiteral("Arial"), 14, QFont::Bold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Only the left edge moves in, by 10 pixels; an overlong caption is cut at the right.
    painter.drawText(rect().adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
}
