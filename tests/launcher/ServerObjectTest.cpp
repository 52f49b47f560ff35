#include "launcher/ServerObject.h"

#include "platform/automation/FolderLock.h"
#include "platform/automation/Message.h"
#include "platform/runtime/Error.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <poll.h>
#include <thread>

#include <grp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A server that takes connections into its queue and never answers: it never accepts.
class SilentServer {
public:
    SilentServer() : m_name(m_folder.filePath(QStringLiteral("silent")))
    {
        m_descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = m_name.toUtf8();
        std::copy(path.begin(), path.end(), address.sun_path);
        m_listening = m_descriptor >= 0 && path.size() < static_cast<qsizetype>(sizeof address.sun_path)
                      && ::bind(m_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
                      && ::listen(m_descriptor, 8) == 0;
    }
    ~SilentServer()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    bool listening() const { return m_listening; }
    const QString& name() const { return m_name; }

private:
    QTemporaryDir m_folder;
    QString m_name;
    int m_descriptor = -1;
    bool m_listening = false;
};

// A server that closes the first connections at once, as one at its client limit does,
// and answers every call of a later one with 4242. It counts the connections it took.
class RefusingServer {
public:
    explicit RefusingServer(int refusals) : m_refusals(refusals), m_name(m_folder.filePath(QStringLiteral("refusing")))
    {
        m_descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = m_name.toUtf8();
        std::copy(path.begin(), path.end(), address.sun_path);
        if (m_descriptor >= 0 && ::bind(m_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
            && ::listen(m_descriptor, 8) == 0)
            m_thread = std::thread([this] { run(); });
    }
    ~RefusingServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_descriptor);
    }
    RefusingServer(const RefusingServer&) = delete;
    RefusingServer& operator=(const RefusingServer&) = delete;

    const QString& name() const { return m_name; }
    int connections() const { return m_connections; }

private:
    static bool readable(int descriptor)
    {
        pollfd ready{descriptor, POLLIN, 0};
        return ::poll(&ready, 1, 20) > 0;
    }

    void run()
    {
        // Bounded: the test has long ended when this gives up.
        const QDeadlineTimer deadline(20000);
        while (!m_stop && !deadline.hasExpired()) {
            if (!readable(m_descriptor))
                continue;
            const int connection = ::accept(m_descriptor, nullptr, nullptr);
            if (connection < 0)
                continue;
            if (++m_connections > m_refusals)
                serve(connection, deadline);
            ::close(connection);
        }
    }

    void serve(int connection, const QDeadlineTimer& deadline)
    {
        QByteArray buffer;
        while (!m_stop && !deadline.hasExpired()) {
            if (!readable(connection))
                continue;
            char bytes[4096];
            const ssize_t got = ::read(connection, bytes, sizeof bytes);
            if (got <= 0)
                return;
            buffer.append(bytes, got);
            QByteArray payload;
            while (automation::TakeFrame(buffer, payload) == automation::FrameStatus::Complete) {
                const QByteArray answer =
                    automation::Frame(automation::EncodeAnswer(automation::Answer{std::int32_t{4242}, std::nullopt}));
                if (::write(connection, answer.constData(), static_cast<std::size_t>(answer.size())) != answer.size())
                    return;
            }
        }
    }

    const int m_refusals;
    QTemporaryDir m_folder;
    QString m_name;
    int m_descriptor = -1;
    std::atomic<int> m_connections{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

rt::Error errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const rt::Error& error) {
        return error;
    }
    return rt::Error(0, QString());
}

TEST(ServerObject, ACallThatGetsNoAnswerEndsWithATimeOutNamedInItsMessage)
{
    SilentServer silent;
    ASSERT_TRUE(silent.listening());
    // Nothing to start: the server answers the connection, it only never replies.
    ServerObject server(QStringLiteral("/nonexistent/Veldrin5Server"), silent.name(), CallTimeouts{200, 400});

    const struct {
        const char* member;
        std::function<void()> call;
        const char* detail;
    } cases[] = {
        {"GetThreadId", [&] { server.GetThreadId(); }, "within 0.2 seconds"},
        {"GetHWND", [&] { server.GetHWND(); }, "within 0.2 seconds"},
        // May wait on a dialog at the server, so it waits longer.
        {"showMdiAndLib", [&] { server.showMdiAndLib(); }, "within 0.4 seconds"},
        {"OpenTRSToMem", [&] { server.OpenTRSToMem(QStringLiteral("IBM")); }, "within 0.4 seconds"},
    };
    for (const auto& c : cases) {
        const rt::Error error = errorOf(c.call);
        EXPECT_EQ(error.number(), 462) << c.member;
        EXPECT_EQ(error.description(), QStringLiteral("The server runs but has not answered %1 (for instance because a "
                                                      "message waits for the user)")
                                           .arg(QLatin1String(c.detail)))
            << c.member;
    }
}

