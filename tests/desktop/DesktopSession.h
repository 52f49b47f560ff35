#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// A private X display (Xvfb) with a window manager (openbox) for the whole test run,
// and xdotool to press keys and click on it as a user does. Both helpers end with the
// test process, also when it is killed.
class DesktopSession {
public:
    static DesktopSession& instance();
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Starts the display and the window manager; false, with the reason, when it cannot.
    bool start();
    bool running() const { return m_xvfb > 0; }
    QString reason() const { return m_reason; }
    // ":N" of the display.
    QByteArray display() const { return m_display; }

    // Runs xdotool on the display; false when it failed or did not end in time.
    bool xdotool(const QStringList& arguments) const;
    bool doubleClick(QPoint global) const;
    bool click(QPoint global) const;
    bool key(const QString& keys) const;

private:
    DesktopSession() = default;
    void stop();

    pid_t m_xvfb = -1;
    pid_t m_windowManager = -1;
    QByteArray m_display;
    QString m_reason = QStringLiteral("not started");
};

// Ends the test run when it takes longer than that, whatever it waits for.
void StartWatchdog(int seconds);
