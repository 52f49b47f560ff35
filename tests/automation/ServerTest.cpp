#include "AsyncCaller.h"

#include "platform/automation/Server.h"

#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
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
// nested event loop (as a modal dialog would) for a while, member 4 shows a dialog
// in which the test's script runs; the dialog closes a moment after the script has
// run. Every call is recorded with its caller.
class ServerFixture : public ::testing::Test {
protected:
    Value handle(Server::ConnectionId caller, const Request& request)
    {
        log.append(QStringLiteral("start %1").arg(request.member));
        servedFor.push_back(caller);
        if (request.member == 2)
            throw rt::Error(3021, QStringLiteral("No current record"));
        if (request.member == 3) {
            QEventLoop dialog;
            QTimer::singleShot(300, &dialog, &QEventLoop::quit);
            dialog.exec();
        }
        if (request.member == 4)
            showDialog(request.arguments.value(0));
        log.append(QStringLiteral("end %1").arg(request.member));
        return request.arguments.value(0);
    }

    void showDialog(const Value& title)
    {
        QEventLoop dialog;
        QTimer::singleShot(0, &dialog, [&] {
            if (whileDialogShows)
                whileDialogShows(title);
            // What the script set off is handled by the dialog's own loop.
            QTimer::singleShot(20, &dialog, &QEventLoop::quit);
        });
        dialog.exec();
    }

