#pragma once

#include "VDMain.h"

#include "platform/automation/Client.h"
#include "platform/automation/ServerMembers.h"

// How long the launcher waits for an answer. A call that may wait on the user at the
// server (the open-or-new window, an import's questions) gets far longer than one the
// server answers at once, which may still wait behind another launcher's dialog.
struct CallTimeouts {
    int immediateMs = 60 * 1000;
    int userMs = 30 * 60 * 1000;
    // A patch replaces the server program: no server is started while one runs.
    int updateWaitMs = 5 * 60 * 1000;
    // How long the launcher tries to reach a server that it started or that runs.
    int startWaitMs = 15 * 1000;
};

// The server's entry class reached over the automation link. The first call connects,
// starting the server (with "--automation") when none answers and none runs for the
// program folder. A call that is not answered in time raises error 462 and drops the
// link; the next call connects again. A server at its client limit refuses a newcomer
// at once: a call that changes nothing at the server is then tried again on a new link
// for the start wait.
class ServerObject : public ServerCalls {
public:
    ServerObject(QString serverProgram, QString socketName, CallTimeouts timeouts = {});
    // The launcher's own windows (its splash) keep painting while a call waits.
    void runEventsWhileWaiting(bool run) { m_client.setEventsRunWhileWaiting(run); }

    std::int32_t GetThreadId() override;
    std::int32_t OpenTRSToMem(const QString& ticker) override;
    std::int32_t ImportTRSToMem(const QString& path) override;
    void SetWindowState(std::int16_t state) override;
    std::int32_t GetHWND() override;
    bool firstTime() override;
    void displayAssistant() override;
    void showMdiAndLib() override;
    void ActivateWindow(std::int32_t handle) override;

private:
    automation::Value call(automation::ServerMember member, const QList<automation::Value>& arguments = {});
    std::int32_t callForInteger(automation::ServerMember member, const QList<automation::Value>& arguments = {});
    int timeoutFor(automation::ServerMember member) const;
    void ensureConnected();
    void startServer();
    void connectWithinStartWait();

    QString m_serverProgram;
    QString m_socketName;
    CallTimeouts m_timeouts;
    automation::Client m_client;
};

// Waits up to timeoutMs while the updater holds "VUD5Update.lock" in the program
// folder; true once no live process holds it. A lock left by a process that has died
// is stale and holds nothing back, and one that cannot be made at all (a read-only
// folder) holds no update either.
bool WaitForUpdaterLock(const QString& programFolder, int timeoutMs);

// The program folder whose server the launcher drives: $VELDRIN_HOME when set, else
// the folder of the server program.
QString ServerProgramFolder(const QString& serverProgram);
