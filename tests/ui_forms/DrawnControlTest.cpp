/*
 * Drives self-drawn buttons, check boxes and radio buttons through keys, signals and state
 * changes, and checks the clicks, toggles and faces that follow. The fixture owns one window and
 * the control bitmaps; add() puts a control on the window and logs the name of the control in a
 * shared list at each click, which tests clear when earlier clicks would disturb a count. Tests
 * that need focus or a drawn face call showWindow() first. Where the mouse does not matter, a test
 * emits clicked() or activated() itself instead of sending input.
 */
#include "ui/forms/DrawnControl.h"
#include "ui/forms/FormStyle.h"

#include "ui/cButtonRoundRect.h"
#include "ui/clsCtrlBitmaps.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>

#include <gtest/gtest.h>

namespace {

using Kind = DrawnControl::Kind;

// Sends the key down and up again, since a click by Space comes only with the release. Both events
// go straight to the given widget and are handled before the function returns, whichever widget
// has the focus.
void press(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(&widget, &up);
}

QShortcut& acceleratorOf(DrawnControl& control)
{
    // The result is used without a null check, so the control must own a shortcut. One without an
    // accelerator still has it, with an empty key.
    return *control.findChild<QShortcut*>();
}

// A cream window with the controls on it, shown so that focus and the keyboard reach them.
class DrawnControls : public testing::Test {
protected:
    DrawnControls()
    {
        // The bitmaps are in place before the first control is made, and the destructor withdraws
        // them while the object still exists.
        setCtrlBitmaps(&bitmaps);
        window.resize(300, 200);
        PaintFormBackground(window);
    }
    ~DrawnControls() override { setCtrlBitmaps(nullptr); }

    DrawnControl* add(Kind kind, const QString& name, const QString& caption, int y)
    {
        // The window owns the control. A test may also delete it earlier, which removes it from
        // the window and ends the connection below.
        auto* control = new DrawnControl(kind, name, caption, &window);
        control->setGeometry(10, y, 120, 28);
        QObject::connect(control, &ButtonPicture::clicked, [this, control] { clicks.push_back(control->objectName()); });
        return control;
    }

