/*
 * Forwards mouse input to the attached slider and does nothing for it while none is set.
 */
#include "SliderPicture.h"

#include "ui/clsSliderCtrl.h"

#include <QMouseEvent>

SliderPicture::SliderPicture(QWidget* parent) : OwnerDrawnPicture(parent)
{
    connect(this, &OwnerDrawnPicture::clicked, this, [this] {
        if (m_slider)
            m_slider->click();
    });
}

void SliderPicture::mouseMoveEvent(QMouseEvent* event)
{
    // A move passes all the buttons held down, whereas a release passes the one let go.
    if (m_slider)
        m_slider->mousemove(event->buttons(), event->modifiers(), event->position().x(),
                            event->position().y());
}

void SliderPicture::mouseReleaseEvent(QMouseEvent* event)
{
    // The slider gets mouseup before the base class can emit clicked(), so its click() comes
    // after.
    if (m_slider)
        m_slider->mouseup(event->button(), event->modifiers(), event->position().x(), event->position().y());
    OwnerDrawnPicture::mouseReleaseEvent(event);
}
