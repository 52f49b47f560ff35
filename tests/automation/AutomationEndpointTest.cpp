/*
 * Drives an automation endpoint over a local socket, with a fake host standing in for the
 * application, and checks which calls reach that host, which come back as numbered errors and
 * which wait. A caller's calls travel through the socket to the endpoint, and the answer is then
 * compared with what the host recorded. Much depends on order: firstTime starts a build that holds
 * other connections until showMdiAndLib finishes it or the builder leaves. Published classes add a
 * second path, in which a connection's first call may create an object that takes over its later
 * calls.
 */
#include "AsyncCaller.h"
#include "FakeServerHost.h"

#include "frame/AutomationEndpoint.h"
#include "frame/ServerMain.h"

#include "platform/automation/PublishedObject.h"
#include "platform/automation/ServerMembers.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using automation::ServerMember;
using automation::Value;

std::int32_t number(ServerMember member)
{
    return static_cast<std::int32_t>(member);
}

class EndpointFixture : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so no test runs against an
    // endpoint that isn't listening.
    void SetUp() override { ASSERT_TRUE(endpoint.listen(socket.name())); }

    // Connects a new caller and makes one call; the answer.
    automation::Answer call(AsyncCaller& caller, ServerMember member, const QList<Value>& arguments = {})
    {
        // Connects only on first use, so repeated calls by one caller share a connection. The
        // tests rely on this, because the right to build and a created object both belong to the
        // connection.
        if (!caller.connected()) {
            EXPECT_TRUE(caller.connectTo(socket.name()));
        }
        caller.send(number(member), arguments);
        return caller.awaitAnswer();
    }

    // The builder's firstTime answers True; the other's call is then held.
    void beginBuildThenCall(AsyncCaller& builder, AsyncCaller& other, ServerMember member)
    {
        ASSERT_EQ(call(builder, ServerMember::firstTime).result, Value{true});
        ASSERT_TRUE(other.connectTo(socket.name()));
        other.send(number(member));
        // The pause gives a wrongly released call time to be answered; checking at once would pass
        // even if nothing were held.
        SpinFor(200);
        EXPECT_FALSE(other.answer().has_value()) << "held while the first builds";
    }

    // The flags and the host are declared before the endpoint, so they are constructed first and
    // destroyed after it.
    ServerFlags flags;
    FakeServerHost host;
    TestSocket socket;
    AutomationEndpoint endpoint;
};

TEST_F(EndpointFixture, MembersAreReachedByTheirNumbers)
{
    AsyncCaller launcher;
    // The endpoint runs inside the test's own process, so the expected value is this process's id.
    EXPECT_EQ(call(launcher, ServerMember::GetThreadId).result, Value{static_cast<std::int32_t>(::getpid())});
    // No window exists yet, so the handle is 0; after showMdiAndLib the same call gives the host's
    // handle.
    EXPECT_EQ(call(launcher, ServerMember::GetHWND).result, Value{std::int32_t{0}});
    EXPECT_EQ(call(launcher, ServerMember::firstTime).result, Value{true});
    EXPECT_EQ(call(launcher, ServerMember::displayAssistant).result, Value{});
    EXPECT_EQ(call(launcher, ServerMember::showMdiAndLib).result, Value{});
    // The three calls from firstTime to showMdiAndLib together amount to one build.
    EXPECT_EQ(host.builds, 1);
    // The leading equals sign is taken off on the way: "=IBM" reaches the host as "IBM".
    EXPECT_EQ(call(launcher, ServerMember::OpenTRSToMem, {QStringLiteral("=IBM")}).result,
              Value{FakeServerHost::Handle});
    EXPECT_EQ(host.tickers, QStringList{"IBM"});
    // The quotes around the path are removed before the host sees it, which keeps a quoted
    // command-line argument usable as a file name.
    EXPECT_EQ(call(launcher, ServerMember::ImportTRSToMem, {QStringLiteral("\"/tmp/a.TRS\"")}).result,
              Value{FakeServerHost::Handle});
    EXPECT_EQ(host.imports, QStringList{"/tmp/a.TRS"});
    EXPECT_TRUE(LaunchedWithArgument);
    // Starts from 1 so that the 0 set by the call is a visible change.
    host.windowState = 1;
    EXPECT_EQ(call(launcher, ServerMember::SetWindowState, {std::int32_t{0}}).result, Value{});
    EXPECT_EQ(host.windowState, 0);
}

