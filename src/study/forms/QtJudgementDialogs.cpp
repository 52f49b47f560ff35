/*
 * Runs each judgement dialog as a local object over the active window and reports the outcome once
 * exec returns. Three of them answer true when the dialog ended as accepted; salesEPS and prefProc
 * ignore how it was closed and ask changed() instead.
 */
#include "QtJudgementDialogs.h"

#include "frmAvgPayout.h"
#include "frmHiLoPe.h"
#include "frmLowEPS.h"
#include "frmPrefProc.h"
#include "frmSalesEPS.h"
#include "frmUpDownSide.h"

#include <QApplication>

bool QtJudgementDialogs::salesEPS(clsTRS& trs, int firstField)
{
    frmSalesEPS dialog(trs, firstField, QApplication::activeWindow());
    dialog.exec();
    return dialog.changed();
}

bool QtJudgementDialogs::hiLoPE(clsTRS& trs, int firstField)
{
    frmHiLoPe dialog(trs, firstField, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool QtJudgementDialogs::prefProc(clsTRS& trs, int mode)
{
    frmPrefProc dialog(trs, mode, QApplication::activeWindow());
    dialog.exec();
    return dialog.changed();
}

bool QtJudgementDialogs::lowEPS(clsTRS& trs)
{
    frmLowEPS dialog(trs, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool QtJudgementDialogs::avgPayout(clsTRS& trs)
{
    frmAvgPayout dialog(trs, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

// The dialog is already visible when it gets the prices; exec then keeps it open until it is
// closed. There is no result to hand back.
void QtJudgementDialogs::upDownSide(float high, float low, float current)
{
    frmUpDownSide dialog(QApplication::activeWindow());
    dialog.show();
    dialog.showPrices(high, low, current);
    dialog.exec();
}
