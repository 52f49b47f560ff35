#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class clsCollector;

// What the study and the price and data updates ask of the portfolio manager
// (clsPortfolioMgr), which lives above them. The server registers the manager at
// start-up; tests register a fake. With none registered the calls do nothing.
class PortfolioService {
public:
    virtual ~PortfolioService() = default;

    // Re-opens the company's offense alert in every portfolio. A database failure
    // raises its rt::Error to the caller.
    virtual void setOffenseFlag(std::int32_t companyID, bool needsOffense) = 0;

    struct PortfolioEntry {
        std::int32_t id = 0;
        QString name;
    };
    // Every portfolio in name order, without the library and new-portfolio entries
    // (PortList with no extra entries). None until the portfolio store comes.
    virtual std::vector<PortfolioEntry> PortList() { return {}; }

    // The holding's "HoldingID", "companyID", "Shares" and "portfolioID"; nullptr for
    // an unknown holding (and until the portfolio store comes).
    virtual std::shared_ptr<clsCollector> getHoldingInfo(std::int32_t /*holdingID*/) { return nullptr; }
    // "PortID" and "Name", with "TaxRate", "BrokerType" and "FlatFee" only where the
    // portfolio stores them; nullptr for an unknown portfolio.
    virtual std::shared_ptr<clsCollector> getPortInfo(std::int32_t /*portfolioID*/) { return nullptr; }
};

// The service is not owned; nullptr unregisters it.
void setPortfolioService(PortfolioService* service);
PortfolioService* portfolioService();
