#pragma once

#include "frame/ExchangeService.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class clsCollector;

// Registers itself as the data exchange's windows for its lifetime. It records the
// price windows asked for (by name, in calls), the tickers whose quotes were imported,
// the Internet access windows shown and the links asked to be added; each other window
// is the function set for it (none: nothing shows, a login is cancelled, the price
// status runs its fetch). The update check answers updateAnswer.
class FakeExchangeService : public ExchangeService {
public:
    FakeExchangeService() { setExchangeService(this); }
    ~FakeExchangeService() override { setExchangeService(nullptr); }
    FakeExchangeService(const FakeExchangeService&) = delete;
    FakeExchangeService& operator=(const FakeExchangeService&) = delete;

    void ImportPriceFile(bool userDefined) override
    {
        calls << (userDefined ? QStringLiteral("user-defined file") : QStringLiteral("price file"));
    }
    void ShowManualPrices() override { calls << QStringLiteral("manual"); }
    void ShowStalePrices() override { calls << QStringLiteral("stale"); }
    void UpdateAllPrices() override { calls << QStringLiteral("internet"); }
    void ImportTickerPrices(const QString& tickers) override { imported << tickers; }
    bool ShowPriceUpdateStatus(const std::function<bool()>& fetch) override
    {
        return priceStatusWindow ? priceStatusWindow(fetch) : fetch();
    }

    void ShowImportFileWindow(bool openAsCheckList) override
    {
        if (importFileWindow)
            importFileWindow(openAsCheckList);
    }
    void ShowSelectFilesWindow(const std::shared_ptr<clsCollector>& parms) override
    {
        if (selectFilesWindow)
            selectFilesWindow(parms);
    }
    void ShowExportDialog(const NewLibraryMaker& makeNewLibrary) override
    {
        if (exportDialog)
            exportDialog(makeNewLibrary);
    }
    void ShowExportCompanyWindow(const std::shared_ptr<clsCollector>& parameters) override
    {
        if (exportCompanyWindow)
            exportCompanyWindow(parameters);
    }
    void ShowTickerListWindow() override
    {
        if (tickerListWindow)
            tickerListWindow();
    }

    void ShowInternetAccess() override { ++shown; }
    void AddCompanyURL(const QString& ticker, const QString& name) override
    {
        asked << ticker + QLatin1Char('/') + name;
        if (addCompanyURL)
            addCompanyURL(ticker, name);
    }

    void ShowDataSubscriptionSetup() override
    {
        if (subscriptionSetup)
            subscriptionSetup();
    }
    bool PromptUserToLogin(const QString& info, QString& user, QString& password) override
    {
        return loginWindow && loginWindow(info, user, password);
    }

    std::int16_t QueryUpdateAvailable() override { return updateAnswer; }
    void RunUpdateProcess() override { ++updateRuns; }

    QStringList calls;
    QStringList imported;
    int shown = 0;
    QStringList asked;
    std::int16_t updateAnswer = 0;
    int updateRuns = 0;

    std::function<bool(const std::function<bool()>& fetch)> priceStatusWindow;
    std::function<void(bool openAsCheckList)> importFileWindow;
    std::function<void(const std::shared_ptr<clsCollector>& parms)> selectFilesWindow;
    std::function<void(const NewLibraryMaker& makeNewLibrary)> exportDialog;
    std::function<void(const std::shared_ptr<clsCollector>& parameters)> exportCompanyWindow;
    std::function<void()> tickerListWindow;
    std::function<void(const QString& ticker, const QString& name)> addCompanyURL;
    std::function<void()> subscriptionSetup;
    std::function<bool(const QString& info, QString& user, QString& password)> loginWindow;
};
