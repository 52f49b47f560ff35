#include "LightMenuPicture.h"

#include "ui/clsLightMenu.h"

#include <QMouseEvent>

LightMenuPicture::LightMenuPicture(QWidget* parent) : OwnerDrawnPicture(parent)
{
    connect(this, &OwnerDrawnPicture::clicked, this, [this] {
        if (m_menu)
            m_menu->click();
    });
}

void LightMenuPicture::mouseMoveEvent(QMouseEvent* event)
{
    if (m_menu)
        m_menu->mousemove(event->position().x(), event->position().y());
}

void LightMenuPicture::mousePressEvent(QMouseEvent* event)
{
    // A bar that appeared under a still pointer has had no move: the press picks the
    // button under it first.
    if (m_menu) {
        m_menu->mousemove(event->position().x(), event->position().y());
        m_menu->mousedown();
    }
    OwnerDrawnPicture::mousePressEvent(event);
}

void LightMenuPicture::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_menu)
        m_menu->mouseup();
    OwnerDrawnPicture::mouseReleaseEvent(event);
}
