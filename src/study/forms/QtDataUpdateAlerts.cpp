/*
 * Runs each alert as a local dialog that blocks in exec until closed. The result of exec is
 * dropped, so an answer can only come back through parms.
 */
#include "QtDataUpdateAlerts.h"

#include "frmDataDiscrepancy.h"
#include "frmSplitConfirm.h"

#include <QApplication>

void QtDataUpdateAlerts::confirmSplit(clsCollector& parms)
{
    frmSplitConfirm alert(parms, QApplication::activeWindow());
    alert.exec();
}

void QtDataUpdateAlerts::confirmDiscrepancy(clsCollector& parms)
{
    frmDataDiscrepancy alert(parms, QApplication::activeWindow());
    alert.exec();
}

namespace {

// Holds nothing: one for the whole run.
QtDataUpdateAlerts screenAlerts;

} // namespace

void RegisterDataUpdateAlerts()
{
    setDataUpdateAlertService(&screenAlerts);
}

// Clears the service only while it is still this object, leaving a different one in place.
void UnregisterDataUpdateAlerts()
{
    if (dataUpdateAlertService() == &screenAlerts)
        setDataUpdateAlertService(nullptr);
}
