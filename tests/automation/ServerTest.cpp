#include "AsyncCaller.h"

#include "platform/automation/Server.h"

#include <QEventLoop>
#include <QLocalServer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using automation::Request;
using automation::Server;
using automation::Value;

// Member 1 echoes its first argument, member 2 raises an error, member 3 runs a
// nested event loop (as a modal dialog would) for a while.
class ServerFixture : public ::testing::Test {
protected:
    Value handle(const Request& request)
    {
        log.append(QStringLiteral("start %1").arg(request.member));
        if (request.member == 2)
            throw rt::Error(3021, QStringLiteral("No current record"));
        if (request.member == 3) {
            QEventLoop dialog;
            QTimer::singleShot(300, &dialog, &QEventLoop::quit);
            dialog.exec();
        }
        log.append(QStringLiteral("end %1").arg(request.member));
        return request.arguments.value(0);
    }

    TestSocket socket;
    QStringList log;
    Server server{[this](Server::ConnectionId, const Request& request) { return handle(request); }};
};

TEST_F(ServerFixture, AnswersWithTheResultOrTheRaisedError)
{
    ASSERT_TRUE(server.listen(socket.name()));
    AsyncCaller caller;
    ASSERT_TRUE(caller.connectTo(socket.name()));

    caller.send(1, {Value{QStringLiteral("IBM")}});
    const automation::Answer echoed = caller.awaitAnswer();
    EXPECT_FALSE(echoed.error.has_value());
    EXPECT_EQ(echoed.result, Value{QStringLiteral("IBM")});

    caller.send(2);
    const automation::Answer failed = caller.awaitAnswer();
    ASSERT_TRUE(failed.error.has_value());
    EXPECT_EQ(failed.error->number(), 3021);
    EXPECT_EQ(failed.error->description(), QStringLiteral("No current record"));
    EXPECT_EQ(server.clientCount(), 1);
}

TEST_F(ServerFixture, RefusesAPeerOfAnotherUser)
{
    server.setAllowedUser(::geteuid() + 1);
    ASSERT_TRUE(server.listen(socket.name()));
    AsyncCaller caller;
    caller.connectTo(socket.name());
    caller.send(1, {Value{QStringLiteral("IBM")}});
    EXPECT_TRUE(SpinUntil([&] { return !caller.connected(); })) << "the connection is closed";
    EXPECT_FALSE(caller.answer().has_value());
    EXPECT_TRUE(log.isEmpty()) << "no call of the refused peer ran";
    EXPECT_EQ(server.clientCount(), 0);
}

TEST_F(ServerFixture, ServesOneCallAtATimeEvenWhileACallRunsADialog)
{
    ASSERT_TRUE(server.listen(socket.name()));
    AsyncCaller first;
    AsyncCaller second;
    ASSERT_TRUE(first.connectTo(socket.name()));
    ASSERT_TRUE(second.connectTo(socket.name()));
    first.send(3);
    second.send(1);
    EXPECT_TRUE(SpinUntil([&] { return first.answer() && second.answer(); }));
    EXPECT_EQ(log, QStringList({"start 3", "end 3", "start 1", "end 1"}));
}

TEST_F(ServerFixture, CutsOffAPeerThatDoesNotSpeakTheProtocol)
{
    ASSERT_TRUE(server.listen(socket.name()));
    const QByteArray cases[] = {
        QByteArray::fromHex("ffffffff"),          // a frame past the size limit
        automation::Frame(QByteArray("garbage")), // a frame that is no request
    };
    for (const QByteArray& bytes : cases) {
        AsyncCaller caller;
        ASSERT_TRUE(caller.connectTo(socket.name()));
        caller.sendRaw(bytes);
        EXPECT_TRUE(SpinUntil([&] { return !caller.connected(); })) << bytes.toHex().constData();
    }
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ServerFixture, NeverTakesTheNameOfALiveServer)
{
    ASSERT_TRUE(server.listen(socket.name()));
    Server intruder([](Server::ConnectionId, const Request&) { return Value{QStringLiteral("intruder")}; });
    EXPECT_FALSE(intruder.listen(socket.name()));

    AsyncCaller caller;
    ASSERT_TRUE(caller.connectTo(socket.name()));
    caller.send(1, {Value{QStringLiteral("first")}});
    EXPECT_EQ(caller.awaitAnswer().result, Value{QStringLiteral("first")});
}

