/*
 * Checks when the launcher's splash picture is visible and that it keeps being painted while the
 * launcher waits. The first test runs the launcher against an in-process server that looks at the
 * splash from inside its calls, since afterwards the window is gone. The second sends one call
 * over a Unix socket to a thread that answers late, so that a timer and a repaint must get through
 * during the wait.
 */
#include "launcher/ServerObject.h"
#include "launcher/forms/frmStartup_Assistant.h"

#include "platform/automation/Message.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Notes whether the picture is up while the server builds its windows.
class WatchingServer : public ServerCalls {
public:
    explicit WatchingServer(const frmStartup_Assistant& splash, bool first) : m_splash(splash), m_first(first) {}

    // Both flags stay false if their call never comes: a later start does not build windows, and a
    // start with a ticker does not ask for the handle.
    bool shownWhileBuilding = false;
    bool shownAtHandle = false;

    std::int32_t GetThreadId() override { return 1; }
    std::int32_t OpenTRSToMem(const QString&) override { return 7; }
    std::int32_t ImportTRSToMem(const QString&) override { return 7; }
    void SetWindowState(std::int16_t) override {}
    std::int32_t GetHWND() override
    {
        shownAtHandle = shown();
        return 7;
    }
    bool firstTime() override { return m_first; }
    void displayAssistant() override {}
    void showMdiAndLib() override { shownWhileBuilding = shown(); }
    void ActivateWindow(std::int32_t) override {}

private:
    // The window pointer is null once the splash has been unloaded, so it is tested first.
    bool shown() const { return m_splash.window() != nullptr && m_splash.window()->isVisible(); }
    const frmStartup_Assistant& m_splash;
    bool m_first;
};

// The launcher's own application, made by each test.
class StartupAssistant : public testing::Test {
protected:
    // QApplication keeps references to argc and argv, so they are members that live as long as it
    // does, and they stand before app because members are initialised in order.
    int argc = 1;
    // Thirteen letters and the terminating zero.
    char name[14] = "test_launcher";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
};

} // namespace

TEST_F(StartupAssistant, ShowsOnAFirstStartWithoutArgumentAndGoesAtTheEnd)
{
    const struct {
        const char* commandLine;
        bool first;
        bool shown;
    } cases[] = {{"", true, true}, {"", false, false}, {"T=IBM", true, false}};
    for (const auto& c : cases) {
        frmStartup_Assistant splash;
        WatchingServer server(splash, c.first);
        LauncherMain(server, QString::fromLatin1(c.commandLine), &splash);
        EXPECT_EQ(server.shownWhileBuilding, c.shown) << c.commandLine << " " << c.first;
        EXPECT_EQ(server.shownAtHandle, c.shown) << c.commandLine << " " << c.first;
        // The launcher itself must have unloaded the splash and taken back any wait cursor by the
        // time it returns.
        EXPECT_EQ(splash.window(), nullptr) << c.commandLine;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.commandLine;
    }
}

namespace {

// A server that takes one call and answers it, with no result, after a delay.
class LateServer {
public:
    explicit LateServer(std::chrono::milliseconds delay) : m_name(m_folder.filePath(QStringLiteral("late")))
    {
        m_descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = m_name.toUtf8();
        std::copy(path.begin(), path.end(), address.sun_path);
        // Leaving here means no thread was started, which is how listening() tells that the set-up
        // failed.
        if (m_descriptor < 0 || ::bind(m_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(m_descriptor, 1) != 0)
            return;
        // Started only after listen() has succeeded, so a client can connect as soon as the
        // constructor is done, even before the thread reaches accept().
        m_thread = std::thread([this, delay] { answerOneCall(delay); });
    }
    ~LateServer()
    {
        // Joined before the descriptor is closed, because the thread still uses it in accept().
        if (m_thread.joinable())
            m_thread.join();
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    LateServer(const LateServer&) = delete;
    LateServer& operator=(const LateServer&) = delete;

    bool listening() const { return m_thread.joinable(); }
    const QString& name() const { return m_name; }

private:
    void answerOneCall(std::chrono::milliseconds delay) const
    {
        const int caller = ::accept(m_descriptor, nullptr, nullptr);
        if (caller < 0)
            return;
        // The request is read but not looked at; the answer is the same for any call.
        char request[256];
        (void)::read(caller, request, sizeof request);
        std::this_thread::sleep_for(delay);
        const QByteArray answer = automation::Frame(automation::EncodeAnswer(automation::Answer{}));
        (void)::write(caller, answer.constData(), static_cast<std::size_t>(answer.size()));
        ::close(caller);
    }

    QTemporaryDir m_folder;
    QString m_name;
    int m_descriptor = -1;
    std::thread m_thread;
};

} // namespace

// The splash is painted before the launcher waits on the server, and it goes on being
// painted while the server builds its windows for seconds.
TEST_F(StartupAssistant, IsPaintedOnShowAndWhileTheLauncherWaitsOnTheServer)
{
    // The delay leaves time for the 500 ms timer and a repaint, and stays well below the 10-second
    // time-outs given to the client.
    LateServer late(std::chrono::seconds(3));
    ASSERT_TRUE(late.listening());
    ServerObject server(QStringLiteral("/nonexistent/Veldrin5Server"), late.name(), CallTimeouts{10000, 10000});
    // Without this the timer below could not fire during the call, and paintsAtUpdate would keep
    // its -1.
    server.runEventsWhileWaiting(true);
    frmStartup_Assistant splash;
    splash.show();
    EXPECT_GE(splash.paintCount(), 1) << "show() returns once the picture is painted";

    int paintsAtUpdate = -1;
    // update() only schedules a paint, so the count taken just before it must be exceeded by a
    // later turn of the event loop, still within the wait.
    QTimer::singleShot(500, [&] {
        paintsAtUpdate = splash.paintCount();
        splash.window()->update();
    });
    server.showMdiAndLib();
    // Read directly after the call returns, before other events can run, so it counts only paints
    // made up to the answer.
    const int paintsAtAnswer = splash.paintCount();
    EXPECT_GE(paintsAtUpdate, 1) << "the launcher's events ran while it waited";
    EXPECT_GT(paintsAtAnswer, paintsAtUpdate) << "the update was painted before the answer came";
    splash.unload();
}
