#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>

// A hidden carrier of one timer, for classes that have no window of their own: once
// its interval has passed the timer switches itself off and raises Timer; the host
// switches it on again to wait another interval. Never shown, so it needs no widget.
class frmTimer : public QObject {
    Q_OBJECT
public:
    explicit frmTimer(QObject* parent = nullptr);

    // Sets the timer's interval; a positive interval starts the wait.
    void interval(std::int32_t milliseconds);
    // For hosts that set the interval and switch the timer on and off themselves.
    QTimer& timer() { return m_timer; }

Q_SIGNALS:
    void Timer();

private:
    QTimer m_timer;
};
