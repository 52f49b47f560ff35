#include "TempHome.h"

#include "exchange/UrlDb.h"

#include "frame/Settings.h"
#include "library/LibrarySchema.h"
#include "platform/automation/Client.h"
#include "platform/automation/ServerMembers.h"
#include "platform/automation/SocketName.h"
#include "platform/db/Database.h"
#include "platform/runtime/Error.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QThread>

#include <utility>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

namespace {

using automation::ServerMember;
using automation::Value;

constexpr int LauncherTimeoutMs = 30000;

bool processGone(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // A zombie has ended; only its parent's wait is missing.
    return QString::fromLatin1(stat.readAll())
        .section(QLatin1Char(')'), -1)
        .trimmed()
        .startsWith(QLatin1Char('Z'));
}

const QString ServerProgram = QStringLiteral(VELDRIN_BINARY_DIR "/src/server/Veldrin5Server");

// The live server processes whose program folder is the one given.
QList<pid_t> serversOf(const QString& programFolder)
{
    const QByteArray home = "VELDRIN_HOME=" + QFile::encodeName(programFolder);
    const QString program = QFileInfo(ServerProgram).canonicalFilePath();
    QList<pid_t> servers;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = static_cast<pid_t>(entry.toInt(&number));
        if (!number || processGone(pid) || QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != program)
            continue;
        QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
        if (environment.open(QIODevice::ReadOnly) && environment.readAll().split('\0').contains(home))
            servers.append(pid);
    }
    return servers;
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Real launcher processes against the real server that the first of them starts,
// in a program folder of their own that holds a library named in its settings (else
// the server would wait in its open-or-new window). The server is ended when the test
// ends.
class LauncherEndToEnd : public ::testing::Test {
protected:
    LauncherEndToEnd()
    {
        CreateLibrarySchema(libraryFile());
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("Database"), libraryFile(),
                      home.file(QStringLiteral("vd.ini")));
    }
    ~LauncherEndToEnd() override { stopServer(); }

    int runLauncher(const QStringList& arguments)
    {
        return runProgram(QStringLiteral(VELDRIN_BINARY_DIR "/src/server/veldrin5"), arguments);
    }

    int runProgram(const QString& program, const QStringList& arguments, int timeoutMs = LauncherTimeoutMs)
    {
        QProcess launcher;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        launcher.setProcessEnvironment(environment);
        // The server that a launcher starts writes to the same log.
        launcher.setStandardOutputFile(logFile(), QIODevice::Append);
        launcher.setStandardErrorFile(logFile(), QIODevice::Append);
        launcher.start(program, arguments);
        if (!launcher.waitForFinished(timeoutMs)) {
            launcher.kill();
            launcher.waitForFinished();
            return -1;
        }
        return launcher.exitStatus() == QProcess::NormalExit ? launcher.exitCode() : -1;
    }

    Value call(ServerMember member)
    {
        if (!client.isConnected()) {
            EXPECT_TRUE(client.connectTo(socketName(), 5000));
        }
        return client.call(static_cast<std::int32_t>(member), {}, 10000);
    }

    // The server's user interface thread is its main thread, whose id is the process id.
    void noteServer()
    {
        serverPid = static_cast<pid_t>(std::get<std::int32_t>(call(ServerMember::GetThreadId)));
    }

    QString log() const
    {
        QFile file(logFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString logFile() const { return home.file(QStringLiteral("programs.log")); }
    QString libraryFile() const { return home.file(QStringLiteral("vd.mdb")); }
    QString socketName() const { return automation::SocketName(home.path()); }

    void stopServer()
    {
        // A test that failed early may not have learnt which server to stop.
        if (serverPid <= 0 && (client.isConnected() || client.connectTo(socketName(), 1000))) {
            try {
                noteServer();
            } catch (const rt::Error&) {
            }
        }
        if (serverPid <= 0)
            return;
        ::kill(serverPid, SIGTERM);
        QDeadlineTimer deadline(5000);
        while (!processGone(serverPid) && !deadline.hasExpired())
            QThread::msleep(50);
        if (!processGone(serverPid))
            ::kill(serverPid, SIGKILL);
        // A test that failed may have left a second server for the folder.
        for (const pid_t other : serversOf(home.path()))
            ::kill(other, SIGKILL);
        QLocalServer::removeServer(socketName());
        serverPid = 0;
    }

    // Whether a new connection reaches the server noted first.
    bool firstServerAnswers()
    {
        automation::Client fresh;
        if (!fresh.connectTo(socketName(), 5000))
            return false;
        try {
            return fresh.call(static_cast<std::int32_t>(ServerMember::GetThreadId), {}, 10000)
                   == Value{std::int32_t{serverPid}};
        } catch (const rt::Error&) {
            return false; // another server, busy in a dialog
        }
    }

    TempHome home;
    automation::Client client;
    pid_t serverPid = 0;
};

TEST_F(LauncherEndToEnd, FirstStartBuildsTheWindowLaterStartsOnlyHandOverTheirArgument)
{
    // The data subscription is a folder of study files, known from the server's start.
    const QString subscribed = home.file(QStringLiteral("subscribed"));
    ASSERT_TRUE(QDir().mkpath(subscribed));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELDRIN_TEST_DATA "/AGI.TRS"), subscribed + QStringLiteral("/IBM.TRS")));
    const QString ini = home.file(QStringLiteral("vd.ini"));
    for (const auto& [key, value] : {std::pair{"SubscriptionType", QStringLiteral("1")},
                                     std::pair{"SubscriptionValue", QStringLiteral("1")},
                                     std::pair{"Ambrel Files", subscribed}})
        PutIniSetting(QStringLiteral("Setup"), QString::fromLatin1(key), value, ini);
    ASSERT_EQ(runLauncher({}), 0) << log().toStdString();
    noteServer();
    ASSERT_GT(serverPid, 0);
    EXPECT_NE(std::get<std::int32_t>(call(ServerMember::GetHWND)), 0) << "the main window stands";
    EXPECT_EQ(call(ServerMember::firstTime), Value{false});
    try {
        db::Database::open(libraryFile(), db::OpenMode::Exclusive);
        ADD_FAILURE() << "the server opened no library";
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), 3045) << "the server holds the library of its settings";
    }

    // Not in the library: the registry turns to the data subscription, the folder of
    // study files, which holds it. A company opens in the running server; with the
    // web-links database in place nothing there waits for an answer, so the call comes
    // back.
    ASSERT_TRUE(CreateUrlDb(home.file(QStringLiteral("Urldb.mdb"))));
    ASSERT_EQ(runLauncher({QStringLiteral("T=IBM")}), 0) << log().toStdString();
    const QString file = home.file(QStringLiteral("Acme Corp.TRS"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELDRIN_TEST_DATA "/AGI.TRS"), file));
    ASSERT_EQ(runLauncher({QLatin1Char('"') + file + QLatin1Char('"')}), 0) << log().toStdString();

    EXPECT_EQ(std::get<std::int32_t>(call(ServerMember::GetThreadId)), serverPid) << "still the one server";
}

