/*
 * Creates the portfolio windows on demand. The modal dialogs live on the stack, so a call blocks
 * in exec() until the user is done, and answers travel back through the collector, pass object or
 * callback, not through exec()'s result. The overview and the Rova window are made on the heap
 * without a parent and handed to the caller.
 */
#include "PortfolioDialogWindows.h"

#include "frmAddPortfolio.h"
#include "frmAddToPortfolio.h"
#include "frmHoldings.h"
#include "frmPortImport.h"
#include "frmPortShares.h"
#include "frmPortSummary.h"
#include "frmRova.h"
#include "frmSelectPort.h"
#include "frmTargetReward.h"

void PortfolioDialogWindows::showAddPortfolio(clsCollector& parameters)
{
    frmAddPortfolio dialog;
    // Must come before exec(): it fills the fields, and the dialog's OK does nothing without a
    // collector to write to.
    dialog.setParameters(parameters);
    dialog.exec();
}

void PortfolioDialogWindows::showPortShares(clsStrPass& pass)
{
    frmPortShares dialog(pass);
    dialog.exec();
}

void PortfolioDialogWindows::showAddToPortfolio(clsCollector& parms)
{
    frmAddToPortfolio dialog;
    dialog.setParms(parms);
    dialog.exec();
}

void PortfolioDialogWindows::showSelectPort(clsCollector& pass,
                                            const std::vector<PortfolioService::PortfolioEntry>& entries,
                                            const std::function<bool(QString& name, std::int32_t& id)>& createNew)
{
    frmSelectPort dialog(pass, entries, createNew);
    dialog.exec();
}

void PortfolioDialogWindows::showHoldings(std::int32_t companyID)
{
    frmHoldings dialog(companyID);
    dialog.exec();
}

void PortfolioDialogWindows::showTargetReward(clsCollector& parms)
{
    frmTargetReward dialog;
    dialog.setParms(parms);
    dialog.exec();
}

void PortfolioDialogWindows::showPortImport(
    const std::function<void(const QString& path, std::int16_t duplicateOption)>& import)
{
    frmPortImport window(import);
    window.exec();
}

PortfolioOverview* PortfolioDialogWindows::newOverview(clsPortfolioMgr& manager)
{
    return new frmPortSummary(manager);
}

RovaWindow* PortfolioDialogWindows::newRova()
{
    auto* window = new frmRova;
    // Loaded before it is handed out, so the caller gets a window that is already set up.
    window->load();
    return window;
}
