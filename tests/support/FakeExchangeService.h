#pragma once

#include "frame/ExchangeService.h"
#include "frame/InternetService.h"
#include "frame/WebLinksService.h"
#include "frame/clsCollector.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

// Registers itself as the data exchange's windows for its lifetime. It records the
// price windows asked for (by name, in calls), the tickers whose quotes were imported,
// the Internet access windows shown and the links asked to be added; each other window
// is the function set for it (none: nothing shows, a login is cancelled, the price
// status runs its fetch). The update check answers updateAnswer. It hands out the
// gatekeeper and the web-links database a test plugs in (a fake below or the real
// one); without them the program is off line and the database cannot be opened.
class FakeExchangeService : public ExchangeService {
public:
    FakeExchangeService() { setExchangeService(this); }
    ~FakeExchangeService() override { setExchangeService(nullptr); }
    FakeExchangeService(const FakeExchangeService&) = delete;
    FakeExchangeService& operator=(const FakeExchangeService&) = delete;

    InternetService* internet() override { return gateKeeper; }
    WebLinksService* webLinks() override { return linkDatabase; }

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

    InternetService* gateKeeper = nullptr;
    WebLinksService* linkDatabase = nullptr;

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

// Plugged into the exchange fake as its gatekeeper for its lifetime: on line or not as
// set, and the quote of every ticker asked is the one set here (none when price is empty).
class FakeInternet : public InternetService {
public:
    explicit FakeInternet(FakeExchangeService& exchange) : m_exchange(exchange) { exchange.gateKeeper = this; }
    ~FakeInternet() override
    {
        if (m_exchange.gateKeeper == this)
            m_exchange.gateKeeper = nullptr;
    }
    FakeInternet(const FakeInternet&) = delete;
    FakeInternet& operator=(const FakeInternet&) = delete;

    bool isOnLine() override { return online; }
    void getPice(const QString& ticker, clsCollector& bag) override
    {
        asked << ticker;
        bag.item(QStringLiteral("result"), !price.isEmpty());
        if (price.isEmpty())
            return;
        bag.item(QStringLiteral("price"), price);
        bag.item(QStringLiteral("Date"), date);
        bag.item(QStringLiteral("high"), high);
        bag.item(QStringLiteral("low"), low);
    }
    QString getPriceDataFromTickerList(const QString& tickers) override
    {
        asked << tickers;
        return {};
    }
    void getPortInfoFromTickerList(const QString& tickers) override { pagesOpened << tickers; }

    bool online = true;
    QString price = QStringLiteral("47.25");
    QString date = QStringLiteral("12/1/2006");
    QString high = QStringLiteral("60");
    QString low = QStringLiteral("30.5");
    QStringList asked;
    QStringList pagesOpened;

private:
    FakeExchangeService& m_exchange;
};

// Plugged into the exchange fake as its web-links database for its lifetime: company
// links by ticker in a map, the query links as given, and a database that opens or not.
class FakeWebLinks : public WebLinksService {
public:
    explicit FakeWebLinks(FakeExchangeService& exchange) : m_exchange(exchange) { exchange.linkDatabase = this; }
    ~FakeWebLinks() override
    {
        if (m_exchange.linkDatabase == this)
            m_exchange.linkDatabase = nullptr;
    }
    FakeWebLinks(const FakeWebLinks&) = delete;
    FakeWebLinks& operator=(const FakeWebLinks&) = delete;

    bool openUrlDb() override
    {
        ++opens;
        return available;
    }
    std::optional<QList<SearchLink>> queryLinks() override
    {
        ++queries;
        if (!available)
            return std::nullopt;
        return searchLinks;
    }
    std::optional<QString> companyUrl(const QString& ticker) override
    {
        asked << ticker;
        const auto found = urls.find(ticker);
        if (!available || found == urls.end())
            return std::nullopt;
        return found->second;
    }
    bool setCompanyUrl(const QString& ticker, const QString& companyName, const QString& url) override
    {
        if (!available)
            return false;
        names[ticker] = companyName;
        if (url.isEmpty())
            urls.erase(ticker);
        else
            urls[ticker] = url;
        return true;
    }

    void closeUrlDb() override { ++closes; }

    bool available = true;
    QList<SearchLink> searchLinks;
    std::map<QString, QString> urls;  // by ticker
    std::map<QString, QString> names; // the company name each stored link was given
    QStringList asked;
    int opens = 0;
    int queries = 0;
    int closes = 0;

private:
    FakeExchangeService& m_exchange;
};
