#pragma once

#include <QString>

#include <memory>

class QObject;
class QTimer;
class frmTimer;
class mouseTrackable;

// Where the cursor is, as the tracker needs it: the topmost window under it. The
// window-system probe lives with the windows; tests drive a fake.
class CursorProbe {
public:
    virtual ~CursorProbe() = default;
    // The topmost window (a child counts as its own window) under the cursor, or
    // nullptr when none of ours is.
    virtual const QObject* windowUnderCursor() const = 0;
};

// The program-wide probe, registered at start-up; without one nothing is under the
// cursor. Not owned; nullptr brings the default back.
void setCursorProbe(CursorProbe* probe);
CursorProbe& cursorProbe();

// Tells owner-drawn controls when the cursor has left them: it tracks one object and
// the window it drew on, polls every PollInterval ms whether that window is still
// under the cursor, and when it is not, calls the object's mouseExit.
// An object must unregister (or the tracker be released) before the object goes.
class clsMouseTracker {
public:
    static constexpr int PollInterval = 100;

    // Asks the program-wide probe, as registered at the time of each poll.
    clsMouseTracker();
    // Asks the given probe, which must outlive the tracker.
    explicit clsMouseTracker(const CursorProbe& probe);
    // Stops polling and forgets the tracked object without calling it.
    ~clsMouseTracker();

    clsMouseTracker(const clsMouseTracker&) = delete;
    clsMouseTracker& operator=(const clsMouseTracker&) = delete;

    // Tracks the object's window from now on; a previously tracked object of another
    // window hears its mouseExit first. Re-registering the tracked window only
    // restarts polling. (`register` is a reserved word.)
    void Register(mouseTrackable* object, const QObject* window, const QString& key);
    // Forgets the tracked window when it is this one; otherwise nothing. The object
    // is not compared.
    void unregister(mouseTrackable* object, const QObject* window);
    // True when the window under the cursor is the tracked window (false when idle).
    bool mouseOverObject() const;

    // One poll, as the timer runs it: keeps polling while the cursor is over the
    // tracked window, otherwise calls mouseExit and goes idle.
    void tick();

    bool isPolling() const;
    const QObject* trackedWindow() const { return m_window; }
    const QString& trackedKey() const { return m_key; }

private:
    const CursorProbe& probe() const;
    void forget();

    const CursorProbe* m_probe = nullptr;
    std::unique_ptr<frmTimer> m_timerWindow;
    QTimer* m_timer; // the timer window's own
    mouseTrackable* m_object = nullptr;
    const QObject* m_window = nullptr;
    QString m_key;
};

// The program-wide tracker, created at start-up and shared by every owner-drawn control;
// nullptr before start-up and once it is released. Not owned.
void setMouseTracker(clsMouseTracker* tracker);
clsMouseTracker* MouseTracker();
