#include "Server.h"

#include "PeerCredentials.h"

#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QtDebug>

#include <algorithm>
#include <sys/resource.h>
#include <tuple>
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
      m_listener(this),
      m_allowedUser(::geteuid()),
      m_stallTimeoutMs(DefaultStallTimeoutMs)
{
    connect(&m_listener, &Listener::connectionsWaiting, this, &Server::acceptConnections);
    // The socket file may be removed under us, and a connection left waiting while we
    // were out of descriptors must still be taken: the watch sees to both.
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
    QFile::remove(socketName);
    if (!m_listener.listen(socketName)) {
        m_error = m_listener.errorString();
        return false;
    }
    m_error.clear();
    m_socketName = socketName;
    m_listenWatch.start();
    return true;
}

void Server::keepListening()
{
    if (m_listener.ownsPath()) {
        m_listener.resumeAccepting();
        return;
    }
    // The file is gone or names another socket: no launcher reaches ours any more. The
    // path is left as it is.
    m_listener.close();
    if (ServerAnswers(m_socketName, ProbeTimeoutMs)) {
        // Another program listens there now (not a server of ours: the folder lock keeps
        // a second one out). Its socket is left alone, and watched: ours is made again
        // once it has gone or died.
        if (!m_lostToAnother)
            qWarning().noquote() << "Automation socket taken by another program:" << m_socketName;
        m_lostToAnother = true;
        return;
    }
    m_lostToAnother = false;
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
    m_listener.close();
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
    for (int descriptor; (descriptor = m_listener.accept()) >= 0;) {
        auto* socket = new QLocalSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            ::close(descriptor);
            continue;
        }
        if (!PeerAllowed(PeerUser(descriptor), m_allowedUser))
            refuse(socket);
        else if (clientCount() >= ClientLimit() && !makeRoom())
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

// One whose call waits or runs, or whose answer is still on its way out, is a caller
// in the middle of a call.
bool Server::mayGiveWay(ConnectionId id, const Connection& connection) const
{
    return connection.socket && connection.socket->bytesToWrite() == 0 && m_running != id && waitingCalls(id) == 0;
}

// A connection that has never called goes first: the stall clock ends it soon anyway.
// One holding part of a frame comes next: a launcher sends its calls whole, so this is
// no launcher between its calls, which goes last (the one idle longest first).
bool Server::makeRoom()
{
    std::optional<ConnectionId> chosen;
    std::tuple<bool, bool, quint64> rank;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        const std::tuple<bool, bool, quint64> itsRank{it->called, it->buffer.isEmpty(), it->lastActive};
        if (mayGiveWay(it.key(), it.value()) && (!chosen || itsRank < rank)) {
            chosen = it.key();
            rank = itsRank;
        }
    }
    if (!chosen)
        return false;
    drop(*chosen);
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