sockaddr_un addressOf(const QString& name)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = name.toUtf8();
    EXPECT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
    std::copy_n(path.begin(), std::min(path.size(), qsizetype{sizeof address.sun_path - 1}), address.sun_path);
    return address;
}

void leaveStaleSocket(const QString& name)
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descriptor, 0);
    const sockaddr_un address = addressOf(name);
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(descriptor); // the file stays behind, with nobody listening
}

// A peer on a plain socket: it writes what it is told and never reads.
class DeafPeer {
public:
    DeafPeer() : m_descriptor(::socket(AF_UNIX, SOCK_STREAM, 0)) {}
    ~DeafPeer() { ::close(m_descriptor); }
    DeafPeer(const DeafPeer&) = delete;
    DeafPeer& operator=(const DeafPeer&) = delete;

    bool connectTo(const QString& name)
    {
        const sockaddr_un address = addressOf(name);
        return ::connect(m_descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    bool send(const QByteArray& bytes)
    {
        return ::send(m_descriptor, bytes.constData(), static_cast<std::size_t>(bytes.size()), MSG_NOSIGNAL)
               == bytes.size();
    }

private:
    int m_descriptor;
};

QByteArray callFrame(std::int32_t member, const QList<Value>& arguments = {})
{
    return automation::Frame(automation::EncodeRequest(Request{member, arguments}));
}

TEST_F(ServerFixture, DropsAConnectionThatStallsOrPilesUpCalls)
{
    server.setStallTimeout(300);
    ASSERT_TRUE(server.listen(socket.name()));
    const QByteArray whole = callFrame(1, {Value{QStringLiteral("half")}});
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"half a frame", whole.left(whole.size() - 2)},
        {"half a length", whole.left(2)},
        {"a whole call, then half of the next", whole + whole.left(5)},
        {"more calls at once than any caller waits for", whole.repeated(10)},
    };
    server.setGate([](Server::ConnectionId) { return false; }); // the calls wait
    for (const auto& c : cases) {
        AsyncCaller idle;
        ASSERT_TRUE(idle.connectTo(socket.name()));
        DeafPeer peer;
        ASSERT_TRUE(peer.connectTo(socket.name()));
        ASSERT_TRUE(SpinUntil([&] { return server.clientCount() == 2; })) << c.name;
        ASSERT_TRUE(peer.send(c.bytes)) << c.name;
        EXPECT_TRUE(SpinUntil([&] { return server.clientCount() == 1; })) << c.name << ": dropped";
        EXPECT_TRUE(idle.connected()) << c.name << ": a quiet connection stays";
        idle.disconnect();
        EXPECT_TRUE(SpinUntil([&] { return server.clientCount() == 0; }));
    }
}

TEST_F(ServerFixture, DropsAConnectionThatLeavesItsAnswersUnread)
{
    server.setStallTimeout(60000); // the limit on unsent answers acts first
    ASSERT_TRUE(server.listen(socket.name()));
    DeafPeer peer;
    ASSERT_TRUE(peer.connectTo(socket.name()));
    ASSERT_TRUE(SpinUntil([&] { return server.clientCount() == 1; }));
    const QByteArray echo = callFrame(1, {Value{QString(30000, QLatin1Char('x'))}});
    // Two calls at a time, each answered before the next two come.
    for (int i = 0; i < 100 && server.clientCount() == 1; ++i) {
        if (!peer.send(echo + echo))
            break;
        SpinFor(20);
    }
    EXPECT_EQ(server.clientCount(), 0);
    EXPECT_LT(log.count(QStringLiteral("end 1")), 50) << "cut off long before its fiftieth call";
}

