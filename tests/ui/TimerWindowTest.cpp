/*
 * Checks that frmTimer raises Timer once per start and that an interval of 0 turns the wait off.
 */
#include "ui/frmTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

// Qt timers fire from the event loop, so the wait has to keep processing events instead of
// sleeping.
void runEventsFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(frmTimer, RaisesTimerOnceUntilTheHostSwitchesItOnAgain)
{
    frmTimer window;
    int raised = 0;
    QObject::connect(&window, &frmTimer::Timer, [&] { ++raised; });

    runEventsFor(60);
    EXPECT_EQ(raised, 0) << "no interval, no wait";

    window.interval(20);
    // 150 ms has room for seven waits of 20, so a count of 1 shows that the timer stops after the
    // first.
    runEventsFor(150);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(window.timer().isActive());

    window.timer().start();
    runEventsFor(150);
    EXPECT_EQ(raised, 2);
}

TEST(frmTimer, AnIntervalOfZeroSwitchesTheWaitOff)
{
    frmTimer window;
    int raised = 0;
    QObject::connect(&window, &frmTimer::Timer, [&] { ++raised; });
    window.interval(20);
    window.interval(0);
    runEventsFor(100);
    EXPECT_EQ(raised, 0);
}

} // namespace
