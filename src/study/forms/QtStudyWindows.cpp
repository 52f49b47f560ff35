/*
 * Opens the study's windows over the active one. The dialogs are local objects that block in exec,
 * so the references passed to them need to last only for the call. The note window is the
 * exception: it is created on the heap, returned at once and lives on after the call.
 */
#include "QtStudyWindows.h"

#include "frmAvgPayout.h"
#include "frmDataDiscrepancy.h"
#include "frmHiLoPe.h"
#include "frmLowEPS.h"
#include "frmLowPrice.h"
#include "frmNote.h"
#include "frmPrefProc.h"
#include "frmSalesEPS.h"
#include "frmSplitConfirm.h"
#include "frmUpDownSide.h"

#include "frame/forms/FormLoad.h"

#include <QApplication>
#include <QMdiSubWindow>

// Asks changed() and not the result of exec, so the answer does not depend on which way the dialog
// was closed.
bool QtStudyWindows::salesEPS(clsTRS& trs, int firstField)
{
    frmSalesEPS dialog(trs, firstField, QApplication::activeWindow());
    dialog.exec();
    return dialog.changed();
}

bool QtStudyWindows::hiLoPE(clsTRS& trs, int firstField)
{
    frmHiLoPe dialog(trs, firstField, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool QtStudyWindows::prefProc(clsTRS& trs, int mode)
{
    frmPrefProc dialog(trs, mode, QApplication::activeWindow());
    dialog.exec();
    return dialog.changed();
}

bool QtStudyWindows::lowEPS(clsTRS& trs)
{
    frmLowEPS dialog(trs, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool QtStudyWindows::avgPayout(clsTRS& trs)
{
    frmAvgPayout dialog(trs, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

void QtStudyWindows::upDownSide(float high, float low, float current)
{
    frmUpDownSide dialog(QApplication::activeWindow());
    dialog.show();
    dialog.showPrices(high, low, current);
    dialog.exec();
}

void QtStudyWindows::showLowPrice(clsCollector& parameters)
{
    frmLowPrice window(QApplication::activeWindow());
    // The parameters are set before exec, which returns only once the window is closed.
    window.setParameters(parameters);
    window.exec();
}

NoteWindow* QtStudyWindows::createNoteWindow(std::shared_ptr<clsCollector> parameters)
{
    auto* window = new frmNote(std::move(parameters));
    // JoinMainWindow can return null, and then no deletion on close is set up here. With a frame,
    // closing it deletes the frame and the widgets it holds, so a caller must not keep using the
    // returned pointer after that.
    if (QMdiSubWindow* frame = JoinMainWindow(*window))
        frame->setAttribute(Qt::WA_DeleteOnClose);
    CenterForm(*window);
    return window;
}

void QtStudyWindows::confirmSplit(clsCollector& parms)
{
    frmSplitConfirm alert(parms, QApplication::activeWindow());
    alert.exec();
}

void QtStudyWindows::confirmDiscrepancy(clsCollector& parms)
{
    frmDataDiscrepancy alert(parms, QApplication::activeWindow());
    alert.exec();
}
