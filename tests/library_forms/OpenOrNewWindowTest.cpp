/*
 * Drives a frmOpenOrNew window with synthetic mouse and key events and reads back the number it
 * leaves under "result" in a clsCollector bag. The fixture hands the bag to the window before
 * showing it, so each test starts from an open window with no result yet. Message boxes are
 * answered by a FakeMessageService, which must have its answers scripted before the event that
 * makes the window ask. An absent result means that no choice was made, which the tests keep apart
 * from the number for quitting.
 */
#include "FakeMessageService.h"
#include "QtPrinters.h"
#include "UserClicks.h"

#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "library/forms/frmOpenOrNew.h"
#include "ui/forms/DrawnControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// A press and release of the left button in the middle of the control, as the user
// clicks it.
void click(QWidget& control)
{
    // Dividing by 2.0 keeps the half pixel of an odd width: 75 wide gives 37.5.
    const QPointF middle(control.width() / 2.0, control.height() / 2.0);
    const QPointF global = control.mapToGlobal(middle);
    QMouseEvent press(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&control, &press);
    // The buttons argument is the state after the event, so the left button is listed as held in
    // the press and no longer in the release.
    QMouseEvent release(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&control, &release);
}

// Finds a child at any depth by its object name. A missing name throws, which fails the test with
// the name in the message instead of going on with a null pointer. Callers that cast the result
// rely on the name belonging to a control of that type.
QWidget& control(const frmOpenOrNew& window, const QString& name)
{
    auto* found = window.findChild<QWidget*>(name);
    if (!found)
        throw std::runtime_error(name.toStdString());
    return *found;
}

// The window shown with its bag; the result it left, if any.
class OpenOrNewWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // The bag goes in before the window is shown, the same order the later tests follow when
        // they show a window again.
        window.setParameters(&bag);
        window.show();
    }
    std::optional<int> result() const
    {
        // A null value means that nothing was written, so it becomes nullopt and cannot be
        // mistaken for a choice numbered 0.
        const rt::Variant value = bag.item(QStringLiteral("result"));
        return value.isNull() ? std::nullopt : std::optional<int>(value.toLong());
    }

    // Members are destroyed in reverse order, so the window goes first, while the bag it was given
    // by address and the message fake still exist.
    FakeMessageService messages;
    clsCollector bag;
    frmOpenOrNew window;
};

TEST_F(OpenOrNewWindow, ShowsTheProblemAndTheThreeWaysOut)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Invalid Library"));
    EXPECT_EQ(
        static_cast<QLabel&>(control(window, QStringLiteral("lblMessage"))).text(),
        QStringLiteral("Your currently specified Database (Company Library) is invalid.  How you would like "
                       "to correct this problem?"));
    const QString captions[] = {QStringLiteral("Open a previously created Veldrin library."),
                                QStringLiteral("Create a new blank library."),
                                QStringLiteral("Restore a backup")};
    // The digit in picButton0 to picButton2 is also the number of the choice; the click test below
    // finds its button from the choice constant.
    for (int i = 0; i < 3; ++i) {
        auto& button = static_cast<DrawnControl&>(control(window, QStringLiteral("picButton%1").arg(i)));
        EXPECT_EQ(button.text(), captions[i]);
        EXPECT_TRUE(button.isEnabled());
    }
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    // With equal minimum and maximum sizes the user cannot resize the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "a fixed border";

    const QString png = QStringLiteral(VELDRIN_BINARY_DIR "/frmOpenOrNew.png");
    EXPECT_TRUE(window.grab().save(png)) << png.toStdString();
}

