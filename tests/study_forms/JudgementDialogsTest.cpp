// The judgement dialogs on the screen: what they show on opening and what OK and Cancel
// leave in the study.

#include "FakeMessageService.h"
#include "QtPrinters.h"

#include "WidgetReview.h"
#include "EvaluationSupport.h"

#include "study/forms/frmAvgPayout.h"
#include "study/forms/frmHiLoPe.h"
#include "study/forms/frmLowEPS.h"
#include "study/forms/frmPrefProc.h"
#include "study/forms/frmSalesEPS.h"

#include "platform/runtime/Convert.h"
#include "ui/forms/gelButtonPanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Typing into the entry, key by key, as the user would.
void KeyClicks(QWidget& widget, const QString& text)
{
    for (const QChar ch : text) {
        // The key code is 0 and the character travels as the event's text, which is what a line
        // edit inserts. Unlike setText, this goes through the entry's own key handling.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&widget, &release);
    }
}

// Runs the events that show() leaves behind, so the checks on visibility and focus that follow see
// the opened dialog.
void Show(QWidget& window)
{
    window.show();
    QApplication::processEvents();
}

// Clearing first matters, as the keys would otherwise add to the text on show: "12.3" and "15"
// would give "12.315". Taking the focus lets a later move to another control count as leaving the
// entry.
void Type(QLineEdit& entry, const QString& text)
{
    entry.setFocus();
    entry.clear();
    KeyClicks(entry, text);
}

