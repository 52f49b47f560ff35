/*
 * Runs the data and price updates of a portfolio's companies and opens its summary, overview and
 * Rova windows through services that may be absent. A data update reads the list of companies
 * first, then hands them one by one to an updater under a progress window, and fires a library
 * event at the end. A price update passes its checks in turn and then gives the whole ticker list
 * to the exchange service in one call.
 */
#include "clsPortfolioMgr.h"

#include "PortfolioDialogs.h"
#include "PortfolioSupport.h"

#include "exchange/PriceSupport.h"
#include "frame/DataSubscription.h"
#include "frame/ExchangeService.h"
#include "frame/InternetService.h"
#include "frame/MainWindowService.h"
#include "frame/MessageService.h"
#include "frame/WindowBookkeeping.h"
#include "study/StudySaveSupport.h"
#include "study/clsTRS.h"
#include "workspace/CompanyDialogs.h"

#include "platform/db/Database.h"

#include <utility>
#include <vector>

namespace {

// The busy mark from the start of a price update to its end, whichever way it ends.
class BusyWhileUpdating {
public:
    BusyWhileUpdating() { SetBusy(QStringLiteral("On")); }
    ~BusyWhileUpdating() { SetBusy(QStringLiteral("Off")); }
    // A copy would switch the busy mark off when destroyed, while the update is still running.
    BusyWhileUpdating(const BusyWhileUpdating&) = delete;
    BusyWhileUpdating& operator=(const BusyWhileUpdating&) = delete;
};

struct HeldCompany {
    std::int32_t id = 0;
    QString name;
};

// Read before the run: its progress window lets other windows change the holdings.
std::vector<HeldCompany> heldCompanies(std::int32_t portId)
{
    // The inner join leaves out holdings whose company is no longer in the library. HoldingID
    // gives the order in which the companies are updated.
    db::Snapshot rows = PortfolioLibrary().openQuery(
        QStringLiteral("SELECT Company.CompanyId, Company.Name FROM Company INNER JOIN PortfolioShares ON "
                       "Company.CompanyId = PortfolioShares.CompanyID WHERE PortfolioShares.PortfolioID = ? "
                       "ORDER BY PortfolioShares.HoldingID"),
        {rt::Variant(portId)});
    std::vector<HeldCompany> companies;
    for (; !rows.eof(); rows.moveNext())
        companies.push_back({rows.field(0).toLong(), rows.field(1).isNull() ? QString() : rows.field(1).toString()});
    return companies;
}

// The updater used when none has been set. Both references reach the caller: cancel ends its run,
// and discrepancyChoice carries an answer on to the next company.
void updateFromSubscription(std::int32_t companyID, bool& cancel, std::int16_t& discrepancyChoice)
{
    auto study = std::make_shared<clsTRS>();
    study->UpdateData(companyID, 0, cancel, discrepancyChoice);
}

} // namespace

void clsPortfolioMgr::dataUpdateByID(std::int32_t portId)
{
    if (!EnsureDataSubscription())
        return;
    const std::vector<HeldCompany> companies = heldCompanies(portId);
    // An updater set on the manager takes the place of the default one, with the same parameters.
    const CompanyDataUpdate update = m_companyDataUpdate ? m_companyDataUpdate : updateFromSubscription;
    {
        // The enclosing block destroys the progress object before the library event below is
        // fired.
        const std::unique_ptr<ImportProgress> progress = NewImportProgress(
            QStringLiteral("Update Company Data Progress"), static_cast<std::int32_t>(companies.size()),
            QStringLiteral("Files to Update"));
        // One answer to a discrepancy, when the user applies it to all, holds for the run.
        std::int16_t discrepancyChoice = -1;
        for (const HeldCompany& company : companies) {
            // Stopping here or through cancel ends the loop but does not undo companies already
            // updated, so the event below goes out after a stopped run as well.
            if (progress->next(company.name))
                break;
            bool cancel = false;
            update(company.id, cancel, discrepancyChoice);
            if (cancel)
                break;
        }
    }
    FireStockLibraryEvent(QStringLiteral("UpdateCompanyData"));
}

void clsPortfolioMgr::priceUpdateById(std::int32_t portId)
{
    // Set before the checks; the destructor clears it on each of the early returns.
    const BusyWhileUpdating busy;
    InternetService* internet = internetService();
    if (!internet || !internet->isOnLine()) {
        ShowNoInternetConnection();
        return;
    }
    // A true answer ends the price update before any ticker is collected.
    if (CheckNoCompaniesOpen())
        return;
    const QString tickers = GetPortfolioTickerList(portId);
    if (tickers.isEmpty()) {
        ShowMessage(QStringLiteral("No companies to update."));
        return;
    }
    if (ExchangeService* prices = exchangeService())
        prices->ImportTickerPrices(tickers);
}

void clsPortfolioMgr::PortfolioSummary(std::int32_t portId)
{
    if (MainWindowService* main = mainWindowService())
        main->showPortSummaryByID(portId);
}

PortfolioOverview* clsPortfolioMgr::newPortfolioOverview()
{
    return m_dialogs ? m_dialogs->newOverview(*this) : nullptr;
}

RovaWindow* clsPortfolioMgr::newRova()
{
    return m_dialogs ? m_dialogs->newRova() : nullptr;
}
