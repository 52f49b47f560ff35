/*
 * Drives four kinds of button painter through the same scripted mouse events and checks the state
 * each reports: 1 at rest, 2 hovered, 3 pressed, 4 disabled. The tests set cursor.under to say
 * which window lies under the mouse, then call a painter event or tick the tracker by hand, so the
 * order of moves and polls is fixed by the script. The parameterised tests run once for each
 * painter kind. The two after them check which window a tracker still follows once a painter has
 * been disabled or destroyed.
 */
#include "FakeButtonCanvas.h"

#include "ui/cButtonClipped.h"
#include "ui/cButtonRoundRect.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/clsGrapicCtrls.h"
#include "ui/clsMouseOverLabel.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

enum class Step {
    MoveIn,  // a mouse move with the cursor over the canvas
    MoveOut, // a mouse move with the cursor elsewhere, as while the button is held
    Down,
    Up,
    Leave, // the cursor goes elsewhere and the tracker polls
    Poll,  // the tracker polls where the cursor is
    Disable,
};

// The state is the one expected after the step has run, not before it.
struct Expect {
    Step step;
    std::int32_t state;
};

struct Sequence {
    const char* name;
    std::vector<Expect> steps;
};

// Scripts that hold for every painter kind, each starting at state 1. In the drag scripts MoveOut
// alone leaves the tracker following the button, so one MoveIn brings back 3. Once a Leave has let
// the tracker go, the first MoveIn only registers again (1) and the second shows the pressed look
// (3).
const std::vector<Sequence> sequences = {
    {"the first move registers, the second shows the hover, leaving ends it",
     {{Step::MoveIn, 1}, {Step::MoveIn, 2}, {Step::MoveIn, 2}, {Step::Leave, 1}}},
    {"released over the button it is normal until the next move",
     {{Step::MoveIn, 1}, {Step::MoveIn, 2}, {Step::Down, 3}, {Step::Up, 1}, {Step::MoveIn, 2}}},
    {"dragged out while held and back while still tracked",
     {{Step::MoveIn, 1},
      {Step::MoveIn, 2},
      {Step::Down, 3},
      {Step::MoveOut, 1},
      {Step::MoveIn, 3},
      {Step::Up, 1}}},
    {"dragged out, let go by the tracker, back in",
     {{Step::MoveIn, 1},
      {Step::MoveIn, 2},
      {Step::Down, 3},
      {Step::MoveOut, 1},
      {Step::Leave, 1},
      {Step::MoveIn, 1},
      {Step::MoveIn, 3}}},
    {"a resting cursor keeps the hover",
     {{Step::MoveIn, 1}, {Step::MoveIn, 2}, {Step::Poll, 2}, {Step::Poll, 2}}},
    {"a disabled button keeps its look when the cursor leaves",
     {{Step::MoveIn, 1}, {Step::MoveIn, 2}, {Step::Disable, 4}, {Step::Leave, 4}}},
};

// Built at the first call, which comes from a make function inside a running test, not during
// static initialisation. The one copy lasts until the program ends, so painters may go on using
// it.
const clsCtrlBitmaps& sharedBitmaps()
{
    static const clsCtrlBitmaps bitmaps;
    return bitmaps;
}

QImage squarePicture()
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    picture.setPixelColor(8, 8, Qt::blue);
    return picture;
}

// A factory, so that each test gets a new painter. The tracker is handed to every factory, but
// only the hover label's one uses it.
struct PainterKind {
    const char* name;
    std::function<std::unique_ptr<ButtonPainter>(clsMouseTracker& programTracker)> make;
};

const std::vector<PainterKind> painterKinds = {
    {"sprite",
     [](clsMouseTracker&) {
         auto painter = std::make_unique<cButtonClipped>();
         painter->loadPicture(squarePicture(), 1);
         return std::unique_ptr<ButtonPainter>(std::move(painter));
     }},
    {"rounded",
     [](clsMouseTracker&) { return std::unique_ptr<ButtonPainter>(std::make_unique<cButtonRoundRect>()); }},
    {"hover label",
     [](clsMouseTracker& tracker) {
         return std::unique_ptr<ButtonPainter>(std::make_unique<clsMouseOverLabel>(tracker));
     }},
    {"check box",
     [](clsMouseTracker&) {
         auto painter = std::make_unique<clsGrapicCtrls>();
         painter->InitializeTypeAndScheme(sharedBitmaps(), clsCtrlBitmaps::CheckBox, 1);
         return std::unique_ptr<ButtonPainter>(std::move(painter));
     }},
};

// The canvas and the shared tracker are members and the painters are locals of the test bodies, so
// a painter is destroyed before the objects it was given.
class ButtonStateMachine : public testing::TestWithParam<PainterKind> {
protected:
    ProgramCursor program;
    clsMouseTracker programTracker;
    FakeButtonCanvas canvas;

    std::unique_ptr<ButtonPainter> attachedPainter()
    {
        auto painter = GetParam().make(programTracker);
        painter->setCanvas(&canvas);
        painter->show();
        return painter;
    }

    // Sets the cursor before the event or poll that goes with it. MoveOut sends a move without a
    // poll, and Leave a poll without a move; the scripts depend on that difference.
    void run(ButtonPainter& painter, Step step)
    {
        FakeCursor& cursor = program.cursor;
        switch (step) {
        case Step::MoveIn:
            cursor.under = canvas.hWnd();
            painter.mousemove(3, 3);
            break;
        case Step::MoveOut:
            cursor.under = nullptr;
            painter.mousemove(-30, 3);
            break;
        case Step::Down:
            painter.mousedown();
            break;
        case Step::Up:
            painter.mouseup();
            break;
        case Step::Leave:
            cursor.under = nullptr;
            // The exit is found by polling: changing cursor.under alone tells the painter nothing
            // until the tick.
            painter.tracker()->tick();
            break;
        case Step::Poll:
            painter.tracker()->tick();
            break;
        case Step::Disable:
            painter.setEnabled(false);
            break;
        }
    }
};