TEST_F(EndpointFixture, ActivatesOnlyTheWindowWhoseHandleItGave)
{
    AsyncCaller launcher;
    call(launcher, ServerMember::showMdiAndLib);
    // A handle one off the real one must leave the count at 0; the exact handle then raises it to
    // 1.
    call(launcher, ServerMember::ActivateWindow, {std::int32_t{FakeServerHost::Handle + 1}});
    EXPECT_EQ(host.activations, 0);
    call(launcher, ServerMember::ActivateWindow, {FakeServerHost::Handle});
    EXPECT_EQ(host.activations, 1);
}

TEST_F(EndpointFixture, BadCallsComeBackAsErrors)
{
    struct Case {
        std::int32_t member;
        QList<Value> arguments;
        int error;
    };
    // Numbers 0 and 10 belong to no member (438). The argument count is tested both ways, one too
    // many and one too few (450), then the type (13). 40000 fits the 32-bit value that is sent but
    // exceeds the 16-bit maximum of 32767, hence overflow (6). The last call is well formed and
    // fails only because of the state (91), so this table must run before any build.
    const Case cases[] = {
        {0, {}, 438},
        {10, {}, 438},
        {number(ServerMember::GetHWND), {Value{true}}, 450},
        {number(ServerMember::OpenTRSToMem), {}, 450},
        {number(ServerMember::OpenTRSToMem), {Value{std::int32_t{5}}}, 13},
        {number(ServerMember::SetWindowState), {Value{std::int32_t{40000}}}, 6},
        {number(ServerMember::OpenTRSToMem), {Value{QStringLiteral("=IBM")}}, 91}, // nothing built yet
    };
    AsyncCaller launcher;
    ASSERT_TRUE(launcher.connectTo(socket.name()));
    // All cases share one connection, so each also shows that the error before it did not end the
    // link.
    for (const Case& c : cases) {
        launcher.send(c.member, c.arguments);
        const automation::Answer answer = launcher.awaitAnswer();
        ASSERT_TRUE(answer.error.has_value()) << c.member;
        EXPECT_EQ(answer.error->number(), c.error) << c.member;
    }
    // The host was never asked for a ticker, not even by the well-formed call that came too early.
    EXPECT_TRUE(host.tickers.isEmpty());
}

TEST_F(EndpointFixture, ASecondLauncherWaitsWhileTheFirstBuildsTheApplication)
{
    AsyncCaller first;
    AsyncCaller second;
    beginBuildThenCall(first, second, ServerMember::firstTime);
    // Finishing the build releases the held call, which now finds the application built and
    // answers False. Only one launcher is therefore told that it is the first.
    first.send(number(ServerMember::showMdiAndLib));
    EXPECT_TRUE(SpinUntil([&] { return first.answer() && second.answer(); }));
    EXPECT_EQ(second.answer()->result, Value{false});
    EXPECT_EQ(call(second, ServerMember::GetHWND).result, Value{FakeServerHost::Handle});
}

TEST_F(EndpointFixture, ALauncherThatLeavesMidBuildReleasesTheOthers)
{
    AsyncCaller first;
    AsyncCaller second;
    beginBuildThenCall(first, second, ServerMember::GetHWND);
    first.disconnect();
    // The handle is still 0 because the first launcher left before anything was built; the held
    // call is answered rather than left waiting for a build that cannot finish.
    EXPECT_EQ(second.awaitAnswer().result, Value{std::int32_t{0}});
}

TEST_F(EndpointFixture, HeldCallsWaitUntilTheServerHasBuiltItsWindow)
{
    endpoint.holdCalls(true);
    AsyncCaller launcher;
    ASSERT_TRUE(launcher.connectTo(socket.name()));
    launcher.send(number(ServerMember::firstTime));
    SpinFor(200);
    EXPECT_FALSE(launcher.answer().has_value());
    // Must be set before the hold is lifted: the waiting firstTime is judged by the state at its
    // release, and would otherwise be told to build.
    MainWindowShown = true; // the direct start's build
    endpoint.holdCalls(false);
    EXPECT_EQ(launcher.awaitAnswer().result, Value{false});
}

TEST_F(EndpointFixture, CountsItsClients)
{
    int changes = 0;
    QObject::connect(&endpoint, &AutomationEndpoint::clientsChanged, [&] { ++changes; });
    {
        AsyncCaller launcher;
        call(launcher, ServerMember::GetHWND);
        EXPECT_EQ(endpoint.clientCount(), 1);
    }
    // The endpoint learns of the closed socket only through its event loop, so the count is
    // awaited, not read at once. The two changes are the arrival and the departure.
    EXPECT_TRUE(SpinUntil([&] { return endpoint.clientCount() == 0; }));
    EXPECT_EQ(changes, 2);
}

