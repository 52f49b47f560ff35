// The data update's two alerts: a choice must be clicked before OK, OK stores it in the
// bag, and Esc or closing the window answers "Cancel the update process".

#include "WidgetReview.h"

#include "study/StudyWindows.h"
#include "study/forms/frmDataDiscrepancy.h"
#include "study/forms/frmSplitConfirm.h"

#include "frame/clsCollector.h"
#include "platform/runtime/Convert.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/gelButtonPanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace {

using V = rt::Variant;

// The radio and check glyphs, as the server registers them.
struct ProgramBitmaps {
    ProgramBitmaps() { setCtrlBitmaps(&bitmaps); }
    ~ProgramBitmaps() { setCtrlBitmaps(nullptr); }
    clsCtrlBitmaps bitmaps;
};

void fill(clsCollector& parms, const QString& infoText)
{
    parms.add(V(QStringLiteral("Ashgrove Instruments")), QStringLiteral("Name"));
    parms.add(V(QStringLiteral("AGI")), QStringLiteral("ticker"));
    parms.add(V(infoText), QStringLiteral("InfoText"));
}

void Show(QWidget& window)
{
    window.show();
    QApplication::processEvents();
}

void PressEscape(QWidget& window)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
}

int answer(const clsCollector& parms, const QString& key)
{
    const V value = parms.item(key);
    return value.isNull() ? -1 : rt::CInt(value);
}

TEST(SplitAlert, OkWaitsForAChoiceAndStoresIt)
{
    const ProgramBitmaps glyphs;
    clsCollector parms;
    fill(parms, QStringLiteral("Your data indicates that you have not yet accounted for a 2.00:1 stock split that "
                               "occurred recently."));
    frmSplitConfirm alert(parms);
    Show(alert);
    EXPECT_EQ(alert.windowTitle(), QStringLiteral("Split Alert for: Ashgrove Instruments"));
    EXPECT_FALSE(alert.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(alert.findChild<QLabel*>(QStringLiteral("lblInfo"))->text(), rt::CStr(parms.item(QStringLiteral("InfoText"))));
    EXPECT_EQ(alert.findChild<QLabel*>(QStringLiteral("lblHeading"))->text(), QStringLiteral("How would you like to proceed:"));
    EXPECT_FALSE(alert.buttonPanel().okEnabled());
    EXPECT_FALSE(alert.buttonPanel().cancelvisible());

    alert.okClick();
    EXPECT_TRUE(alert.isVisible()) << "no choice yet";
    Q_EMIT alert.choicePicture(SplitChoice::UpdateWithoutSplit).clicked();
    EXPECT_TRUE(alert.buttonPanel().okEnabled());
    SaveWidgetForReview(alert, QStringLiteral("frmSplitConfirm"));
    alert.okClick();
    EXPECT_EQ(answer(parms, QStringLiteral("splitChoice")), SplitChoice::UpdateWithoutSplit);
    EXPECT_EQ(alert.result(), QDialog::Accepted);
}

TEST(SplitAlert, EscapeAndClosingCancelTheUpdateProcess)
{
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Esc" : "close");
        clsCollector parms;
        fill(parms, QStringLiteral("A split"));
        frmSplitConfirm alert(parms);
        Show(alert);
        Q_EMIT alert.choicePicture(SplitChoice::SplitAndUpdate).clicked();
        if (escape)
            PressEscape(alert);
        else
            alert.close();
        EXPECT_FALSE(alert.isVisible());
        EXPECT_EQ(answer(parms, QStringLiteral("splitChoice")), SplitChoice::CancelAll);
    }
}

TEST(DiscrepancyAlert, TheSameChoiceForAllIsOfferedUnlessTheRunIsCancelled)
{
    const ProgramBitmaps glyphs;
    clsCollector parms;
    fill(parms, QStringLiteral("There appears to be an inconsistency between the new data and that in your database "
                               "that might be accounted for by either a restatement of earnings, by your modification "
                               "of existing data, or by mixing data sources."));
    frmDataDiscrepancy alert(parms);
    Show(alert);
    EXPECT_EQ(alert.windowTitle(), QStringLiteral("Data Discrepancy Alert for: Ashgrove Instruments"));
    EXPECT_FALSE(rt::CBool(parms.item(QStringLiteral("DowithAll"))));

    Q_EMIT alert.choicePicture(DiscrepancyChoice::CancelAll).clicked();
    EXPECT_FALSE(alert.withAllPicture().isEnabled());
    Q_EMIT alert.choicePicture(DiscrepancyChoice::Skip).clicked();
    EXPECT_TRUE(alert.withAllPicture().isEnabled());
    alert.toggleWithAll();
    EXPECT_TRUE(rt::CBool(parms.item(QStringLiteral("DowithAll")))) << "stored at once";
    SaveWidgetForReview(alert, QStringLiteral("frmDataDiscrepancy"));
    alert.okClick();
    EXPECT_EQ(answer(parms, QStringLiteral("Choice")), DiscrepancyChoice::Skip);

    clsCollector escaped;
    fill(escaped, QStringLiteral("x"));
    frmDataDiscrepancy other(escaped);
    Show(other);
    PressEscape(other);
    EXPECT_EQ(answer(escaped, QStringLiteral("Choice")), DiscrepancyChoice::CancelAll);
}

} // namespace
