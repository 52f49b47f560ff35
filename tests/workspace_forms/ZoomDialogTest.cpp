/*
 * Drives the zoom dialog through its public widgets and checks the record it shares with its
 * caller. A test presets a percentage or a named size, opens the dialog, changes the box or the
 * slider, and closes it by OK, Enter, Cancel or Esc. The outcome is then read from the record: a
 * flag for acceptance, a number for the percentage and a text for a named size. Opening empties
 * that text and closing makes the dialog let go of the record, so the record must be handed over
 * again before each showing.
 */
#include "FakeMessageService.h"
#include "QtPrinters.h"

#include "frame/WindowBookkeeping.h"
#include "ui/forms/gelButtonPanel.h"
#include "workspace/forms/frmZoom.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// The dialog shown with a record preset as the company window presets it.
class ZoomDialog : public testing::Test {
protected:
    // Can be called again after the dialog has closed, as the cancel test does. blnResult is left
    // as it was, so a test can preset it beforehand.
    void open(std::int16_t zoom, const QString& named = {})
    {
        pass->intResult = zoom;
        pass->strResult = named;
        dialog.istr_pass = pass;
        dialog.show();
    }
    void type(const QString& text) { dialog.cboZoomFactor().setEditText(text); }
    // sendEvent delivers the key straight to the given widget and returns when it has been
    // handled, so the widget need not have the keyboard focus.
    void press(Qt::Key key, QWidget& where)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&where, &event);
    }

    FakeMessageService messages;
    std::shared_ptr<clsStrPass> pass = std::make_shared<clsStrPass>();
    frmZoom dialog;
};

TEST_F(ZoomDialog, OffersTheListAndTheSliderUnderItsTitle)
{
    open(100);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Zoom Percent"));
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblZoomTo"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Zoom To:"));

    QComboBox& box = dialog.cboZoomFactor();
    EXPECT_TRUE(box.isEditable());
    QStringList entries;
    for (int i = 0; i < box.count(); ++i)
        entries << box.itemText(i);
    EXPECT_EQ(entries.join(QLatin1Char(' ')),
              QStringLiteral("160% 150% 140% 130% 120% 110% 100% 90% 80% 70% 60%"));

    const QScrollBar& slider = dialog.HScroll1();
    EXPECT_EQ(slider.orientation(), Qt::Horizontal);
    EXPECT_EQ(slider.minimum(), 40);
    EXPECT_EQ(slider.maximum(), 200);
    EXPECT_EQ(slider.pageStep(), 10);

    const QString png = QStringLiteral(VELDRIN_BINARY_DIR "/frmZoom.png");
    EXPECT_TRUE(dialog.grab().save(png)) << png.toStdString();
}

TEST_F(ZoomDialog, ShowsThePresetZoomOnTheBoxAndTheSlider)
{
    // With a percentage preset, the stray text is not shown, and it is cleared so that it cannot
    // be taken for a named size later.
    open(120, QStringLiteral("leftover"));
    EXPECT_EQ(dialog.cboZoomFactor().currentText(), QStringLiteral("120%"));
    EXPECT_EQ(dialog.HScroll1().value(), 120);
    EXPECT_EQ(pass->strResult, QString()) << "emptied on activation";
}

TEST_F(ZoomDialog, AStoredZoomPastTheSliderStillShowsInTheBox)
{
    // The scroll bar limits 250 to its maximum of 200. That limited value must not flow back into
    // the box, although moving the slider normally rewrites it.
    open(250);
    EXPECT_EQ(dialog.cboZoomFactor().currentText(), QStringLiteral("250%"));
    EXPECT_EQ(dialog.HScroll1().value(), 200);
}

TEST_F(ZoomDialog, GainingTheFocusSelectsTheText)
{
    open(120);
    QLineEdit& line = *dialog.cboZoomFactor().lineEdit();
    // Any selection left from opening is removed first, so the one checked below can only come
    // from the focus event.
    line.deselect();
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&line, &focusIn);
    EXPECT_EQ(line.selectedText(), QStringLiteral("120%"));
}

TEST_F(ZoomDialog, ShowsFullScreenByName)
{
    // Here the name wins over the percentage of 0 and is shown in the box, while the record's text
    // is emptied all the same.
    open(0, QStringLiteral("Full Screen"));
    EXPECT_EQ(dialog.cboZoomFactor().currentText(), QStringLiteral("Full Screen"));
    EXPECT_EQ(pass->strResult, QString());
}

