#include "ServerObject.h"

#include "platform/automation/FolderLock.h"
#include "platform/runtime/Error.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QThread>

namespace {

using automation::ServerMember;
using automation::Value;

constexpr int ConnectTimeoutMs = 2000;
constexpr int RetryConnectMs = 200;

bool changesNothing(ServerMember member)
{
    return member == ServerMember::GetThreadId || member == ServerMember::GetHWND;
}

rt::Error cannotStart(const QString& detail)
{
    return rt::Error(429, QStringLiteral("The Veldrin server could not be started: %1").arg(detail));
}

} // namespace

bool WaitForUpdaterLock(const QString& programFolder, int timeoutMs)
{
    QLockFile lock(QDir(programFolder).filePath(QStringLiteral("VUD5Update.lock")));
    // A patch may run for minutes: only a dead holder makes the lock stale, never its age.
    lock.setStaleLockTime(0);
    if (!lock.tryLock(timeoutMs)) {
        // Only a live holder is an update: where the lock cannot be made (a read-only
        // folder), no updater runs either, since it refuses to start without it.
        return lock.error() != QLockFile::LockFailedError;
    }
    // Held only to learn that no update runs; the updater takes it again as it starts.
    lock.unlock();
    return true;
}

QString ServerProgramFolder(const QString& serverProgram)
{
    const QString home = qEnvironmentVariable("VELDRIN_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    return QFileInfo(serverProgram).absolutePath();
}

ServerObject::ServerObject(QString serverProgram, QString socketName, CallTimeouts timeouts)
    : m_serverProgram(std::move(serverProgram)), m_socketName(std::move(socketName)), m_timeouts(timeouts)
{
}

void ServerObject::ensureConnected()
{
    if (m_client.isConnected())
        return;
    if (m_socketName.isEmpty())
        throw cannotStart(QStringLiteral("no private runtime folder"));
    if (m_client.connectTo(m_socketName, ConnectTimeoutMs))
        return;
    // Two launchers started together must start one server between them.
    QLockFile lock(m_socketName + QStringLiteral(".start"));
    if (!lock.tryLock(m_timeouts.startWaitMs))
        throw cannotStart(QStringLiteral("another launcher holds the start"));
    if (m_client.connectTo(m_socketName, ConnectTimeoutMs))
        return;
    // A server that runs but is not reached now (its socket file was removed) listens
    // again soon; a second one would only end at once.
    if (!automation::FolderLockHeld(ServerProgramFolder(m_serverProgram)))
        startServer();
    connectWithinStartWait();
}

void ServerObject::startServer()
{
    const QString folder = ServerProgramFolder(m_serverProgram);
    if (!QFileInfo(folder).isDir())
        throw cannotStart(QStringLiteral("the program folder %1 does not exist").arg(folder));
    if (!WaitForUpdaterLock(folder, m_timeouts.updateWaitMs))
        throw cannotStart(QStringLiteral("an update of the program is still running; try again when it has finished"));
    if (!QProcess::startDetached(m_serverProgram, {QStringLiteral("--automation")}))
        throw cannotStart(m_serverProgram);
}

void ServerObject::connectWithinStartWait()
{
    const QDeadlineTimer deadline(m_timeouts.startWaitMs);
    while (!deadline.hasExpired()) {
        if (m_client.connectTo(m_socketName, RetryConnectMs))
            return;
        QThread::msleep(RetryConnectMs);
    }
    const QString folder = ServerProgramFolder(m_serverProgram);
    if (automation::FolderLockHeld(folder))
        throw cannotStart(QStringLiteral("the program folder %1 is locked by another process (a server that does not "
                                         "answer, or another program)")
                              .arg(folder));
    throw cannotStart(QStringLiteral("it does not answer"));
}

int ServerObject::timeoutFor(ServerMember member) const
{
    switch (member) {
    case ServerMember::OpenTRSToMem:
    case ServerMember::ImportTRSToMem:
    case ServerMember::showMdiAndLib:
        return m_timeouts.userMs;
    default:
        return m_timeouts.immediateMs;
    }
}

Value ServerObject::call(ServerMember member, const QList<Value>& arguments)
{
    const QDeadlineTimer startWait(m_timeouts.startWaitMs);
    for (;;) {
        const bool newLink = !m_client.isConnected();
        ensureConnected();
        try {
            return m_client.call(static_cast<std::int32_t>(member), arguments, timeoutFor(member));
        } catch (const rt::Error&) {
            // Served on a link that went, a call with an effect must not run twice.
            if (!m_client.serverClosedLink() || !newLink || !changesNothing(member) || startWait.hasExpired())
                throw;
        }
        QThread::msleep(RetryConnectMs);
    }
}

std::int32_t ServerObject::callForInteger(ServerMember member, const QList<Value>& arguments)
{
    const Value result = call(member, arguments);
    if (const auto* number = std::get_if<std::int32_t>(&result))
        return *number;
    throw rt::Error::typeMismatch();
}

std::int32_t ServerObject::GetThreadId()
{
    return callForInteger(ServerMember::GetThreadId);
}

std::int32_t ServerObject::OpenTRSToMem(const QString& ticker)
{
    return callForInteger(ServerMember::OpenTRSToMem, {ticker});
}

std::int32_t ServerObject::ImportTRSToMem(const QString& path)
{
    return callForInteger(ServerMember::ImportTRSToMem, {path});
}

void ServerObject::SetWindowState(std::int16_t state)
{
    call(ServerMember::SetWindowState, {std::int32_t{state}});
}

std::int32_t ServerObject::GetHWND()
{
    return callForInteger(ServerMember::GetHWND);
}

bool ServerObject::firstTime()
{
    const Value result = call(ServerMember::firstTime);
    if (const auto* flag = std::get_if<bool>(&result))
        return *flag;
    throw rt::Error::typeMismatch();
}

void ServerObject::displayAssistant()
{
    call(ServerMember::displayAssistant);
}

void ServerObject::showMdiAndLib()
{
    call(ServerMember::showMdiAndLib);
}

void ServerObject::ActivateWindow(std::int32_t handle)
{
    call(ServerMember::ActivateWindow, {handle});
}
