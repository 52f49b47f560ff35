/*
 * Plays scripted HTTP answers and a forwarding proxy on loopback sockets, driven wholly by Qt
 * signals and timers, so nothing moves unless the thread's event loop runs. In both classes accept
 * ties a new socket to readFrom, which gathers bytes until ParseRequest finds a complete head and
 * then records the request. The server asks its handler for an answer and play sends it piece by
 * piece; the proxy refuses, tunnels or forwards. What belongs to one connection is kept in dynamic
 * properties of its socket. Request bodies are not interpreted.
 */
#include "LoopbackHttp.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {

// Codes without a case get a placeholder phrase; HTTP clients go by the number.
QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 407:
        return "Proxy Authentication Required";
    default:
        return "Status";
    }
}

QTcpServer* listenOnLoopback(QObject* owner)
{
    auto* server = new QTcpServer(owner);
    // Port 0 lets the system pick a free port, which port() reads back from the server.
    server->listen(QHostAddress::LocalHost, 0);
    return server;
}

QTcpServer* listenOnLoopback(QObject* owner, const QSslConfiguration& tls)
{
    auto* server = new QSslServer(owner);
    // Set before listening, so that the first connection already finds the certificate and key.
    server->setSslConfiguration(tls);
    server->listen(QHostAddress::LocalHost, 0);
    return server;
}

// What the origin answers goes back to the client, and its end ends the client's too.
void relayBack(QTcpSocket* upstream, const QPointer<QTcpSocket>& client)
{
    // The client may be deleted while the origin still sends, hence the guarded pointer; with
    // upstream as context, the connection ends with that socket.
    QObject::connect(upstream, &QTcpSocket::readyRead, upstream, [upstream, client] {
        if (client)
            client->write(upstream->readAll());
    });
    // disconnectFromHost first sends what is still queued for the client, so the tail of the
    // answer is not cut off.
    QObject::connect(upstream, &QTcpSocket::disconnected, upstream, [client] {
        if (client)
            client->disconnectFromHost();
    });
}

