/*
 * Checks the helpers that keep a window responsive during long work: running pending events,
 * showing the busy cursor, and a picture box with a lasting canvas. The event tests queue
 * zero-interval timers and pump until these have run, with a nested call inside a handler to test
 * the guard against re-entry. That guard is shared by the forms and rt versions of the call. The
 * cursor is state of the whole application, so its test leaves it switched off.
 */
#include "platform/forms/BusyCursor.h"
#include "platform/forms/PendingMessages.h"
#include "platform/forms/PictureBox.h"
#include "platform/runtime/PendingMessages.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>

#include <gtest/gtest.h>

TEST(LetPendingMessagesRun, RunsPendingWorkButNeverInsideItself)
{
    std::vector<bool> innerRuns;
    int handled = 0;
    QTimer::singleShot(0, [&] {
        ++handled;
        innerRuns.push_back(forms::LetPendingMessagesRun());
    });
    QTimer::singleShot(0, [&] { ++handled; });
    // Zero-interval timers need the event loop to see them due.
    for (int i = 0; i < 20 && handled < 2; ++i)
        EXPECT_TRUE(forms::LetPendingMessagesRun());
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(innerRuns, std::vector<bool>{false});
}

TEST(BusyCursor, ShowsTheHourglassOnceAndRestoresIt)
{
    forms::SetBusyCursor(true);
    forms::SetBusyCursor(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    forms::SetBusyCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "one off for any number of ons";
    forms::SetBusyCursor(false);
    EXPECT_FALSE(forms::BusyCursorShown());
}

TEST(PictureBox, ItsCanvasFollowsTheWidgetAndKeepsTheDrawing)
{
    forms::PictureBox box;
    box.resize(40, 30);
    // Drawn before the second resize, so red at pixel 5, 5 afterwards shows that the enlarged
    // canvas took the old picture over.
    box.canvas().filledBox(0, 0, 150, 150, draw::Red);
    box.resize(80, 60);
    EXPECT_EQ(box.canvas().image().size(), QSize(80, 60));
    EXPECT_EQ(box.canvas().image().pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(box.grab().toImage().pixelColor(5, 5), QColor(Qt::red)) << "the widget shows the canvas";
}

TEST(LetPendingMessagesRun, SharesItsGuardWithTheWindowlessLayers)
{
    std::vector<bool> innerRuns;
    bool handled = false;
    QTimer::singleShot(0, [&] {
        handled = true;
        innerRuns.push_back(forms::LetPendingMessagesRun());
    });
    // The outer call is the rt version and the inner one the forms version; the inner must still
    // return false.
    for (int i = 0; i < 20 && !handled; ++i)
        EXPECT_TRUE(rt::LetPendingMessagesRun());
    EXPECT_EQ(innerRuns, std::vector<bool>{false});
}
