#pragma once

#include "exchange/forms/PriceWindows.h"
#include "exchange/forms/WebLinksWindows.h"
#include "frame/ExchangeService.h"

// The windows of the data exchange and of the online services on screen, as the server
// registers them: each request goes to the window of its area.
class ExchangeWindows : public ExchangeService {
public:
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
    PriceWindows m_prices;
    WebLinksWindows m_webLinks;
};
