/*
 * Runs the program's start-up and its automation object against a fake host that counts builds and
 * updater runs and records the tickers and imports handed to it. The start mode is first chosen
 * from the executable name and the arguments, then ServerMain acts on it, and clsServerMain does
 * the later work of showing the window and opening arguments. The start flags are program-wide, so
 * the tests that touch them create a ServerFlags before the fake host and the server object.
 * Opening anything needs showMdiAndLib to have run first.
 */
#include "FakeServerHost.h"
#include "FakeMessageService.h"

#include "frame/ServerMain.h"
#include "frame/clsServerMain.h"

#include "platform/runtime/Error.h"

#include <gtest/gtest.h>

namespace {

struct ModeCase {
    const char* executable;
    QStringList arguments;
    StartMode expected;
};

TEST(StartModeFor, DecidesByAutomationArgumentThenUpdaterFileName)
{
    // The automation argument wins over the updater's name and may stand anywhere in the list. The
    // updater is known by its whole file name in any case: VUD5Update2 does not match, and neither
    // does a folder called VUD5Update above another executable.
    const ModeCase cases[] = {
        {"/opt/veldrin/Veldrin5Server", {}, StartMode::Direct},
        {"/opt/veldrin/Veldrin5Server", {"--automation"}, StartMode::Automation},
        {"/opt/veldrin/Veldrin5Server", {"T=IBM", "--automation"}, StartMode::Automation},
        {"/opt/veldrin/VUD5Update", {}, StartMode::Updater},
        {"/opt/veldrin/vud5update", {}, StartMode::Updater},
        {"VUD5UPDATE", {}, StartMode::Updater},
        {"/opt/veldrin/VUD5Update2", {}, StartMode::Direct},
        {"/opt/VUD5Update/Veldrin5Server", {}, StartMode::Direct},
        {"/opt/veldrin/VUD5Update", {"--automation"}, StartMode::Automation},
    };
    for (const ModeCase& c : cases)
        EXPECT_EQ(StartModeFor(QString::fromUtf8(c.executable), c.arguments), c.expected) << c.executable;
}

class ServerMainMembers : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the flags exist before the host
    // and the server and outlast both.
    ServerFlags flags;
    FakeServerHost host;
    clsServerMain server;
};

TEST_F(ServerMainMembers, FirstTimeAnswersTrueOnceThenFalse)
{
    EXPECT_TRUE(server.firstTime());
    EXPECT_FALSE(server.firstTime());
    EXPECT_FALSE(clsServerMain().firstTime()) << "the flag is program-wide";
    EXPECT_EQ(host.builds, 0) << "firstTime builds nothing";
}

TEST_F(ServerMainMembers, AfterShowMdiAndLibFirstTimeIsFalseAtOnce)
{
    // Showing the window uses up the first-time answer by itself, without an earlier call of
    // firstTime.
    server.showMdiAndLib();
    EXPECT_TRUE(MainWindowShown);
    EXPECT_FALSE(server.firstTime());
}

TEST_F(ServerMainMembers, GetHWNDIsZeroUntilTheMainWindowExists)
{
    EXPECT_EQ(server.GetHWND(), 0);
    server.showMdiAndLib();
    EXPECT_EQ(server.GetHWND(), FakeServerHost::Handle);
}

TEST(ServerMainWithoutHost, GetHWNDIsZeroAndBuildingFails)
{
    // No FakeServerHost is created here, which is why this is a plain TEST and not one on the
    // fixture.
    ServerFlags flags;
    clsServerMain server;
    EXPECT_EQ(server.GetHWND(), 0);
    EXPECT_THROW(server.showMdiAndLib(), rt::Error);
    EXPECT_FALSE(MainWindowShown);
}

struct HandOverCase {
    bool byTicker; // OpenTRSToMem, else ImportTRSToMem
    const char* given;
    const char* received;
};

