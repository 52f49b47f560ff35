#include "TempHome.h"

#include "frame/Settings.h"
#include "library/LibrarySchema.h"
#include "platform/automation/Client.h"
#include "platform/automation/ServerMembers.h"
#include "platform/automation/SocketName.h"
#include "platform/db/Database.h"
#include "platform/runtime/Error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sys/resource.h>
#include <vector>

namespace {

using automation::ServerMember;
using automation::Value;

constexpr int ServerEndsWithinMs = 15000;

// The real server, started as a launcher starts it, in a program folder of its own.
class ServerProcess {
public:
    ServerProcess() = default;
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess()
    {
        if (server.state() != QProcess::NotRunning) {
            server.kill();
            server.waitForFinished();
        }
    }

    // fileLimit: the server's limit of open files, 0 to keep ours.
    void start(rlim_t fileLimit = 0)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        server.setProcessEnvironment(environment);
        server.setStandardOutputFile(logFile());
        server.setStandardErrorFile(logFile());
        if (fileLimit > 0) {
            server.setChildProcessModifier([fileLimit] {
                rlimit files{};
                ::getrlimit(RLIMIT_NOFILE, &files);
                files.rlim_cur = fileLimit;
                ::setrlimit(RLIMIT_NOFILE, &files);
            });
        }
        server.start(QStringLiteral(VELDRIN_BINARY_DIR "/src/server/Veldrin5Server"), {QStringLiteral("--automation")});
        ASSERT_TRUE(server.waitForStarted());
    }

    bool connect(automation::Client& client)
    {
        const QDeadlineTimer deadline(10000);
        while (!client.connectTo(socketName(), 200)) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(50);
        }
        return true;
    }

    Value call(automation::Client& client, ServerMember member, int timeoutMs = 10000)
    {
        return client.call(static_cast<std::int32_t>(member), {}, timeoutMs);
    }

    void nameLibrary()
    {
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("Database"), libraryFile(),
                      home.file(QStringLiteral("vd.ini")));
    }

    QString log() const
    {
        QFile file(logFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString logFile() const { return home.file(QStringLiteral("server.log")); }
    QString libraryFile() const { return home.file(QStringLiteral("vd.mdb")); }
    QString socketName() const { return automation::SocketName(home.path()); }

    TempHome home;
    QProcess server;
};

enum class Library { Locked, Damaged };

TEST(AutomationServer, EndsWhenItsLauncherLeavesWhileTheLibraryCannotBeOpened)
{
    for (const Library library : {Library::Locked, Library::Damaged}) {
        const char* name = library == Library::Locked ? "locked" : "damaged";
        ServerProcess process;
        process.nameLibrary();
        std::shared_ptr<db::Database> held;
        if (library == Library::Locked) {
            CreateLibrarySchema(process.libraryFile());
            held = db::Database::open(process.libraryFile(), db::OpenMode::Exclusive);
        } else {
            QFile file(process.libraryFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        }
        process.start();

        automation::Client launcher;
        ASSERT_TRUE(process.connect(launcher)) << name;
        ASSERT_EQ(process.call(launcher, ServerMember::firstTime), Value{true}) << name;
        // The server now shows its message about the library; the launcher gives up on
        // the call, which drops its connection.
        try {
            process.call(launcher, ServerMember::showMdiAndLib, 3000);
            ADD_FAILURE() << name << ": the build answered";
        } catch (const rt::Error& error) {
            EXPECT_EQ(error.number(), 462) << name;
        }
        EXPECT_FALSE(launcher.isConnected()) << name;

        EXPECT_TRUE(process.server.waitForFinished(ServerEndsWithinMs))
            << name << ": the server ends\n" << process.log().toStdString();
        EXPECT_EQ(process.server.exitStatus(), QProcess::NormalExit) << name;
    }
}

TEST(AutomationServer, StillAnswersAfterMoreConnectionsThanItHasFiles)
{
    ServerProcess process;
    process.start(128);
    automation::Client holder; // keeps the server from ending when the crowd leaves
    ASSERT_TRUE(process.connect(holder));
    const Value pid = process.call(holder, ServerMember::GetThreadId);

    std::vector<std::unique_ptr<QLocalSocket>> crowd;
    for (int i = 0; i < 200; ++i) {
        crowd.push_back(std::make_unique<QLocalSocket>());
        crowd.back()->connectToServer(process.socketName());
    }
    const QDeadlineTimer deadline(20000);
    const auto connecting = [&] {
        return std::any_of(crowd.begin(), crowd.end(),
                           [](const auto& s) { return s->state() == QLocalSocket::ConnectingState; });
    };
    while (connecting() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    crowd.clear();

    // The server hears of the crowd's leaving one socket at a time; until it has, a new
    // connection past its limit is refused, so the late client tries again for a while.
    automation::Client late;
    std::optional<Value> answer;
    for (const QDeadlineTimer retry(10000); !answer && !retry.hasExpired();) {
        ASSERT_TRUE(process.connect(late)) << process.log().toStdString();
        try {
            answer = process.call(late, ServerMember::GetThreadId);
        } catch (const rt::Error& refused) {
            ASSERT_EQ(refused.number(), 462) << refused.description().toStdString();
            QThread::msleep(50);
        }
    }
    ASSERT_TRUE(answer) << "still refused after the crowd left\n" << process.log().toStdString();
    EXPECT_EQ(*answer, pid) << "the same server";
}

} // namespace
