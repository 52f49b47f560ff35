/*
 * Asks for the payout percent as a single entry, reformatted to one decimal when left, and writes
 * it to the study only on OK, with Null standing for no number so that it differs from a judged 0.
 */
#include "frmAvgPayout.h"

#include "study/clsTRS.h"

#include "ui/forms/gelButtonPanel.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

#include <QLineEdit>

frmAvgPayout::frmAvgPayout(clsTRS& trs, QWidget* parent)
    : JudgementDialog("frmAvgPayout", QStringLiteral(" Judgment - Average Percent Payout"), 420, 170, parent),
      m_trs(trs)
{
    addPanelShape(10, 70);
    m_entry = addEntry("txtPayout", QStringLiteral("Estimated Average Payout Percent:"), 32);
    const rt::Variant payout = trs.Perc_div_payout;
    if (!payout.isNull() && !payout.isEmpty() && rt::IsNumeric(payout))
        m_entry->setText(rt::Format(payout, QStringLiteral("##0.0")));
    m_entry->setFocus();
    m_entry->selectAll();
    // Connected after the first text is set, so filling the entry does not run entryChanged.
    connect(m_entry, &QLineEdit::textChanged, this, &frmAvgPayout::entryChanged);
    finishLayout();
}

void frmAvgPayout::entryChanged()
{
    const QString text = m_entry->text();
    // An empty entry keeps OK on, since it is how the stored percent is cleared; text such as
    // "abc" turns OK off.
    buttonPanel().setOkEnabled(text.isEmpty() || rt::IsNumeric(text));
}

void frmAvgPayout::entryLeft(QLineEdit& entry)
{
    double number = 0;
    if (EntryNumber(entry, number))
        entry.setText(rt::Format(rt::Variant(number), QStringLiteral("##0.0")));
}

void frmAvgPayout::okClick()
{
    if (!buttonPanel().okEnabled())
        return;
    buttonPanel().setOkEnabled(false);
    double number = 0;
    if (EntryNumber(*m_entry, number))
        m_trs.Perc_div_payout = number;
    else
        m_trs.Perc_div_payout = rt::Variant::null();
    accept();
}
