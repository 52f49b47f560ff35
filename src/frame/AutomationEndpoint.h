#pragma once

#include "platform/automation/Server.h"

#include <QObject>

#include <map>
#include <memory>
#include <optional>

class clsServerMain;

// Publishes the entry class over the automation link: each client gets its own
// clsServerMain, and its calls reach the members by their numbers. While one
// client builds the application (from the True of its firstTime to the end of its
// showMdiAndLib), the calls of other clients wait, so that none of them sees a
// half-built server.
class AutomationEndpoint : public QObject {
    Q_OBJECT
public:
    explicit AutomationEndpoint(QObject* parent = nullptr);
    ~AutomationEndpoint() override;

    bool listen(const QString& socketName);
    QString errorString() const { return m_server.errorString(); }
    int clientCount() const { return m_server.clientCount(); }
    // True while a call runs, possibly inside a dialog.
    bool serving() const { return m_server.serving(); }

    // While held no call is served: the server builds the application itself.
    void holdCalls(bool hold);

    automation::Server& transport() { return m_server; }

Q_SIGNALS:
    void clientsChanged();
    void servingFinished();

private:
    using ConnectionId = automation::Server::ConnectionId;

    automation::Value dispatch(ConnectionId caller, const automation::Request& request);
    bool mayServe(ConnectionId caller) const;
    void forget(ConnectionId caller);

    std::map<ConnectionId, std::shared_ptr<clsServerMain>> m_objects;
    std::optional<ConnectionId> m_builder;
    bool m_held = false;
    automation::Server m_server;
};