// A file that cannot be opened reads as empty. The macro has to be a string literal, because it is
// joined with the slash at compile time.
QByteArray fixtureFile(const char* name)
{
    QFile file(QStringLiteral(VELDRIN_TEST_DATA "/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each line in extraHeaders must end with CR LF itself, since the empty line that closes the head
// follows directly. The length is that of the body in bytes: "abc" gives Content-Length: 3.
ScriptedAnswer ScriptedAnswer::whole(int status, const QByteArray& body, const QByteArray& extraHeaders)
{
    const QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) +
                            "\r\nContent-Length: " + QByteArray::number(body.size()) +
                            "\r\nConnection: close\r\n" + extraHeaders + "\r\n";
    return ScriptedAnswer{{{0, head + body}}, false, {}};
}

// Without a length the client learns the end of the body only from the close, so keepOpen has to
// stay false. The pause comes before each block, the first included.
ScriptedAnswer ScriptedAnswer::dripped(const QList<QByteArray>& blocks, int pauseMs)
{
    ScriptedAnswer answer;
    answer.pieces.push_back({0, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"});
    for (const QByteArray& block : blocks)
        answer.pieces.push_back({pauseMs, block});
    return answer;
}

// Each block must hold at least one byte, as a chunk of size 0 ends the body.
ScriptedAnswer ScriptedAnswer::chunked(const QList<QByteArray>& blocks)
{
    ScriptedAnswer answer;
    answer.pieces.push_back({0, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"});
    // Chunk sizes are hexadecimal: a block of 26 bytes is announced as 1a.
    for (const QByteArray& block : blocks)
        answer.pieces.push_back({10, QByteArray::number(block.size(), 16) + "\r\n" + block + "\r\n"});
    answer.pieces.push_back({10, "0\r\n\r\n"});
    return answer;
}

// The block must not be empty: play takes an empty one as no endless part and closes after the
// head.
ScriptedAnswer ScriptedAnswer::endless(const QByteArray& block, const QByteArray& extraHeaders)
{
    ScriptedAnswer answer;
    answer.pieces.push_back({0, "HTTP/1.1 200 OK\r\nConnection: close\r\n" + extraHeaders + "\r\n"});
    answer.endlessBlock = block;
    return answer;
}

// While the empty line has not arrived, request is left untouched, so a caller can try again with
// more bytes. Anything after that line is ignored.
bool ParseRequest(const QByteArray& text, ReceivedRequest& request)
{
    const qsizetype end = text.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    // Splitting at LF leaves a CR at each line's end, which the trimming below removes.
    const QList<QByteArray> lines = text.left(end).split('\n');
    // value() gives an empty array past the end, so a short request line leaves method or target
    // empty.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    return true;
}

QSslConfiguration LoopbackTlsServerConfiguration()
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(fixtureFile("loopback-tls.crt")));
    // The key is read as an elliptic curve key; a fixture key of another kind needs another
    // algorithm here.
    tls.setPrivateKey(QSslKey(fixtureFile("loopback-tls.key"), QSsl::Ec));
    // Concerns client certificates only: the server asks for none. Whether the client accepts the
    // server's is decided on its side.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : m_handler(std::move(handler)), m_server(listenOnLoopback(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler, const QSslConfiguration& tls)
    : m_handler(std::move(handler)), m_server(listenOnLoopback(this, tls)), m_tls(true)
{
    // A TLS connection is pending only once its handshake is done.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &LoopbackHttpServer::accept);
}

// The listener and the accepted sockets are children of this object and are deleted with it.
LoopbackHttpServer::~LoopbackHttpServer() = default;

quint16 LoopbackHttpServer::port() const
{
    return m_server->serverPort();
}

QString LoopbackHttpServer::address() const
{
    return (m_tls ? QStringLiteral("https://") : QStringLiteral("http://")) + hostAndPort();
}

QString LoopbackHttpServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

void LoopbackHttpServer::accept()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        socket->setProperty("received", QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

// A connection gets one answer; bytes that come after it has been chosen are gathered but start
// nothing.
void LoopbackHttpServer::readFrom(QTcpSocket* socket)
{
    QByteArray received = socket->property("received").toByteArray() + socket->readAll();
    socket->setProperty("received", received);
    ReceivedRequest request;
    if (socket->property("answered").toBool() || !ParseRequest(received, request))
        return;
    // Set before the handler runs, so that bytes arriving meanwhile cannot start a second answer.
    // The request is recorded first too, so a handler that looks at requests() finds it there.
    socket->setProperty("answered", true);
    m_requests.push_back(request);
    play(socket, m_handler(request), 0);
}

// Each call schedules one piece and its timer calls on for the next. The answer is passed by value
// because it has to outlive the call that started it.
void LoopbackHttpServer::play(QTcpSocket* socket, ScriptedAnswer answer, std::size_t piece)
{
    QPointer<QTcpSocket> alive(socket);
    // Reached once everything is sent, or at once when there are no pieces.
    if (piece == answer.pieces.size()) {
        if (!answer.endlessBlock.isEmpty()) {
            sendWithoutEnd(socket, answer.endlessBlock);
            return;
        }
        if (!answer.keepOpen)
            socket->disconnectFromHost();
        return;
    }
    // With this as context, a pending piece is dropped when the server is destroyed. The client
    // may leave during the pause, so the socket is checked again before writing.
    QTimer::singleShot(answer.pieces[piece].pauseMs, this, [this, alive, answer, piece] {
        if (!alive || alive->state() != QAbstractSocket::ConnectedState)
            return;
        alive->write(answer.pieces[piece].bytes);
        // Pushes the piece out now, so that it does not wait in the buffer and merge with the next
        // one.
        alive->flush();
        play(alive, answer, piece + 1);
    });
}

void LoopbackHttpServer::sendWithoutEnd(QTcpSocket* socket, const QByteArray& block)
{
    // A few blocks ahead of the client at any time, for as long as it reads.
    auto feed = [socket, block] {
        // Stops at four blocks waiting: with 1000 bytes a block, it writes until 4000 are queued.
        // Without that limit the loop would fill memory and never return to the event loop.
        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * block.size())
            socket->write(block);
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, feed);
    // Fills the buffer once; after that, bytesWritten refills it.
    feed();
}

LoopbackProxy::LoopbackProxy(QByteArray expectedAuthorization)
    : m_expected(std::move(expectedAuthorization)), m_server(listenOnLoopback(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &LoopbackProxy::accept);
}

LoopbackProxy::~LoopbackProxy() = default;

quint16 LoopbackProxy::port() const
{
    return m_server->serverPort();
}

void LoopbackProxy::accept()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackProxy::readFrom(QTcpSocket* socket)
{
    // After a CONNECT the bytes belong to the tunnel and pass through unparsed; they may be TLS.
    if (auto* upstream = socket->property("tunnel").value<QTcpSocket*>()) {
        upstream->write(socket->readAll());
        return;
    }
    QByteArray received = socket->property("received").toByteArray() + socket->readAll();
    socket->setProperty("received", received);
    ReceivedRequest request;
    if (!ParseRequest(received, request))
        return;
    // One request at a time on a connection: the next one starts after this one's end.
    socket->setProperty("received", received.mid(received.indexOf("\r\n\r\n") + 4));
    // Recorded before the check, so refused requests show up in requests() as well.
    m_requests.push_back(request);
    if (!m_expected.isEmpty() && request.headers.value("proxy-authorization") != m_expected) {
        // The connection stays open and the zero length ends the answer, so the client can repeat
        // the request with credentials on the same socket.
        socket->write("HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"loopback\"\r\n"
                      "Content-Length: 0\r\n\r\n");
        return;
    }
    if (request.method == "CONNECT")
        tunnel(socket, request);
    else
        forward(socket, request);
}

void LoopbackProxy::tunnel(QTcpSocket* client, const ReceivedRequest& request)
{
    // The target of a CONNECT is host:port; the host itself must not contain a colon.
    const QList<QByteArray> origin = request.target.split(':');
    auto* upstream = new QTcpSocket(client);
    client->setProperty("tunnel", QVariant::fromValue(upstream));
    QPointer<QTcpSocket> alive(client);
    connect(upstream, &QTcpSocket::connected, upstream, [upstream, alive] {
        if (!alive)
            return;
        alive->write("HTTP/1.1 200 Connection established\r\n\r\n");
        // What the client sent after its CONNECT goes on once the tunnel stands.
        const QByteArray early = alive->property("received").toByteArray();
        if (!early.isEmpty())
            upstream->write(early);
    });
    relayBack(upstream, alive);
    upstream->connectToHost(QString::fromLatin1(origin.value(0)), static_cast<quint16>(origin.value(1).toUInt()));
}

void LoopbackProxy::forward(QTcpSocket* client, const ReceivedRequest& request)
{
    const QUrl origin(QString::fromLatin1(request.target));
    QByteArray sent = request.method + ' ' + origin.path(QUrl::FullyEncoded).toLatin1();
    if (origin.hasQuery())
        sent += '?' + origin.query(QUrl::FullyEncoded).toLatin1();
    sent += " HTTP/1.1\r\n";
    for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it)
        if (!it.key().startsWith("proxy-"))
            sent += it.key() + ": " + it.value() + "\r\n";
    sent += "\r\n";
    auto* upstream = new QTcpSocket(client);
    QPointer<QTcpSocket> alive(client);
    connect(upstream, &QTcpSocket::connected, upstream, [upstream, sent] { upstream->write(sent); });
    relayBack(upstream, alive);
    // An address without a port means 80.
    upstream->connectToHost(origin.host(), static_cast<quint16>(origin.port(80)));
}
