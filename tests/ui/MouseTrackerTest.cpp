/*
 * Checks that clsMouseTracker tells a registered control, exactly once, that the mouse has left
 * its window. A control registers with a window and a key; each poll, run by the timer or by a
 * direct tick(), asks a CursorProbe which window lies under the cursor and calls mouseExit when
 * that is not the tracked one. The tests move the mouse by assigning the probe's pointer, so no
 * real cursor is involved, and read the outcome from the exits the control has recorded.
 */
#include "ui/clsMouseTracker.h"
#include "ui/mouseTrackable.h"

#include "QtPrinters.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FakeCursor : CursorProbe {
    const QObject* under = nullptr;
    const QObject* windowUnderCursor() const override { return under; }
};

struct Exit {
    QString key;
    const QObject* window;
    // Compares the window by address, so an expected list matches only if the very same QObject
    // was reported.
    bool operator==(const Exit&) const = default;
};

struct RecordingControl : mouseTrackable {
    std::vector<Exit> exits;
    void mouseExit(const QString& key, const QObject* window) override { exits.push_back({key, window}); }
};

class MouseTrackerTest : public testing::Test {
protected:
    // The windows come before childOfA because members are destroyed in reverse order: the child
    // detaches from windowA first. The other way round, windowA would try to delete a child that
    // is not on the heap.
    FakeCursor cursor;
    QObject windowA;
    QObject windowB;
    QObject childOfA{&windowA};
    RecordingControl controlA;
    RecordingControl controlB;
};

TEST_F(MouseTrackerTest, MovingOntoAnotherWindowTellsThePreviousControlAtOnce)
{
    clsMouseTracker tracker(cursor);
    tracker.Register(&controlA, &windowA, QStringLiteral("Button"));
    tracker.Register(&controlB, &windowB, QStringLiteral("BB"));

    // No tick has run here; the second Register itself delivers the exit.
    EXPECT_EQ(controlA.exits, (std::vector<Exit>{{QStringLiteral("Button"), &windowA}}));
    EXPECT_TRUE(controlB.exits.empty());
    EXPECT_EQ(tracker.trackedWindow(), &windowB);
    EXPECT_EQ(tracker.trackedKey(), QStringLiteral("BB"));
    EXPECT_TRUE(tracker.isPolling());
}

TEST_F(MouseTrackerTest, ReRegisteringTheTrackedWindowOnlyKeepsPolling)
{
    clsMouseTracker tracker(cursor);
    tracker.Register(&controlA, &windowA, QStringLiteral("Button"));
    tracker.Register(&controlB, &windowA, QStringLiteral("Other"));

    EXPECT_TRUE(controlA.exits.empty());
    EXPECT_TRUE(controlB.exits.empty());
    // The first registration wins: neither the key nor the control is replaced while the window
    // stays the same.
    EXPECT_EQ(tracker.trackedKey(), QStringLiteral("Button"));
    EXPECT_TRUE(tracker.isPolling());
}

