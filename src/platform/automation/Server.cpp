#include "Server.h"

#include "PeerCredentials.h"

#include <QLocalSocket>
#include <QLockFile>

#include <unistd.h>
#include <utility>

namespace automation {

namespace {

constexpr int ProbeTimeoutMs = 1000;
constexpr int ListenLockTimeoutMs = 5000;

} // namespace

bool ServerAnswers(const QString& socketName, int timeoutMs)
{
    QLocalSocket probe;
    probe.connectToServer(socketName);
    const bool answered = probe.waitForConnected(timeoutMs);
    probe.abort();
    return answered;
}

Server::Server(Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)), m_server(this), m_allowedUser(::geteuid())
{
    connect(&m_server, &QLocalServer::newConnection, this, &Server::acceptConnections);
}

Server::~Server()
{
    close();
}

bool Server::listen(const QString& socketName)
{
    if (socketName.isEmpty()) {
        m_error = QStringLiteral("No private runtime folder for the server's socket");
        return false;
    }
    // Two servers starting together must not both take the name for stale.
    QLockFile lock(socketName + QStringLiteral(".lock"));
    if (!lock.tryLock(ListenLockTimeoutMs)) {
        m_error = QStringLiteral("The socket's lock file could not be taken");
        return false;
    }
    if (ServerAnswers(socketName, ProbeTimeoutMs)) {
        m_error = QStringLiteral("Another server is listening");
        return false;
    }
    QLocalServer::removeServer(socketName);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(socketName)) {
        m_error = m_server.errorString();
        return false;
    }
    return true;
}

void Server::close()
{
    // Quietly: the owner may be half destroyed when this runs from our destructor.
    m_server.close();
    m_waiting.clear();
    for (const Connection& connection : std::as_const(m_connections)) {
        if (connection.socket) {
            connection.socket->disconnect(this);
            connection.socket->abort();
            connection.socket->deleteLater();
        }
    }
    m_connections.clear();
}

void Server::acceptConnections()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        if (!PeerAllowed(PeerUser(socket->socketDescriptor()), m_allowedUser)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        const ConnectionId id = ++m_lastId;
        m_connections.insert(id, Connection{socket, {}});
        connect(socket, &QLocalSocket::readyRead, this, [this, id] { readFrom(id); });
        connect(socket, &QLocalSocket::disconnected, this, [this, id] { drop(id); });
        Q_EMIT clientConnected(id);
        if (socket->bytesAvailable() > 0)
            readFrom(id);
    }
}

void Server::readFrom(ConnectionId id)
{
    auto found = m_connections.find(id);
    if (found == m_connections.end() || !found->socket)
        return;
    found->buffer.append(found->socket->readAll());
    QByteArray payload;
    FrameStatus status;
    while ((status = TakeFrame(found->buffer, payload)) == FrameStatus::Complete) {
        std::optional<Request> request = DecodeRequest(payload);
        if (!request) {
            status = FrameStatus::Invalid;
            break;
        }
        m_waiting.push_back(PendingCall{id, std::move(*request)});
    }
    // A peer that does not speak the protocol is cut off.
    if (status == FrameStatus::Invalid) {
        drop(id);
        return;
    }
    serveWaitingCalls();
}

void Server::drop(ConnectionId id)
{
    const auto found = m_connections.find(id);
    if (found == m_connections.end())
        return;
    const QPointer<QLocalSocket> socket = found->socket;
    m_connections.erase(found);
    std::erase_if(m_waiting, [id](const PendingCall& call) { return call.caller == id; });
    if (socket) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    Q_EMIT clientDisconnected(id);
    // Calls held for the dropped connection's sake may go on now.
    serveWaitingCalls();
}

void Server::reconsider()
{
    serveWaitingCalls();
}

bool Server::mayServe(ConnectionId id) const
{
    return !m_gate || m_gate(id);
}

std::optional<Server::PendingCall> Server::takeServableCall()
{
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        if (mayServe(it->caller)) {
            PendingCall call = std::move(*it);
            m_waiting.erase(it);
            return call;
        }
    }
    return std::nullopt;
}

void Server::serveWaitingCalls()
{
    if (m_serving)
        return; // the running call's loop below picks the new ones up
    m_serving = true;
    while (std::optional<PendingCall> call = takeServableCall()) {
        const Answer result = answer(*call);
        const auto found = m_connections.find(call->caller);
        if (found != m_connections.end() && found->socket)
            found->socket->write(Frame(EncodeAnswer(result)));
    }
    m_serving = false;
}

Answer Server::answer(const PendingCall& call)
{
    Answer result;
    try {
        result.result = m_handler(call.caller, call.request);
    } catch (const rt::Error& error) {
        result.error = error;
    } catch (...) {
        // Nothing may escape into the event loop.
        result.error = rt::Error(440, QStringLiteral("Automation error"));
    }
    return result;
}

} // namespace automation
