/*
 * Drives the about box and the credits window the way a user would, with key and mouse events sent
 * straight to the widgets. Typed words and mouse clicks are the input, and the effects are read
 * from window size, visibility, dialog result and shown text. The modal box is examined from a
 * timer callback, since the call that shows it does not return until the box closes.
 */
#include "WidgetReview.h"

#include "shell/forms/frmAbout.h"
#include "shell/forms/frmCredits.h"

#include "frame/ProductVersion.h"
#include "ui/forms/gelButtonPanel.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Qt's key codes for letters are those of the capitals, so the code is taken from the upper-case
// letter while the event text keeps the case as typed. The focus widget is looked up again for
// each letter because a key may move the focus; with no focus the window itself gets the key.
void typeKeys(QWidget& window, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &window, &press);
    }
}

// Sends a press only, with no release, at the middle of the width and 40 pixels down.
void click(QWidget& window, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at(window.width() / 2.0, 40);
    QMouseEvent press(QEvent::MouseButtonPress, at, window.mapToGlobal(at), button, button, modifiers);
    QApplication::sendEvent(&window, &press);
}

// Runs a nested event loop rather than sleeping, so that the timers of the window under test go on
// firing during the wait.
void waitMs(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(AboutBox, ShowsTheVersionOfTheBuildAndItsGestures)
{
    // The version this program's file carries, as the box shows it: "5.01.0003" as "5.1.3".
    const QString expected = ShortVersionText(GetFileProductVersion(QCoreApplication::applicationFilePath()));
    ASSERT_FALSE(expected.isEmpty());
    QString shown;
    // Queued before ShowAboutBox, which blocks: the callback runs inside the box's own event loop,
    // and its reject() is what lets the call return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->versionText();
        EXPECT_EQ(box->windowTitle(), QStringLiteral("About Veldrin"));
        SaveWidgetForReview(*box, QStringLiteral("about-box"));
        box->reject();
    });
    ShowAboutBox(nullptr);
    EXPECT_EQ(shown, expected);

    frmAbout box(QStringLiteral("5.1.3"));
    int credits = 0;
    box.setCreditsOpener([&credits] { ++credits; });
    box.show();
    // The x in front shows that the word is recognised even when other letters were typed before
    // it.
    typeKeys(box, QStringLiteral("xcredits"));
    EXPECT_EQ(credits, 1);
    // Alt with the right button swaps the version for the credit text and leaves the box open; the
    // plain left click after it closes the box as accepted.
    click(box, Qt::RightButton, Qt::AltModifier);
    EXPECT_FALSE(box.creditText().isEmpty());
    EXPECT_EQ(box.versionText(), QString());
    EXPECT_TRUE(box.isVisible());
    click(box, Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST(AboutBox, ItsOkIsTheButtonPanelsAloneAndEnterPressesIt)
{
    frmAbout box(QStringLiteral("5.1.3"));
    box.show();
    QApplication::processEvents();
    auto* panel = box.findChild<gelButtonPanel*>(QStringLiteral("gbp"));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->cancelvisible());
    EXPECT_TRUE(panel->OkTipText().isEmpty()) << "no tooltips";
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &box, &enter);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST(CreditsWindow, ShowsItsPartsAndPlaysOnATimer)
{
    frmCredits credits;
    credits.show();
    // The sizes are written as a division by 15 to pixels: 13770 / 15 by 9825 / 15 is 918 by 655.
    EXPECT_EQ(credits.size(), QSize(13770 / 15, 9825 / 15));
    SaveWidgetForReview(credits, QStringLiteral("credits"));
    typeKeys(credits, QStringLiteral("qstars"));
    EXPECT_EQ(credits.size(), QSize(5250 / 15, 3690 / 15));
    // An unfinished word must change nothing, so the size stays 350 by 246 until the final h
    // completes it and gives 163 by 217.
    typeKeys(credits, QStringLiteral("pooba"));
    EXPECT_EQ(credits.size(), QSize(5250 / 15, 3690 / 15));
    typeKeys(credits, QStringLiteral("h"));
    EXPECT_EQ(credits.size(), QSize(2445 / 15, 3255 / 15));

    frmCredits game;
    game.show();
    typeKeys(game, QStringLiteral("heads"));
    ASSERT_TRUE(game.gameRunning());
    // Copied by value, so that it still holds the starting place after the heads have moved.
    const QRect start = game.game()->heads().front().place;
    // The passes come from the timer, with the event loop free between them.
    waitMs(200);
    EXPECT_NE(game.game()->heads().front().place, start);
    SaveWidgetForReview(game, QStringLiteral("credits-game"));
    click(game, Qt::LeftButton);
    EXPECT_FALSE(game.gameRunning());
    EXPECT_FALSE(game.isVisible());
}

} // namespace