TEST_F(MouseTrackerTest, TickKeepsPollingOverTheWindowAndReportsLeavingOnce)
{
    const struct {
        const char* name;
        const QObject* under;
        // The child counts as leaving because windows are compared by identity, not by ancestry.
        bool exits;
    } cases[] = {
        {"over the tracked window", &windowA, false},
        {"over its child window", &childOfA, true},
        {"over another window", &windowB, true},
        {"over none of ours", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingControl control;
        clsMouseTracker tracker(cursor);
        tracker.Register(&control, &windowA, QStringLiteral("ViewSelector"));
        cursor.under = c.under;

        tracker.tick();
        // The second tick proves that leaving is reported once: the first has already cleared the
        // tracked window and stopped the polling.
        tracker.tick();

        EXPECT_EQ(tracker.mouseOverObject(), !c.exits);
        EXPECT_EQ(tracker.isPolling(), !c.exits);
        if (c.exits) {
            EXPECT_EQ(control.exits, (std::vector<Exit>{{QStringLiteral("ViewSelector"), &windowA}}));
            EXPECT_EQ(tracker.trackedWindow(), nullptr);
            EXPECT_EQ(tracker.trackedKey(), QString());
        } else {
            EXPECT_TRUE(control.exits.empty());
            EXPECT_EQ(tracker.trackedWindow(), &windowA);
        }
    }
}

TEST_F(MouseTrackerTest, UnregisterForgetsOnlyTheTrackedWindowAndNeverCalls)
{
    clsMouseTracker tracker(cursor);
    tracker.Register(&controlA, &windowA, QStringLiteral("Button"));

    tracker.unregister(&controlA, &windowB);
    EXPECT_EQ(tracker.trackedWindow(), &windowA);
    EXPECT_TRUE(tracker.isPolling());

    // The object is not compared: the window decides.
    tracker.unregister(&controlB, &windowA);
    EXPECT_EQ(tracker.trackedWindow(), nullptr);
    EXPECT_FALSE(tracker.isPolling());
    // The cursor is over no window, so a tick that still tracked windowA would record an exit
    // here.
    tracker.tick();
    EXPECT_TRUE(controlA.exits.empty());
}

TEST_F(MouseTrackerTest, ReleasingTheTrackerNeverCallsTheObject)
{
    {
        clsMouseTracker tracker(cursor);
        tracker.Register(&controlA, &windowA, QStringLiteral("Button"));
    }
    EXPECT_TRUE(controlA.exits.empty());
}

TEST_F(MouseTrackerTest, ControlRegisteringAgainFromItsExitStaysTracked)
{
    struct Rearming : mouseTrackable {
        clsMouseTracker* tracker = nullptr;
        const QObject* next = nullptr;
        void mouseExit(const QString&, const QObject*) override
        {
            // Runs inside tick(). The tracker must have let go of the old window before this call,
            // since clearing its state afterwards would wipe out the new registration.
            tracker->Register(this, next, QStringLiteral("Button"));
        }
    } control;
    clsMouseTracker tracker(cursor);
    control.tracker = &tracker;
    control.next = &windowB;
    tracker.Register(&control, &windowA, QStringLiteral("Button"));
    cursor.under = nullptr;

    tracker.tick();

    EXPECT_EQ(tracker.trackedWindow(), &windowB);
    EXPECT_TRUE(tracker.isPolling());
}

TEST_F(MouseTrackerTest, TimerPollsAndReportsLeavingWithinAFewIntervals)
{
    clsMouseTracker tracker(cursor);
    cursor.under = &windowA;
    tracker.Register(&controlA, &windowA, QStringLiteral("Button"));
    QElapsedTimer clock;
    clock.start();
    // The timer fires only while events are processed, so the loop pumps them for three intervals
    // instead of sleeping.
    while (clock.elapsed() < 3 * clsMouseTracker::PollInterval)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(controlA.exits.empty());
    EXPECT_TRUE(tracker.isPolling());

    cursor.under = &windowB;
    clock.restart();
    // The 2000 ms limit makes a timer that never fires fail the test instead of hanging it.
    while (controlA.exits.empty() && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(controlA.exits.size(), 1u);
    EXPECT_FALSE(tracker.isPolling());
}

TEST(CursorProbeRegistration, TrackerAsksTheProbeRegisteredAtEachPoll)
{
    QObject window;
    FakeCursor cursor;
    cursor.under = &window;
    RecordingControl control;
    clsMouseTracker tracker;
    // Registered before a probe is set, which shows that the probe is looked up at the tick and
    // not when the tracker is built.
    tracker.Register(&control, &window, QStringLiteral("Button"));

    setCursorProbe(&cursor);
    tracker.tick();
    EXPECT_TRUE(control.exits.empty());

    // Also keeps the global pointer from outliving the local cursor.
    setCursorProbe(nullptr);
    tracker.tick();
    EXPECT_EQ(control.exits.size(), 1u);
}

} // namespace
