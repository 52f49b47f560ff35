#pragma once

#include "frame/PortfolioService.h"
#include "portfolio/clsROVACompany.h"

#include "platform/db/Snapshot.h"
#include "platform/runtime/Variant.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class PortfolioDialogs;
class clsCollector;

// The portfolio manager: the one owner of every change to portfolios and holdings in
// the open library, each announced as PortfolioEvent after its write; it also answers
// the portfolio lists and queries and runs the updates over a portfolio's holdings.
// Created after the event bus and the library manager; keeps no state between calls.
//
// Operations other than editPortfolioData, changePortfolioName and DeletePortfolioByID
// trap nothing: an unknown id or a failing statement raises rt::Error to the caller.
// Without an open library they raise too.
class clsPortfolioMgr : public PortfolioService {
public:
    // The dialogs are not owned; without them every dialog step reads as cancelled.
    explicit clsPortfolioMgr(PortfolioDialogs* dialogs = nullptr);
    void setDialogs(PortfolioDialogs* dialogs) { m_dialogs = dialogs; }
    PortfolioDialogs* dialogs() const { return m_dialogs; }

    // ---- portfolios (PortfolioStore.cpp) ----
    // The name alone, as editPortfolioData; Update carries only "PortID". A name under
    // the minimum length once trimmed is refused.
    bool changePortfolioName(std::int32_t id, const QString& newName);
    // Writes "Name" and whichever of "TaxRate", "BrokerType", "FlatFee" the bag holds to
    // the portfolio "PortID", then Update with the bag. False, with nothing fired, for a
    // missing portfolio or a failing write.
    bool editPortfolioData(const std::shared_ptr<clsCollector>& parms);
    std::shared_ptr<clsCollector> getPortInfo(std::int32_t portId) override;
    bool editPortfolio(std::int32_t portId) override;
    QString GetPortfolioName(std::int32_t id) override;
    // Asks; on Yes deletes the holdings and the portfolio in one transaction. A failure
    // rolls back, is shown, fires nothing and answers False.
    bool DeletePortfolioByID(std::int32_t portId) override;
    std::shared_ptr<clsCollector> getNewPortfolioInfo() override;

    // ---- holdings (PortfolioHoldings.cpp) ----
    std::shared_ptr<clsCollector> removeCompanyFromPortfolio(std::int32_t holdingId) override;
    std::shared_ptr<clsCollector> getHoldingInfo(std::int32_t holdingId) override;
    std::shared_ptr<clsCollector> addHolding(std::int32_t portId, std::int32_t companyId) override;
    std::shared_ptr<clsCollector> changeHolding(std::int32_t holdingId) override;
    std::shared_ptr<clsCollector> selectAndAddCompanyToPortfolio(std::int32_t portId) override;
    void showHoldings(std::int32_t companyID) override;
    // Every holding of the company gets its offense (defense) alert back, whatever the
    // flag says.
    void setOffenseFlag(std::int32_t companyID, bool needsOffense) override;
    void setDefenseFlag(std::int32_t companyID, bool needsDefense);
    bool CompanyInPortfolio(std::int32_t companyId, std::int32_t portId);

    // ---- lists and queries (PortfolioLists.cpp) ----
    using PortfolioService::PortList;
    std::vector<PortfolioEntry> PortList() override;
    std::int32_t selectPortfolio(std::int16_t options, const QString& caption, const QString& title = QString(),
                                 std::int32_t helpTopic = 0) override;
    QString GetPortfolioTickerList(std::int32_t portId, bool keepAsIs = false) override;
    // Every Company column of each held company, then the holding's Shares, HoldingId,
    // PortfolioID, offenseresolution and defenseresolution; with evaluatedOnly only the
    // companies whose study is complete (SyncOutlierFlag).
    db::Snapshot getCompanyRecordSetForPortfolio(std::int32_t portId, bool evaluatedOnly = false);
    std::vector<PortfolioReportRow> getPortfolioReport() override;
    // One Rova record per company of the portfolio's holdings (only studied companies
    // when evaluatedOnly is given at all), or of every studied library company for -1,
    // in row order. Database errors reach the caller.
    RovaCompanies getCompanyCollectionFromPortID(std::int32_t portId,
                                                 const rt::Variant& evaluatedOnly = rt::Variant::missing());

    // ---- the portfolio package (PortfolioPackageExport.cpp) ----
    // Asks for a portfolio and a destination, then writes a package (.vdp) holding the
    // index "Portfolio.inf" and each holding's .VDX company file. Cancelling either
    // question writes nothing; a failing write or library raises rt::Error.
    void exportPortfolio();
    // Offers the index's portfolio through the add dialog under its name first; then, in
    // one transaction, imports the package's companies (option 0 replaces a company
    // already in the library, 1 keeps it, 2 asks), adds the portfolio and holds every
    // packaged company that is then in the library with its share count, and announces
    // them after the commit. A package that cannot be read, or whose index does not
    // parse, a cancelled dialog or a failed write imports nothing after a message; an
    // unreadable company file and a company listed twice are skipped and named at the end.
    void importPortfolioPackage(const QString& path, std::int16_t duplicateOption);
    // The import window, modal; its OK imports the chosen package.
    void importPortfolio();

    // ---- updates over a portfolio (PortfolioUpdates.cpp) ----
    // The data of every holding's company from the data subscription, under a progress
    // window that can cancel between companies; then StockLibraryEvent
    // "UpdateCompanyData" without an id.
    void dataUpdateByID(std::int32_t portId);
    void priceUpdateById(std::int32_t portId) override;
    void PortfolioSummary(std::int32_t portId) override;
    PortfolioOverview* newPortfolioOverview() override;
    RovaWindow* newRova() override;

    // How one company is updated from the subscription: a new study's UpdateData with
    // update type 0. Tests replace it.
    using CompanyDataUpdate =
        std::function<void(std::int32_t companyID, bool& cancel, std::int16_t& discrepancyChoice)>;
    void setCompanyDataUpdate(CompanyDataUpdate update) { m_companyDataUpdate = std::move(update); }

private:
    // Shows the shares prompt for adding or changing the company's holding; count in
    // and out. False when cancelled.
    bool askShares(std::int32_t companyId, std::int32_t portId, float& count);
    // Adds the company with the count, or (after a Yes) adds the count to its holding.
    std::shared_ptr<clsCollector> addShares(std::int32_t portfolioId, std::int32_t companyId, float count);

    // The add dialog until a unique name or Cancel, opened with the suggested name.
    std::shared_ptr<clsCollector> newPortfolio(const QString& suggestedName);
    // The same dialog and checks, writing nothing: true with the dialog's values in parms.
    bool askNewPortfolio(clsCollector& parms, const QString& suggestedName);
    bool nameInUse(const QString& name, std::int32_t exceptPortfolioID = 0);
    std::int32_t insertPortfolio(const clsCollector& parms);
    std::int32_t insertHolding(std::int32_t portId, std::int32_t companyId, float shares);
    std::int32_t holdingIdOf(std::int32_t portId, std::int32_t companyId);

    PortfolioDialogs* m_dialogs;
    CompanyDataUpdate m_companyDataUpdate;
};