// Answers each call with its member number; counts the objects made.
class EchoObject : public automation::PublishedObject {
public:
    // Counts in the fixture's variable, which must outlive the object.
    explicit EchoObject(int& made) { ++made; }
    Value call(const automation::Request& request) override { return request.member; }
};

class PublishedClasses : public EndpointFixture {
protected:
    PublishedClasses()
    {
        // The factory runs once for each object created. The class published without one is known
        // but cannot be created from outside.
        endpoint.publish(QStringLiteral("clsEcho"), [this] { return std::make_unique<EchoObject>(made); });
        endpoint.publish(QStringLiteral("clsTask"));
    }

    automation::Answer create(AsyncCaller& caller, const QString& className)
    {
        if (!caller.connected()) {
            EXPECT_TRUE(caller.connectTo(socket.name()));
        }
        caller.send(automation::CreateObject, {className});
        return caller.awaitAnswer();
    }

    int made = 0;
};

TEST_F(PublishedClasses, OnlyACreatableClassIsMadeAndThenTakesTheConnectionsCalls)
{
    struct Case {
        const char* className;
        std::optional<int> error;
    };
    // Names match whatever their case, so "CLSECHO" succeeds. A class without a factory, the entry
    // class itself, an empty name and a path-like name all give 429, with no difference that would
    // tell a client why.
    const Case cases[] = {{"clsEcho", std::nullopt}, {"CLSECHO", std::nullopt}, {"clsTask", 429},
                          {"clsServerMain", 429},    {"", 429},                 {"../clsEcho", 429}};
    for (const Case& c : cases) {
        AsyncCaller client;
        const automation::Answer answer = create(client, QString::fromLatin1(c.className));
        ASSERT_EQ(answer.error.has_value(), c.error.has_value()) << c.className;
        if (c.error) {
            EXPECT_EQ(answer.error->number(), *c.error) << c.className;
            // Still the entry class's connection.
            EXPECT_EQ(call(client, ServerMember::GetHWND).result, Value{std::int32_t{0}}) << c.className;
        } else {
            // The entry class's numbers mean the object's members now.
            EXPECT_EQ(call(client, ServerMember::firstTime).result, Value{number(ServerMember::firstTime)});
        }
    }
    // One object each for "clsEcho" and "CLSECHO"; the refused names ran no factory.
    EXPECT_EQ(made, 2);
    AsyncCaller launcher;
    EXPECT_EQ(call(launcher, ServerMember::firstTime).result, Value{true}) << "no object took the launcher's";
}

TEST_F(PublishedClasses, AConnectionHoldsOneObject)
{
    AsyncCaller launcher;
    call(launcher, ServerMember::GetHWND);
    // An answered entry-class call settles what the connection is for, so creating an object
    // afterwards fails with 5. A refused creation does not settle it, as the test above shows.
    automation::Answer late = create(launcher, QStringLiteral("clsEcho"));
    ASSERT_TRUE(late.error.has_value());
    EXPECT_EQ(late.error->number(), 5);

    AsyncCaller client;
    ASSERT_FALSE(create(client, QStringLiteral("clsEcho")).error.has_value());
    automation::Answer again = create(client, QStringLiteral("clsEcho"));
    ASSERT_TRUE(again.error.has_value());
    EXPECT_EQ(again.error->number(), 5);
    EXPECT_EQ(made, 1);
    client.send(automation::CreateObject, {Value{std::int32_t{1}}});
    // The argument's type is checked before the rule of one object, so this gives 13 although the
    // connection already has its object.
    EXPECT_EQ(client.awaitAnswer().error->number(), 13);
}

// A quiet client keeps its connection, and the object it made, past the stall time.
TEST_F(PublishedClasses, AClientKeepsItsObjectBetweenCalls)
{
    constexpr int StallMs = 200;
    endpoint.transport().setStallTimeout(StallMs);
    AsyncCaller client;
    ASSERT_FALSE(create(client, QStringLiteral("clsEcho")).error.has_value());
    EXPECT_EQ(call(client, ServerMember::GetHWND).result, Value{number(ServerMember::GetHWND)});
    // With a stall time of 200 ms this is 700 ms of silence, well past the limit.
    SpinFor(3 * StallMs + 100);
    EXPECT_EQ(call(client, ServerMember::GetHWND).result, Value{number(ServerMember::GetHWND)}) << "its own object";
    EXPECT_EQ(made, 1);
    EXPECT_EQ(endpoint.clientCount(), 1);
}

} // namespace