    TestSocket socket;
    QStringList log;
    std::vector<Server::ConnectionId> servedFor;
    std::function<void(const Value& title)> whileDialogShows;
    Server server{[this](Server::ConnectionId caller, const Request& request) { return handle(caller, request); }};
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

// A launcher may go at any moment of its call, also while its call or one served
// after it shows a dialog: the server goes on and answers the others.
TEST_F(ServerFixture, OutlivesACallerThatGoesAtAnyMomentOfACall)
{
    const QByteArray dialogOfA = callFrame(4, {Value{QStringLiteral("A")}});
    const QByteArray dialogOfB = callFrame(4, {Value{QStringLiteral("B")}});
    const QByteArray echoOfB = callFrame(1, {Value{QStringLiteral("B")}});
    const QByteArray echoThenDialogOfA = callFrame(1, {Value{QStringLiteral("a")}}) + dialogOfA;
    const struct {
        const char* name;
        QByteArray aSends;
        QByteArray bSends;
        // The dialog during which B's call comes and the one during which A goes;
        // none: at once.
        QString bSendsDuring;
        QString aGoesDuring;
        // While A is connected, the calls of others wait.
        bool aHolds;
    } moments[] = {
        {"before its call is read whole", dialogOfA.left(dialogOfA.size() - 3), echoOfB, {}, {}, false},
        {"while its call shows a dialog", dialogOfA, echoOfB, "A", "A", false},
        {"after its answer is queued", echoThenDialogOfA, echoOfB, "A", "A", false},
        {"while a call served after its own shows a dialog", dialogOfA, dialogOfB, "A", "B", false},
        {"so that a held call is served and shows a dialog", {}, dialogOfB, {}, {}, true},
    };
    std::vector<Server::ConnectionId> connected;
    std::set<Server::ConnectionId> asked;
    std::optional<Server::ConnectionId> holder;
    // A socket deleted while a call runs may have its signal under the call, and the
    // server then crashes once the call returns; whether it does here depends on what
    // the freed memory holds, so the deletion itself is watched.
    std::set<QObject*> watched;
    int deletedWhileServing = 0;
    QObject watcher; // the server cuts its own links to a socket it drops
    QObject::connect(&server, &Server::clientConnected, &watcher, [&](Server::ConnectionId id) {
        connected.push_back(id);
        for (QLocalSocket* end : server.findChildren<QLocalSocket*>()) {
            if (!watched.insert(end).second)
                continue;
            QObject::connect(end, &QObject::destroyed, &watcher, [&, end] {
                watched.erase(end);
                deletedWhileServing += server.serving() ? 1 : 0;
            });
        }
    });
    QObject::connect(&server, &Server::clientDisconnected, &watcher, [&](Server::ConnectionId id) {
        if (holder == id)
            holder.reset();
    });
    server.setGate([&](Server::ConnectionId caller) {
        asked.insert(caller);
        return !holder || caller == *holder;
    });
    ASSERT_TRUE(server.listen(socket.name()));
    for (int run = 0; run < 50; ++run) {
        for (const auto& m : moments) {
            SCOPED_TRACE(m.name);
            connected.clear();
            AsyncCaller a;
            AsyncCaller b;
            ASSERT_TRUE(a.connectTo(socket.name()));
            ASSERT_TRUE(b.connectTo(socket.name()));
            ASSERT_TRUE(SpinUntil([&] { return connected.size() == 2; }));
            holder = m.aHolds ? std::optional(connected[0]) : std::nullopt;
            const auto aGoes = [&] {
                a.disconnect();
                EXPECT_TRUE(SpinUntil([&] { return server.clientCount() == 1; }));
            };
            whileDialogShows = [&](const Value& title) {
                if (title == Value{m.bSendsDuring})
                    b.sendRaw(m.bSends);
                if (title == Value{m.aGoesDuring})
                    aGoes();
            };
            a.sendRaw(m.aSends);
            if (m.bSendsDuring.isEmpty()) {
                b.sendRaw(m.bSends);
                ASSERT_TRUE(SpinUntil([&] { return asked.contains(connected[1]); })) << "B's call has come";
            }
            if (m.aGoesDuring.isEmpty())
                aGoes();
            EXPECT_EQ(b.awaitAnswer().result, Value{QStringLiteral("B")});
            b.send(1, {Value{QStringLiteral("next")}});
            EXPECT_EQ(b.awaitAnswer().result, Value{QStringLiteral("next")});
            b.disconnect();
            ASSERT_TRUE(SpinUntil([&] { return server.clientCount() == 0; }));
            ASSERT_EQ(deletedWhileServing, 0) << "a socket went while a call ran";
        }
    }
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
        {"nothing at all", {}},
        {"half a frame", whole.left(whole.size() - 2)},
        {"half a length", whole.left(2)},
        {"a whole call, then half of the next", whole + whole.left(5)},
        {"more calls at once than any caller waits for", whole.repeated(10)},
    };
    bool open = true;
    server.setGate([&](Server::ConnectionId) { return open; });
    for (const auto& c : cases) {
        AsyncCaller idle;
        ASSERT_TRUE(idle.connectTo(socket.name()));
        open = true;
        idle.send(1, {Value{QStringLiteral("done")}});
        ASSERT_TRUE(idle.awaitAnswer().result == Value{QStringLiteral("done")}) << c.name;
        open = false; // the peer's calls wait
        DeafPeer peer;
        ASSERT_TRUE(peer.connectTo(socket.name()));
        ASSERT_TRUE(SpinUntil([&] { return server.clientCount() == 2; })) << c.name;
        ASSERT_TRUE(peer.send(c.bytes)) << c.name;
        EXPECT_TRUE(SpinUntil([&] { return server.clientCount() == 1; })) << c.name << ": dropped";
        EXPECT_TRUE(idle.connected()) << c.name << ": a quiet connection that has called stays";
        idle.disconnect();
        EXPECT_TRUE(SpinUntil([&] { return server.clientCount() == 0; }));
    }
}

