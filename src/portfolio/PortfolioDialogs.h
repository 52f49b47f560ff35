#pragma once

#include "frame/PortfolioService.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class clsCollector;
class clsPortfolioMgr;
class clsStrPass;

// The six portfolio dialogs as the manager shows them: each modal, reading the caller's
// bag and writing its answers back into it; and the overview window the manager makes
// and the Rova windows the manager makes for the main window. The window layer supplies
// the real ones, tests scripted ones; a manager without dialogs takes every dialog as
// cancelled and makes no window.
class PortfolioDialogs {
public:
    virtual ~PortfolioDialogs() = default;

    // frmAddPortfolio: reads "Name", "PortId", "TaxRate", "BrokerType", "FlatFee"; writes
    // "result", "Name", "BrokerType", "FlatFee", "TaxRate".
    virtual void showAddPortfolio(clsCollector& parameters) = 0;
    // frmPortShares: the title (strTitle), message (strResult) and share count
    // (sngResult) in; blnResult and sngResult out.
    virtual void showPortShares(clsStrPass& pass) = 0;
    // frmAddToPortfolio: writes "result", "Shares", "companyID", "Name".
    virtual void showAddToPortfolio(clsCollector& parms) = 0;
    // frmSelectPort: reads "Options", "Caption", "Title", "HelpTopic"; entries are the
    // list the manager's PortList gives for "Options" (id as item data: -1 the stock
    // library, -2 create new, 0 open stocks). createNew runs getNewPortfolioInfo and
    // answers True with the new portfolio's name and id. Writes "result", "PortName",
    // "PortId" (a created portfolio: "portName", "PortID"). When the library refuses
    // the new portfolio, createNew shows why and answers False.
    virtual void showSelectPort(clsCollector& pass, const std::vector<PortfolioService::PortfolioEntry>& entries,
                                const std::function<bool(QString& name, std::int32_t& id)>& createNew) = 0;
    // frmHoldings: the portfolios holding the company.
    virtual void showHoldings(std::int32_t companyID) = 0;
    // frmTargetReward: reads "Name", "TargetReturn"; writes "result", "Return" (none when
    // closed with the close box).
    virtual void showTargetReward(clsCollector& parms) = 0;
    // frmPortSummary: a new overview window on the manager, not loaded or shown yet;
    // nullptr without the window layer.
    virtual PortfolioOverview* newOverview(clsPortfolioMgr& manager)
    {
        (void)manager;
        return nullptr;
    }
    // frmRova: a new Rova window, not loaded yet; nullptr without the window layer.
    virtual RovaWindow* newRova() { return nullptr; }
    // frmPortImport: the package and the duplicate answer go to import on OK.
    virtual void showPortImport(const std::function<void(const QString& path, std::int16_t duplicateOption)>& import)
    {
        (void)import;
    }
};