TEST_P(ButtonStateMachine, FollowsTheScriptedMouse)
{
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        // The canvas outlives each painter here, and disabling a painter clears this flag, so a
        // script that disables must not affect one that follows it.
        canvas.isEnabled = true;
        auto painter = attachedPainter();
        ASSERT_EQ(painter->buttonState(), 1);
        for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
            run(*painter, sequence.steps[i].step);
            EXPECT_EQ(painter->buttonState(), sequence.steps[i].state) << "after step " << i + 1;
        }
        // Detaches this painter before the next script attaches a new one to the same canvas.
        painter->terminate();
    }
}

// Counts the pictures shown on the canvas. Setting state 1 again adds none; going to 2, disabling
// and enabling add one each, which makes before + 3.
TEST_P(ButtonStateMachine, RepaintsOnlyWhenTheStateChanges)
{
    auto painter = attachedPainter();
    const std::size_t before = canvas.shown.size();
    painter->setButtonState(1);
    EXPECT_EQ(canvas.shown.size(), before);
    painter->setButtonState(2);
    EXPECT_EQ(canvas.shown.size(), before + 1);
    painter->setEnabled(false);
    EXPECT_FALSE(canvas.isEnabled);
    EXPECT_EQ(painter->buttonState(), 4);
    painter->setEnabled(true);
    EXPECT_EQ(painter->buttonState(), 1);
    EXPECT_EQ(canvas.shown.size(), before + 3);
}

TEST_P(ButtonStateMachine, TerminateLetsTheCanvasAndTheTrackerGo)
{
    auto painter = attachedPainter();
    program.cursor.under = canvas.hWnd();
    painter->mousemove(1, 1);
    // Fetched now because the painter returns null after terminate. Afterwards the pointer is only
    // compared, and the shared tracker is reached through its own name, so a tracker owned by the
    // painter is not touched again.
    clsMouseTracker* tracker = painter->tracker();
    ASSERT_EQ(tracker->trackedWindow(), canvas.hWnd());
    painter->terminate();
    EXPECT_EQ(painter->canvas(), nullptr);
    EXPECT_EQ(painter->tracker(), nullptr);
    if (tracker == &programTracker) {
        EXPECT_EQ(programTracker.trackedWindow(), nullptr) << "the shared tracker forgot the label";
    }
    // Mouse events may still arrive after terminate; they must work without a canvas or tracker,
    // and the press still sets state 3.
    painter->mousemove(1, 1);
    painter->mousedown();
    EXPECT_EQ(painter->buttonState(), 3) << "a terminated painter still keeps its state";
}

// Test names may hold only letters, digits and underscores, so the spaces are removed: "hover
// label" becomes "hoverlabel".
INSTANTIATE_TEST_SUITE_P(EveryPainter, ButtonStateMachine, testing::ValuesIn(painterKinds),
                         [](const testing::TestParamInfo<PainterKind>& kind) {
                             QString name = QString::fromLatin1(kind.param.name);
                             return name.remove(QLatin1Char(' ')).toStdString();
                         });

// Label painters stop hearing from the tracker when disabled; the others keep their
// disabled look through the exit.
TEST(ButtonTracking, DisablingALabelPainterWhileHoveredStopsTheTracking)
{
    ProgramCursor program;
    clsMouseTracker programTracker;
    for (const PainterKind& kind : painterKinds) {
        SCOPED_TRACE(kind.name);
        FakeButtonCanvas canvas;
        auto painter = kind.make(programTracker);
        painter->setCanvas(&canvas);
        program.cursor.under = canvas.hWnd();
        painter->mousemove(1, 1);
        // The first move only registers with the tracker; the second brings the hover state.
        painter->mousemove(1, 1);
        painter->setEnabled(false);
        const bool labelPainter = dynamic_cast<LabelPainter*>(painter.get()) != nullptr;
        // Label painters are told apart by their base class, so a new label kind in the table is
        // covered without a change here.
        EXPECT_EQ(painter->tracker()->trackedWindow(), labelPainter ? nullptr : canvas.hWnd());
        program.cursor.under = nullptr;
        // With the cursor away, a painter still tracked hears of the exit in this tick and must
        // stay at 4 instead of returning to 1.
        painter->tracker()->tick();
        EXPECT_EQ(painter->buttonState(), 4);
    }
}

// The inner block destroys the label while the canvas and the tracker live on. The destructor must
// therefore drop the tracking itself, or the shared tracker would keep a pointer to a dead label.
TEST(ButtonTracking, APainterReleasedWithoutTerminateLeavesTheSharedTrackerClean)
{
    ProgramCursor program;
    clsMouseTracker programTracker;
    FakeButtonCanvas canvas;
    {
        clsMouseOverLabel label(programTracker);
        label.setCanvas(&canvas);
        program.cursor.under = canvas.hWnd();
        label.mousemove(1, 1);
        ASSERT_EQ(programTracker.trackedWindow(), canvas.hWnd());
    }
    EXPECT_EQ(programTracker.trackedWindow(), nullptr);
    program.cursor.under = nullptr;
    programTracker.tick(); // would call the released label
}

} // namespace
