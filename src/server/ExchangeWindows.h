#pragma once

#include "exchange/forms/PriceWindows.h"
#include "exchange/forms/WebLinksWindows.h"
#include "frame/ExchangeService.h"

// The data exchange and the online services as the server registers them: the
// gatekeeper and the web-links database the singletons attach once they are created,
// and the windows on screen, each request going to the window of its area.
class ExchangeWindows : public ExchangeService {
public:
    // Not owned; nullptr detaches.
    void attachInternet(InternetService* gateKeeper) { m_gateKeeper = gateKeeper; }
    void attachWebLinks(WebLinksService* webLinks) { m_webLinks = webLinks; }
    InternetService* internet() override { return m_gateKeeper; }
    WebLinksService* webLinks() override { return m_webLinks; }

    void ImportPriceFile(bool userDefined) override;
    void ShowManualPrices() override;
    void ShowStalePrices() override;
    void UpdateAllPrices() override;
    void ImportTickerPrices(const QString& tickers) override;
    bool ShowPriceUpdateStatus(const std::function<bool()>& fetch) override;

    void ShowImportFileWindow(bool openAsCheckList) override;
    void ShowSelectFilesWindow(const std::shared_ptr<clsCollector>& parms) override;
    void ShowExportDialog(const NewLibraryMaker& makeNewLibrary) override;
    void ShowExportCompanyWindow(const std::shared_ptr<clsCollector>& parameters) override;
    void ShowTickerListWindow() override;

    void ShowInternetAccess() override;
    void AddCompanyURL(const QString& ticker, const QString& name) override;

    void ShowDataSubscriptionSetup() override;
    bool PromptUserToLogin(const QString& info, QString& user, QString& password) override;

    std::int16_t QueryUpdateAvailable() override;
    void RunUpdateProcess() override;

private:
    InternetService* m_gateKeeper = nullptr;
    WebLinksService* m_webLinks = nullptr;
    PriceWindows m_prices;
    WebLinksWindows m_webLinksWindows;
};
