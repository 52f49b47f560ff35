#pragma once

#include "UnloadableWindow.h"

#include "platform/runtime/Variant.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class clsCollector;

// A Rova window as the main window sees it while it opens one.
class RovaWindow {
public:
    virtual ~RovaWindow() = default;
    virtual void setTag(const QString& tag) = 0;
    // Loads the portfolio (-1 the whole library); a portfolio without an evaluated
    // company says so and closes the window.
    virtual void LoadPort(std::int32_t portnum) = 0;
    virtual bool hasCompanies() const = 0;
    virtual void ChangeView(int view) = 0;
};

// The portfolio overview window as the main window keeps it.
class PortfolioOverview : public virtual UnloadableWindow {
public:
    virtual ~PortfolioOverview() = default;
    // Aims the window at the bag's "PortID": at once once it has loaded, else when it loads.
    virtual void parameters(const std::shared_ptr<clsCollector>& parms) = 0;
    // Loads the window on its first showing, shows it and brings it to the front.
    virtual void showInFront() = 0;
};

// What the areas below the portfolio manager (clsPortfolioMgr) ask of it: the study and
// the price update, the stock library panel, the home page, the main window and the
// lists of portfolios in their windows; and the Rova windows the main window opens.
// The server registers the manager at start-up; tests register a fake. With none
// registered the calls do nothing and answer as cancelled or empty.
//
// Operations that ask, confirm or read the library raise the database's rt::Error when
// the library fails them; a window handler that calls them catches it and shows its
// description.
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
    // Every portfolio in name order (without regard to case).
    virtual std::vector<PortfolioEntry> PortList() { return {}; }

    static constexpr std::int16_t WithLibrary = 1;
    static constexpr std::int16_t WithOpenStocks = 2;
    static constexpr std::int16_t WithCreateNew = 4;

    // The entries of a portfolio list by the flags: 1 puts "*Stock Library*" (-1)
    // first, 4 "*Create New Portfolio*" (-2) next, then every portfolio, and 2 "Open
    // Stocks" (0) last. Replaces what the list held; answers the index of "Open Stocks",
    // 0 when it was not added.
    std::int16_t PortList(std::vector<PortfolioEntry>& list, std::int16_t flags);
    // The same over the portfolios given (with no manager registered, none).
    static std::int16_t FlaggedPortList(std::vector<PortfolioEntry>& list, std::int16_t flags,
                                        std::vector<PortfolioEntry> portfolios);

    // The portfolio chooser over the list of those flags, with the prompt above it:
    // the chosen id (-1 the stock library, a new portfolio's id when one was created
    // from the chooser), 0 when cancelled. No help topic: 0.
    virtual std::int32_t selectPortfolio(std::int16_t /*options*/, const QString& /*caption*/,
                                         const QString& /*title*/ = QString(), std::int32_t /*helpTopic*/ = 0)
    {
        return 0;
    }

    // "Complete Stock Library" for -1, else the portfolio's name ("" for none).
    virtual QString GetPortfolioName(std::int32_t /*portfolioID*/) { return {}; }
    // "PortID" and "Name", with "TaxRate", "BrokerType" and "FlatFee" only where the
    // portfolio stores them; nullptr for an unknown portfolio.
    virtual std::shared_ptr<clsCollector> getPortInfo(std::int32_t /*portfolioID*/) { return nullptr; }
    // The tickers of the portfolio's companies in ticker order, joined with "+"; each
    // without its trailing digits unless keepAsIs.
    virtual QString GetPortfolioTickerList(std::int32_t /*portfolioID*/, bool /*keepAsIs*/ = false) { return {}; }

    // The add-portfolio dialog until its name is unique or it is cancelled; a new
    // portfolio fires PortfolioEvent "Add". The bag: "result", and for a new portfolio
    // "Id" with the dialog's values.
    virtual std::shared_ptr<clsCollector> getNewPortfolioInfo() { return nullptr; }
    // The portfolio's dialog with its values until the name is unique or it is
    // cancelled; True when stored (PortfolioEvent "Update").
    virtual bool editPortfolio(std::int32_t /*portfolioID*/) { return false; }
    // Asks, then deletes the portfolio with its holdings (PortfolioEvent "Delete"); True
    // when deleted.
    virtual bool DeletePortfolioByID(std::int32_t /*portfolioID*/) { return false; }

    // The holding's "HoldingID", "companyID", "Shares" and "portfolioID"; nullptr for
    // an unknown holding.
    virtual std::shared_ptr<clsCollector> getHoldingInfo(std::int32_t /*holdingID*/) { return nullptr; }
    // Asks for the shares and adds the company to the portfolio; a company the
    // portfolio holds is refused. PortfolioEvent "ChangeHoldings" when added. The bag's
    // "result" says whether it was.
    virtual std::shared_ptr<clsCollector> addHolding(std::int32_t /*portfolioID*/, std::int32_t /*companyID*/)
    {
        return nullptr;
    }
    // Asks for the holding's new number of shares and stores it; likewise.
    virtual std::shared_ptr<clsCollector> changeHolding(std::int32_t /*holdingID*/) { return nullptr; }
    // Asks, then removes the holding; PortfolioEvent "ChangeHoldings" either way.
    virtual std::shared_ptr<clsCollector> removeCompanyFromPortfolio(std::int32_t /*holdingID*/) { return nullptr; }
    // The company picker with its number of shares, then the holding added or its
    // shares increased; likewise.
    virtual std::shared_ptr<clsCollector> selectAndAddCompanyToPortfolio(std::int32_t /*portfolioID*/)
    {
        return nullptr;
    }
    // The modal list of the portfolios holding the company ("Portfolio Holdings").
    virtual void showHoldings(std::int32_t /*companyID*/) {}

    // The internet prices of the portfolio's holdings, previewed in the price import.
    virtual void priceUpdateById(std::int32_t /*portfolioID*/) {}
    // The portfolio overview window of the portfolio.
    virtual void PortfolioSummary(std::int32_t /*portfolioID*/) {}
    // A new portfolio overview window, not loaded or shown yet; nullptr when none can be
    // made. The window belongs to the main window's document area.
    virtual PortfolioOverview* newPortfolioOverview() { return nullptr; }
    // A new Rova window in the main window, not loaded yet; nullptr when none could be made.
    virtual RovaWindow* newRova() { return nullptr; }

    // One row per portfolio with holdings: the sums over its holdings of CurrentPrice
    // x Shares, RiskIndex x Shares x CurrentPrice and TotalReturn x Shares x
    // CurrentPrice; Null where no holding has the figures.
    struct PortfolioReportRow {
        std::int32_t portfolioID = 0;
        QString name;
        rt::Variant holdingsValue;
        rt::Variant risk;
        rt::Variant totreturn;
    };
    virtual std::vector<PortfolioReportRow> getPortfolioReport() { return {}; }
};

// The service is not owned; nullptr unregisters it.
void setPortfolioService(PortfolioService* service);
PortfolioService* portfolioService();