    void showWindow()
    {
        window.show();
        window.activateWindow();
        // Showing and activating a window take effect through events, so these are handled before
        // a test sets the focus.
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the window and its controls are gone before the
    // bitmaps.
    clsCtrlBitmaps bitmaps;
    QWidget window;
    std::vector<QString> clicks;
};

TEST_F(DrawnControls, TheKeysThatClickEachKindOfControl)
{
    struct Case {
        Kind kind;
        int key;
        bool clicks;
    };
    // Space clicks all three kinds. Return does not click any of them, not even a button.
    const Case cases[] = {
        {Kind::RoundButton, Qt::Key_Space, true}, {Kind::RoundButton, Qt::Key_Return, false},
        {Kind::RoundButton, Qt::Key_Enter, false}, {Kind::RoundButton, Qt::Key_A, false},
        {Kind::CheckBox, Qt::Key_Space, true},    {Kind::CheckBox, Qt::Key_Return, false},
        {Kind::Radio, Qt::Key_Space, true},       {Kind::Radio, Qt::Key_Return, false},
    };
    showWindow();
    for (const Case& c : cases) {
        DrawnControl* control = add(c.kind, QStringLiteral("pic"), QStringLiteral("Go"), 10);
        // The window is already visible, so a control added now stays hidden until it is shown,
        // and a hidden control cannot take the focus.
        control->show();
        control->setFocus();
        clicks.clear();
        press(*control, c.key);
        EXPECT_EQ(clicks.size(), c.clicks ? 1U : 0U) << static_cast<int>(c.kind) << " key " << c.key;
        delete control;
    }
}

TEST_F(DrawnControls, SpaceShowsThePressedFaceUntilItIsReleased)
{
    DrawnControl* button = add(Kind::RoundButton, QStringLiteral("picGo"), QStringLiteral("Go"), 10);
    showWindow();
    button->setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(button, &down);
    EXPECT_EQ(button->painter().buttonState(), ButtonPressed);
    // The key going down changes the face only. Were the click raised here, holding the key could
    // not be told from choosing the button.
    EXPECT_TRUE(clicks.empty());
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(button, &up);
    EXPECT_EQ(button->painter().buttonState(), ButtonNormal);
    EXPECT_EQ(clicks.size(), 1U);
}

TEST_F(DrawnControls, ACheckBoxTicksBeforeItsHolderHearsTheClick)
{
    DrawnControl* box = add(Kind::CheckBox, QStringLiteral("picUse"), QStringLiteral("Use"), 10);
    std::vector<bool> heard;
    std::vector<bool> toggles;
    // The slot notes the state at the moment of the click: true and then false means that the box
    // had already changed each time its holder was called.
    QObject::connect(box, &ButtonPicture::clicked, [&] { heard.push_back(box->isChecked()); });
    QObject::connect(box, &DrawnControl::toggled, [&](bool on) { toggles.push_back(on); });
    Q_EMIT box->clicked();
    Q_EMIT box->clicked();
    // The two clicks left the box off, so this call changes nothing and raises no toggled. The
    // next call turns it on and gives the third entry.
    box->setChecked(false);
    box->setChecked(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(toggles, (std::vector<bool>{true, false, true})) << "once per change, also when set";
}

TEST_F(DrawnControls, RadioButtonsOfOneParentAreExclusiveAndTheArrowsMoveAmongThem)
{
    DrawnControl* first = add(Kind::Radio, QStringLiteral("optFirst"), QStringLiteral("First"), 10);
    DrawnControl* second = add(Kind::Radio, QStringLiteral("optSecond"), QStringLiteral("Second"), 40);
    DrawnControl* third = add(Kind::Radio, QStringLiteral("optThird"), QStringLiteral("Third"), 70);
    // The fourth radio button is in the same window but has another parent, so it forms a group of
    // its own and stays on throughout.
    auto* other = new QWidget(&window);
    auto* elsewhere = new DrawnControl(Kind::Radio, QStringLiteral("optElsewhere"), QStringLiteral("Else"), other);
    elsewhere->setChecked(true);
    showWindow();

    Q_EMIT second->clicked();
    EXPECT_TRUE(second->isChecked());
    first->setChecked(true);
    EXPECT_FALSE(second->isChecked()) << "setting one on puts the others off";
    EXPECT_TRUE(elsewhere->isChecked()) << "another parent's group";

    first->setFocus();
    clicks.clear();
    // The choice starts on the first button: Down moves it to the second, Right to the third, and
    // Up back to the second. Each step moves the choice and raises a click, and the focus is seen
    // to follow to the third.
    press(*first, Qt::Key_Down);
    press(*second, Qt::Key_Right);
    EXPECT_TRUE(third->isChecked());
    EXPECT_TRUE(third->hasFocus());
    press(*third, Qt::Key_Up);
    EXPECT_TRUE(second->isChecked());
    EXPECT_EQ(clicks, (std::vector<QString>{QStringLiteral("optSecond"), QStringLiteral("optThird"),
                                            QStringLiteral("optSecond")}))
        << "the holder hears each choice";
}

TEST_F(DrawnControls, TheAmpersandGivesTheAcceleratorAndIsNotShown)
{
    DrawnControl* button = add(Kind::RoundButton, QStringLiteral("picRemove"), QStringLiteral("&Remove"), 10);
    // A doubled ampersand stands for one that is shown and gives no accelerator, so this control's
    // shortcut has an empty key.
    DrawnControl* plain = add(Kind::RoundButton, QStringLiteral("picUse"), QStringLiteral("<-Use it && go"), 40);
    showWindow();
    EXPECT_EQ(button->text(), QStringLiteral("Remove"));
    EXPECT_EQ(button->painter().Caption(), QStringLiteral("Remove"));
    EXPECT_EQ(plain->text(), QStringLiteral("<-Use it & go"));
    EXPECT_EQ(acceleratorOf(*button).key(), QKeySequence(Qt::ALT | Qt::Key_R));
    EXPECT_TRUE(acceleratorOf(*plain).key().isEmpty());

    // Emitting the signal skips Qt's own key handling, so the control itself must refuse when it
    // is disabled, as is tried below.
    Q_EMIT acceleratorOf(*button).activated();
    EXPECT_EQ(clicks, std::vector<QString>{QStringLiteral("picRemove")});
    EXPECT_TRUE(button->hasFocus());
    button->setEnabled(false);
    Q_EMIT acceleratorOf(*button).activated();
    EXPECT_EQ(clicks.size(), 1U) << "a disabled control is not clicked";
}

TEST_F(DrawnControls, TheDisabledFaceFollowsTheControlAndItsParents)
{
    auto* frame = new QWidget(&window);
    frame->setGeometry(0, 0, 200, 100);
    auto* button = new DrawnControl(Kind::RoundButton, QStringLiteral("picReset"), QStringLiteral("Reset"), frame);
    button->setGeometry(10, 10, 80, 28);
    showWindow();
    // Taken after the window is shown and before any change, this image is what the enabled face
    // must match exactly at the end.
    const QImage normal = button->canvas().image();

    button->setEnabled(false);
    EXPECT_EQ(button->painter().buttonState(), ButtonDisabled);
    EXPECT_NE(button->canvas().image(), normal);
    button->setEnabled(true);
    EXPECT_EQ(button->painter().buttonState(), ButtonNormal);

    // Qt disables the children of a disabled widget but remembers which were disabled on their
    // own. The button was not, so enabling the frame brings its normal face back.
    frame->setEnabled(false);
    EXPECT_EQ(button->painter().buttonState(), ButtonDisabled);
    frame->setEnabled(true);
    EXPECT_EQ(button->painter().buttonState(), ButtonNormal) << "its own flag stayed on";
    EXPECT_EQ(button->canvas().image(), normal);
}

TEST_F(DrawnControls, AResizedButtonDrawsItsFaceAtItsNewSize)
{
    DrawnControl* button = add(Kind::RoundButton, QStringLiteral("picWide"), QStringLiteral("Wide"), 10);
    showWindow();
    button->resize(180, 30);
    // painter() gives the base type. The cast holds because a RoundButton is drawn by a
    // cButtonRoundRect; it would be wrong for a sprite button.
    const auto& images = static_cast<const cButtonRoundRect&>(button->painter()).images();
    EXPECT_EQ(images[0].size(), QSize(180, 30));
}

TEST_F(DrawnControls, ARoundedButtonTellsWhetherItsCaptionShowsWhole)
{
    struct Case {
        const char* caption;
        QSize size;
        bool fits;
    };
    // A caption too wide for the button wraps at its spaces, so height can make up for width: at
    // 86 wide it needs the 48, while at 110 wide one line fits in 28. A single long word has no
    // place to break, so even 60 high does not help.
    const Case cases[] = {
        {"Reset", {90, 30}, true},
        {"<< Remove <<", {86, 28}, false}, // two lines where one fits
        {"<< Remove <<", {86, 48}, true},  // both lines
        {"<< Remove <<", {110, 28}, true},
        {"Unbreakablecaptionword", {90, 60}, false},
    };
    for (const Case& c : cases) {
        DrawnControl* button = add(Kind::RoundButton, QStringLiteral("picFit"), QString::fromLatin1(c.caption), 10);
        button->resize(c.size);
        EXPECT_EQ(static_cast<const cButtonRoundRect&>(button->painter()).captionFits(), c.fits)
            << c.caption << " in " << c.size.width() << "x" << c.size.height();
        delete button;
    }
}

TEST_F(DrawnControls, ASpriteButtonSizesItselfToItsPictureAndCaption)
{
    // No geometry is set here, unlike in add(): the control works out its size from its picture
    // and the caption.
    auto* sprite = new DrawnControl(QStringLiteral("picCancel"),
                                    {QStringLiteral("X"), QStringLiteral("x_over"), QStringLiteral("x_down")},
                                    QStringLiteral("Cancel"), &window);
    showWindow();
    EXPECT_EQ(sprite->painter().Caption(), QStringLiteral("Cancel"));
    EXPECT_GT(sprite->height(), sprite->painter().Height()) << "the caption under the picture";
    EXPECT_EQ(sprite->focusPolicy(), Qt::StrongFocus);
}

} // namespace
