#include "AutomationEndpoint.h"

#include "ServerHost.h"
#include "clsServerMain.h"

#include "platform/automation/ServerMembers.h"
#include "platform/runtime/Error.h"

#include <QScopeGuard>

#include <limits>

namespace {

using automation::Request;
using automation::ServerMember;
using automation::Value;

rt::Error wrongArguments()
{
    return rt::Error(450, QStringLiteral("Wrong number of arguments or invalid property assignment"));
}

void expectArguments(const Request& request, int count)
{
    if (request.arguments.size() != count)
        throw wrongArguments();
}

QString textArgument(const Request& request)
{
    expectArguments(request, 1);
    if (const auto* text = std::get_if<QString>(&request.arguments.front()))
        return *text;
    throw rt::Error::typeMismatch();
}

std::int32_t integerArgument(const Request& request)
{
    expectArguments(request, 1);
    if (const auto* number = std::get_if<std::int32_t>(&request.arguments.front()))
        return *number;
    throw rt::Error::typeMismatch();
}

std::int16_t windowStateArgument(const Request& request)
{
    const std::int32_t state = integerArgument(request);
    if (state < std::numeric_limits<std::int16_t>::min() || state > std::numeric_limits<std::int16_t>::max())
        throw rt::Error::overflow();
    return static_cast<std::int16_t>(state);
}

void activateWindow(const clsServerMain& object, std::int32_t handle)
{
    ServerHost* host = serverHost();
    if (host && handle != 0 && handle == object.GetHWND())
        host->activateMainWindow();
}

Value callMember(clsServerMain& object, const Request& request)
{
    switch (static_cast<ServerMember>(request.member)) {
    case ServerMember::GetThreadId:
        expectArguments(request, 0);
        return object.GetThreadId();
    case ServerMember::OpenTRSToMem:
        return object.OpenTRSToMem(textArgument(request));
    case ServerMember::ImportTRSToMem:
        return object.ImportTRSToMem(textArgument(request));
    case ServerMember::SetWindowState:
        object.SetWindowState(windowStateArgument(request));
        return {};
    case ServerMember::GetHWND:
        expectArguments(request, 0);
        return object.GetHWND();
    case ServerMember::firstTime:
        expectArguments(request, 0);
        return object.firstTime();
    case ServerMember::displayAssistant:
        expectArguments(request, 0);
        object.displayAssistant();
        return {};
    case ServerMember::showMdiAndLib:
        expectArguments(request, 0);
        object.showMdiAndLib();
        return {};
    case ServerMember::ActivateWindow:
        activateWindow(object, integerArgument(request));
        return {};
    }
    throw rt::Error(438, QStringLiteral("Object doesn't support this property or method"));
}

} // namespace

AutomationEndpoint::AutomationEndpoint(QObject* parent)
    : QObject(parent),
      m_server([this](ConnectionId caller, const Request& request) { return dispatch(caller, request); })
{
    m_server.setGate([this](ConnectionId caller) { return mayServe(caller); });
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

AutomationEndpoint::~AutomationEndpoint() = default;

bool AutomationEndpoint::listen(const QString& socketName)
{
    return m_server.listen(socketName);
}

void AutomationEndpoint::holdCalls(bool hold)
{
    m_held = hold;
    if (!hold)
        m_server.reconsider();
}

bool AutomationEndpoint::mayServe(ConnectionId caller) const
{
    return !m_held && (!m_builder || *m_builder == caller);
}

void AutomationEndpoint::forget(ConnectionId caller)
{
    m_objects.erase(caller);
    if (m_builder == caller)
        m_builder.reset();
}

Value AutomationEndpoint::dispatch(ConnectionId caller, const Request& request)
{
    const auto found = m_objects.find(caller);
    if (found == m_objects.end())
        throw rt::Error(462, QStringLiteral("The remote server machine does not exist or is unavailable"));
    // Kept alive here: its client may leave while a member runs a dialog.
    const std::shared_ptr<clsServerMain> object = found->second;
    if (request.member == static_cast<std::int32_t>(ServerMember::showMdiAndLib)) {
        const auto buildEnds = qScopeGuard([this, caller] {
            if (m_builder == caller)
                m_builder.reset();
        });
        return callMember(*object, request);
    }
    Value result = callMember(*object, request);
    if (request.member == static_cast<std::int32_t>(ServerMember::firstTime) && std::get<bool>(result))
        m_builder = caller;
    return result;
}
