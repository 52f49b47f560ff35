/*
 * Runs the check as a chain of asynchronous steps, with m_state deciding which answers still
 * count. After the pause the maker's host is resolved, resolved() starts the connection, and
 * connectionDone() starts the last two look-ups side by side, of which the quote host's ends the
 * check. A failed look-up, a timeout or cancel() ends it early, and each ending goes through
 * close(). Results are written into the bag as they come; it is held by reference and has to
 * outlive the check.
 */
#include "ConnectionCheck.h"

#include "ProxyInfo.h"
#include "QuoteRequests.h"

#include "frame/Settings.h"
#include "frame/clsCollector.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QPointer>
#include <QTcpSocket>
#include <QUrl>

#include <utility>

namespace {

// The host of a setting without scheme and port, and the port the service listens on.
QUrl serviceUrl(const QString& setting)
{
    return QUrl(ServiceAddress(setting));
}

int servicePort(const QUrl& url)
{
    return url.port(url.scheme().toLower() == QLatin1String("https") ? 443 : 80);
}

} // namespace

ConnectionCheck::Resolver ConnectionCheck::SystemResolver(QObject* context)
{
    return [context](const QString& host, std::function<void(bool, const QString&)> done) {
        // Qt drops the callback if the context is destroyed before the answer comes. An empty
        // address list counts as a failure, so constFirst() is called only when there is an
        // address.
        QHostInfo::lookupHost(host, context, [done = std::move(done)](const QHostInfo& info) {
            const bool ok = info.error() == QHostInfo::NoError && !info.addresses().isEmpty();
            done(ok, ok ? info.addresses().constFirst().toString() : QString());
        });
    };
}

ConnectionCheck::ConnectionCheck(clsCollector& bag, QObject* parent)
    : ConnectionCheck(bag, Resolver{}, Intervals{}, parent)
{
}

ConnectionCheck::ConnectionCheck(clsCollector& bag, Resolver resolver, Intervals intervals, QObject* parent)
    : QObject(parent), m_bag(bag), m_resolver(std::move(resolver)), m_intervals(intervals)
{
    if (!m_resolver)
        m_resolver = SystemResolver(this);
    for (QTimer* timer : {&m_startTimer, &m_hostTimer, &m_connectionTimer})
        timer->setSingleShot(true);
    m_startTimer.setInterval(m_intervals.start);
    m_hostTimer.setInterval(m_intervals.step);
    m_connectionTimer.setInterval(m_intervals.step);
    connect(&m_startTimer, &QTimer::timeout, this,
            [this] { resolve(Lookup::Maker, QStringLiteral("siteName")); });
    connect(&m_hostTimer, &QTimer::timeout, this, &ConnectionCheck::hostTimedOut);
    connect(&m_connectionTimer, &QTimer::timeout, this, &ConnectionCheck::connectionTimedOut);
}

ConnectionCheck::~ConnectionCheck()
{
    dropSocket();
}

void ConnectionCheck::start()
{
    // Calling this again during the pause starts the pause over; once the first look-up has begun
    // it does nothing.
    if (m_state == State::Waiting)
        m_startTimer.start();
}

void ConnectionCheck::resolve(Lookup which, const QString& bagKey)
{
    // Only the maker's look-up moves the state and stores the port for beginConnection(). The
    // other two run in ResolvingOthers, which connectionDone() has set by then.
    if (which == Lookup::Maker)
        m_state = State::ResolvingMaker;
    const QUrl service = serviceUrl(m_bag.item(bagKey).toString());
    if (which == Lookup::Maker)
        m_port = servicePort(service);
    m_hostTimer.start();
    // The resolver may keep the callback longer than this object lives; the QPointer turns null
    // then and the answer is dropped.
    QPointer<ConnectionCheck> self(this);
    m_resolver(service.host(), [self, which](bool ok, const QString& address) {
        if (self)
            self->resolved(which, ok, address);
    });
}

void ConnectionCheck::resolved(Lookup which, bool ok, const QString& address)
{
    if (m_state == State::Closed)
        return;
    m_hostTimer.stop();
    if (!ok) {
        // For the other two look-ups "Connection" already holds the connection's result and must
        // not be overwritten.
        if (which == Lookup::Maker)
            m_bag.item(QStringLiteral("Connection"), false);
        close();
        return;
    }
    switch (which) {
    case Lookup::Maker:
        m_bag.item(QStringLiteral("CVAddress"), address);
        beginConnection();
        return;
    case Lookup::Ambrel:
        // The quote host's answer closes the check; this one waits for it.
        m_bag.item(QStringLiteral("AmbrelAddress"), address);
        return;
    case Lookup::Price:
        m_bag.item(QStringLiteral("PriceAddress"), address);
        close();
        return;
    }
}

void ConnectionCheck::beginConnection()
{
    m_state = State::Connecting;
    const ProxySettings proxy = GetProxyInfo();
    QString host = m_bag.item(QStringLiteral("CVAddress")).toString();
    int port = m_port;
    // With a proxy set, the socket goes to the proxy's server and port instead of the resolved
    // address.
    if (proxy.server != IniEmpty) {
        host = proxy.server;
        bool numeric = false;
        const int proxyPort = proxy.port.toInt(&numeric);
        // "8080" is used as it stands; "abc", "0" and "70000" all become 80.
        port = numeric && proxyPort > 0 && proxyPort <= 65535 ? proxyPort : 80;
    }
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::connected, this, [this] { connectionDone(true); });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this] { connectionDone(false); });
    // Signals and timer are set up before connecting, so an early answer finds its handler in
    // place.
    m_connectionTimer.start();
    m_socket->connectToHost(host, static_cast<quint16>(port));
}

void ConnectionCheck::connectionDone(bool connected)
{
    // The first answer moves the state on, so a later signal is ignored. A failed connection does
    // not end the check: the two remaining hosts are still resolved.
    if (m_state != State::Connecting)
        return;
    m_connectionTimer.stop();
    m_bag.item(QStringLiteral("Connection"), connected);
    dropSocket();
    m_state = State::ResolvingOthers;
    resolve(Lookup::Ambrel, QStringLiteral("AmbrelSiteName"));
    resolve(Lookup::Price, QStringLiteral("PriceSiteName"));
}

void ConnectionCheck::hostTimedOut()
{
    if (m_state == State::ResolvingMaker)
        m_bag.item(QStringLiteral("Connection"), false);
    close();
}

void ConnectionCheck::connectionTimedOut()
{
    m_bag.item(QStringLiteral("Connection"), false);
    close();
}

void ConnectionCheck::cancel()
{
    if (m_state == State::Closed)
        return;
    // Before the connection's answer the check has not succeeded.
    if (m_state != State::ResolvingOthers)
        m_bag.item(QStringLiteral("Connection"), false);
    close();
}

void ConnectionCheck::close()
{
    if (m_state == State::Closed)
        return;
    // Set before finished() is emitted, so a slot that calls cancel() or close() in turn returns
    // at once and the signal is not repeated.
    m_state = State::Closed;
    for (QTimer* timer : {&m_startTimer, &m_hostTimer, &m_connectionTimer})
        timer->stop();
    dropSocket();
    Q_EMIT finished();
}

void ConnectionCheck::dropSocket()
{
    if (!m_socket)
        return;
    QTcpSocket* socket = std::exchange(m_socket, nullptr);
    // Disconnected first, so that abort() cannot report back here. The deletion is deferred
    // because this can run inside one of the socket's own signals.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}
