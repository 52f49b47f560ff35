/*
 * Checks gelButtonPanel inside real widgets: the layout of its buttons, the keys it answers and
 * the repainting of its pictures. The tests act through setters, clicks and key events. They read
 * the raised signals from a list of short names, the geometry from the button widgets and the look
 * from their canvas images. Keys reach the panel directly through keyPress, or as Qt events that
 * the focused control may keep. The fixture sets the dialog's background before it makes the
 * panel, and processes events after show so that the tests start from a shown window.
 */
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "ui/cButtonClipped.h"

#include "frame/CommonDialogs.h"

#include "QtPrinters.h"
#include "RecordingHelp.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

QImage plainBackground(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A dialog with the panel docked at its foot, 283 pixels wide as designed.
class ButtonPanel : public testing::Test {
protected:
    ButtonPanel()
    {
        dialog.resize(283, 200);
        SetWindowBackground(dialog, plainBackground(dialog.size(), QColor(40, 80, 120)));
        // The dialog is the parent and deletes the panel.
        panel = new gelButtonPanel(&dialog);
        panel->setGeometry(0, 121, 283, 79);
        QObject::connect(panel, &gelButtonPanel::OkClicked, [this] { events.push_back("ok"); });
        QObject::connect(panel, &gelButtonPanel::CancelClicked, [this] { events.push_back("cancel"); });
        dialog.show();
        QApplication::processEvents();
    }

    const QImage& shown(ButtonPicture& picture) { return picture.canvas().image(); }

    QWidget dialog;
    gelButtonPanel* panel = nullptr;
    std::vector<std::string> events;
};

TEST_F(ButtonPanel, LaysOutTheVisibleButtonsAroundTheMiddle)
{
    struct Case {
        const char* name;
        bool ok;
        bool cancel;
    };
    const Case cases[] = {{"both", true, true}, {"OK alone", true, false}, {"Cancel alone", false, true}};
    const int mid = 142; // 283 / 2, halves to even
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->setOkVisible(c.ok);
        panel->setCancelvisible(c.cancel);
        const QRect ok = panel->picOk().geometry();
        const QRect cancel = panel->picCancel().geometry();
        EXPECT_EQ(ok.top(), 0);
        EXPECT_EQ(cancel.top(), 0);
        if (c.ok && c.cancel) {
            // With both shown, each keeps 10 pixels from the middle: OK ends at 132 and Cancel
            // starts at 152.
            EXPECT_EQ(ok.left() + ok.width(), mid - 10);
            EXPECT_EQ(cancel.left(), mid + 10);
        } else {
            const QRect& alone = c.ok ? ok : cancel;
            // Doubling both sides avoids halves. A button of odd width cannot sit exactly on the
            // middle, so a difference of 1 is allowed.
            EXPECT_LE(std::abs(2 * alone.left() + alone.width() - 2 * mid), 1) << "centred";
        }
        EXPECT_EQ(panel->okVisible(), c.ok);
        EXPECT_EQ(panel->cancelvisible(), c.cancel);
    }
    const QRect help = panel->picHelp().geometry();
    EXPECT_EQ(help.left() + help.width(), 283 - 10);
    EXPECT_LE(std::abs(2 * help.top() + help.height() - 79), 1) << "centred down the panel";
}

TEST_F(ButtonPanel, AWiderMarginMovesTheButtonsAtTheNextLayout)
{
    // One margin serves two places, Cancel's distance from the middle and Help's from the right
    // edge. At a width of 300 the middle is 150, so Cancel starts at 170 and Help ends at 280.
    panel->setHelpMargin(20);
    EXPECT_EQ(panel->picCancel().x(), 152) << "not until the next layout";
    panel->resize(300, 79);
    EXPECT_EQ(panel->picCancel().x(), 150 + 20);
    EXPECT_EQ(panel->picHelp().x() + panel->picHelp().width(), 300 - 20);
}

