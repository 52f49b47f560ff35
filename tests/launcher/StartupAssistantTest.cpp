#include "launcher/forms/frmStartup_Assistant.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Notes whether the picture is up while the server builds its windows.
class WatchingServer : public ServerCalls {
public:
    explicit WatchingServer(const frmStartup_Assistant& splash, bool first) : m_splash(splash), m_first(first) {}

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
    bool shown() const { return m_splash.window() != nullptr && m_splash.window()->isVisible(); }
    const frmStartup_Assistant& m_splash;
    bool m_first;
};

} // namespace

TEST(StartupAssistant, ShowsOnAFirstStartWithoutArgumentAndGoesAtTheEnd)
{
    int argc = 1;
    char name[] = "test_launcher";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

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
        EXPECT_EQ(splash.window(), nullptr) << c.commandLine;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.commandLine;
    }
}
