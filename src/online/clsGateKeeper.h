#pragma once

#include "clsHTTP.h"

#include "frame/HeldEvent.h"
#include "frame/InternetService.h"

#include <QObject>
#include <QString>

#include <functional>

class clsCollector;

// The one object through which every internet request passes. It holds
// "TransferEvent" from its creation, so the event bus must exist before it, and relays
// the progress of every transfer there ("filesize", "transfer").
class clsGateKeeper : public QObject, public InternetService {
    Q_OBJECT
public:
    clsGateKeeper();
    ~clsGateKeeper() override;

    // The connection check window: shown modally with the bag of the three hosts, it
    // writes "Connection" and the addresses it resolved. The window layer registers it;
    // without one no check can succeed.
    using ConnectionCheck = std::function<void(clsCollector& hosts)>;
    static void setConnectionCheck(ConnectionCheck check);

    bool isOnLine() override;
    bool activeConnection() const override { return m_connected; }
    // Every transfer names the most it takes (frame/DownloadLimits.h).
    bool requestFileFromURL(const QString& theURL, const QString& destPath, qint64 maxBytes);
    QString getStringFromURL(const QString& url, qint64 maxBytes) override;
    QString getPageFromURL(const QString& url, qint64 maxBytes);
    QString DataServiceAddress() override;
    QString AmbrelServiceAddress() override;

    void getPice(const QString& ticker, clsCollector& bag) override;
    // The answers for "+"-joined tickers, requested in batches of at most 200; the
    // empty text when no request got an answer.
    QString getPriceDataFromTickerList(const QString& tickers) override;
    ProxyValues GetProxyInfo() override;
    void SaveProxyInfo(const ProxyValues& proxy) override;
    // The quote web page of the tickers in the browser.
    void getPortInfoFromTickerList(const QString& tickers) override;

    QString getCorvaneDNS() const { return m_corvaneDNS; }
    QString getAmbrelDNS() const { return m_AmbrelDNS; }

    clsHTTP& HTTPCtrl() { return m_http; }

private:
    bool internetAvailable_ResolveDNS();
    void HTTPCtrl_filesize(std::int32_t size);
    void HTTPCtrl_Transfer(std::int32_t total, std::int32_t BytesTransferred);

    HeldEvent m_transferEvent;
    clsHTTP m_http;
    bool m_connected = false;
    QString m_corvaneDNS;
    QString m_AmbrelDNS;
};
