// The challenge window's tool bar, total-return boxes, menus, keys and printing.
#include "frmChallenge.h"

#include "ChallengeMenus.h"
#include "frmChallengeList.h"
#include "frmChallengeParms.h"

#include "comparison/ChallengeParameters.h"

#include "frame/CommonDialogs.h"
#include "frame/DialogProcedures.h"
#include "frame/PrintTarget.h"
#include "frame/MenuCommandService.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"

#include "platform/draw/printer/PrinterCanvas.h"
#include "platform/forms/PictureBox.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTimer>

namespace {

// The answer is read from the collector, not from the dialog's return code. A missing, empty or
// unconvertible "result" counts as no.
bool confirmed(const clsCollector& challenge)
{
    const rt::Variant result = challenge.item(QStringLiteral("result"));
    try {
        return !result.isNull() && !result.isEmpty() && result.toBoolean();
    } catch (const rt::Error&) {
        return false;
    }
}

} // namespace

// Both dialogs edit the collector this window already holds, so after a confirmed one the same
// collector goes through parameters() again and everything is reloaded.
void frmChallenge::toolbarCtrl_click(const QString& key)
{
    if (isUnloaded())
        return;
    if (key == QStringLiteral("Parameters") || key == QStringLiteral("List")) {
        if (runDialog(key == QStringLiteral("List")))
            parameters(m_parms);
    } else if (key == QStringLiteral("Print")) {
        printChallenge();
    } else if (key == QStringLiteral("Help")) {
        ShowHelpContext(HelpContextID);
    }
}

// The list does not offer the alert again: the collector remembers it was shown.
bool frmChallenge::runDialog(bool list)
{
    if (!m_parms)
        return false;
    // A second owner for the time of the dialog: if the window is unloaded while exec() runs,
    // unloadSteps resets m_parms, and the collector must still be there for the check below.
    const std::shared_ptr<clsCollector> challenge = m_parms;
    if (list) {
        frmChallengeList dialog(this);
        dialog.setParms(challenge);
        dialog.exec();
    } else {
        frmChallengeParms dialog(this);
        dialog.setParms(challenge);
        dialog.exec();
    }
    return !isUnloaded() && confirmed(*challenge);
}

// Keeps the text found on entry, which totalReturnLeft puts back if the new entry cannot be read.
void frmChallenge::totalReturnEntered(int side)
{
    QLineEdit& box = totalReturnBox(side);
    m_enteredText[static_cast<std::size_t>(side)] = box.text();
    // After the click that brought the focus has placed the caret.
    QTimer::singleShot(0, &box, [&box] { box.selectAll(); });
}

void frmChallenge::totalReturnLeft(int side)
{
    if (isUnloaded())
        return;
    QLineEdit& box = totalReturnBox(side);
    const QString text = box.text().trimmed();
    // An emptied box means zero, not "leave unchanged": the cell is set to 0 and the table is
    // drawn with it.
    if (text.isEmpty()) {
        box.setText(QStringLiteral("0.0"));
        m_challenge.setCell(side, ChallengeComputation::TotalReturn, rt::Variant(0.0f));
    } else {
        const std::optional<double> number = ReadChallengeNumber(text);
        if (!number) {
            // Not a number: the box shows what it held before and nothing changes.
            box.setText(m_enteredText[static_cast<std::size_t>(side)]);
            return;
        }
        m_challenge.setCell(side, ChallengeComputation::TotalReturn, rt::Variant(static_cast<float>(*number)));
        showTotalReturn(side);
    }
    // The accepted text becomes the one to fall back on after a later unreadable entry.
    m_enteredText[static_cast<std::size_t>(side)] = box.text();
    drawChallenge();
}

// Writes the box from the cell, not from what was typed, so entries like "7" come out in the
// common form "7.0".
void frmChallenge::showTotalReturn(int side)
{
    totalReturnBox(side).setText(
        rt::Format(m_challenge.cell(side, ChallengeComputation::TotalReturn), QStringLiteral("##0.0")));
}

// Help topics are tested first, then the print item by its pointer. What remains is passed on by
// its text, so rewording such an item changes the command that is asked for.
void frmChallenge::menuItemClicked(QAction* item)
{
    if (const std::int32_t contextId = ChallengeMenus::helpContextOf(*item))
        ShowHelpContext(contextId);
    else if (item == m_menus->print)
        printChallenge();
    else
        DoMenuCommand(item->text());
}

// Focus events are watched and passed on, since the box needs them itself; an Enter that was
// turned into a Tab is swallowed.
bool frmChallenge::eventFilter(QObject* watched, QEvent* event)
{
    for (int side = 0; side < 2; ++side) {
        if (watched != m_txtTotRet[static_cast<std::size_t>(side)])
            continue;
        if (event->type() == QEvent::FocusIn)
            totalReturnEntered(side);
        else if (event->type() == QEvent::FocusOut)
            totalReturnLeft(side);
    }
    if (enterActsAsTab(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool frmChallenge::enterActsAsTab(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sits on the application and sees keys meant for other windows too. Other
    // documents in the main window fail the ancestor test, and dialogs opened from here fail the
    // window() test, so Enter keeps its usual meaning there. Receivers that are not widgets are
    // dropped by the cast.
    if (!widget || widget->window() != window() || (widget != this && !isAncestorOf(widget)))
        return false;
    // Moving on from a total-return box takes the focus from it, and that is what stores the value
    // and redraws.
    focusNextChild();
    return true;
}

void frmChallenge::printChallenge()
{
    const PrintRequest request;
    if (isUnloaded() || !PrinterAvailable())
        return;
    std::unique_ptr<PrintDocument> document = StartPrintDocument(windowTitle());
    if (!document)
        return;
    printOn(document->canvas());
    // The document is still alive here, so the failure can be reported from it.
    if (!document->finish())
        ShowPrintFailure(*document);
}

void frmChallenge::printOn(draw::Canvas& printer)
{
    ChallengePageTexts texts;
    texts.explanation = m_lblExplain->text();
    texts.caption = windowTitle();
    texts.printDate = rt::Variant(rt::Today()).toString();
    try {
        m_sheets.print(printer, m_challenge, texts, {LeftMargin, TopMargin, RightMargin, BottomMargin});
    } catch (const rt::Error&) {
        // What could be printed is printed; the screen pictures are bound again.
        m_sheets.bindScreen(tableSheet().canvas(), graphPicture().canvas());
    }
}
