// The stock split and Save As dialogs on their own: what they let through and what
// they hand back.

#include "FakeMessageService.h"
#include "QtPrinters.h"

#include "ui/forms/gelButtonPanel.h"
#include "workspace/forms/frmSaveAs.h"
#include "workspace/forms/frmSplit.h"

#include "platform/runtime/Error.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Returns the path of a picture under the build directory's review folder. QPixmap::save creates
// no folders, so mkpath runs first; it also succeeds when the folder is already there.
QString reviewPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(VELDRIN_BINARY_DIR "/review"));
    return QStringLiteral(VELDRIN_BINARY_DIR "/review/") + name + QStringLiteral(".png");
}

// ---- the split dialog ----

class SplitDialog : public ::testing::Test {
protected:
    // The record gets its title before the dialog receives it, and the dialog is shown last, so
    // each test starts from a visible dialog with its caption taken over and both boxes still
    // untouched.
    SplitDialog()
    {
        pass->strTitle = QStringLiteral("Stock Split: Ashgrove Instruments");
        dialog.istr_pass = pass;
        dialog.show();
    }
    // Fills From before To. Each setText signals a text change of its own, so the dialog passes
    // through an in-between state: typing 3 and 2 first gives "3" against an empty To. Tests that
    // type a second time start from the old pair instead.
    void type(const char* from, const char* to)
    {
        dialog.txtFrom().setText(QString::fromUtf8(from));
        dialog.txtTo().setText(QString::fromUtf8(to));
    }

    // Declared before the dialog and therefore destroyed after it, so the dialog never outlives
    // the service that answers its questions.
    FakeMessageService messages;
    // Shared with the dialog: the test keeps its own reference, so the answer can still be read
    // here once the dialog has closed.
    std::shared_ptr<clsStrPass> pass = std::make_shared<clsStrPass>();
    frmSplit dialog;
};