TEST_F(ButtonPanel, EnterIsOkAndEscIsCancelOrOkWhileCancelIsHidden)
{
    struct Case {
        int key;
        bool cancelVisible;
        bool okEnabled;
        bool cancelEnabled;
        bool handled;
        std::vector<std::string> events;
    };
    // Key 13 is Enter and 27 is Esc. Both count as handled even when their button is disabled and
    // nothing is raised; 32 is not handled. With Cancel hidden, Esc acts for OK and so needs OK
    // enabled.
    const Case cases[] = {
        {13, true, true, true, true, {"ok"}},     {13, true, false, true, true, {}},
        {27, true, true, true, true, {"cancel"}}, {27, true, true, false, true, {}},
        {27, false, true, true, true, {"ok"}},    {27, false, false, true, true, {}},
        {32, true, true, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "key " << c.key << ", Cancel " << (c.cancelVisible ? "shown" : "hidden") << ", OK "
                     << (c.okEnabled ? "enabled" : "disabled") << ", Cancel "
                     << (c.cancelEnabled ? "enabled" : "disabled"));
        events.clear();
        panel->setCancelvisible(c.cancelVisible);
        panel->setOkEnabled(c.okEnabled);
        panel->setCancelEnabled(c.cancelEnabled);
        EXPECT_EQ(panel->keyPress(c.key), c.handled);
        EXPECT_EQ(events, c.events);
    }
}

// Presses a key on the control as the user would: the control has it first, then the
// form when the control leaves it.
void pressOn(QWidget& control, int key)
{
    control.setFocus();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent runs the handlers before it returns, so a test can read the result at once. It
    // does not take the event over, which is why the event can live on the stack.
    QApplication::sendEvent(&control, &press);
}

// Takes Enter for itself, as the entry grids' owners do.
struct EnterEater : QObject {
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Returning true stops the event before the control sees it. The type is tested first
        // because the cast holds for key events alone. Key_Return is caught; the keypad's
        // Key_Enter is not.
        return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return;
    }
};

TEST(ButtonPanelKeys, TheFormsEnterEscAndF1ReachThePanelUnlessTheFocusKeepsEnter)
{
    // The values are indexes into the controls vector below, so the two orders must stay the same.
    enum Focus { Line, Combo, Tree, MultiLine, ReadOnlyText, MarkedLine, EatingLine };
    struct Case {
        Focus focus;
        int key;
        bool cancelVisible;
        std::vector<std::string> events;
        bool dialogOpen;
    };
    // Enter reaches OK from fields that have no use for it, read-only text included. An editable
    // multi-line text, a field marked with keepEnter and one with its own filter keep it. Esc and
    // F1 get through from the multi-line text as well, and an ordinary letter raises nothing.
    const Case cases[] = {
        {Line, Qt::Key_Return, true, {"ok"}, true},
        {Line, Qt::Key_Enter, true, {"ok"}, true},
        {Combo, Qt::Key_Return, true, {"ok"}, true},
        {Tree, Qt::Key_Return, true, {"ok"}, true},
        {ReadOnlyText, Qt::Key_Return, true, {"ok"}, true},
        {Line, Qt::Key_Escape, true, {"cancel"}, true},
        {Line, Qt::Key_Escape, false, {"ok"}, true},
        {Tree, Qt::Key_Escape, false, {"ok"}, true},
        {MultiLine, Qt::Key_Return, true, {}, true},
        {MultiLine, Qt::Key_Escape, true, {"cancel"}, true},
        {MarkedLine, Qt::Key_Return, true, {}, true},
        {MarkedLine, Qt::Key_Escape, true, {"cancel"}, true},
        {EatingLine, Qt::Key_Return, true, {}, true},
        {Line, Qt::Key_F1, true, {"help 4100"}, true},
        {MultiLine, Qt::Key_F1, true, {"help 4100"}, true},
        {Line, Qt::Key_A, true, {}, true},
    };
    RecordingHelp help;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "focus " << c.focus << ", key " << c.key << ", Cancel "
                                        << (c.cancelVisible ? "shown" : "hidden"));
        QDialog dialog;
        dialog.setProperty(gelButtonPanel::HelpContextProperty, 4100);
        dialog.resize(283, 300);
        std::vector<QWidget*> controls = {new QLineEdit(&dialog), new QComboBox(&dialog), new QTreeWidget(&dialog),
                                          new QPlainTextEdit(&dialog), new QPlainTextEdit(&dialog),
                                          new QLineEdit(&dialog), new QLineEdit(&dialog)};
        static_cast<QComboBox*>(controls[Combo])->addItems({QStringLiteral("a"), QStringLiteral("b")});
        static_cast<QPlainTextEdit*>(controls[ReadOnlyText])->setReadOnly(true);
        gelButtonPanel::keepEnter(*controls[MarkedLine]);
        EnterEater eater;
        controls[EatingLine]->installEventFilter(&eater);
        auto* panel = new gelButtonPanel(&dialog);
        panel->setGeometry(0, 221, 283, 79);
        panel->setCancelvisible(c.cancelVisible);
        std::vector<std::string> events;
        QObject::connect(panel, &gelButtonPanel::OkClicked, [&] { events.push_back("ok"); });
        QObject::connect(panel, &gelButtonPanel::CancelClicked, [&] { events.push_back("cancel"); });
        // The recorder is shared by the whole loop, so the last case's topics have to go.
        help.contexts.clear();
        dialog.show();
        QApplication::processEvents();
        pressOn(*controls[c.focus], c.key);
        for (std::int32_t context : help.contexts)
            events.push_back("help " + std::to_string(context));
        EXPECT_EQ(events, c.events);
        // A QDialog closes itself on Esc, so a dialog still open shows that the key did not get
        // that far.
        EXPECT_EQ(dialog.isVisible(), c.dialogOpen) << "Esc no longer closes the dialog behind the panel's back";
    }
}