// A server at its client limit refuses a newcomer at once; the launcher tries again
// for its start wait, but only with a call that changes nothing at the server: one
// that had run would run twice.
TEST(ServerObject, ACallRefusedAtOnceIsTriedAgainWhenItChangesNothing)
{
    constexpr int StartWaitMs = 600;
    const struct {
        const char* name;
        int refusals;
        bool ticker; // OpenTRSToMem, else GetThreadId
        bool answered;
        int connections;
    } cases[] = {
        {"refused twice", 2, false, true, 3},
        {"refused for longer than the start wait", 1000, false, false, -1},
        {"a call with an effect", 1, true, false, 1},
    };
    for (const auto& c : cases) {
        RefusingServer refusing(c.refusals);
        ServerObject server(QStringLiteral("/nonexistent/Veldrin5Server"), refusing.name(),
                            CallTimeouts{2000, 2000, 300, StartWaitMs});
        QElapsedTimer clock;
        clock.start();
        std::int32_t answer = 0;
        const rt::Error error =
            errorOf([&] { answer = c.ticker ? server.OpenTRSToMem(QStringLiteral("IBM")) : server.GetThreadId(); });
        if (c.answered) {
            EXPECT_EQ(answer, 4242) << c.name << ": " << error.description().toStdString();
        } else {
            EXPECT_EQ(error.number(), 462) << c.name;
        }
        if (c.connections < 0) {
            EXPECT_GE(clock.elapsed(), StartWaitMs) << c.name << ": tried for the whole start wait";
        } else {
            QThread::msleep(100); // a retry would have come by now
            EXPECT_EQ(refusing.connections(), c.connections) << c.name;
        }
    }
}

} // namespace

namespace {

// A lock file as a process that has since ended left it behind.
void writeLockOfEndedProcess(const QString& path)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::number(child) + "\nVUD5Update\n" + QSysInfo::machineHostName().toUtf8() + "\n");
}

// A stand-in for the server program that only leaves the marker file when it is started.
void writeMarkingServer(const QString& program, const QString& marker)
{
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
    script.close();
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

TEST(UpdaterLock, ALiveHolderBlocksAndAStaleLockDoesNot)
{
    QTemporaryDir folder;
    const QString lockPath = folder.filePath(QStringLiteral("VUD5Update.lock"));
    {
        QLockFile updater(lockPath);
        ASSERT_TRUE(updater.tryLock(0));
        EXPECT_FALSE(WaitForUpdaterLock(folder.path(), 200));
    }
    EXPECT_TRUE(WaitForUpdaterLock(folder.path(), 200));

    writeLockOfEndedProcess(lockPath);
    EXPECT_TRUE(WaitForUpdaterLock(folder.path(), 200));
}

TEST(UpdaterLock, NoServerIsStartedWhileAnUpdateRuns)
{
    QTemporaryDir folder;
    const QString marker = folder.filePath(QStringLiteral("started"));
    const QString program = folder.filePath(QStringLiteral("Veldrin5Server"));
    writeMarkingServer(program, marker);
    qputenv("VELDRIN_HOME", folder.path().toUtf8());
    QLockFile updater(folder.filePath(QStringLiteral("VUD5Update.lock")));
    ASSERT_TRUE(updater.tryLock(0));

    ServerObject server(program, folder.filePath(QStringLiteral("socket")), CallTimeouts{200, 400, 300});
    const rt::Error error = errorOf([&] { server.GetThreadId(); });
    qunsetenv("VELDRIN_HOME");

    EXPECT_EQ(error.number(), 429);
    QThread::msleep(300);
    EXPECT_FALSE(QFile::exists(marker));
}

// The socket file of a running server was removed, or another process holds the folder:
// the launcher starts no second server (it would end at once), tries to connect for its
// whole start wait, and then says what is wrong.
TEST(ServerObject, AProgramFolderLockedByAnotherProcessIsToldAfterTheWholeStartWait)
{
    constexpr int StartWaitMs = 700;
    QTemporaryDir folder;
    const QString marker = folder.filePath(QStringLiteral("started"));
    const QString program = folder.filePath(QStringLiteral("Veldrin5Server"));
    writeMarkingServer(program, marker);
    qputenv("VELDRIN_HOME", folder.path().toUtf8());
    const automation::FolderLock running(folder.path());
    ASSERT_EQ(running.state(), automation::FolderLock::State::Taken);

    ServerObject server(program, folder.filePath(QStringLiteral("socket")), CallTimeouts{200, 400, 300, StartWaitMs});
    QElapsedTimer clock;
    clock.start();
    const rt::Error error = errorOf([&] { server.GetThreadId(); });
    const qint64 tried = clock.elapsed();
    qunsetenv("VELDRIN_HOME");

    EXPECT_EQ(error.number(), 429);
    // Its holder may as well be another program: a folder lock names no process.
    EXPECT_TRUE(error.description().contains(
        QStringLiteral("the program folder %1 is locked by another process (a server that does not answer, or "
                       "another program)")
            .arg(folder.path())))
        << error.description().toStdString();
    EXPECT_GE(tried, StartWaitMs);
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(marker)) << "no second server was started";
}

