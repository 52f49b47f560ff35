#include "Server.h"

#include "PeerCredentials.h"

#include <QLocalSocket>
#include <QLockFile>
#include <QtDebug>

#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace automation {

namespace {

constexpr int ProbeTimeoutMs = 1000;
constexpr int ListenLockTimeoutMs = 5000;
constexpr int DefaultStallTimeoutMs = 5000;
constexpr int ListenWatchMs = 1000;
// A launcher sends one call and waits for its answer; these leave it ample room.
constexpr int MaxWaitingCallsPerConnection = 4;
constexpr qint64 MaxUnsentAnswerBytes = 64 * 1024;
constexpr int MostClients = 64;

void refuse(QLocalSocket* socket)
{
    socket->abort();
    socket->deleteLater();
}

} // namespace

int ClientLimit()
{
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY)
        return MostClients;
    return static_cast<int>(std::clamp<rlim_t>(files.rlim_cur / 4, 1, MostClients));
}

bool ServerAnswers(const QString& socketName, int timeoutMs)
{
    QLocalSocket probe;
    probe.connectToServer(socketName);
    const bool answered = probe.waitForConnected(timeoutMs);
    probe.abort();
    return answered;
}

Server::Server(Handler handler, QObject* parent)
    : QObject(parent),
      m_handler(std::move(handler)),
      m_server(this),
      m_allowedUser(::geteuid()),
      m_stallTimeoutMs(DefaultStallTimeoutMs)
{
    connect(&m_server, &QLocalServer::newConnection, this, &Server::acceptConnections);
    // A failed accept (out of descriptors) makes the socket close and its name go without
    // a word; later launchers would then start a second server.
    m_listenWatch.setInterval(ListenWatchMs);
    connect(&m_listenWatch, &QTimer::timeout, this, &Server::keepListening);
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
    m_error.clear();
    m_socketName = socketName;
    m_listenWatch.start();
    return true;
}

void Server::keepListening()
{
    if (m_server.isListening())
        return;
    m_server.close();
    if (ServerAnswers(m_socketName, ProbeTimeoutMs)) {
        // Another server took the name meanwhile: launchers reach that one now.
        m_listenWatch.stop();
        qWarning().noquote() << "Automation socket lost to another server:" << m_socketName;
        return;
    }
    const bool warned = !m_error.isEmpty();
    if (listen(m_socketName))
        qWarning().noquote() << "Automation socket listens again:" << m_socketName;
    else if (!warned)
        qWarning().noquote() << "Automation socket lost; listening again failed:" << m_error;
}

void Server::close()
{
    // Quietly: the owner may be half destroyed when this runs from our destructor.
    m_listenWatch.stop();
    m_server.close();
    m_waiting.clear();
    for (const QPointer<QLocalSocket>& socket : std::exchange(m_dropped, {})) {
        if (socket)
            socket->deleteLater();
    }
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
        if (!PeerAllowed(PeerUser(socket->socketDescriptor()), m_allowedUser))
            refuse(socket);
        else if (clientCount() >= ClientLimit() && !dropIdlest())
            refuse(socket);
        else
            admit(socket);
    }
}

void Server::admit(QLocalSocket* socket)
{
    const ConnectionId id = ++m_lastId;
    auto* stall = new QTimer(socket);
    stall->setSingleShot(true);
    m_connections.insert(id, Connection{socket, {}, stall, false, ++m_activity});
    // Its first whole call must come within the stall time.
    stall->start(m_stallTimeoutMs);
    connect(stall, &QTimer::timeout, this, [this, id] { drop(id); });
    connect(socket, &QLocalSocket::readyRead, this, [this, id] { readFrom(id); });
    connect(socket, &QLocalSocket::bytesWritten, this, [this, id] { watchStall(id, true); });
    connect(socket, &QLocalSocket::disconnected, this, [this, id] { drop(id); });
    Q_EMIT clientConnected(id);
    if (socket->bytesAvailable() > 0)
        readFrom(id);
}

void Server::readFrom(ConnectionId id)
{
    auto found = m_connections.find(id);
    if (found == m_connections.end() || !found->socket)
        return;
    found->buffer.append(found->socket->readAll());
    QByteArray payload;
    FrameStatus status;
    bool progressed = false;
    while ((status = TakeFrame(found->buffer, payload)) == FrameStatus::Complete) {
        std::optional<Request> request = DecodeRequest(payload);
        if (!request) {
            status = FrameStatus::Invalid;
            break;
        }
        m_waiting.push_back(PendingCall{id, std::move(*request)});
        found->called = true;
        progressed = true;
    }
    // A peer that does not speak the protocol, or floods us with calls, is cut off.
    if (status == FrameStatus::Invalid || tooManyWaiting(id)) {
        drop(id);
        return;
    }
    watchStall(id, progressed);
    serveSoon();
}

