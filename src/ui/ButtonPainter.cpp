/*
 * Keeps the look of a button painted on an attached canvas and calls show() when that look
 * changes. Mouse calls and setEnabled choose the state, display() puts the matching image on the
 * canvas, and the tracker reports through mouseExit that the mouse has left. The tracker is either
 * owned or shared, and the painter has to be unregistered from it before it goes away.
 */
#include "ButtonPainter.h"

#include "clsMouseTracker.h"

namespace {

const QString TrackerKey = QStringLiteral("Button");

} // namespace

int StateIndex(std::int32_t state)
{
    // A state outside the known range falls back to the first image.
    return state >= ButtonNormal && state <= ButtonDisabled ? state - 1 : 0;
}

ButtonPainter::ButtonPainter()
    : m_ownTracker(std::make_unique<clsMouseTracker>()), m_tracker(m_ownTracker.get())
{
}

// A shared tracker is not owned, so it must live until this painter is terminated or destroyed.
ButtonPainter::ButtonPainter(clsMouseTracker& sharedTracker) : m_tracker(&sharedTracker)
{
}

ButtonPainter::~ButtonPainter()
{
    // A shared tracker must not call a painter that is gone.
    stopTracking();
}

void ButtonPainter::terminate()
{
    // Has to come first, because unregistering needs the window and tracker that the next lines
    // clear. A later destructor call then finds no tracker and does nothing.
    stopTracking();
    attach(nullptr);
    m_tracker = nullptr;
    m_ownTracker.reset();
}

void ButtonPainter::attach(ButtonCanvas* pic)
{
    m_canvas = pic;
    m_window = pic ? pic->hWnd() : nullptr;
}

void ButtonPainter::stopTracking()
{
    if (m_tracker && m_window)
        m_tracker->unregister(this, m_window);
}

QImage ButtonPainter::backgroundImage() const
{
    // Needs an attached canvas, as there is no null check here.
    const QRect area(m_canvas->position(), m_canvas->size());
    return m_canvas->container().pixels(area).convertToFormat(QImage::Format_RGB32);
}

void ButtonPainter::display(const StateImages& images)
{
    if (m_canvas)
        m_canvas->display(images[static_cast<std::size_t>(StateIndex(m_state))]);
}

void ButtonPainter::setTransparentColor(draw::Colour /*colour*/)
{
}

void ButtonPainter::setBackColor(draw::Colour /*colour*/)
{
}

void ButtonPainter::mousemove(double /*x*/, double /*y*/)
{
    if (!m_tracker || !m_canvas)
        return;
    std::int32_t next = ButtonNormal;
    if (m_tracker->mouseOverObject()) {
        // Already showing the hover, pressed or disabled look.
        if (m_state == ButtonOver || m_state == ButtonPressed || m_state == ButtonDisabled)
            return;
        // Coming back with the button still held shows the pressed look again, because leaving
        // does not clear m_pressed.
        next = m_pressed ? ButtonPressed : ButtonOver;
    }
    setButtonState(next);
    m_tracker->Register(this, m_window, TrackerKey);
}

void ButtonPainter::mousedown()
{
    m_pressed = true;
    setButtonState(ButtonPressed);
}

void ButtonPainter::mouseup()
{
    m_pressed = false;
    setButtonState(ButtonNormal);
}

void ButtonPainter::setButtonState(std::int32_t state)
{
    if (state == m_state)
        return;
    // Stored before show(), since display() picks the image by m_state.
    m_state = state;
    show();
}

int ButtonPainter::Height() const
{
    return m_canvas ? m_canvas->size().height() : 0;
}

int ButtonPainter::Width() const
{
    return m_canvas ? m_canvas->size().width() : 0;
}

bool ButtonPainter::enabled() const
{
    return m_canvas && m_canvas->enabled();
}

void ButtonPainter::setEnabled(bool on)
{
    if (m_canvas)
        m_canvas->setEnabled(on);
    // The state follows even when no canvas is attached.
    setButtonState(on ? ButtonNormal : ButtonDisabled);
}

void ButtonPainter::mouseExit(const QString& /*key*/, const QObject* /*window*/)
{
    // A disabled button keeps its look when the mouse leaves.
    if (m_state != ButtonDisabled)
        setButtonState(ButtonNormal);
}
