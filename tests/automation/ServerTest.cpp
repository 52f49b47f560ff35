#include "AsyncCaller.h"

#include "platform/automation/Server.h"

#include <QEventLoop>
#include <QLocalServer>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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

void leaveStaleSocket(const QString& name)
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descriptor, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = name.toUtf8();
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(descriptor); // the file stays behind, with nobody listening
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
