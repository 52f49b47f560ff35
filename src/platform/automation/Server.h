#pragma once

#include "Message.h"

#include <QHash>
#include <QLocalServer>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <sys/types.h>

class QLocalSocket;

namespace automation {

// The server end of the link: accepts connections of the allowed user only and
// serves their calls one at a time on the thread that owns it. A call may run a
// nested event loop (a modal dialog); calls that arrive meanwhile wait their turn.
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

Q_SIGNALS:
    void clientConnected(automation::Server::ConnectionId id);
    void clientDisconnected(automation::Server::ConnectionId id);

private:
    struct Connection {
        QPointer<QLocalSocket> socket;
        QByteArray buffer;
    };
    struct PendingCall {
        ConnectionId caller;
        Request request;
    };

    void acceptConnections();
    void readFrom(ConnectionId id);
    void drop(ConnectionId id);
    void serveWaitingCalls();
    std::optional<PendingCall> takeServableCall();
    Answer answer(const PendingCall& call);
    bool mayServe(ConnectionId id) const;

    Handler m_handler;
    Gate m_gate;
    QLocalServer m_server;
    QHash<ConnectionId, Connection> m_connections;
    std::deque<PendingCall> m_waiting;
    ConnectionId m_lastId = 0;
    uid_t m_allowedUser;
    bool m_serving = false;
    QString m_error;
};

// Whether a server answers on the socket path within the time-out.
bool ServerAnswers(const QString& socketName, int timeoutMs);

} // namespace automation
