/*
 * Serves calls from automation clients by turning member numbers into calls on an object kept for
 * each connection. A connection gets a clsServerMain when it arrives; if its first successful call
 * is CreateObject, its later calls go to the created object instead. The gate given to m_server
 * decides who may be served, from the hold flag and the connection that is building the
 * application. Disconnecting removes everything recorded for that connection.
 */
#include "AutomationEndpoint.h"

#include "ServerHost.h"
#include "clsServerMain.h"

#include "platform/automation/PublishedObject.h"
#include "platform/automation/ServerMembers.h"
#include "platform/runtime/Error.h"

#include <QScopeGuard>

#include <limits>

namespace {

using automation::Request;
using automation::ServerMember;
using automation::Value;

QString textArgument(const Request& request)
{
    automation::ExpectArguments(request, 1);
    return automation::TextArgument(request, 0);
}

std::int32_t integerArgument(const Request& request)
{
    automation::ExpectArguments(request, 1);
    return automation::IntegerArgument(request, 0);
}

// The member takes 16 bits while the link delivers 32. A value such as 40000 raises an overflow
// error instead of wrapping to -25536.
std::int16_t windowStateArgument(const Request& request)
{
    const std::int32_t state = integerArgument(request);
    if (state < std::numeric_limits<std::int16_t>::min() || state > std::numeric_limits<std::int16_t>::max())
        throw rt::Error::overflow();
    return static_cast<std::int16_t>(state);
}

// A handle that is zero or not the one this object reports is ignored without an error, as is a
// call while no host is registered.
void activateWindow(const clsServerMain& object, std::int32_t handle)
{
    ServerHost* host = serverHost();
    if (host && handle != 0 && handle == object.GetHWND())
        host->activateMainWindow();
}

// Argument counts are checked before the member runs, so a malformed call has no effect. Members
// without a result return an empty Value, and a number with no case ends in NoSuchMember.
Value callMember(clsServerMain& object, const Request& request)
{
    switch (static_cast<ServerMember>(request.member)) {
    case ServerMember::GetThreadId:
        automation::ExpectArguments(request, 0);
        return object.GetThreadId();
    case ServerMember::OpenTRSToMem:
        return object.OpenTRSToMem(textArgument(request));
    case ServerMember::ImportTRSToMem:
        return object.ImportTRSToMem(textArgument(request));
    case ServerMember::SetWindowState:
        object.SetWindowState(windowStateArgument(request));
        return {};
    case ServerMember::GetHWND:
        automation::ExpectArguments(request, 0);
        return object.GetHWND();
    case ServerMember::firstTime:
        automation::ExpectArguments(request, 0);
        return object.firstTime();
    case ServerMember::displayAssistant:
        automation::ExpectArguments(request, 0);
        object.displayAssistant();
        return {};
    case ServerMember::showMdiAndLib:
        automation::ExpectArguments(request, 0);
        object.showMdiAndLib();
        return {};
    case ServerMember::ActivateWindow:
        activateWindow(object, integerArgument(request));
        return {};
    }
    throw automation::NoSuchMember();
}

rt::Error cannotCreate()
{
    return rt::Error(429, QStringLiteral("ActiveX component can't create object"));
}

} // namespace

AutomationEndpoint::AutomationEndpoint(QObject* parent)
    : QObject(parent),
      m_server([this](ConnectionId caller, const Request& request) { return dispatch(caller, request); })
{
    m_server.setGate([this](ConnectionId caller) { return mayServe(caller); });
    // The object must exist before the first call, because dispatch refuses a connection that has
    // no entry in m_objects.
    connect(&m_server, &automation::Server::clientConnected, this, [this](ConnectionId caller) {
        m_objects.emplace(caller, std::make_shared<clsServerMain>());
        Q_EMIT clientsChanged();
    });
    connect(&m_server, &automation::Server::clientDisconnected, this, [this](ConnectionId caller) {
        forget(caller);
        Q_EMIT clientsChanged();
    });
    connect(&m_server, &automation::Server::servingFinished, this, &AutomationEndpoint::servingFinished);
}