// Inside the MDI area the form is not a top-level window: its entry field and the outside field
// both lie in main. A panel that listened to the top-level window would also answer Enter pressed
// in the outside field, which the first check rules out.
TEST(ButtonPanelKeys, ADocumentWindowsPanelAnswersItsOwnFormNotTheMainWindow)
{
    QWidget main;
    auto* area = new QMdiArea(&main);
    area->resize(600, 400);
    auto* form = new QWidget;
    auto* entry = new QLineEdit(form);
    auto* panel = new gelButtonPanel(form);
    panel->setGeometry(0, 100, 283, 79);
    std::vector<std::string> events;
    QObject::connect(panel, &gelButtonPanel::OkClicked, [&] { events.push_back("ok"); });
    area->addSubWindow(form);
    auto* outside = new QLineEdit(&main);
    outside->move(0, 420);
    main.resize(600, 460);
    main.show();
    QApplication::processEvents();
    pressOn(*outside, Qt::Key_Return);
    EXPECT_TRUE(events.empty());
    pressOn(*entry, Qt::Key_Return);
    EXPECT_EQ(events, (std::vector<std::string>{"ok"}));
}

TEST_F(ButtonPanel, EnablingChangesTheButtonsLookAndWhetherItActs)
{
    panel->setOkEnabled(false);
    EXPECT_FALSE(panel->okEnabled());
    // painter(0) belongs to OK. State 4 is its disabled look and 1 its normal one.
    EXPECT_EQ(panel->painter(0)->buttonState(), 4);
    panel->okClick();
    EXPECT_TRUE(events.empty());
    // This setter also enables the button at once, as the look and the click below show.
    panel->setOkEnabledInitialState(true);
    EXPECT_TRUE(panel->OkEnabledInitialState());
    EXPECT_EQ(panel->painter(0)->buttonState(), 1);
    panel->okClick();
    EXPECT_EQ(events, (std::vector<std::string>{"ok"}));

    // Kept as a copy, since shown returns a reference to the canvas's own image.
    const QImage enabledCancel = shown(panel->picCancel());
    panel->setCancelEnabled(false);
    EXPECT_NE(shown(panel->picCancel()), enabledCancel) << "greyed, though it has no disabled picture";
}

