#pragma once

#include "platform/automation/Server.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

class clsServerMain;

namespace automation {
class PublishedObject;
}

// Publishes the entry class over the automation link: each client gets its own
// clsServerMain, and its calls reach the members by their numbers. While one
// client builds the application (from the True of its firstTime to the end of its
// showMdiAndLib), the calls of other clients wait, so that none of them sees a
// half-built server. A client whose first call creates a published class talks to
// that object instead; its calls wait their turn like the launchers'.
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

    // A new object of the class for each client that creates one.
    using Factory = std::function<std::unique_ptr<automation::PublishedObject>()>;
    // Publishes a class under its name (matched in any case); without a factory the
    // class is public but not creatable, and a client asking for one gets error 429.
    void publish(const QString& className, Factory factory = {});

Q_SIGNALS:
    void clientsChanged();
    void servingFinished();

private:
    using ConnectionId = automation::Server::ConnectionId;

    automation::Value dispatch(ConnectionId caller, const automation::Request& request);
    bool mayServe(ConnectionId caller) const;
    void create(ConnectionId caller, const automation::Request& request);
    void forget(ConnectionId caller);

    std::map<QString, Factory> m_classes;
    std::map<ConnectionId, std::shared_ptr<clsServerMain>> m_objects;
    std::map<ConnectionId, std::shared_ptr<automation::PublishedObject>> m_created;
    std::set<ConnectionId> m_called;
    std::optional<ConnectionId> m_builder;
    bool m_held = false;
    automation::Server m_server;
};
