/*
 * Sends page, file and quote requests through one clsHTTP and passes its size and progress signals
 * on as events of "TransferEvent". A quote lookup runs from getPice through the batches of
 * getPriceDataFromTickerList to getStringFromURL, and ReadQuote reads the joined answer. The
 * online state is separate: requests do not test it, so callers ask isOnLine first where it
 * matters. Since clsHTTP takes one request at a time, a call made while another runs comes back
 * empty or false.
 */
#include "clsGateKeeper.h"

#include "OnlineHosts.h"
#include "ProxyInfo.h"
#include "QuoteRequests.h"

#include "frame/DialogProcedures.h"
#include "frame/DownloadLimits.h"
#include "frame/Preferences.h"
#include "frame/clsCollector.h"
#include "frame/clsEvent.h"

#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Convert.h"

#include <optional>

namespace {

// A static inside the function is built on first use, so registration does not depend on the order
// in which globals are initialized. All gatekeepers share the one check.
clsGateKeeper::ConnectionCheck& connectionCheck()
{
    static clsGateKeeper::ConnectionCheck check;
    return check;
}

std::optional<QString> addressIn(const clsCollector& hosts, const QString& key)
{
    const rt::Variant address = hosts.item(key);
    if (address.isNull() || address.isEmpty())
        return std::nullopt;
    return address.toString();
}

} // namespace

clsGateKeeper::clsGateKeeper() : m_transferEvent(QStringLiteral("TransferEvent"))
{
    connect(&m_http, &clsHTTP::filesize, this, &clsGateKeeper::HTTPCtrl_filesize);
    connect(&m_http, &clsHTTP::Transfer, this, &clsGateKeeper::HTTPCtrl_Transfer);
}

clsGateKeeper::~clsGateKeeper() = default;

void clsGateKeeper::setConnectionCheck(ConnectionCheck check)
{
    connectionCheck() = std::move(check);
}

bool clsGateKeeper::isOnLine()
{
    return m_connected || internetAvailable_ResolveDNS();
}

// The bag goes both ways: the check finds the three hosts in it and writes its results back. Only
// success is remembered, so each call after a failed check runs it again.
bool clsGateKeeper::internetAvailable_ResolveDNS()
{
    if (m_connected)
        return true;
    clsCollector hosts;
    hosts.add(DataServiceHost(), QStringLiteral("siteName"));
    hosts.add(QuoteServiceHost(), QStringLiteral("PriceSiteName"));
    hosts.add(AmbrelDataHost(), QStringLiteral("AmbrelSiteName"));
    if (connectionCheck())
        connectionCheck()(hosts);
    const rt::Variant connection = hosts.item(QStringLiteral("Connection"));
    if (!connection.isNull())
        m_connected = rt::CBool(connection);
    if (m_connected) {
        // The fallbacks differ: without "CVAddress" the stored address is cleared, without
        // "AmbrelAddress" the earlier one stays.
        m_corvaneDNS = addressIn(hosts, QStringLiteral("CVAddress")).value_or(QString());
        m_AmbrelDNS = addressIn(hosts, QStringLiteral("AmbrelAddress")).value_or(m_AmbrelDNS);
    }
    return m_connected;
}

bool clsGateKeeper::requestFileFromURL(const QString& theURL, const QString& destPath, qint64 maxBytes)
{
    return m_http.requestFileFromURL(theURL, destPath, maxBytes);
}

// A failed transfer gives an empty body, so the caller cannot tell it from an empty page.
QString clsGateKeeper::getStringFromURL(const QString& url, qint64 maxBytes)
{
    return rt::fromCp1252(m_http.requestPageFromURL(url, maxBytes));
}

QString clsGateKeeper::DataServiceAddress()
{
    return ServiceAddress(DataServiceHost());
}

QString clsGateKeeper::AmbrelServiceAddress()
{
    return ServiceAddress(AmbrelDataHost());
}

QString clsGateKeeper::getPageFromURL(const QString& url, qint64 maxBytes)
{
    return getStringFromURL(url, maxBytes);
}

QString clsGateKeeper::getPriceDataFromTickerList(const QString& tickers)
{
    const QString service = ServiceAddress(QuoteServiceHost());
    QString answers;
    // A batch that fails adds nothing, and the answers of the others are still returned.
    for (const QString& batch : QuoteBatches(tickers))
        answers += getStringFromURL(QuoteRequestURL(service, batch), download::QuoteAnswerCap);
    return answers;
}

void clsGateKeeper::getPice(const QString& ticker, clsCollector& bag)
{
    const QString answer = getPriceDataFromTickerList(ticker);
    // Set before the first return, so the caller finds a "result" even when no quote came. The
    // other items are written only once a quote was read.
    bag.item(QStringLiteral("result"), false);
    if (answer.isEmpty())
        return;
    const std::optional<Quote> quote = ReadQuote(answer, ticker);
    if (!quote)
        return;
    bag.item(QStringLiteral("ticker"), quote->ticker);
    bag.item(QStringLiteral("price"), quote->price);
    bag.item(QStringLiteral("Date"), quote->date);
    bag.item(QStringLiteral("high"), quote->high);
    bag.item(QStringLiteral("low"), quote->low);
    bag.item(QStringLiteral("result"), quote->valid);
}

void clsGateKeeper::getPortInfoFromTickerList(const QString& tickers)
{
    const QUrl page = QuotePageURL(ServiceAddress(QuotePagesHost()), tickers);
    if (page.isValid())
        OpenWithShell(page.toString(QUrl::FullyEncoded));
}

void clsGateKeeper::HTTPCtrl_filesize(std::int32_t size)
{
    m_transferEvent.event().FireEvent(QStringLiteral("filesize"), rt::Variant(size));
}

// Listeners get the running total, not the size of the last block, so they must set a position
// rather than add to one.
void clsGateKeeper::HTTPCtrl_Transfer(std::int32_t total, std::int32_t /*BytesTransferred*/)
{
    m_transferEvent.event().FireEvent(QStringLiteral("transfer"), rt::Variant(total));
}

ProxyValues clsGateKeeper::GetProxyInfo()
{
    // The leading "::" selects the free function; without it the name would mean this method.
    const ProxySettings stored = ::GetProxyInfo();
    return {stored.port, stored.server, stored.login, stored.password};
}

void clsGateKeeper::SaveProxyInfo(const ProxyValues& proxy)
{
    ::SaveProxyInfo({proxy.port, proxy.server, proxy.login, proxy.password});
}

