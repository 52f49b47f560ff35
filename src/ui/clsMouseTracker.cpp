/*
 * Polls the window under the cursor on a timer and tells the tracked object when that window is no
 * longer its own. Register stores the object, window and key and starts the timer; each tick
 * either restarts it or forgets the three and calls mouseExit. One object is tracked at a time.
 * The program-wide probe and tracker are plain pointers set from outside and not owned here.
 */
#include "clsMouseTracker.h"

#include "frmTimer.h"
#include "mouseTrackable.h"

namespace {

class NothingUnderCursor final : public CursorProbe {
public:
    const QObject* windowUnderCursor() const override { return nullptr; }
};

NothingUnderCursor defaultProbe;
CursorProbe* registeredProbe = nullptr;

} // namespace

void setCursorProbe(CursorProbe* probe)
{
    registeredProbe = probe;
}

CursorProbe& cursorProbe()
{
    return registeredProbe ? *registeredProbe : defaultProbe;
}

namespace {
clsMouseTracker* registeredTracker = nullptr;
} // namespace

void setMouseTracker(clsMouseTracker* tracker)
{
    registeredTracker = tracker;
}

clsMouseTracker* MouseTracker()
{
    return registeredTracker;
}

clsMouseTracker::clsMouseTracker() : m_timerWindow(std::make_unique<frmTimer>()), m_timer(&m_timerWindow->timer())
{
    m_timer->setInterval(PollInterval);
    QObject::connect(m_timerWindow.get(), &frmTimer::Timer, [this] { tick(); });
}

clsMouseTracker::clsMouseTracker(const CursorProbe& probe) : clsMouseTracker()
{
    m_probe = &probe;
}

clsMouseTracker::~clsMouseTracker()
{
    m_timer->stop();
}

const CursorProbe& clsMouseTracker::probe() const
{
    // The shared probe is looked up at each call, so a later setCursorProbe takes effect at the
    // next poll.
    return m_probe ? *m_probe : cursorProbe();
}

void clsMouseTracker::Register(mouseTrackable* object, const QObject* window, const QString& key)
{
    m_timer->stop();
    if (window != m_window) {
        mouseTrackable* previous = m_object;
        const QObject* previousWindow = m_window;
        const QString previousKey = m_key;
        // The old values are copied first because this clears them, and the previous object still
        // needs its own key and window in mouseExit.
        forget();
        if (previous)
            previous->mouseExit(previousKey, previousWindow);
        m_object = object;
        m_window = window;
        m_key = key;
    }
    m_timer->start();
}

void clsMouseTracker::unregister(mouseTrackable* object, const QObject* window)
{
    (void)object;
    // An object whose mouseExit has already run may still call this; its window is no longer the
    // tracked one, so another window's tracking goes on undisturbed.
    if (window != m_window)
        return;
    m_timer->stop();
    forget();
}

bool clsMouseTracker::mouseOverObject() const
{
    // With nothing tracked, no window of ours being under the cursor is no match.
    return m_window && probe().windowUnderCursor() == m_window;
}

void clsMouseTracker::tick()
{
    // With the timer stopped, no further poll can start during mouseExit. It stays stopped unless
    // the cursor is still over the window or an object registers again.
    m_timer->stop();
    if (mouseOverObject()) {
        m_timer->start();
        return;
    }
    // Forgotten before the call, so that an object registering again from its
    // mouseExit is not forgotten afterwards.
    mouseTrackable* object = m_object;
    const QObject* window = m_window;
    const QString key = m_key;
    forget();
    if (object)
        object->mouseExit(key, window);
}

bool clsMouseTracker::isPolling() const
{
    return m_timer->isActive();
}

void clsMouseTracker::forget()
{
    m_object = nullptr;
    m_window = nullptr;
    m_key.clear();
}
