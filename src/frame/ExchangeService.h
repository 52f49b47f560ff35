#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class InternetService;
class WebLinksService;
class clsCollector;

// Asks for a new library file and creates its empty schema, closed again; its path, or
// "" when cancelled or failed.
using NewLibraryMaker = std::function<QString()>;

// What the areas below the data exchange and the online services ask of them: the
// internet gatekeeper and the web-links database, and the windows of the price updates,
// the company file imports and exports, the ticker list, the web links, the
// data-subscription set-up and logins, the price update status and the updater. The
// server registers it at start-up; tests register a fake. With none registered nothing
// is shown, the program is off line and each call answers as below.
class ExchangeService {
public:
    virtual ~ExchangeService() = default;

    // The internet gatekeeper, once created; nullptr is off line.
    virtual InternetService* internet() { return nullptr; }
    // The web-links database, once created; nullptr reads as one that cannot be opened.
    virtual WebLinksService* webLinks() { return nullptr; }

    // Asks for a price file and previews it in the price import window: the default
    // layout, or [ImportPrices] of the settings when userDefined. Refused while company
    // windows are open.
    virtual void ImportPriceFile(bool /*userDefined*/) {}
    // The manual price window, modal (the caller has refused while companies are open).
    virtual void ShowManualPrices() {}
    // The stale-prices window, modal.
    virtual void ShowStalePrices() {}
    // The quotes of every library ticker from the internet, previewed in the price
    // import window. Refused while company windows are open and when off line.
    virtual void UpdateAllPrices() {}
    // The quotes of the "+"-joined tickers from the internet, previewed in the price
    // import window; then StockLibraryEvent "UpdateCompanyData" and the main window's
    // pointer back to normal. The caller has made the refusals.
    virtual void ImportTickerPrices(const QString& /*tickers*/) {}
    // The price update status window: shown modally, it runs fetch once it is painted
    // and answers what fetch answered. Without a window fetch runs directly.
    virtual bool ShowPriceUpdateStatus(const std::function<bool()>& fetch) { return fetch(); }

    // The file-import window of one company file, modal; with openAsCheckList its file
    // opens as a check list.
    virtual void ShowImportFileWindow(bool /*openAsCheckList*/) {}
    // The window that collects several company files: it takes the bag ("Extension",
    // "HelpContext"), is shown without waiting, and later calls ImportOther with "Files".
    virtual void ShowSelectFilesWindow(const std::shared_ptr<clsCollector>& /*parms*/) {}
    // The multi-company export, modal; its library kind makes the new library through
    // the maker.
    virtual void ShowExportDialog(const NewLibraryMaker& /*makeNewLibrary*/) {}
    // The one-company export, modal: the bag holds "companyID" (a library company) or
    // "trs" (a company window's own study).
    virtual void ShowExportCompanyWindow(const std::shared_ptr<clsCollector>& /*parameters*/) {}
    // The ticker-list window of the association's data files: one document window for
    // the program, reset to an empty list and shown without waiting; its OK calls
    // ImportAmbrel with "Files".
    virtual void ShowTickerListWindow() {}

    // The Internet access window, created once the web-links database opens.
    virtual void ShowInternetAccess() {}
    // The same window's add-a-link dialog with the company's ticker and name filled in.
    virtual void AddCompanyURL(const QString& /*ticker*/, const QString& /*name*/) {}

    // The set-up window "Select Data File Subscription", shown modally.
    virtual void ShowDataSubscriptionSetup() {}
    // The login window "Data Subscription Login", modal: it shows the explanation and
    // the two values, and answers True on OK with the entered values in them; without
    // a window a login reads as cancelled.
    virtual bool PromptUserToLogin(const QString& /*info*/, QString& /*user*/, QString& /*password*/)
    {
        return false;
    }

    // -1 off line, 1 when the update service offers an update for this version, else 0
    // (no update is ever offered without the updater).
    virtual std::int16_t QueryUpdateAvailable() { return 0; }
    // The updater window: check again, shut down, hand over to the updater copy.
    virtual void RunUpdateProcess() {}
};

// The service is not owned; nullptr unregisters it.
void setExchangeService(ExchangeService* service);
ExchangeService* exchangeService();