// The entries show one decimal but are compared with the study at two. A stored 12.3 equals its
// text and is kept. A stored 12.34 is shown as 12.3, differs from it, and is replaced on OK
// although nobody typed.
TEST(SalesEPSDialog, ChangesOnlyWhatDiffersAtTwoDecimals)
{
    auto trs = BareStudy();
    trs->ProjSalesGrowth = 12.3;
    trs->ProjEPSGrowth = 12.34;
    trs->ACE_EarningsGrowthRate = 9.5f;
    frmSalesEPS dialog(*trs, 4);
    Show(dialog);
    SaveWidgetForReview(dialog, QStringLiteral("frmSalesEPS"));
    EXPECT_EQ(dialog.txtSales().text(), QStringLiteral("12.3"));
    EXPECT_EQ(dialog.txtEPS().text(), QStringLiteral("12.3"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblAnalysts"))->text(), QStringLiteral("9.5%"));
    dialog.okClick();
    EXPECT_TRUE(dialog.changed());
    EXPECT_DOUBLE_EQ(rt::CDbl(trs->ProjSalesGrowth), 12.3) << "unedited";
    EXPECT_DOUBLE_EQ(rt::CDbl(trs->ProjEPSGrowth), 12.3);

    // The first OK left both growths at 12.3, equal to what is shown, so a second OK finds no
    // difference.
    frmSalesEPS again(*trs, 5);
    Show(again);
    again.okClick();
    EXPECT_FALSE(again.changed());

    frmSalesEPS emptied(*trs, 4);
    Show(emptied);
    // An empty entry takes the judgement back. The study then holds null, not a growth of zero.
    emptied.txtSales().clear();
    emptied.okClick();
    EXPECT_TRUE(emptied.changed());
    EXPECT_TRUE(trs->ProjSalesGrowth.isNull());
}

TEST(SalesEPSDialog, CancelChangesNothing)
{
    auto trs = BareStudy();
    trs->ProjSalesGrowth = 10.0;
    frmSalesEPS dialog(*trs, 4);
    Show(dialog);
    // The entry holds 15 when Cancel comes, so this proves that typing alone does not reach the
    // study.
    Type(dialog.txtSales(), QStringLiteral("15"));
    dialog.cancelClick();
    EXPECT_FALSE(dialog.changed());
    EXPECT_DOUBLE_EQ(rt::CDbl(trs->ProjSalesGrowth), 10);
}

TEST(HiLoPEDialog, OpensWithAveragesAndRefusesNegative)
{
    FakeMessageService messages;
    auto trs = HistoryStudy();
    // No P/Es are selected yet, so the dialog opens with these averages as its proposal.
    trs->Avg5YrHighPE = 30;
    trs->Avg5yrLowPE = 15;
    frmHiLoPe dialog(*trs, 12);
    Show(dialog);
    SaveWidgetForReview(dialog, QStringLiteral("frmHiLoPe"));
    EXPECT_EQ(dialog.txtHighPE().text(), QStringLiteral("30.0"));
    EXPECT_EQ(dialog.txtLowPE().text(), QStringLiteral("15.0"));
    // The study's history starts in row 5 with a high P/E of 25. The earlier years have no figure,
    // and their cells stay empty rather than showing zero.
    EXPECT_EQ(dialog.cellLabel(5, 0).text(), QStringLiteral("25.0"));
    EXPECT_TRUE(dialog.cellLabel(0, 0).text().isEmpty());

    // A negative P/E is answered with a message. The dialog stays open and the study keeps its
    // zero.
    dialog.txtHighPE().setText(QStringLiteral("-5"));
    dialog.okClick();
    EXPECT_EQ(messages.last().text, QStringLiteral("Value for PE may not be negative.  Please reenter."));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(trs->SelectedHighPE, 0);

    dialog.txtHighPE().setText(QStringLiteral("18"));
    // An empty entry is accepted on OK and stored as 0, which means no selection for a P/E.
    dialog.txtLowPE().setText(QString());
    // The focus is in the high box when OK comes, so 18 has to be stored without the test leaving
    // the box first.
    dialog.txtHighPE().setFocus();
    QApplication::processEvents();
    dialog.okClick();
    EXPECT_FLOAT_EQ(trs->SelectedHighPE, 18);
    EXPECT_EQ(trs->SelectedLowPE, 0);
}

TEST(HiLoPEDialog, MedianAndStrikes)
{
    auto trs = HistoryStudy(); // high P/Es 25, 30, 27.5, 32.5, 35
    frmHiLoPe dialog(*trs, 14);
    Show(dialog);
    // The median of 25, 27.5, 30, 32.5 and 35 is 30. Row 9, the year with 35, is struck out on the
    // way.
    dialog.useMedian();
    EXPECT_EQ(dialog.txtHighPE().text(), QStringLiteral("30.0"));
    EXPECT_TRUE(dialog.cellLabel(9, 0).font().strikeOut());
    dialog.clearOutliers();
    // With all strikes gone the average is 150 / 5 = 30.0.
    EXPECT_EQ(dialog.averageLabel(0).text(), QStringLiteral("30.0"));
    // Strikes two of the five, 32.5 and 35, and the entry follows the average of the rest.
    dialog.strikeLargestHalf();
    EXPECT_EQ(dialog.txtHighPE().text(), QStringLiteral("27.5")); // 25, 27.5, 30
    // Row 9 was struck, so the toggle brings its 35 back: (25 + 30 + 27.5 + 35) / 4 = 29.375,
    // shown as 29.4.
    dialog.toggleCell(9, 0);
    EXPECT_EQ(dialog.averageLabel(0).text(), QStringLiteral("29.4"));
    dialog.cancelClick();
    EXPECT_EQ(trs->SelectedHighPE, 0);
    EXPECT_FALSE(trs->AnnualData.GetOutlier(rt::Variant(std::int16_t{10}), 9)) << "marks stay in the dialog";
}

// The two dialogs treat bad and empty text differently. The low EPS takes text that is no number
// as 0, while the payout disables OK for it and stores an empty entry as null.
TEST(LowEPSAndPayoutDialogs, StoreOnOK)
{
    auto trs = BareStudy();
    trs->LowEPSEstimate = 1.5f;
    frmLowEPS low(*trs);
    Show(low);
    SaveWidgetForReview(low, QStringLiteral("frmLowEPS"));
    EXPECT_EQ(low.txtLowEPS().text(), QStringLiteral("1.50"));
    low.txtLowEPS().setText(QStringLiteral("abc"));
    low.okClick();
    EXPECT_EQ(trs->LowEPSEstimate, 0);

    trs->Perc_div_payout = 25.0;
    frmAvgPayout payout(*trs);
    Show(payout);
    SaveWidgetForReview(payout, QStringLiteral("frmAvgPayout"));
    EXPECT_EQ(payout.txtPayout().text(), QStringLiteral("25.0"));
    // Typed key by key, so that the state of OK follows the text as it does for a user.
    Type(payout.txtPayout(), QStringLiteral("ab"));
    EXPECT_FALSE(payout.buttonPanel().okEnabled());
    // The click is made although OK is disabled and must have no effect: the 25 stays.
    payout.okClick();
    EXPECT_DOUBLE_EQ(rt::CDbl(trs->Perc_div_payout), 25) << "OK disabled";
    payout.txtPayout().clear();
    EXPECT_TRUE(payout.buttonPanel().okEnabled());
    payout.okClick();
    EXPECT_TRUE(trs->Perc_div_payout.isNull());
}

// Sales of 100 and an EPS of 2 in the last year, the EPS growth judged at 10 %.
auto PrefProcStudy()
{
    auto trs = BareStudy();
    SetYear(*trs, AnnualIndex::Sales, 10, 100);
    SetYear(*trs, AnnualIndex::EPS, 10, 2);
    trs->ProjEPSGrowth = 10.0;
    return trs;
}

// Without a number of shares the calculated choice cannot be offered, so the dialog opens on
// choice 1. An override of the shares makes it available at once, while the study itself waits for
// OK.
TEST(PrefProcDialog, NoSharesDisablesTheCalculatedChoiceAndCancelKeepsTheStudy)
{
    auto trs = PrefProcStudy();
    trs->AverageProfitMargin = 10;
    frmPrefProc dialog(*trs, PrefProcCalculator::EstimateEPS);
    Show(dialog);
    EXPECT_FALSE(dialog.choiceOption(0).isEnabled());
    EXPECT_TRUE(dialog.choiceOption(1).isChecked());
    EXPECT_EQ(dialog.historyTitle().text(), QStringLiteral("Annual Sales"));
    // The override is chosen before anything is typed into its box.
    dialog.overrideOption(4).click();
    Type(dialog.overrideBox(4), QStringLiteral("5"));
    // Leaves the box, so that the override is taken up before the choice and the history title are
    // checked.
    dialog.choiceOption(1).setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.choiceOption(0).isEnabled());
    EXPECT_EQ(dialog.historyTitle().text(), QStringLiteral("Annual Shares Outstanding"));
    SaveWidgetForReview(dialog, QStringLiteral("frmPrefProc"));
    dialog.cancelClick();
    // The dialog has worked with 5 shares, but after Cancel neither they nor an estimate are in
    // the study.
    EXPECT_EQ(trs->ProjShares, 0);
    EXPECT_EQ(trs->HighEPSEstimate, 0);

    frmPrefProc again(*trs, PrefProcCalculator::EstimateGrowth);
    Show(again);
    again.choose(PrefProcCalculator::Projected);
    again.okClick();
    EXPECT_TRUE(again.changed()) << "the high EPS estimate it stores changed";
    // An EPS of 2 growing at 10 % for five years is 2 x 1.1^5 = 3.221, stored at two decimals as
    // 3.22. The estimate was 0 before, which is why OK answers changed without any typing.
    EXPECT_FLOAT_EQ(trs->HighEPSEstimate, 3.22f);
}

// The key goes to the given control first. If the control ignores it, Qt passes it on to the
// parent, which is how Enter can reach the dialog. The event run afterwards settles focus changes.
void PressEnter(QWidget& control)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&control, &press);
    QApplication::processEvents();
}