TEST_F(ZoomDialog, TheListMovesTheSliderAndTheSliderWritesTheBox)
{
    open(100);
    QComboBox& box = dialog.cboZoomFactor();
    const int entry = box.findText(QStringLiteral("70%"));
    box.setCurrentIndex(entry);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is sent by hand.
    Q_EMIT box.activated(entry);
    EXPECT_EQ(dialog.HScroll1().value(), 70);

    // 185 is not among the list's entries, yet the box takes it. One page step of 10 then leads to
    // 195, still below the maximum of 200.
    dialog.HScroll1().setValue(185);
    EXPECT_EQ(box.currentText(), QStringLiteral("185%"));
    dialog.HScroll1().triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(box.currentText(), QStringLiteral("195%"));
}

// One typed text and its outcome. When a refusal is given, the last two fields are not looked at.
struct OkCase {
    const char* typed;
    const char* refusal; // nullptr: taken
    std::int16_t intResult;
    const char* strResult;
};

class ZoomDialogOk : public ZoomDialog, public testing::WithParamInterface<OkCase> {};

TEST_P(ZoomDialogOk, TakesAPercentageFrom40To200OrANamedSize)
{
    const OkCase c = GetParam();
    open(100);
    type(QString::fromUtf8(c.typed));
    dialog.okClick();
    if (c.refusal) {
        ASSERT_EQ(messages.calls().size(), 1u);
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(messages.last().buttons, MessageButtons::OK);
        EXPECT_TRUE(dialog.isVisible()) << "stays open";
        EXPECT_FALSE(pass->blnResult);
        // After a refusal the dialog still holds the record, so a corrected entry can be
        // confirmed.
        EXPECT_EQ(dialog.istr_pass, pass);
        return;
    }
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(pass->blnResult);
    EXPECT_EQ(pass->intResult, c.intResult);
    EXPECT_EQ(pass->strResult, QString::fromUtf8(c.strResult));
    EXPECT_EQ(dialog.istr_pass, nullptr) << "dropped on close";
}

constexpr const char* TooSmall = "The zoom factor must be 40% or greater";
constexpr const char* TooLarge = "The zoom factor must be 200% or less";

// Both limits belong to the range: 40 and 200 pass, 39 and 201 do not. 99999 must be called too
// large; cut to the 16 bits of intResult before the check, it would become -31073 and count as too
// small. The 100 in the named cases is the preset from open. "1,50" is refused and not read as
// 150.
INSTANTIATE_TEST_SUITE_P(
    frmZoom, ZoomDialogOk,
    testing::Values(OkCase{"150", nullptr, 150, ""}, OkCase{"150%", nullptr, 150, ""},
                    OkCase{"40", nullptr, 40, ""}, OkCase{"200", nullptr, 200, ""},
                    OkCase{"39", TooSmall, 0, ""}, OkCase{"201", TooLarge, 0, ""},
                    OkCase{"0", TooSmall, 0, ""},
                    OkCase{"150.5", nullptr, 150, ""}, OkCase{"151.5%", nullptr, 152, ""}, // halves to even
                    // A named size: the preset percentage stays.
                    OkCase{"Full Screen", nullptr, 100, "Full Screen"}, OkCase{"", nullptr, 100, ""},
                    // With a sign too, no percentage outside 40 to 200 reaches the page.
                    OkCase{"250%", TooLarge, 0, ""}, OkCase{"39%", TooSmall, 0, ""},
                    OkCase{"-50%", TooSmall, 0, ""}, OkCase{"99999%", TooLarge, 0, ""},
                    OkCase{"1,50", TooSmall, 0, ""}));

TEST_F(ZoomDialog, EnterInTheBoxIsOk)
{
    open(100);
    type(QStringLiteral("130"));
    press(Qt::Key_Return, *dialog.cboZoomFactor().lineEdit());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(pass->blnResult);
    EXPECT_EQ(pass->intResult, 130);
}

TEST_F(ZoomDialog, CancelAndEscLeaveTheZoomAlone)
{
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey);
        // Preset to True, so the False expected below proves that cancelling resets the flag
        // itself.
        pass->blnResult = true;
        open(100);
        type(QStringLiteral("150"));
        if (byKey)
            press(Qt::Key_Escape, dialog);
        else
            dialog.buttonPanel().cancelClick();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(pass->blnResult);
        EXPECT_EQ(pass->intResult, 100);
        EXPECT_EQ(dialog.istr_pass, nullptr);
    }
    EXPECT_TRUE(messages.calls().empty());
}

// Uses no fixture, since that would hold a dialog of its own and hide the change. The count is
// compared with its earlier value instead of zero, and it rises on construction without the dialog
// being shown.
TEST(ZoomDialogCount, TheDialogCountsWhileItExists)
{
    const std::int16_t before = OpenWindowCount;
    {
        frmZoom dialog;
        EXPECT_EQ(OpenWindowCount, before + 1);
    }
    EXPECT_EQ(OpenWindowCount, before);
}

} // namespace