// A launcher holds its connection, and with it its server object, between calls.
TEST_F(ServerFixture, KeepsAQuietConnectionThatHasCalled)
{
    constexpr int StallMs = 200;
    server.setStallTimeout(StallMs);
    ASSERT_TRUE(server.listen(socket.name()));
    AsyncCaller launcher;
    ASSERT_TRUE(launcher.connectTo(socket.name()));
    launcher.send(1, {Value{QStringLiteral("first")}});
    EXPECT_EQ(launcher.awaitAnswer().result, Value{QStringLiteral("first")});
    SpinFor(3 * StallMs + 100);
    launcher.send(1, {Value{QStringLiteral("again")}});
    EXPECT_EQ(launcher.awaitAnswer().result, Value{QStringLiteral("again")});
    ASSERT_EQ(servedFor.size(), 2U);
    EXPECT_EQ(servedFor[0], servedFor[1]) << "the same connection";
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

TEST_F(ServerFixture, RefusesConnectionsPastTheClientLimitWhileEachHasACallWaiting)
{
    bool open = false;
    std::set<Server::ConnectionId> asked;
    server.setGate([&](Server::ConnectionId caller) {
        asked.insert(caller);
        return open;
    });
    ASSERT_TRUE(server.listen(socket.name()));
    const int limit = automation::ClientLimit();
    std::vector<std::unique_ptr<AsyncCaller>> callers;
    for (int i = 0; i < limit + 3; ++i) {
        callers.push_back(std::make_unique<AsyncCaller>());
        callers.back()->connectTo(socket.name());
        callers.back()->send(1, {Value{QStringLiteral("waits")}});
        if (i < limit) {
            ASSERT_TRUE(SpinUntil([&] { return asked.size() == static_cast<std::size_t>(i) + 1; }));
        }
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
    open = true;
    server.reconsider();
    EXPECT_EQ(late.awaitAnswer().result, Value{QStringLiteral("room again")});
}

// At the client limit, connections with no call waiting or running give way to a
// launcher: one that has never called first, then one holding part of a frame, else
// the one idle longest. A launcher between its calls is idle and goes last.
TEST_F(ServerFixture, AdmitsALauncherPastAServerFullOfConnectionsWithoutACall)
{
    constexpr int StallMs = 3000;
    server.setStallTimeout(StallMs);
    ASSERT_TRUE(server.listen(socket.name()));
    const int limit = automation::ClientLimit();
    const int last = limit - 1;
    enum Role { Quiet, Called, PartOfFirst, CalledThenPartOfNext };
    const struct {
        const char* name;
        Role first, middle, final; // the roles of the first, the ones between, the last
        int givesWay;
    } cases[] = {
        {"none has called", Quiet, Quiet, Quiet, 0},
        {"each answered once", Called, Called, Called, 0},
        {"the first answered once", Called, Quiet, Quiet, 1},
        {"each holds part of its first frame", PartOfFirst, PartOfFirst, PartOfFirst, 0},
        {"each answered once, then sent part of a frame", CalledThenPartOfNext, CalledThenPartOfNext,
         CalledThenPartOfNext, 0},
        {"the last holds part of a frame", Called, Called, CalledThenPartOfNext, last},
        {"the last has never called", CalledThenPartOfNext, CalledThenPartOfNext, PartOfFirst, last},
    };
    const QByteArray partOfAFrame = callFrame(1, {Value{QStringLiteral("never whole")}}).left(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<AsyncCaller>> held;
        for (int i = 0; i < limit; ++i) {
            const Role role = i == 0 ? c.first : i == last ? c.final : c.middle;
            held.push_back(std::make_unique<AsyncCaller>());
            ASSERT_TRUE(held.back()->connectTo(socket.name()));
            if (role == Called || role == CalledThenPartOfNext) {
                held.back()->send(1, {Value{std::int32_t{i}}});
                ASSERT_EQ(held.back()->awaitAnswer().result, Value{std::int32_t{i}});
            }
            if (role == PartOfFirst || role == CalledThenPartOfNext)
                held.back()->sendRaw(partOfAFrame);
        }
        ASSERT_TRUE(SpinUntil([&] { return server.clientCount() == limit; }));
        SpinFor(50); // the parts of frames have come

        AsyncCaller launcher;
        ASSERT_TRUE(launcher.connectTo(socket.name()));
        launcher.send(1, {Value{QStringLiteral("launcher")}});
        ASSERT_TRUE(SpinUntil([&] { return launcher.answer().has_value(); }, StallMs + 1000));
        EXPECT_EQ(launcher.answer()->result, Value{QStringLiteral("launcher")});
        const auto gone = [&](int i) { return !held[static_cast<std::size_t>(i)]->connected(); };
        EXPECT_TRUE(SpinUntil([&] { return gone(c.givesWay); })) << "connection " << c.givesWay << " gave way";
        EXPECT_EQ(std::count_if(held.begin(), held.end(), [](const auto& h) { return !h->connected(); }), 1);
        held.clear();
        launcher.disconnect();
        ASSERT_TRUE(SpinUntil([&] { return server.clientCount() == 0; }));
    }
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

// A cleaner of temporary files may remove the socket file of a running server: the
// server listens again under its name, or launchers would start a second one.
TEST_F(ServerFixture, ListensAgainOnceItsSocketFileIsRemoved)
{
    ASSERT_TRUE(server.listen(socket.name()));
    AsyncCaller before;
    ASSERT_TRUE(before.connectTo(socket.name()));
    ASSERT_TRUE(QFile::remove(socket.name()));

    AsyncCaller caller;
    // Within its watch of a second, with room to spare.
    EXPECT_TRUE(SpinUntil([&] { return caller.connectTo(socket.name()); }, 3000)) << "listening again";
    caller.send(1, {Value{QStringLiteral("again")}});
    EXPECT_EQ(caller.awaitAnswer().result, Value{QStringLiteral("again")});
    before.send(1, {Value{QStringLiteral("still")}});
    EXPECT_EQ(before.awaitAnswer().result, Value{QStringLiteral("still")}) << "a link made before stays";
}

// Once its file was removed, the name may have become another server's: neither the
// watch nor the close may take it from that one.
TEST_F(ServerFixture, LeavesASocketFileThatHasBecomeAnothersAlone)
{
    ASSERT_TRUE(server.listen(socket.name()));
    ASSERT_TRUE(QFile::remove(socket.name()));
    Server other([](Server::ConnectionId, const Request&) { return Value{QStringLiteral("other")}; });
    ASSERT_TRUE(other.listen(socket.name()));
    const auto otherAnswers = [&] {
        AsyncCaller caller;
        if (!caller.connectTo(socket.name()))
            return false;
        caller.send(1);
        return caller.awaitAnswer().result == Value{QStringLiteral("other")};
    };

    SpinFor(1500); // the first server's watch has seen the file
    EXPECT_TRUE(otherAnswers()) << "after the watch";
    server.close();
    EXPECT_TRUE(otherAnswers()) << "after the first server closed";
    EXPECT_TRUE(log.isEmpty()) << "no call reached the first server";
}

// Another program's socket on the path, as a plain listening socket: it ends by going
// (its file removed) or by dying (its file left behind).
class ForeignSocket {
public:
    explicit ForeignSocket(const QString& name) : m_name(name), m_descriptor(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        const sockaddr_un address = addressOf(name);
        m_listening = ::bind(m_descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
                      && ::listen(m_descriptor, 8) == 0;
    }
    ~ForeignSocket() { end(true); }
    ForeignSocket(const ForeignSocket&) = delete;
    ForeignSocket& operator=(const ForeignSocket&) = delete;

    bool listening() const { return m_listening; }
    void end(bool removeFile)
    {
        if (m_descriptor < 0)
            return;
        ::close(m_descriptor);
        m_descriptor = -1;
        if (removeFile)
            QFile::remove(m_name);
    }

private:
    QString m_name;
    int m_descriptor;
    bool m_listening = false;
};

// Another program may take the name for a while: the server leaves its socket alone
// while it lives and listens again once it has gone or died.
TEST_F(ServerFixture, ListensAgainOnceAnotherProgramsSocketHasGone)
{
    ASSERT_TRUE(server.listen(socket.name()));
    const struct {
        const char* name;
        bool removesItsFile;
    } cases[] = {{"gone", true}, {"died", false}, {"gone again", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::remove(socket.name()));
        ForeignSocket foreign(socket.name());
        ASSERT_TRUE(foreign.listening());
        SpinFor(1500); // the server's watch has seen it
        EXPECT_TRUE(automation::ServerAnswers(socket.name(), 1000)) << "the other socket is left alone";
        foreign.end(c.removesItsFile);

        AsyncCaller caller;
        EXPECT_TRUE(SpinUntil([&] { return caller.connectTo(socket.name()); }, 3000)) << "listening again";
        caller.send(1, {Value{QString::fromLatin1(c.name)}});
        EXPECT_EQ(caller.awaitAnswer().result, Value{QString::fromLatin1(c.name)});
    }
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