TEST_F(SplitDialog, TakesItsCaptionFromTheRecordAndStartsWithOkDisabled)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Stock Split: Ashgrove Instruments"));
    EXPECT_EQ(dialog.lblRatio().text(), QString());
    EXPECT_FALSE(dialog.buttonPanel().okEnabled());
    // The label is looked up by its object name, so renaming the widget breaks this test. The null
    // check has to be an ASSERT because the next line dereferences the pointer.
    auto* caption = dialog.findChild<QLabel*>(QStringLiteral("lblEnterRatio"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Enter Stock Split Ratio:"));
    auto* to = dialog.findChild<QLabel*>(QStringLiteral("lblTo"));
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(to->text(), QStringLiteral("To"));

    // A valid pair is typed first so that the saved picture shows the dialog with a ratio and OK
    // enabled.
    type("3", "2");
    EXPECT_TRUE(dialog.grab().save(reviewPath(QStringLiteral("frmSplit"))));
}

// One pair of entries with what the dialog must show for it. The name becomes part of the test's
// name, where GoogleTest accepts only letters, digits and underscores; the label is the complete
// expected text, empty when no ratio is shown.
struct RatioEntry {
    const char* name;
    const char* from;
    const char* to;
    const char* label;
    bool ok;
};

class SplitDialogEntries : public SplitDialog, public ::testing::WithParamInterface<RatioEntry> {};

TEST_P(SplitDialogEntries, ShowTheRatioAndAllowOkOnlyForTwoNumbersAboveZero)
{
    // Every case runs on a fresh fixture, so the label starts empty and an expected empty label
    // means that none was written, not that an old one was cleared.
    const RatioEntry& entry = GetParam();
    type(entry.from, entry.to);
    EXPECT_EQ(dialog.lblRatio().text(), QString::fromUtf8(entry.label));
    EXPECT_EQ(dialog.buttonPanel().okEnabled(), entry.ok);
}

// Label and OK are judged separately. 2 to 1 allows OK but shows no ratio, while 1 to -2 shows
// -0.5 and still keeps OK disabled because one side is below zero. 2 to 3 fixes the rounding at
// six digits: 0.666667.
INSTANTIATE_TEST_SUITE_P(frmSplit, SplitDialogEntries,
                         ::testing::Values(RatioEntry{"TwoForOne", "2", "1", "", true},
                                           RatioEntry{"ThreeForTwo", "3", "2", "Ratio: 1.5", true},
                                           RatioEntry{"OneForTwo", "1", "2", "Ratio: 0.5", true},
                                           RatioEntry{"OneForFour", "1", "4", "Ratio: 0.25", true},
                                           RatioEntry{"TwoForThree", "2", "3", "Ratio: 0.666667", true},
                                           RatioEntry{"ToZero", "1", "0", "", false},
                                           RatioEntry{"FromZero", "0", "1", "", false},
                                           RatioEntry{"FromNegative", "-2", "1", "", false},
                                           RatioEntry{"ToNegative", "1", "-2", "Ratio: -0.5", false},
                                           RatioEntry{"FromAWord", "two", "1", "", false},
                                           RatioEntry{"ToNothing", "2", "", "", false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SplitDialog, AnEntryThatIsNoNumberKeepsTheRatioShownButDisablesOk)
{
    // 3 / 2 puts 1.5 in the label. Replacing the 2 with "2x" leaves that text standing, so a
    // visible ratio is no sign that the current entries are valid; only the state of OK tells
    // that.
    type("3", "2");
    dialog.txtTo().setText(QStringLiteral("2x"));
    EXPECT_EQ(dialog.lblRatio().text(), QStringLiteral("Ratio: 1.5"));
    EXPECT_FALSE(dialog.buttonPanel().okEnabled());
}

TEST_F(SplitDialog, OkAsksAndYesHandsBackTheRatio)
{
    type("3", "2");
    // The answer has to be queued before okClick, because the question is asked and answered
    // inside that call.
    messages.script({MessageAnswer::Yes});
    dialog.okClick();
    ASSERT_EQ(messages.calls().size(), 1U);
    EXPECT_EQ(messages.last().text, QStringLiteral("Are you sure you want to split the stock?  To reverse a split, "
                                                   "enter the split numbers in reverse order."));
    EXPECT_EQ(messages.last().buttons, MessageButtons::YesNo);
    EXPECT_EQ(messages.last().title, QStringLiteral("Stock Split"));
    // The flag says that the split was confirmed and the single-precision field carries From / To,
    // here 3 / 2 = 1.5.
    EXPECT_TRUE(pass->blnResult);
    EXPECT_FLOAT_EQ(pass->sngResult, 1.5F);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SplitDialog, NoKeepsTheDialogOpenWithItsButtonsBack)
{
    type("2", "1");
    messages.script({MessageAnswer::No});
    dialog.okClick();
    // Refusing the question is not the same as cancelling: the dialog stays up with both buttons
    // usable, so the user can correct the ratio and try again.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(pass->blnResult);
    EXPECT_TRUE(dialog.buttonPanel().okEnabled());
    EXPECT_TRUE(dialog.buttonPanel().cancelEnabled());
}

TEST_F(SplitDialog, CancelHandsBackNothing)
{
    // A valid ratio is entered first, so the False below comes from cancelling and not from an
    // unusable entry. Cancelling asks no question.
    type("2", "1");
    dialog.cancelClick();
    EXPECT_FALSE(pass->blnResult);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(messages.calls().empty());
}

// ---- the Save As dialog ----

class SaveAsDialog : public ::testing::Test {
protected:
    // strResult carries the ticker in and strResult2 the name; both are set before the dialog is
    // shown, since it fills its boxes from them.
    SaveAsDialog()
    {
        pass->strResult = QStringLiteral("AGI");
        pass->strResult2 = QStringLiteral("Ashgrove Instruments");
        dialog.istr_pass = pass;
        // Stands in for the real save. The attempt is noted before the failure check, so a
        // throwing call counts as tried too. Both switches are read through this at call time,
        // which lets a test change them after construction.
        dialog.saveCopy = [this](const QString& ticker, const QString& name) {
            tried.push_back(ticker + QLatin1Char('/') + name);
            if (failure)
                throw rt::Error(3021, QStringLiteral("No current record."));
            return answer;
        };
        dialog.show();
    }

    FakeMessageService messages;
    std::shared_ptr<clsStrPass> pass = std::make_shared<clsStrPass>();
    QStringList tried;
    bool answer = true;
    bool failure = false;
    // Declared last and so destroyed first: the callback it holds refers to the members above,
    // which must still exist while the dialog does.
    frmSaveAs dialog;
};

TEST_F(SaveAsDialog, ShowsTheCompanysTickerAndName)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save Company As ..."));
    EXPECT_EQ(dialog.txtTicker().text(), QStringLiteral("AGI"));
    EXPECT_EQ(dialog.txtName().text(), QStringLiteral("Ashgrove Instruments"));
    EXPECT_EQ(dialog.txtTicker().font().pointSize(), 12);
    EXPECT_EQ(dialog.txtName().font().pointSize(), 12);
    EXPECT_TRUE(dialog.buttonPanel().okEnabled());
    for (const char* name : {"lblTicker", "lblName"})
        EXPECT_NE(dialog.findChild<QLabel*>(QLatin1String(name)), nullptr) << name;
    EXPECT_TRUE(dialog.grab().save(reviewPath(QStringLiteral("frmSaveAs"))));
}

TEST_F(SaveAsDialog, TheBoxesKeepSixAndTwentyEightCharacters)
{
    // Six characters fill the box, so the inserted G is dropped and the cursor stays at 6. Setting
    // a longer text cuts it instead: 30 letters become 28.
    dialog.txtTicker().setText(QStringLiteral("ABCDEF"));
    dialog.txtTicker().insert(QStringLiteral("G"));
    EXPECT_EQ(dialog.txtTicker().text(), QStringLiteral("ABCDEF"));
    EXPECT_EQ(dialog.txtTicker().cursorPosition(), 6);
    dialog.txtName().setText(QString(30, QLatin1Char('n')));
    EXPECT_EQ(dialog.txtName().text(), QString(28, QLatin1Char('n')));
}

TEST_F(SaveAsDialog, ANameWithBothKindsOfQuoteIsRefusedBeforeAnythingIsTried)
{
    // One apostrophe together with double quotes triggers the refusal. An apostrophe alone is
    // accepted, as the next test's "O'Neil Tools" shows.
    dialog.txtName().setText(QStringLiteral("O'Neil \"Tools\""));
    dialog.okClick();
    EXPECT_TRUE(tried.isEmpty());
    ASSERT_EQ(messages.calls().size(), 1U);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Company name may contain either single OR double quotes but not both."));
    EXPECT_EQ(messages.last().title, QStringLiteral("Invalid Data"));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(SaveAsDialog, OkHandsTheTypedTextsOnAndClosesOnlyWhenTheCopyWasSaved)
{
    dialog.txtTicker().setText(QStringLiteral("agx"));
    dialog.txtName().setText(QStringLiteral("O'Neil Tools"));
    // The callback reports False without throwing. The dialog then stays open and shows no message
    // of its own, which the empty message list at the end confirms for both attempts.
    answer = false;
    dialog.okClick();
    // The ticker arrives as typed, in lower case; the dialog does not change it on the way.
    EXPECT_EQ(tried, QStringList{QStringLiteral("agx/O'Neil Tools")});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(pass->blnResult);

    answer = true;
    dialog.okClick();
    EXPECT_EQ(tried.size(), 2);
    EXPECT_TRUE(pass->blnResult);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(SaveAsDialog, AFailureOnTheWayIsReportedAndKeepsTheDialogOpen)
{
    // The callback now throws. okClick has to catch the error itself, and the user sees a general
    // text in place of the error's own "No current record."
    failure = true;
    dialog.okClick();
    EXPECT_EQ(messages.last().text, QStringLiteral("Save Company As failed"));
    EXPECT_FALSE(pass->blnResult);
    EXPECT_TRUE(dialog.isVisible());
    dialog.cancelClick();
    EXPECT_FALSE(pass->blnResult);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
