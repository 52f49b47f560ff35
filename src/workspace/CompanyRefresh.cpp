// The registry's data updates of library companies: the window of companies whose data
// are due, and the refresh of a company that is open in a window.

#include "CompanyUpdates.h"
#include "CompanyWindow.h"
#include "clsCompanies.h"

#include "frame/DataSubscription.h"
#include "frame/MainWindowService.h"
#include "frame/MessageService.h"
#include "frame/clsCollector.h"
#include "library/CurrentLibrary.h"
#include "study/StudySaveSupport.h"
#include "study/clsTRS.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace {

constexpr int TresselFront = 1;

void busy(bool on)
{
    if (MainWindowService* main = mainWindowService())
        main->wait(on);
}

// The library id of the window's company; 0, after telling the user, for a study that
// is not stored, which has nothing to update.
std::int32_t storedCompanyOf(const CompanyWindow& window)
{
    if (window.trs && window.trs->TRSDataLoadSource() == clsTRS::StockLibrary && window.trs->companyID > 0)
        return window.trs->companyID;
    ShowMessage(QStringLiteral("Only a company saved in the stock library can be updated."));
    return 0;
}

} // namespace

bool clsCompanies::updateStaleData()
{
    if (!EnsureDataSubscription())
        return false;
    clsCollector params;
    params.item(QStringLiteral("result"), rt::Variant(false));
    ShowUpdateDataWindow(params);
    if (!params.keyIsMissing(QStringLiteral("companyID"))) {
        try {
            OpenCompanyFormById(rt::CLng(params.item(QStringLiteral("companyID"))));
        } catch (const rt::Error&) {
        }
    }
    try {
        return rt::CBool(params.item(QStringLiteral("result")));
    } catch (const rt::Error&) {
        return false;
    }
}

void clsCompanies::updateCompanyData(CompanyWindow*& window, bool withPriceUpdate)
{
    if (!window)
        return;
    const std::int32_t id = storedCompanyOf(*window);
    CompanyWindowLayout layout = window->layout();
    if (id == 0 || !UnloadCompanyWindow(window))
        return;
    busy(true);
    bool cancel = false;
    std::int16_t discrepancyChoice = 0; // a discrepancy is updated without asking
    bool updated = false;
    {
        clsTRS trs(CurrentLibrary());
        updated = trs.UpdateData(id, 0, cancel, discrepancyChoice, withPriceUpdate);
    }
    // Updated figures start on the first page at its own zoom; a window whose company
    // was not updated comes back as it was.
    if (updated) {
        layout.view = TresselFront;
        layout.zoom.reset();
    }
    OpenCompanyFormById(id, static_cast<std::int16_t>(layout.view));
    if (CompanyWindow* reopened = GetOpenCompanybyIdOrTicker(id))
        reopened->restoreLayout(layout);
    FireStockLibraryEvent(QStringLiteral("UpdateCompanyData"), rt::Variant(id));
    busy(false);
}

void clsCompanies::updateCompanyPrice(CompanyWindow*& window)
{
    if (!window)
        return;
    const std::int32_t id = storedCompanyOf(*window);
    if (id == 0 || !UnloadCompanyWindow(window))
        return;
    busy(true);
    clsTRS trs(CurrentLibrary());
    // The save fires StockLibraryEvent "UpdateCompanyData" once it is committed.
    if (trs.DBtoTRS(id) && trs.UpdatePrice())
        trs.SaveTRSToExistingDBRecord();
    busy(false);
}