qsizetype Server::waitingCalls(ConnectionId id) const
{
    return std::count_if(m_waiting.begin(), m_waiting.end(),
                         [id](const PendingCall& call) { return call.caller == id; });
}

bool Server::tooManyWaiting(ConnectionId id) const
{
    return waitingCalls(id) > MaxWaitingCallsPerConnection;
}

// The stall clock runs until the first call has come whole, and then while part of a
// frame or of an answer is still on its way; it starts again whenever a frame comes in
// whole or answer bytes go out. A connection that has called may then sit quietly: its
// client holds its server object between calls.
void Server::watchStall(ConnectionId id, bool progressed)
{
    const auto found = m_connections.find(id);
    if (found == m_connections.end() || !found->socket || !found->stall)
        return;
    if (progressed)
        found->lastActive = ++m_activity;
    const bool pending = !found->called || !found->buffer.isEmpty() || found->socket->bytesToWrite() > 0;
    if (!pending)
        found->stall->stop();
    else if (progressed || !found->stall->isActive())
        found->stall->start(m_stallTimeoutMs);
}

// Idle: no call of it waits or runs, and nothing of it is on its way in or out.
bool Server::isIdle(ConnectionId id, const Connection& connection) const
{
    return connection.socket && connection.buffer.isEmpty() && connection.socket->bytesToWrite() == 0
           && m_running != id && waitingCalls(id) == 0;
}

// A connection that has never called goes first: the stall clock ends it soon anyway,
// while one that has called may be a launcher between its calls.
bool Server::dropIdlest()
{
    std::optional<ConnectionId> idlest;
    std::pair<bool, quint64> rank;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        const std::pair<bool, quint64> itsRank{it->called, it->lastActive};
        if (isIdle(it.key(), it.value()) && (!idlest || itsRank < rank)) {
            idlest = it.key();
            rank = itsRank;
        }
    }
    if (!idlest)
        return false;
    drop(*idlest);
    return true;
}

void Server::drop(ConnectionId id)
{
    const auto found = m_connections.find(id);
    if (found == m_connections.end())
        return;
    const QPointer<QLocalSocket> socket = found->socket;
    if (found->stall)
        found->stall->stop();
    m_connections.erase(found);
    std::erase_if(m_waiting, [id](const PendingCall& call) { return call.caller == id; });
    if (socket) {
        socket->disconnect(this);
        socket->abort();
        // Its own signal may be on the stack, under a running call's dialog too.
        m_dropped.push_back(socket);
    }
    Q_EMIT clientDisconnected(id);
    // Calls held for the dropped connection's sake may go on now.
    serveSoon();
}

void Server::reconsider()
{
    serveSoon();
}

// Calls run from the event loop itself: a call that shows a dialog must not have a
// socket's signal under it, whose socket could go while the dialog is open.
void Server::serveSoon()
{
    if (m_servingQueued)
        return;
    m_servingQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_servingQueued = false;
            serveWaitingCalls();
        },
        Qt::QueuedConnection);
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
    bool served = false;
    while (std::optional<PendingCall> call = takeServableCall()) {
        m_running = call->caller;
        const Answer result = answer(*call);
        m_running.reset();
        sendAnswer(call->caller, result);
        served = true;
    }
    m_serving = false;
    deleteDroppedSockets();
    if (served)
        Q_EMIT servingFinished();
}

// Runs from the event loop with no call under way, so no dropped socket's signal is on
// the stack.
void Server::deleteDroppedSockets()
{
    for (const QPointer<QLocalSocket>& socket : std::exchange(m_dropped, {}))
        delete socket.data();
}

void Server::sendAnswer(ConnectionId id, const Answer& result)
{
    const auto found = m_connections.find(id);
    if (found == m_connections.end() || !found->socket)
        return; // the caller has gone
    const QPointer<QLocalSocket> socket = found->socket;
    QByteArray payload = EncodeAnswer(result);
    if (payload.size() > static_cast<qsizetype>(MaxAnswerSize))
        payload = EncodeAnswer(Answer{{}, rt::Error(7, QStringLiteral("Out of memory"))});
    const QByteArray frame = Frame(payload);
    socket->write(frame);
    if (!m_connections.contains(id))
        return; // went while writing
    // Answers that the peer leaves unread would pile up here; one large answer on its
    // way is no such pile.
    if (socket->bytesToWrite() > MaxUnsentAnswerBytes + frame.size()) {
        drop(id);
        return;
    }
    watchStall(id, true);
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
