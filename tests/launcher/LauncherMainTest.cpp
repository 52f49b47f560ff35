#include "launcher/VDMain.h"

#include "platform/runtime/Error.h"

#include <QDir>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Records the launcher's calls; answers firstTime and the handle as told and raises
// error 5 from the members named in failing.
class FakeServer : public ServerCalls {
public:
    bool first = true;
    std::int32_t handle = 77;
    QSet<QString> failing;
    QStringList calls;

    std::int32_t GetThreadId() override { return record(QStringLiteral("GetThreadId"), 1); }
    std::int32_t OpenTRSToMem(const QString& ticker) override
    {
        return record(QStringLiteral("OpenTRSToMem(%1)").arg(ticker), handle);
    }
    std::int32_t ImportTRSToMem(const QString& path) override
    {
        return record(QStringLiteral("ImportTRSToMem(%1)").arg(path), handle);
    }
    void SetWindowState(std::int16_t state) override { record(QStringLiteral("SetWindowState(%1)").arg(state), 0); }
    std::int32_t GetHWND() override { return record(QStringLiteral("GetHWND"), handle); }
    bool firstTime() override { return record(QStringLiteral("firstTime"), first); }
    void displayAssistant() override { record(QStringLiteral("displayAssistant"), 0); }
    void showMdiAndLib() override { record(QStringLiteral("showMdiAndLib"), 0); }
    void ActivateWindow(std::int32_t window) override { record(QStringLiteral("ActivateWindow(%1)").arg(window), 0); }

private:
    template <class T>
    T record(const QString& call, T result)
    {
        calls.append(call);
        if (failing.contains(call.section(QLatin1Char('('), 0, 0)))
            throw rt::Error::invalidCall();
        return result;
    }
};

struct Case {
    const char* commandLine;
    bool first;
    QStringList expected;
};

TEST(LauncherMain, RoutesTheCommandLine)
{
    const QStringList front{"SetWindowState(0)", "ActivateWindow(77)"};
    const Case cases[] = {
        {"", true, QStringList{"GetThreadId", "firstTime", "displayAssistant", "showMdiAndLib", "GetHWND"} + front},
        {"   ", false, QStringList{"GetThreadId", "firstTime", "GetHWND"} + front},
        {"T=IBM", true, QStringList{"GetThreadId", "firstTime", "showMdiAndLib", "OpenTRSToMem(=IBM)"} + front},
        {"t=ibm", false, QStringList{"GetThreadId", "firstTime", "OpenTRSToMem(=ibm)"} + front},
        {"  T=IBM  ", false, QStringList{"GetThreadId", "firstTime", "OpenTRSToMem(=IBM)"} + front},
        {"/tmp/AT=1.TRS", false, QStringList{"GetThreadId", "firstTime", "ImportTRSToMem(/tmp/AT=1.TRS)"} + front},
        {"/tmp/t=1/x.TRS", false, QStringList{"GetThreadId", "firstTime", "ImportTRSToMem(/tmp/t=1/x.TRS)"} + front},
        {"\"/tmp/a b.TRS\"", false,
         QStringList{"GetThreadId", "firstTime", "ImportTRSToMem(\"/tmp/a b.TRS\")"} + front},
        {" /tmp/x.TRS ", true,
         QStringList{"GetThreadId", "firstTime", "showMdiAndLib", "ImportTRSToMem(/tmp/x.TRS)"} + front},
    };
    for (const Case& c : cases) {
        FakeServer server;
        server.first = c.first;
        LauncherMain(server, QString::fromUtf8(c.commandLine));
        EXPECT_EQ(server.calls, c.expected) << '"' << c.commandLine << '"';
    }
}

TEST(LauncherMain, WithoutAWindowNothingIsBroughtToTheFront)
{
    FakeServer server;
    server.handle = 0;
    LauncherMain(server, QStringLiteral("T=IBM"));
    EXPECT_EQ(server.calls, QStringList({"GetThreadId", "firstTime", "showMdiAndLib", "OpenTRSToMem(=IBM)"}));
}

TEST(LauncherMain, AFirstStartWithoutArgumentPassesOverEveryError)
{
    FakeServer server;
    server.failing = {"showMdiAndLib", "SetWindowState"};
    EXPECT_NO_THROW(LauncherMain(server, QString()));
    EXPECT_EQ(server.calls, QStringList({"GetThreadId", "firstTime", "displayAssistant", "showMdiAndLib", "GetHWND",
                                         "SetWindowState(0)", "ActivateWindow(77)"}));

    FakeServer windowless;
    windowless.failing = {"displayAssistant", "showMdiAndLib", "GetHWND"};
    EXPECT_NO_THROW(LauncherMain(windowless, QString()));
    EXPECT_EQ(windowless.calls.last(), QStringLiteral("GetHWND")) << "a failed GetHWND leaves the handle 0";
}

TEST(LauncherMain, OtherErrorsEndTheLauncher)
{
    const std::pair<const char*, const char*> cases[] = {
        {"T=IBM", "showMdiAndLib"}, // with an argument the build's errors count
        {"", "GetThreadId"},        // the server cannot be reached
        {"/tmp/x.TRS", "ImportTRSToMem"},
    };
    for (const auto& [commandLine, failing] : cases) {
        FakeServer server;
        server.failing = {QString::fromUtf8(failing)};
        EXPECT_THROW(LauncherMain(server, QString::fromUtf8(commandLine)), rt::Error) << commandLine;
        EXPECT_EQ(server.calls.last().section(QLatin1Char('('), 0, 0), QString::fromUtf8(failing));
    }
    FakeServer running;
    running.first = false;
    running.failing = {"GetHWND"};
    EXPECT_THROW(LauncherMain(running, QString()), rt::Error) << "errors count when the window stands";
}

TEST(ImportFromCommandLine, AnEmptyCommandLineImportsNothing)
{
    FakeServer server;
    EXPECT_EQ(ImportFromCommandLine(server, QStringLiteral("   ")), 0);
    EXPECT_TRUE(server.calls.isEmpty());
    EXPECT_EQ(ImportFromCommandLine(server, QStringLiteral(" /tmp/a.TRS")), 77);
    EXPECT_EQ(server.calls, QStringList{"ImportTRSToMem(/tmp/a.TRS)"});
}

TEST(ImportFromCommandLine, ARelativeFileIsHandedOverAsAnAbsolutePath)
{
    const QString here = QDir::currentPath();
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("AGI.TRS"), here + QStringLiteral("/AGI.TRS")},
        {QStringLiteral("  data/AGI.TRS "), here + QStringLiteral("/data/AGI.TRS")},
        {QStringLiteral("\"a b.TRS\""), QLatin1Char('"') + here + QStringLiteral("/a b.TRS\"")},
        {QStringLiteral("/tmp/AGI.TRS"), QStringLiteral("/tmp/AGI.TRS")},
        {QStringLiteral("\"/tmp/a b.TRS\""), QStringLiteral("\"/tmp/a b.TRS\"")},
    };
    for (const auto& [argument, handedOver] : cases) {
        FakeServer server;
        LauncherMain(server, argument);
        EXPECT_TRUE(server.calls.contains(QStringLiteral("ImportTRSToMem(%1)").arg(handedOver))) << argument.toStdString();
    }
}

} // namespace
