#pragma once

#include "Listener.h"
#include "Message.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>
#include <sys/types.h>
#include <vector>

class QLocalSocket;

namespace automation {

// The server end of the link: accepts connections of the allowed user only and
// serves their calls one at a time on the thread that owns it. A call may run a
// nested event loop (a modal dialog); calls that arrive meanwhile wait their turn.
// Calls are served from the event loop, never inside a socket's signal, and a
// dropped socket is deleted only once no call runs: a client may go at any moment.
// A connection that stalls (no whole call soon after it connected, a frame left
// incomplete, answers it does not read) or queues more calls than a caller ever
// needs is dropped. At the client limit a connection with no call waiting or running
// gives way to a new one (one that has never called first, then one holding part of a
// frame, then the one idle longest); with none such the new one is refused. The
// server listens again when its socket file is lost, and never removes a socket file
// that has become another's while that one answers: it listens again once it has gone.
class Server : public QObject {
    Q_OBJECT
public:
    using ConnectionId = quint64;
    // Answers one call; an rt::Error it throws goes back to the caller.
    using Handler = std::function<Value(ConnectionId caller, const Request& request)>;
    // Whether a call of this connection may be served now; held calls wait until
    // reconsider() or the end of another call.
    using Gate = std::function<bool(ConnectionId caller)>;

    explicit Server(Handler handler, QObject* parent = nullptr);
    ~Server() override;

    // Listens on the socket path unless a live server answers there; a name left by
    // a server that ended without closing is removed first.
    bool listen(const QString& socketName);
    QString errorString() const { return m_error; }
    void close();

    // The user whose connections are served: the user running the process unless set.
    void setAllowedUser(uid_t user) { m_allowedUser = user; }
    void setGate(Gate gate) { m_gate = std::move(gate); }
    void reconsider();

    int clientCount() const { return static_cast<int>(m_connections.size()); }
    // True while a call runs (possibly inside a dialog).
    bool serving() const { return m_serving; }
    // How long a connection may take for its first whole call, or make no progress
    // with a frame half received or an answer not yet taken.
    void setStallTimeout(int ms) { m_stallTimeoutMs = ms; }

Q_SIGNALS:
    void clientConnected(automation::Server::ConnectionId id);
    void clientDisconnected(automation::Server::ConnectionId id);
    // The calls that could be served have been; serving() is false again.
    void servingFinished();

private:
    struct Connection {
        QPointer<QLocalSocket> socket;
        QByteArray buffer;
        QPointer<QTimer> stall; // owned by the socket
        bool called = false;    // a whole call has come
        quint64 lastActive = 0; // the server's activity count at its last progress
    };
    struct PendingCall {
        ConnectionId caller;
        Request request;
    };

    void acceptConnections();
    void admit(QLocalSocket* socket);
    void readFrom(ConnectionId id);
    qsizetype waitingCalls(ConnectionId id) const;
    bool tooManyWaiting(ConnectionId id) const;
    void watchStall(ConnectionId id, bool progressed);
    void sendAnswer(ConnectionId id, const Answer& result);
    void keepListening();
    bool mayGiveWay(ConnectionId id, const Connection& connection) const;
    bool makeRoom();
    void drop(ConnectionId id);
    void serveSoon();
    void serveWaitingCalls();
    void deleteDroppedSockets();
    std::optional<PendingCall> takeServableCall();
    Answer answer(const PendingCall& call);
    bool mayServe(ConnectionId id) const;

    Handler m_handler;
    Gate m_gate;
    Listener m_listener;
    QHash<ConnectionId, Connection> m_connections;
    std::deque<PendingCall> m_waiting;
    std::vector<QPointer<QLocalSocket>> m_dropped;
    std::optional<ConnectionId> m_running;
    ConnectionId m_lastId = 0;
    quint64 m_activity = 0;
    uid_t m_allowedUser;
    bool m_serving = false;
    bool m_servingQueued = false;
    int m_stallTimeoutMs;
    QString m_socketName;
    QTimer m_listenWatch;
    bool m_lostToAnother = false; // its socket path names another program's live socket
    QString m_error;
};

// How many clients a process may serve at once under its limit of open files: well
// below it, so that the program's own files and the refusal of one more connection
// always find a descriptor.
int ClientLimit();

// Whether a server answers on the socket path within the time-out.
bool ServerAnswers(const QString& socketName, int timeoutMs);

} // namespace automation
