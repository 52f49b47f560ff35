#pragma once

#include "portfolio/PortfolioDialogs.h"

// The portfolio dialogs on screen: each call creates its window for that one use and
// shows it modally. The overview window is a document window of the main window.
class PortfolioDialogWindows : public PortfolioDialogs {
public:
    void showAddPortfolio(clsCollector& parameters) override;
    void showPortShares(clsStrPass& pass) override;
    void showAddToPortfolio(clsCollector& parms) override;
    void showSelectPort(clsCollector& pass, const std::vector<PortfolioService::PortfolioEntry>& entries,
                        const std::function<bool(QString& name, std::int32_t& id)>& createNew) override;
    void showHoldings(std::int32_t companyID) override;
    void showTargetReward(clsCollector& parms) override;
    void showPortImport(const std::function<void(const QString& path, std::int16_t duplicateOption)>& import) override;
    PortfolioOverview* newOverview(clsPortfolioMgr& manager) override;
    RovaWindow* newRova() override;
};
