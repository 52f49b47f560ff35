/*
 * Supplies the title, the four answers and the result key of the split question; DataUpdateAlert
 * does the rest.
 */
#include "frmSplitConfirm.h"

#include "study/StudyWindows.h"

// The answers stand in the order of the choice numbers 0 to 3, so keep the two in step.
frmSplitConfirm::frmSplitConfirm(clsCollector& parms, QWidget* parent)
    : DataUpdateAlert(parms, QStringLiteral("Split Alert for: "),
                      {QStringLiteral("Perform the Stock Split and update this company"),
                       QStringLiteral("DO NOT perform the split. Update this company without splitting the data"),
                       QStringLiteral("DO NOT perform the split, DO NOT update this company"),
                       QStringLiteral("Cancel the update process")},
                      SplitChoice::CancelAll, QStringLiteral("splitChoice"), parent)
{
    setObjectName(QStringLiteral("frmSplitConfirm"));
}