TEST_F(OpenOrNewWindow, AButtonLeavesItsNumberAndClosesTheWindow)
{
    // One window and one bag serve all three rounds, so this also covers showing the window again
    // after a choice has closed it.
    for (int choice : {frmOpenOrNew::OpenChoice, frmOpenOrNew::NewChoice, frmOpenOrNew::RestoreChoice}) {
        SCOPED_TRACE(choice);
        window.setParameters(&bag);
        window.show();
        click(control(window, QStringLiteral("picButton%1").arg(choice)));
        EXPECT_EQ(result(), choice);
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_TRUE(messages.calls().empty());
}

// The keyboard alone: the first choice has the focus at open, Tab and Shift+Tab go
// through the three in order, Space or Enter chooses the focused one.
TEST_F(OpenOrNewWindow, TheKeyboardAloneReachesAndChoosesEveryWay)
{
    // Each case is the list of focus moves, the key that chooses, and the choice expected. In the
    // last one three Tabs go past the third button and one Shift+Tab comes back to it, so Restore
    // is chosen.
    const struct {
        std::vector<int> moves;
        int key;
        int choice;
    } cases[] = {
        {{}, Qt::Key_Space, frmOpenOrNew::OpenChoice},
        {{}, Qt::Key_Return, frmOpenOrNew::OpenChoice},
        {{Qt::Key_Tab}, Qt::Key_Space, frmOpenOrNew::NewChoice},
        {{Qt::Key_Tab}, Qt::Key_Enter, frmOpenOrNew::NewChoice},
        {{Qt::Key_Tab, Qt::Key_Tab}, Qt::Key_Space, frmOpenOrNew::RestoreChoice},
        {{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab}, Qt::Key_Return, frmOpenOrNew::RestoreChoice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moves.size() << " moves, key " << c.key);
        // Every case needs its own window, since the moves count from the focus at open. The bag
        // is declared first so that it outlives the window that points to it.
        clsCollector chosen;
        frmOpenOrNew fresh;
        fresh.setParameters(&chosen);
        fresh.show();
        // Lets the events posted by show() be handled before the focus is read.
        QApplication::processEvents();
        EXPECT_EQ(fresh.focusWidget(), &control(fresh, QStringLiteral("picButton0")));
        for (const int move : c.moves)
            typeKey(fresh, move);
        typeKey(fresh, c.key);
        EXPECT_EQ(chosen.item(QStringLiteral("result")).toLong(), c.choice);
        EXPECT_FALSE(fresh.isVisible());
    }
    EXPECT_TRUE(messages.calls().empty());
}

// Enter with no choice focused does nothing (the box has no OK); Esc asks before quitting.
TEST_F(OpenOrNewWindow, EnterWithoutAFocusedChoiceDoesNothingAndEscAsks)
{
    QApplication::processEvents();
    // Asserted rather than expected because the next line dereferences the pointer.
    ASSERT_NE(window.focusWidget(), nullptr);
    window.focusWidget()->clearFocus();
    typeKey(window, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(result(), std::nullopt);
    EXPECT_TRUE(messages.calls().empty());

    // The answer has to be queued before Esc is typed, because the question is asked while the key
    // is being handled.
    messages.script({MessageAnswer::Yes});
    typeKey(window, Qt::Key_Escape);
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Are you sure you want to cancel?  Veldrin will terminate."));
    EXPECT_EQ(result(), frmOpenOrNew::QuitChoice);
}

TEST_F(OpenOrNewWindow, CancelAsksFirstAndOnlyYesQuits)
{
    // Answers are used up in order: No for the click on Cancel, Yes for the Esc that follows.
    messages.script({MessageAnswer::No, MessageAnswer::Yes});

    click(control(window, QStringLiteral("picCancel")));
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Are you sure you want to cancel?  Veldrin will terminate."));
    EXPECT_EQ(messages.last().title, QStringLiteral("Are you sure?"));
    EXPECT_EQ(messages.last().buttons, MessageButtons::YesNo);
    EXPECT_TRUE(window.isVisible()) << "No keeps the window";
    EXPECT_EQ(result(), std::nullopt);

    // Sent straight to the window, not to the focused control.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &escape);
    // The count includes the question from the click, so 2 means that Esc asked exactly once more.
    EXPECT_EQ(messages.calls().size(), 2u) << "Esc is Cancel";
    EXPECT_EQ(result(), frmOpenOrNew::QuitChoice);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(OpenOrNewWindow, ClosedFromOutsideItLeavesNoChoiceAndAsksNothing)
{
    // close() returns true only when the window accepts being closed, so this path is neither
    // refused nor held up by the question that Cancel asks.
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(result(), std::nullopt);
    EXPECT_TRUE(messages.calls().empty());
}

TEST(OpenOrNewWindowCount, TheWindowCountsWhileItExists)
{
    // Compared with the count found at the start, so windows that already exist do not matter.
    const std::int16_t before = OpenWindowCount;
    {
        // The window is never shown: the count follows construction and destruction, not
        // visibility.
        frmOpenOrNew window;
        EXPECT_EQ(OpenWindowCount, before + 1);
    }
    EXPECT_EQ(OpenWindowCount, before);
}

} // namespace