TEST_F(ServerMainMembers, ArgumentsReachTheRegistryCleanedAndFlagTheRun)
{
    server.showMdiAndLib();
    // The ticker path drops each equals sign, wherever it stands, and keeps the case, so A=B=C
    // arrives as ABC. The import path takes off one pair of quotes, and only when both ends have
    // one: a doubled pair loses its outer quotes, while a lone quote, which is first and last
    // character at once, stays.
    const HandOverCase cases[] = {
        {true, "=IBM", "IBM"},
        {true, "A=B=C", "ABC"},
        {true, "=", ""},
        {true, "=ibm", "ibm"},
        {true, "MSFT", "MSFT"},
        {false, "\"/tmp/a b.TRS\"", "/tmp/a b.TRS"},
        {false, "\"/tmp/a.TRS", "\"/tmp/a.TRS"},
        {false, "/tmp/a.TRS\"", "/tmp/a.TRS\""},
        {false, "\"", "\""},
        {false, "\"\"", ""},
        {false, "\"\"/tmp/a.TRS\"\"", "\"/tmp/a.TRS\""},
    };
    for (const HandOverCase& c : cases) {
        // Cleared for each case, or the flag set by the case before would satisfy the check at the
        // end.
        LaunchedWithArgument = false;
        const QString given = QString::fromUtf8(c.given);
        const std::int32_t handle = c.byTicker ? server.OpenTRSToMem(given) : server.ImportTRSToMem(given);
        const QStringList& received = c.byTicker ? host.tickers : host.imports;
        EXPECT_EQ(handle, FakeServerHost::Handle);
        // Stops the test here, since last() must not be called on an empty list.
        ASSERT_FALSE(received.isEmpty());
        EXPECT_EQ(received.last(), QString::fromUtf8(c.received)) << c.given;
        EXPECT_TRUE(LaunchedWithArgument);
    }
}

TEST_F(ServerMainMembers, OpeningBeforeTheApplicationIsBuiltIsAnError)
{
    // EXPECT_THROW cannot look into the exception, so the error is caught by hand to check its
    // number.
    try {
        server.OpenTRSToMem(QStringLiteral("=IBM"));
        FAIL() << "no error";
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), 91);
    }
    EXPECT_THROW(server.ImportTRSToMem(QStringLiteral("/tmp/a.TRS")), rt::Error);
    // The error must come before the host receives anything.
    EXPECT_TRUE(host.tickers.isEmpty());
    EXPECT_TRUE(host.imports.isEmpty());
}

TEST_F(ServerMainMembers, SetWindowStateActsOnlyOnAMinimisedWindow)
{
    struct Case {
        bool built;
        std::int16_t before;
        std::int16_t after;
    };
    // Only state 1 in a built application changes, to 0; state 2 stays, and so does state 1 when
    // nothing is built.
    const Case cases[] = {{true, 1, 0}, {true, 2, 2}, {true, 0, 0}, {false, 1, 1}};
    for (const Case& c : cases) {
        host.built = c.built;
        host.windowState = c.before;
        server.SetWindowState(0);
        EXPECT_EQ(host.windowState, c.after) << "built " << c.built << ", state " << c.before;
    }
    // One change over all four cases. The case that starts at 0 would end at 0 even if the state
    // were set again, and only this count rules that out.
    EXPECT_EQ(host.stateChanges.size(), 1);
}

TEST(ServerMain, EachModeBuildsWhatItNeedsAndResetsTheArgumentFlag)
{
    struct Case {
        StartMode mode;
        int builds;
        int updaterRuns;
        bool shown; // a launcher that comes later then only hands over its argument
    };
    const Case cases[] = {
        {StartMode::Direct, 1, 0, true},
        {StartMode::Automation, 0, 0, false}, // the launcher's calls build everything
        {StartMode::Updater, 0, 1, false},
    };
    for (const Case& c : cases) {
        ServerFlags flags;
        FakeServerHost host;
        // Set beforehand so that the reset by ServerMain can be seen.
        LaunchedWithArgument = true;
        ServerMain(c.mode);
        const auto mode = static_cast<int>(c.mode);
        EXPECT_EQ(host.builds, c.builds) << mode;
        EXPECT_EQ(host.updaterRuns, c.updaterRuns) << mode;
        EXPECT_EQ(MainWindowShown, c.shown) << mode;
        EXPECT_FALSE(LaunchedWithArgument) << mode;
        EXPECT_EQ(clsServerMain().firstTime(), !c.shown) << mode;
    }
}

TEST(ServerMain, AFailedDirectBuildIsReportedNotThrown)
{
    ServerFlags flags;
    FakeServerHost host;
    FakeMessageService messages;
    host.failBuild = true;
    EXPECT_NO_THROW(ServerMain(StartMode::Direct));
    EXPECT_FALSE(MainWindowShown);
    // A failed build gives exactly one message, and last() below needs at least that one.
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Not a valid path")));
    EXPECT_EQ(messages.last().icon, MessageIcon::Critical);
}

} // namespace
