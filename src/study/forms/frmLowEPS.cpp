/*
 * Asks for the low earnings figure, shown with two decimals, and stores it in single precision on
 * OK.
 */
#include "frmLowEPS.h"

#include "study/StudyNumbers.h"
#include "study/clsTRS.h"

#include "ui/forms/gelButtonPanel.h"

#include "platform/runtime/Format.h"

#include <QLineEdit>

frmLowEPS::frmLowEPS(clsTRS& trs, QWidget* parent)
    : JudgementDialog("frmLowEPS", QStringLiteral("Judgment - Estimated Low Earnings/Share"), 420, 170,
                      parent),
      m_trs(trs)
{
    addPanelShape(10, 70);
    m_entry = addEntry("txtLowEPS", QStringLiteral("Estimated Future Low Earnings/Share:"), 32);
    m_entry->setText(rt::Format(rt::Variant(trs.LowEPSEstimate), QStringLiteral("##0.00")));
    m_entry->setFocus();
    m_entry->selectAll();
    buttonPanel().setOkEnabled(true);
    finishLayout();
}

void frmLowEPS::entryLeft(QLineEdit& entry)
{
    double number = 0;
    // Turns 1.5 into "1.50"; text that is no number stays as typed.
    if (EntryNumber(entry, number))
        entry.setText(rt::Format(rt::Variant(number), QStringLiteral("##0.00")));
}

void frmLowEPS::okClick()
{
    // Both buttons go off before the value is stored, so neither can be pressed while the dialog
    // closes.
    buttonPanel().setOkEnabled(false);
    buttonPanel().setCancelEnabled(false);
    double number = 0;
    // No number means 0 here, not Null.
    m_trs.LowEPSEstimate = EntryNumber(*m_entry, number) ? single(number) : 0.0f;
    accept();
}