namespace {

// Runs the check as a user who may not write the folders that it may only read: root
// writes into every folder whatever its mode, so as root the check runs in a child
// process that has become an ordinary user. The check's result, or false when it could
// not run.
bool asOrdinaryUser(const std::function<bool()>& check)
{
    if (::geteuid() != 0)
        return check();
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t Nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A program folder that its user may only read, with a server stand-in in it that marks
// its start in a folder that everyone may write.
struct ReadOnlyProgramFolder {
    ReadOnlyProgramFolder()
    {
        program = folder.filePath(QStringLiteral("Veldrin5Server"));
        marker = scratch.filePath(QStringLiteral("started"));
        writeMarkingServer(program, marker);
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        QFile::setPermissions(scratch.path(), QFile::Permissions(0x7777));
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    }
    ~ReadOnlyProgramFolder() { QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    ReadOnlyProgramFolder(const ReadOnlyProgramFolder&) = delete;
    ReadOnlyProgramFolder& operator=(const ReadOnlyProgramFolder&) = delete;

    QTemporaryDir folder;
    QTemporaryDir scratch;
    QString program;
    QString marker;
};

} // namespace

// No updater runs in a folder where its lock cannot be made: the launcher starts the
// server there (which opens its library read-only) instead of waiting for an update.
TEST(UpdaterLock, AReadOnlyProgramFolderHoldsNoUpdateAndTheServerIsStarted)
{
    ReadOnlyProgramFolder readOnly;
    qputenv("VELDRIN_HOME", readOnly.folder.path().toUtf8());
    const bool started = asOrdinaryUser([&] {
        if (QLockFile(readOnly.folder.filePath(QStringLiteral("probe"))).tryLock(0))
            return false; // the folder can be written: it tests nothing
        if (!WaitForUpdaterLock(readOnly.folder.path(), 5000))
            return false;
        ServerObject server(readOnly.program, readOnly.scratch.filePath(QStringLiteral("socket")),
                            CallTimeouts{200, 400, 5000, 300});
        const rt::Error error = errorOf([&] { server.GetThreadId(); });
        // The stand-in never listens, so the launcher ends by saying it does not answer.
        const QDeadlineTimer marked(3000);
        while (!QFile::exists(readOnly.marker) && !marked.hasExpired())
            QThread::msleep(20);
        return error.description().endsWith(QStringLiteral("it does not answer")) && QFile::exists(readOnly.marker);
    });
    qunsetenv("VELDRIN_HOME");
    EXPECT_TRUE(started);
}

TEST(ServerObject, AProgramFolderThatDoesNotExistIsToldAsMissing)
{
    QTemporaryDir folder;
    const QString marker = folder.filePath(QStringLiteral("started"));
    const QString program = folder.filePath(QStringLiteral("Veldrin5Server"));
    writeMarkingServer(program, marker);
    const QString missing = folder.filePath(QStringLiteral("gone"));
    qputenv("VELDRIN_HOME", missing.toUtf8());

    ServerObject server(program, folder.filePath(QStringLiteral("socket")), CallTimeouts{200, 400, 5000, 300});
    QElapsedTimer clock;
    clock.start();
    const rt::Error error = errorOf([&] { server.GetThreadId(); });
    qunsetenv("VELDRIN_HOME");

    EXPECT_EQ(error.number(), 429);
    EXPECT_EQ(error.description(),
              QStringLiteral("The Veldrin server could not be started: the program folder %1 does not exist").arg(missing));
    EXPECT_LT(clock.elapsed(), 2000) << "told at once, without waiting for an update";
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(marker));
}
