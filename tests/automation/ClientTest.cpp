/*
 * Checks the blocking client against a real server: results, errors raised on the far side,
 * time-outs and a server that has gone. The client blocks its thread while it waits, so the server
 * needs a thread and event loop of its own. An error thrown in the server's handler crosses the
 * socket and is thrown again from the client's call, where the tests catch it and compare its
 * number and text.
 */
#include "AsyncCaller.h"

#include "platform/automation/Client.h"
#include "platform/automation/Server.h"

#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using automation::Client;
using automation::Request;
using automation::Server;
using automation::Value;

// A server on a thread of its own, for the blocking client to call. Member 1 joins
// its text arguments, member 2 raises an error, member 3 takes half a second.
class ServerThread : public QThread {
public:
    // Waits until run() has made its attempt to listen, so a client may connect as soon as the
    // constructor returns.
    explicit ServerThread(QString name) : m_name(std::move(name)) { start(); m_ready.acquire(); }
    ~ServerThread() override
    {
        // Ends the event loop and joins the thread before the members that run() uses are
        // destroyed.
        quit();
        wait();
    }

protected:
    void run() override
    {
        // Created inside run() so that the server belongs to this thread and is destroyed on it
        // when exec() returns.
        Server server([](Server::ConnectionId, const Request& request) -> Value {
            if (request.member == 2)
                throw rt::Error(3021, QStringLiteral("No current record"));
            if (request.member == 3)
                QThread::msleep(500);
            QString joined;
            for (const Value& argument : request.arguments)
                joined += std::get<QString>(argument);
            return joined;
        });
        server.listen(m_name);
        m_ready.release();
        exec();
    }

private:
    QString m_name;
    QSemaphore m_ready;
};

// Gives 0 when the call raises nothing, so a missing error shows up as a mismatch with the
// expected number.
int errorNumberOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const rt::Error& error) {
        return error.number();
    }
    return 0;
}

QString descriptionOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const rt::Error& error) {
        return error.description();
    }
    return {};
}

TEST(Client, CallsReturnTheResultAndRaiseTheServersError)
{
    TestSocket socket;
    ServerThread thread(socket.name());
    Client client;
    ASSERT_TRUE(client.connectTo(socket.name(), 2000));
    EXPECT_EQ(client.call(1, {Value{QStringLiteral("A")}, Value{QStringLiteral("BC")}}), Value{QStringLiteral("ABC")});
    try {
        client.call(2);
        FAIL() << "no error";
    } catch (const rt::Error& error) {
        EXPECT_EQ(error.number(), 3021);
        EXPECT_EQ(error.description(), QStringLiteral("No current record"));
    }
    // With no arguments to join the result is an empty text.
    EXPECT_EQ(client.call(1), Value{QString()}) << "the link survives an error";
}

TEST(Client, FailsInsteadOfWaitingForeverWhenTheServerIsGone)
{
    TestSocket socket;
    Client client;
    EXPECT_FALSE(client.connectTo(socket.name(), 200));
    EXPECT_EQ(errorNumberOf([&] { client.call(1); }), 462);
    {
        ServerThread thread(socket.name());
        ASSERT_TRUE(client.connectTo(socket.name(), 2000));
        // The client gives up after 100 ms while the handler sleeps for 500, so the time-out comes
        // first.
        EXPECT_EQ(errorNumberOf([&] { client.call(3, {}, 100); }), 462) << "time-out";
        // Connects anew after the time-out, and the server may still be asleep in the earlier
        // call.
        ASSERT_TRUE(client.connectTo(socket.name(), 2000));
        // A server busy with a call (one that shows a message, say) runs all the same.
        EXPECT_EQ(descriptionOf([&] { client.call(3, {}, 100); }),
                  QStringLiteral("The server runs but has not answered within 0.1 seconds (for instance because a "
                                 "message waits for the user)"));
    }
    // Leaving the block has joined the server's thread, so the client now holds a link to nothing.
    EXPECT_EQ(errorNumberOf([&] { client.call(1); }), 462) << "server ended";
    EXPECT_EQ(descriptionOf([&] { client.call(1); }),
              QStringLiteral("The remote server machine does not exist or is unavailable (not connected)"));
}

} // namespace
