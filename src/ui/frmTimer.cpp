/*
 * Wraps a one-shot timer and passes its timeout on as the Timer signal; a positive interval starts
 * or restarts the wait, zero or less stops it.
 */
#include "frmTimer.h"

frmTimer::frmTimer(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &frmTimer::Timer);
}

void frmTimer::interval(std::int32_t milliseconds)
{
    if (milliseconds <= 0) {
        m_timer.stop();
        return;
    }
    m_timer.start(milliseconds);
}
