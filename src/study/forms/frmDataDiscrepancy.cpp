/*
 * Adds a check box below the three answers of the base alert, so that one answer can serve for the
 * rest of a run; its value goes into the shared parameters at each click, without waiting for OK.
 */
#include "frmDataDiscrepancy.h"

#include "study/StudyWindows.h"

#include "frame/clsCollector.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/clsGrapicCtrls.h"
#include "ui/forms/ButtonPicture.h"

frmDataDiscrepancy::frmDataDiscrepancy(clsCollector& parms, QWidget* parent)
    : DataUpdateAlert(parms, QStringLiteral("Data Discrepancy Alert for: "),
                      {QStringLiteral("Perform the update"), QStringLiteral("Do not update this company"),
                       QStringLiteral("Cancel the update process")},
                      DiscrepancyChoice::CancelAll, QStringLiteral("Choice"), parent)
{
    setObjectName(QStringLiteral("frmDataDiscrepancy"));
    // The three choices take indexes 0 to 2, so the check box added next is control 3.
    m_withAllIndex = 3;
    m_withAll = addGraphicControl(QStringLiteral("chkDowithAll"), QStringLiteral("Use same choice for all "),
                                  clsCtrlBitmaps::CheckBox, choicesBottom() + 6);
    connect(m_withAll, &ButtonPicture::clicked, this, &frmDataDiscrepancy::toggleWithAll);
    // Stored up front, so the key has a value even when the box is never clicked.
    parms.item(QStringLiteral("DowithAll"), rt::Variant(false));
}

void frmDataDiscrepancy::toggleWithAll()
{
    if (!m_withAll->isEnabled())
        return;
    clsGrapicCtrls& box = control(m_withAllIndex);
    box.setValue(!box.Value());
    parms().item(QStringLiteral("DowithAll"), rt::Variant(box.Value()));
    repaintControls();
}

// A cancelled run has no rest to apply the answer to.
void frmDataDiscrepancy::chosenChanged()
{
    m_withAll->setEnabled(chosen() != DiscrepancyChoice::CancelAll);
}