// Enter has two meanings: in an override box it ends the entry and moves the focus on, elsewhere
// it is OK. The typed number must survive the first to be stored by the second.
TEST(PrefProcDialog, EnterInABoxMovesOnAndKeepsTheTypedOverride)
{
    auto trs = PrefProcStudy();
    frmPrefProc dialog(*trs, PrefProcCalculator::EstimateEPS);
    Show(dialog);
    dialog.activateWindow();
    dialog.overrideOption(1).click();
    Type(dialog.overrideBox(1), QStringLiteral("22.5"));
    PressEnter(dialog.overrideBox(1));
    EXPECT_TRUE(dialog.isVisible()) << "Enter in a box is not OK";
    // The dialog's own focusWidget() is asked, which names its focused child even when the window
    // is not the active one.
    EXPECT_NE(dialog.focusWidget(), &dialog.overrideBox(1));
    EXPECT_EQ(dialog.overrideBox(1).text(), QStringLiteral("22.5"));
    PressEnter(dialog.choiceOption(1));
    EXPECT_FALSE(dialog.isVisible()) << "Enter elsewhere is OK";
    EXPECT_TRUE(dialog.changed());
    EXPECT_FLOAT_EQ(trs->ProjPreTaxProfit, 22.5f);
}

// Each case changes one field at most, so a field left out of the comparison would show up under
// its own name.
TEST(PrefProcDialog, OkAnswersChangedWhenAnyFieldItStoresDiffers)
{
    struct Case {
        const char* what;
        int overrideRow; // -1 none
        const char* typed;
        bool changed;
    };
    const Case cases[] = {
        {"nothing new", -1, "", false},
        {"the margin override", 1, "22.5", true},
        {"the tax rate override", 2, "30", true},
        {"the preferred dividend override", 3, "1.5", true},
        {"the shares override", 4, "50", true},
        {"the sales growth", 0, "8", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new study in each round keeps the override of one case out of the next.
        auto trs = PrefProcStudy();
        // Gives the sales growth a value for the typed 8 to differ from.
        trs->ProjSalesGrowth = 10.0;
        {
            // The study starts with no high EPS estimate. Without this first OK the tested dialog
            // would store one and answer changed even for the case with nothing new.
            frmPrefProc first(*trs, PrefProcCalculator::EstimateEPS);
            first.okClick(); // brings the high estimate up to date
        }
        frmPrefProc dialog(*trs, PrefProcCalculator::EstimateEPS);
        Show(dialog);
        if (c.overrideRow >= 0) {
            dialog.overrideOption(c.overrideRow).click();
            Type(dialog.overrideBox(c.overrideRow), QString::fromLatin1(c.typed));
            // Moves the focus out of the box so that the typed number is taken up before OK.
            dialog.choiceOption(1).setFocus();
            QApplication::processEvents();
        }
        dialog.okClick();
        EXPECT_EQ(dialog.changed(), c.changed);
    }
}

} // namespace