TEST_F(ButtonPanel, HelpOpensTheDialogsTopicUnlessTheDialogTakesIt)
{
    RecordingHelp help;
    dialog.setProperty(gelButtonPanel::HelpContextProperty, 3300);
    int asked = 0;
    bool takeIt = false;
    // The signal hands over a reference, and setting it to true keeps the panel from opening the
    // topic. Two clicks therefore ask twice but open 3300 once.
    QObject::connect(panel, &gelButtonPanel::HelpClicked, [&](bool& cancel) {
        ++asked;
        cancel = takeIt;
    });
    panel->helpClick();
    takeIt = true;
    panel->helpClick();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(help.contexts, (std::vector<std::int32_t>{3300}));
}

TEST_F(ButtonPanel, ALongerOkTextWidensTheButtonFromItsLeftEdge)
{
    const QRect before = panel->picOk().geometry();
    const QImage look = shown(panel->picOk());
    // The new text resizes the button on the spot without the centred layout, which would have
    // held the right edge at 132 and moved the left one.
    panel->setOkText(QStringLiteral("Accept and close"));
    const QRect after = panel->picOk().geometry();
    EXPECT_EQ(panel->OkText(), QStringLiteral("Accept and close"));
    EXPECT_EQ(after.left(), before.left());
    EXPECT_GT(after.width(), before.width());
    EXPECT_EQ(after.height(), before.height());
    EXPECT_NE(shown(panel->picOk()), look) << "repainted";
    panel->setCancelText(QStringLiteral("Stop"));
    EXPECT_EQ(panel->CancelText(), QStringLiteral("Stop"));
}

TEST_F(ButtonPanel, TipsDefaultToTheirTextsAndMayBeEmpty)
{
    EXPECT_EQ(panel->OkTipText(), QStringLiteral("Click here to accept this action"));
    EXPECT_EQ(panel->CancelTipText(), QStringLiteral("Click here to close the window"));
    EXPECT_EQ(panel->picHelp().toolTip(), QStringLiteral("Help"));
    // An empty text is stored as it is and does not bring the default back.
    panel->setOkTipText(QString());
    EXPECT_EQ(panel->OkTipText(), QString());
}

TEST_F(ButtonPanel, RefreshPaintsTheButtonsOverTheDialogsNewBackground)
{
    // Reads the image anew at each call. Pixel (0, 0) lies outside the button's shape and so shows
    // the background.
    const auto corner = [this] { return shown(panel->picOk()).pixel(0, 0); };
    EXPECT_EQ(corner(), qRgb(40, 80, 120));
    SetWindowBackground(dialog, plainBackground(dialog.size(), QColor(200, 10, 10)));
    panel->refresh();
    EXPECT_TRUE(panel->repaintPending());
    EXPECT_EQ(corner(), qRgb(40, 80, 120)) << "not at once";
    QElapsedTimer waited;
    waited.start();
    // refresh leaves the repaint pending and the event loop carries it out later, so the test has
    // to keep events running. The limit of 2000 ms is checked between passes; a repaint sooner
    // than 90 ms fails.
    while (panel->repaintPending() && waited.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GE(waited.elapsed(), 90);
    EXPECT_EQ(corner(), qRgb(200, 10, 10));
}

TEST_F(ButtonPanel, TerminateLetsThePaintersGo)
{
    // Without painters the panel's calls still have to work. The enabled state is kept apart from
    // them, and a new text or a refresh must cope with having nothing to paint with. Enter raises
    // nothing, OK being disabled by then.
    panel->terminate();
    EXPECT_EQ(panel->painter(0), nullptr);
    panel->setOkEnabled(false);
    EXPECT_FALSE(panel->okEnabled());
    panel->setOkText(QStringLiteral("Done"));
    panel->refresh();
    panel->keyPress(13);
    EXPECT_TRUE(events.empty());
}

} // namespace
