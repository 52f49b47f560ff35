#include "clsHTTP.h"

#include "ProxyInfo.h"

#include "frame/Settings.h"

#include "platform/runtime/Convert.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QNetworkProxy proxyFromSettings(const ProxySettings& settings)
{
    if (settings.server == IniEmpty)
        return QNetworkProxy(QNetworkProxy::NoProxy);
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, settings.server);
    // A port that is not a number is not set.
    bool numeric = false;
    const int port = settings.port.toInt(&numeric);
    if (settings.port != IniEmpty && numeric && port > 0 && port <= 65535)
        proxy.setPort(static_cast<quint16>(port));
    else
        proxy.setPort(80);
    return proxy;
}

} // namespace

qint64 ContentLengthValue(const QByteArray& value)
{
    const QString text = QString::fromLatin1(value).trimmed();
    if (text.isEmpty() || !(text.front().isDigit() || text.front() == QLatin1Char('+')))
        return -1;
    const double length = std::round(rt::ValOrInfinity(text));
    if (!std::isfinite(length) || length < 0 || length > std::numeric_limits<std::int32_t>::max())
        return -1;
    return static_cast<qint64>(length);
}

clsHTTP::clsHTTP(QObject* parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    // Redirects stay on the web; the answer is taken as it is sent.
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

clsHTTP::~clsHTTP()
{
    abort();
}

QByteArray clsHTTP::requestPageFromURL(const QString& theURL, qint64 maxBytes)
{
    if (busy())
        return {};
    const Result result = run(theURL, nullptr, maxBytes);
    QByteArray page = std::exchange(m_received, {});
    return result.succeeded ? page : QByteArray();
}

bool clsHTTP::requestFileFromURL(const QString& theURL, const QString& destPath, qint64 maxBytes)
{
    if (busy())
        return false;
    QSaveFile file(destPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const Result result = run(theURL, &file, maxBytes);
    m_received.clear();
    const bool whole = result.succeeded && result.contentLength >= 0 && result.received == result.contentLength;
    if (!whole) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void clsHTTP::abort()
{
    if (m_reply)
        m_reply->abort();
}

QNetworkReply* clsHTTP::start(const QUrl& url)
{
    const ProxySettings settings = GetProxyInfo();
    QNetworkProxy proxy = proxyFromSettings(settings);
    QNetworkRequest request(url);
    // The body as it is sent, so that its length can be held against Content-Length.
    request.setRawHeader("Accept-Encoding", "identity");
    // The login is the proxy's: Qt answers the proxy's challenge with it, on the proxy
    // connection only. A header on the request would travel inside an https tunnel to
    // the web server.
    if (proxy.type() != QNetworkProxy::NoProxy && (settings.login != IniEmpty || settings.password != IniEmpty)) {
        proxy.setUser(settings.login == IniEmpty ? QString() : settings.login);
        proxy.setPassword(settings.password == IniEmpty ? QString() : settings.password);
    }
    m_manager->setProxy(proxy);
    return m_manager->get(request);
}

clsHTTP::Result clsHTTP::run(const QString& theURL, QIODevice* file, qint64 maxBytes)
{
    Result result;
    m_maxBytes = std::max<qint64>(maxBytes, 0);
    m_received.clear();
    const QUrl url(theURL, QUrl::StrictMode);
    if (!isWebAddress(url))
        return result;

    QEventLoop loop;
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(m_idleTimeout);
    m_reply = start(url);
    bool timedOut = false;
    connect(&idle, &QTimer::timeout, this, [&] {
        timedOut = true;
        m_reply->abort();
    });
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [&] {
        idle.start();
        headersArrived(file, result);
    });
    connect(m_reply, &QNetworkReply::readyRead, this, [&] {
        idle.start();
        blockArrived(file, result);
    });
    connect(m_reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    idle.start();
    if (!m_reply->isFinished())
        loop.exec();
    idle.stop();
    blockArrived(file, result);

    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool complete = result.contentLength < 0 || result.received == result.contentLength;
    result.succeeded =
        !timedOut && m_reply->error() == QNetworkReply::NoError && status >= 200 && status < 300 && complete &&
        !result.writeFailed && !result.tooLarge;
    m_reply->deleteLater();
    m_reply = nullptr;
    return result;
}

void clsHTTP::headersArrived(QIODevice* file, Result& result)
{
    // Read at every answer's headers: after a redirect the last answer's length counts.
    const bool announced = m_reply->hasRawHeader("Content-Length");
    const QByteArray announcement = m_reply->rawHeader("Content-Length");
    const qint64 length = announced ? ContentLengthValue(announcement) : -1;
    // Refused before the body comes: a length announced past the cap, and for a file
    // an answer without one, which cannot succeed.
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool redirect = status >= 300 && status < 400;
    const bool pastCap =
        announced && rt::ValOrInfinity(QString::fromLatin1(announcement).trimmed()) > static_cast<double>(m_maxBytes);
    if (!redirect && (pastCap || (file && !announced))) {
        result.tooLarge = true;
        m_reply->abort();
        return;
    }
    if (length == result.contentLength)
        return;
    result.contentLength = length;
    if (length >= 0)
        Q_EMIT filesize(static_cast<std::int32_t>(length));
}

void clsHTTP::blockArrived(QIODevice* file, Result& result)
{
    // An aborted reply is closed: nothing more to read.
    if (!m_reply->isOpen())
        return;
    const QByteArray block = m_reply->readAll();
    if (block.isEmpty())
        return;
    result.received += block.size();
    if (result.received > m_maxBytes) {
        // Whatever came is dropped and the rest never fetched: the answer fails.
        if (!result.tooLarge) {
            result.tooLarge = true;
            m_received.clear();
            m_reply->abort();
        }
        return;
    }
    if (file) {
        if (file->write(block) != block.size() && !result.writeFailed) {
            result.writeFailed = true;
            m_reply->abort();
        }
    } else
        m_received.append(block);
    const auto total = static_cast<std::int32_t>(std::min<qint64>(result.received, std::numeric_limits<std::int32_t>::max()));
    Q_EMIT Transfer(total, static_cast<std::int32_t>(block.size()));
}