// m_server is declared last and is therefore destroyed first, while the maps used by its callbacks
// still exist.
AutomationEndpoint::~AutomationEndpoint() = default;

bool AutomationEndpoint::listen(const QString& socketName)
{
    return m_server.listen(socketName);
}

void AutomationEndpoint::holdCalls(bool hold)
{
    m_held = hold;
    // Lifting the hold changes the gate's answer, so the server is told to look at its waiting
    // calls again.
    if (!hold)
        m_server.reconsider();
}

// With no builder everyone is served. If connection 7 is building, 7 passes and 8 waits.
bool AutomationEndpoint::mayServe(ConnectionId caller) const
{
    return !m_held && (!m_builder || *m_builder == caller);
}

void AutomationEndpoint::publish(const QString& className, Factory factory)
{
    // Names are stored in upper case and create looks them up the same way. Publishing a name
    // again replaces its factory.
    m_classes.insert_or_assign(className.toUpper(), std::move(factory));
}

void AutomationEndpoint::forget(ConnectionId caller)
{
    m_objects.erase(caller);
    m_created.erase(caller);
    m_called.erase(caller);
    // A builder that leaves before showMdiAndLib would otherwise keep the gate shut for all other
    // clients.
    if (m_builder == caller)
        m_builder.reset();
}

// The class is named by the caller: it only ever selects an entry of our own table.
void AutomationEndpoint::create(ConnectionId caller, const Request& request)
{
    // An unknown class, or one with an empty factory, gives error 429 even on a connection that
    // has already made calls; a known class requested too late gives error 5.
    automation::ExpectArguments(request, 1);
    const auto found = m_classes.find(automation::TextArgument(request, 0).toUpper());
    if (found == m_classes.end() || !found->second)
        throw cannotCreate();
    // A connection holds one object: the entry class's, or the one its first call made.
    if (m_called.contains(caller))
        throw rt::Error(5, QStringLiteral("Invalid procedure call or argument"));
    m_created.insert_or_assign(caller, std::shared_ptr<automation::PublishedObject>(found->second()));
}

// Runs one call for a connection that has passed the gate; errors leave as exceptions.
Value AutomationEndpoint::dispatch(ConnectionId caller, const Request& request)
{
    const auto found = m_objects.find(caller);
    if (found == m_objects.end())
        throw rt::Error(462, QStringLiteral("The remote server machine does not exist or is unavailable"));
    if (request.member == automation::CreateObject) {
        // Marked as called only after create succeeds, so a client that named an unknown class may
        // try another.
        create(caller, request);
        m_called.insert(caller);
        return {};
    }
    // Marked before the member runs, so even a failing call rules out a later CreateObject.
    m_called.insert(caller);
    if (const auto created = m_created.find(caller); created != m_created.end()) {
        // This copy keeps the object alive if forget erases its map entry during the call.
        const std::shared_ptr<automation::PublishedObject> object = created->second;
        return object->call(request);
    }
    // Kept alive here: its client may leave while a member runs a dialog.
    const std::shared_ptr<clsServerMain> object = found->second;
    if (request.member == static_cast<std::int32_t>(ServerMember::showMdiAndLib)) {
        // Ends the build even if the member throws. The comparison matters because forget may have
        // cleared the builder during the call.
        const auto buildEnds = qScopeGuard([this, caller] {
            if (m_builder == caller)
                m_builder.reset();
        });
        return callMember(*object, request);
    }
    Value result = callMember(*object, request);
    // Only a True answer makes this caller the builder; from then on mayServe turns other
    // connections away.
    if (request.member == static_cast<std::int32_t>(ServerMember::firstTime) && std::get<bool>(result))
        m_builder = caller;
    return result;
}
