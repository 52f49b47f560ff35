/*
 * Keeps the background picture and turns a left press and release into clicked(), which is what
 * the derived pictures act on.
 */
#include "OwnerDrawnPicture.h"

#include <QMouseEvent>

OwnerDrawnPicture::OwnerDrawnPicture(QWidget* parent) : forms::PictureBox(parent)
{
    // Without tracking, Qt sends moves only while a button is held.
    setMouseTracking(true);
}

void OwnerDrawnPicture::setPicture(const QImage& picture)
{
    // Stored first, because clearing is given only this object.
    m_picture = picture;
    ClearToPicture(*this);
    update();
}

void OwnerDrawnPicture::mousePressEvent(QMouseEvent* event)
{
    m_leftPressed = event->button() == Qt::LeftButton;
}

void OwnerDrawnPicture::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_leftPressed && event->button() == Qt::LeftButton && rect().contains(event->pos());
    m_leftPressed = false;
    if (click)
        Q_EMIT clicked();
}
