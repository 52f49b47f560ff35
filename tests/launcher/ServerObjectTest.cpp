#include "launcher/ServerObject.h"

#include "platform/runtime/Error.h"

#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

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
        {"GetThreadId", [&] { server.GetThreadId(); }, "(no answer within 0.2 seconds)"},
        {"GetHWND", [&] { server.GetHWND(); }, "(no answer within 0.2 seconds)"},
        // May wait on a dialog at the server, so it waits longer.
        {"showMdiAndLib", [&] { server.showMdiAndLib(); }, "(no answer within 0.4 seconds)"},
        {"OpenTRSToMem", [&] { server.OpenTRSToMem(QStringLiteral("IBM")); }, "(no answer within 0.4 seconds)"},
    };
    for (const auto& c : cases) {
        const rt::Error error = errorOf(c.call);
        EXPECT_EQ(error.number(), 462) << c.member;
        EXPECT_TRUE(error.description().endsWith(QLatin1String(c.detail))) << c.member << ": "
                                                                             << error.description().toStdString();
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
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
    }
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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