TEST_F(ServerFixture, RefusesConnectionsPastTheClientLimit)
{
    ASSERT_TRUE(server.listen(socket.name()));
    const int limit = automation::ClientLimit();
    std::vector<std::unique_ptr<AsyncCaller>> callers;
    for (int i = 0; i < limit + 3; ++i) {
        callers.push_back(std::make_unique<AsyncCaller>());
        callers.back()->connectTo(socket.name());
    }
    EXPECT_TRUE(SpinUntil([&] {
        return std::count_if(callers.begin(), callers.end(), [](const auto& c) { return c->connected(); })
               == limit;
    }));
    EXPECT_EQ(server.clientCount(), limit);
    EXPECT_TRUE(callers.front()->connected()) << "the first come are kept";

    callers.front()->disconnect();
    ASSERT_TRUE(SpinUntil([&] { return server.clientCount() == limit - 1; }));
    AsyncCaller late;
    ASSERT_TRUE(late.connectTo(socket.name()));
    late.send(1, {Value{QStringLiteral("room again")}});
    EXPECT_EQ(late.awaitAnswer().result, Value{QStringLiteral("room again")});
}

// Lowers the limit on open files for the test's lifetime.
class LoweredFileLimit {
public:
    explicit LoweredFileLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        rlimit lowered = m_saved;
        lowered.rlim_cur = std::min(limit, m_saved.rlim_cur);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~LoweredFileLimit() { ::setrlimit(RLIMIT_NOFILE, &m_saved); }
    LoweredFileLimit(const LoweredFileLimit&) = delete;
    LoweredFileLimit& operator=(const LoweredFileLimit&) = delete;

private:
    rlimit m_saved{};
};

TEST_F(ServerFixture, ListensAgainAfterRunningOutOfFiles)
{
    ASSERT_TRUE(server.listen(socket.name()));
    {
        LoweredFileLimit limit(256);
        DeafPeer peer; // its socket is made while there are files left
        std::vector<int> filler;
        for (int descriptor; (descriptor = ::dup(STDERR_FILENO)) >= 0;)
            filler.push_back(descriptor);
        // With no descriptor left, the server cannot take the connection.
        ASSERT_TRUE(peer.connectTo(socket.name()));
        SpinFor(200);
        for (const int descriptor : filler)
            ::close(descriptor);
    }
    AsyncCaller caller;
    EXPECT_TRUE(SpinUntil([&] { return caller.connectTo(socket.name()); }, 5000)) << "listening again";
    caller.send(1, {Value{QStringLiteral("back")}});
    EXPECT_EQ(caller.awaitAnswer().result, Value{QStringLiteral("back")});
}

TEST_F(ServerFixture, TakesOverANameThatAServerLeftBehind)
{
    leaveStaleSocket(socket.name());
    ASSERT_TRUE(server.listen(socket.name()));
    AsyncCaller caller;
    ASSERT_TRUE(caller.connectTo(socket.name()));
    caller.send(1, {Value{true}});
    EXPECT_EQ(caller.awaitAnswer().result, Value{true});
}

TEST_F(ServerFixture, HeldCallsWaitForTheGate)
{
    bool open = false;
    server.setGate([&](Server::ConnectionId) { return open; });
    ASSERT_TRUE(server.listen(socket.name()));
    AsyncCaller caller;
    ASSERT_TRUE(caller.connectTo(socket.name()));
    caller.send(1, {Value{std::int32_t{7}}});
    SpinFor(200);
    EXPECT_FALSE(caller.answer().has_value());
    open = true;
    server.reconsider();
    EXPECT_EQ(caller.awaitAnswer().result, Value{std::int32_t{7}});
}

} // namespace
