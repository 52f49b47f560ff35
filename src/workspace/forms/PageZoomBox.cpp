/*
 * Carries out the steps of an editable zoom box and of the zoom dialog for a window that applies
 * the zoom itself. Typed text reaches CommitTypedZoom through the commit callback that
 * FilterZoomBoxEvent runs on Enter or on loss of focus.
 */
#include "PageZoomBox.h"

#include "frmZoom.h"

#include "workspace/PageZoom.h"

#include "frame/MessageService.h"
#include "frame/Settings.h"
#include "frame/clsStrPass.h"

#include "platform/runtime/Convert.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <memory>

int ShowChosenZoom(QComboBox& box, int index)
{
    const int percent = static_cast<int>(rt::Int(rt::Val(box.itemText(index))));
    box.setEditText(box.itemText(index));
    return percent;
}

void CommitTypedZoom(QComboBox& box, int currentZoom, const std::function<void(int percent)>& apply)
{
    const TypedZoomCheck check = CheckTypedZoom(box.currentText(), currentZoom);
    box.setEditText(check.boxText);
    if (!check.accepted) {
        ShowMessage(check.refusal);
        box.setFocus();
        return;
    }
    // An accepted text that leaves the zoom as it was skips apply, so the page is not zoomed again
    // for nothing.
    if (check.changesZoom)
        apply(check.percent);
    box.lineEdit()->selectAll();
}

bool FilterZoomBoxEvent(QComboBox& box, const QObject* watched, const QEvent& event,
                        const std::function<void()>& commit)
{
    QLineEdit* text = box.lineEdit();
    if (!text || watched != text)
        return false;
    switch (event.type()) {
    case QEvent::FocusIn:
        // Selecting waits for the event loop, since the mouse press that brings the focus would
        // otherwise clear the selection again.
        QTimer::singleShot(0, text, &QLineEdit::selectAll);
        return false;
    case QEvent::FocusOut:
        if (static_cast<const QFocusEvent&>(event).reason() != Qt::PopupFocusReason)
            commit();
        return false;
    case QEvent::KeyPress: {
        const int key = static_cast<const QKeyEvent&>(event).key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        commit();
        return true;
    }
    default:
        return false;
    }
}

std::optional<int> AskZoomPercent(QWidget& parent, const QString& viewName)
{
    // Shared with the dialog, so the answer can still be read after the dialog is destroyed at the
    // end of the inner block.
    auto pass = std::make_shared<clsStrPass>();
    GetZoomSetting(viewName, *pass);
    {
        frmZoom dialog(&parent);
        dialog.istr_pass = pass;
        dialog.exec();
    }
    // A result of zero or less counts as no choice, even when the dialog reports success.
    if (pass->blnResult && pass->intResult > 0)
        return pass->intResult;
    return std::nullopt;
}
