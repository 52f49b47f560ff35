#pragma once

#include <QString>

#include <functional>

class clsCollector;
struct ProxyValues;

// What the study and the windows below the online services ask of the internet
// gatekeeper, which lives above them. The data exchange's service hands it out; with
// none the program is off line.
class InternetService {
public:
    virtual ~InternetService() = default;
    // True once a connection check has succeeded in this run; runs the check otherwise.
    virtual bool isOnLine() = 0;
    // The quote of one ticker into the bag: "result", "ticker", "price", "Date", "high",
    // "low" (texts); "result" False when there is none.
    virtual void getPice(const QString& ticker, clsCollector& bag) = 0;
    // The quote service's answers for "+"-joined tickers, one line a symbol; the empty
    // text when no request got an answer.
    virtual QString getPriceDataFromTickerList(const QString& tickers) = 0;
    // The quote service's web page of "+"-joined tickers in the browser.
    virtual void getPortInfoFromTickerList(const QString& /*tickers*/) {}
    // True once a connection check has succeeded in this run, without running one.
    virtual bool activeConnection() const { return false; }
    // The body of a 2xx answer of a GET of an http(s) address, read as 8-bit text; empty
    // on any failure and for a body of more than maxBytes.
    virtual QString getStringFromURL(const QString& /*url*/, qint64 /*maxBytes*/) { return {}; }
    // "http(s)://host[:port]" of the maker's and of the association's data service.
    virtual QString DataServiceAddress() { return {}; }
    virtual QString AmbrelServiceAddress() { return {}; }
    // The proxy settings every request goes through, and storing new ones (the password
    // only in protected form). Without a gatekeeper there are none.
    virtual ProxyValues GetProxyInfo();
    virtual void SaveProxyInfo(const ProxyValues& proxy);
};

// The gatekeeper of the registered ExchangeService; nullptr without either.
InternetService* internetService();

// The price update status window: shown modally, it runs fetch once it is painted and
// answers what fetch answered. The data exchange's windows show it; without them, fetch
// runs directly.
bool ShowPriceUpdateStatus(const std::function<bool()>& fetch);

// "Please establish a connection to the internet", title "No Internet Connection".
void ShowNoInternetConnection();