// Started by the user while a server runs for the program folder (a second run of the
// program), the server passes its command line to the running one, which stays the one.
TEST_F(LauncherEndToEnd, ASecondDirectStartHandsOverToTheRunningServerAndEnds)
{
    ASSERT_EQ(runLauncher({}), 0) << log().toStdString();
    noteServer();
    ASSERT_GT(serverPid, 0);

    const QString server = ServerProgram;
    EXPECT_EQ(runProgram(server, {}), 0) << log().toStdString();
    // A company file opens in the running server; with the web-links database in place
    // nothing there waits for an answer.
    ASSERT_TRUE(CreateUrlDb(home.file(QStringLiteral("Urldb.mdb"))));
    const QString file = home.file(QStringLiteral("Acme Corp.TRS"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELDRIN_TEST_DATA "/AGI.TRS"), file));
    EXPECT_EQ(runProgram(server, {file}), 0) << log().toStdString();

    EXPECT_EQ(std::get<std::int32_t>(call(ServerMember::GetThreadId)), serverPid) << "still the one server";
    EXPECT_FALSE(log().contains(QStringLiteral("cannot reach"))) << log().toStdString();
}

// A cleaner of temporary files removes the socket file of the running server; the next
// launcher reaches that server all the same, and no second server is started.
TEST_F(LauncherEndToEnd, ALauncherReachesTheRunningServerAfterItsSocketFileIsRemoved)
{
    ASSERT_EQ(runLauncher({}), 0) << log().toStdString();
    noteServer();
    ASSERT_GT(serverPid, 0);
    ASSERT_TRUE(QFile::remove(socketName()));

    EXPECT_EQ(runLauncher({}), 0) << log().toStdString();
    EXPECT_EQ(serversOf(home.path()), QList<pid_t>{serverPid}) << "one server for the folder";
    EXPECT_TRUE(firstServerAnswers());
}

// Started by hand while a server works in the folder and cannot be reached (its socket
// file removed), a server ends at once: it shows nothing, removes no work folder of the
// running server and opens no library.
TEST_F(LauncherEndToEnd, ASecondServerStartedByHandEndsAtOnceAndLeavesTheFolderAsItIs)
{
    constexpr int EndsWithinMs = 10000;
    ASSERT_EQ(runLauncher({}), 0) << log().toStdString();
    noteServer();
    ASSERT_GT(serverPid, 0);
    const QString inUse = home.file(QStringLiteral(".restore-inuse/vd.mdb"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(inUse).path()));
    ASSERT_TRUE(QFile::copy(libraryFile(), inUse));
    const QByteArray library = contentsOf(libraryFile());

    const std::pair<const char*, QStringList> starts[] = {
        {"for a launcher", {QStringLiteral("--automation")}},
        {"directly", {}},
    };
    for (const auto& [how, arguments] : starts) {
        QFile::remove(socketName()); // the server has listened again since the last start
        EXPECT_EQ(runProgram(ServerProgram, arguments, EndsWithinMs), 0) << how << '\n' << log().toStdString();
        EXPECT_TRUE(QFile::exists(inUse)) << how << ": the running server's work folder stays";
        EXPECT_EQ(contentsOf(libraryFile()), library) << how;
        EXPECT_EQ(serversOf(home.path()), QList<pid_t>{serverPid}) << how;
    }
    EXPECT_TRUE(firstServerAnswers());
}

} // namespace
