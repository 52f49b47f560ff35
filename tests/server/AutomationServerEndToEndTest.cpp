/*
 * Runs the real server program as a child process and talks to it over its local socket. Each test
 * gets a temporary folder through ServerProcess, puts the library or archives it needs there,
 * starts the server and connects clients, whose calls are checked by returned value or by runtime
 * error number. The server ends once its last client has left and no window is open, so tests in
 * which clients come and go keep one more connected to the end. The thread id a server reports
 * serves as its identity when a test must show that the same one still answers.
 */
#include "TempHome.h"

#include "frame/Settings.h"
#include "library/LibrarySchema.h"
#include "platform/automation/Client.h"
#include "platform/automation/ServerMembers.h"
#include "platform/automation/SocketName.h"
#include "platform/zip/ZipArchive.h"
#include "platform/db/Database.h"
#include "platform/runtime/Error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

using automation::ServerMember;
using automation::Value;

// An upper bound, not a delay: waitForFinished returns as soon as the process ends.
constexpr int ServerEndsWithinMs = 15000;

// The real server, started as a launcher starts it, in a program folder of its own.
class ServerProcess {
public:
    ServerProcess() = default;
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    // Ends a server that a failed test left running. This body runs before the members are
    // destroyed, so the process is gone before its folder object is.
    ~ServerProcess()
    {
        if (server.state() != QProcess::NotRunning) {
            server.kill();
            server.waitForFinished();
        }
    }

    // fileLimit: the server's limit of open files, 0 to keep ours.
    void start(rlim_t fileLimit = 0)
    {
        // Copied when start() is called, so variables set in this process before then reach the
        // server too.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        server.setProcessEnvironment(environment);
        server.setStandardOutputFile(logFile());
        server.setStandardErrorFile(logFile());
        if (fileLimit > 0) {
            // The modifier runs in the child between fork and exec, so the test process keeps its
            // own limit.
            server.setChildProcessModifier([fileLimit] {
                rlimit files{};
                ::getrlimit(RLIMIT_NOFILE, &files);
                // Changes the soft limit and writes the hard limit back as it was read.
                files.rlim_cur = fileLimit;
                ::setrlimit(RLIMIT_NOFILE, &files);
            });
        }
        // A relative path a client passes must not find the server's files by chance.
        server.setWorkingDirectory(home.path());
        server.start(QStringLiteral(VELDRIN_BINARY_DIR "/src/server/Veldrin5Server"), {QStringLiteral("--automation")});
        // ASSERT_TRUE needs a function that returns void, and it leaves start() alone: the calling
        // test goes on to its next line.
        ASSERT_TRUE(server.waitForStarted());
    }

    // A started process is not yet a listening one, so this tries again for about ten seconds, 200
    // ms for each attempt with a 50 ms pause between. The deadline is looked at after a failed
    // attempt, so at least one attempt is made.
    bool connect(automation::Client& client)
    {
        const QDeadlineTimer deadline(10000);
        while (!client.connectTo(socketName(), 200)) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(50);
        }
        return true;
    }

    // Calls a member without arguments. A call that fails throws rt::Error, which tests expecting
    // a failure have to catch.
    Value call(automation::Client& client, ServerMember member, int timeoutMs = 10000)
    {
        return client.call(static_cast<std::int32_t>(member), {}, timeoutMs);
    }

    // Writes the library's path into the settings file and does not create the library. Call it
    // before start(), so that the server finds the setting when it comes up.
    void nameLibrary()
    {
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("Database"), libraryFile(),
                      home.file(QStringLiteral("vd.ini")));
    }

    // Gives empty text when the log cannot be read, so it can be used in any failure message.
    QString log() const
    {
        QFile file(logFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QString logFile() const { return home.file(QStringLiteral("server.log")); }
    QString libraryFile() const { return home.file(QStringLiteral("vd.mdb")); }
    QString socketName() const { return automation::SocketName(home.path()); }

    TempHome home;
    QProcess server;
};

// Locked is a sound library that the test itself holds exclusively; Damaged is a file of 4096
// bytes that is no database.
enum class Library { Locked, Damaged };

TEST(AutomationServer, EndsWhenItsLauncherLeavesWhileTheLibraryCannotBeOpened)
{
    for (const Library library : {Library::Locked, Library::Damaged}) {
        const char* name = library == Library::Locked ? "locked" : "damaged";
        ServerProcess process;
        process.nameLibrary();
        // Declared outside the branch so that the exclusive hold lasts for the whole round, until
        // after the server has ended.
        std::shared_ptr<db::Database> held;
        if (library == Library::Locked) {
            CreateLibrarySchema(process.libraryFile());
            held = db::Database::open(process.libraryFile(), db::OpenMode::Exclusive);
        } else {
            QFile file(process.libraryFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(4096, 'x'));
        }
        process.start();

        automation::Client launcher;
        ASSERT_TRUE(process.connect(launcher)) << name;
        // True means that the application has not been built yet, so the next call is the one that
        // starts the build and runs into the library.
        ASSERT_EQ(process.call(launcher, ServerMember::firstTime), Value{true}) << name;
        // The server now shows its message about the library; the launcher gives up on
        // the call, which drops its connection.
        try {
            process.call(launcher, ServerMember::showMdiAndLib, 3000);
            ADD_FAILURE() << name << ": the build answered";
        } catch (const rt::Error& error) {
            EXPECT_EQ(error.number(), 462) << name;
        }
        EXPECT_FALSE(launcher.isConnected()) << name;

        EXPECT_TRUE(process.server.waitForFinished(ServerEndsWithinMs))
            << name << ": the server ends\n" << process.log().toStdString();
        // waitForFinished is also satisfied by a crash; the exit status tells the two apart.
        EXPECT_EQ(process.server.exitStatus(), QProcess::NormalExit) << name;
    }
}

// The server may have 128 files open and 200 clients connect, so it runs out of descriptors. It
// must survive that and serve a new client once the crowd has gone.
TEST(AutomationServer, StillAnswersAfterMoreConnectionsThanItHasFiles)
{
    ServerProcess process;
    process.start(128);
    automation::Client holder; // keeps the server from ending when the crowd leaves
    ASSERT_TRUE(process.connect(holder));
    // Kept for the comparison at the end: an equal id shows that the server was not replaced
    // meanwhile.
    const Value pid = process.call(holder, ServerMember::GetThreadId);

    std::vector<std::unique_ptr<QLocalSocket>> crowd;
    for (int i = 0; i < 200; ++i) {
        crowd.push_back(std::make_unique<QLocalSocket>());
        crowd.back()->connectToServer(process.socketName());
    }
    // Waits until each socket has either connected or failed, for at most 20 seconds. The sockets
    // need the event loop to make progress, hence processEvents instead of a sleep.
    const QDeadlineTimer deadline(20000);
    const auto connecting = [&] {
        return std::any_of(crowd.begin(), crowd.end(),
                           [](const auto& s) { return s->state() == QLocalSocket::ConnectingState; });
    };
    while (connecting() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Destroying the sockets closes the connections and gives the server its descriptors back.
    crowd.clear();

    // The server hears of the crowd's leaving one socket at a time; until it has, a new
    // connection past its limit is refused, so the late client tries again for a while.
    automation::Client late;
    std::optional<Value> answer;
    for (const QDeadlineTimer retry(10000); !answer && !retry.hasExpired();) {
        // Connecting can succeed although the server then drops the connection, so a refusal shows
        // in the call below and not here.
        ASSERT_TRUE(process.connect(late)) << process.log().toStdString();
        try {
            answer = process.call(late, ServerMember::GetThreadId);
        } catch (const rt::Error& refused) {
            ASSERT_EQ(refused.number(), 462) << refused.description().toStdString();
            QThread::msleep(50);
        }
    }
    ASSERT_TRUE(answer) << "still refused after the crowd left\n" << process.log().toStdString();
    EXPECT_EQ(*answer, pid) << "the same server";
}

// One server per program folder holds also where the folder cannot be written: a
// second one started while the first cannot be reached ends at once.
TEST(AutomationServer, OneServerPerProgramFolderAlsoInAReadOnlyFolder)
{
    ServerProcess process;
    QFile(process.logFile()).open(QIODevice::WriteOnly); // made while the folder can be written
    const QByteArray folder = QFile::encodeName(process.home.path());
    // Mode 0500 lets the folder be read and entered, but nothing can be created in it.
    ASSERT_EQ(::chmod(folder.constData(), 0500), 0);
    // Gives the folder its write permission back on each way out, including a failed ASSERT.
    // Declared after process, it runs before process is destroyed.
    const auto writable = qScopeGuard([&] { ::chmod(folder.constData(), 0700); });
    process.start();
    automation::Client holder; // keeps the first server from ending
    ASSERT_TRUE(process.connect(holder)) << process.log().toStdString();
    const Value pid = process.call(holder, ServerMember::GetThreadId);
    // The first server goes on running, but with its socket file gone no newcomer can connect to
    // it.
    ASSERT_TRUE(QFile::remove(process.socketName()));

    QProcess second;
    // The same environment as the first server's, so both work for the same program folder.
    second.setProcessEnvironment(process.server.processEnvironment());
    second.start(process.server.program(), {QStringLiteral("--automation")});
    const bool ended = second.waitForFinished(10000);
    EXPECT_TRUE(ended) << "the second server ends at once";
    if (!ended) {
        second.kill();
        second.waitForFinished();
    }
    // Giving way to the running server counts as success, not as an error.
    EXPECT_EQ(second.exitCode(), 0);
    automation::Client fresh;
    // connect() keeps trying, which gives the first server time to put its socket file back.
    ASSERT_TRUE(process.connect(fresh));
    EXPECT_EQ(process.call(fresh, ServerMember::GetThreadId), pid) << "the first server, listening again";
}

// A client of the zip class, on its own connection to the server.
class ZipClient {
public:
    explicit ZipClient(ServerProcess& process)
    {
        EXPECT_TRUE(process.connect(client));
        // The object has to be created before a member is called on this connection. A refusal
        // leaves the constructor as rt::Error.
        client.call(automation::CreateObject, {QStringLiteral("clsZipSupport")}, 10000);
    }

    Value call(automation::ZipSupportMember member, const QList<Value>& arguments)
    {
        // A member that waited on its path (a pipe) would run past this.
        return client.call(static_cast<std::int32_t>(member), arguments, 5000);
    }

    automation::Client client;
};

// Returns void so that ASSERT_TRUE can be used; a failure ends this helper and not the test that
// called it.
void writeArchive(const QString& path, const std::vector<zipfile::ZipEntry>& entries)
{
    QString error;
    ASSERT_TRUE(zipfile::WriteArchive(path, entries, error)) << error.toStdString();
}

TEST(AutomationServer, ClientsCreateTheZipClassAndReadArchivesThroughIt)
{
    ServerProcess process;
    // Larger than any answer of the entry class, with a byte that is not ASCII.
    QByteArray study = QByteArray("Company=Caf\xe9 Noir\r\n");
    // 19 bytes of heading and 204800 of filler make 204819 in all.
    study.append(QByteArray(200 * 1024, 'x'));
    writeArchive(process.home.file(QStringLiteral("acme.zip")),
                 {{QStringLiteral("ACME.TRS"), study}, {QStringLiteral("ACME.txt"), "a note"}});
    writeArchive(process.home.file(QStringLiteral("note.zip")), {{QStringLiteral("ACME.txt"), "a note"}});
    process.start();
    {
        // The end of this block drops both connections, which the wait after it depends on.
        ZipClient zip(process);
        const QString acme = process.home.file(QStringLiteral("acme.zip"));
        using automation::ZipSupportMember;
        EXPECT_EQ(zip.call(ZipSupportMember::TRSInZipFile, {acme}), Value{true});
        EXPECT_EQ(zip.call(ZipSupportMember::getZipContents, {acme}),
                  Value{QStringList({QStringLiteral("ACME.TRS"), QStringLiteral("ACME.txt")})});
        // The pattern is in lower case and the entry in upper case: the match ignores case, and
        // ACME.txt is left out.
        const Value text = zip.call(ZipSupportMember::UnzipFileToString, {acme, QStringLiteral("*.trs")});
        ASSERT_TRUE(std::holds_alternative<QString>(text));
        // One character for each byte, 204819 again. The byte 0xE9 has to come back as one
        // accented letter, so the text is not read as UTF-8, where it would be invalid.
        EXPECT_EQ(std::get<QString>(text).size(), study.size());
        EXPECT_TRUE(std::get<QString>(text).startsWith(QStringLiteral("Company=Caf\u00e9 Noir")));
        EXPECT_EQ(zip.call(ZipSupportMember::TRSInZipFile, {process.home.file(QStringLiteral("note.zip"))}),
                  Value{false});

        // Nothing of the application was built for the zip client.
        automation::Client launcher;
        ASSERT_TRUE(process.connect(launcher));
        EXPECT_EQ(process.call(launcher, ServerMember::firstTime), Value{true});
    }
    // Its clients gone and no window open, the server ends.
    EXPECT_TRUE(process.server.waitForFinished(ServerEndsWithinMs)) << process.log().toStdString();
}

// Each path that is not an absolute path to a readable archive must give the member's empty
// answer, without an error, a hang or a side effect.
TEST(AutomationServer, TheZipClassTakesACallersPathOnlyAsAnArchiveToRead)
{
    ServerProcess process;
    writeArchive(process.home.file(QStringLiteral("acme.zip")), {{QStringLiteral("ACME.TRS"), "data"}});
    const QString pipe = process.home.file(QStringLiteral("pipe.zip"));
    // Opening a pipe for reading normally blocks until someone writes to it, and here nobody does.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QFile text(process.home.file(QStringLiteral("plain.zip")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no archive");
    text.close();
    process.start();

    const QString paths[] = {
        QStringLiteral("acme.zip"), // relative: resolved against nothing the caller knows
        QStringLiteral("./acme.zip"),
        pipe,
        QStringLiteral("/dev/zero"),
        process.home.path(),
        text.fileName(),
        process.home.file(QStringLiteral("missing.zip")),
        QString(),
        process.home.file(QStringLiteral("acme.zip")) + QChar::Null + QStringLiteral("x"),
        QStringLiteral("acme.zip; touch ") + process.home.file(QStringLiteral("ran")),
    };
    ZipClient zip(process);
    using automation::ZipSupportMember;
    // The same connection serves all ten paths, so an answer for one also shows that the path
    // before it did no harm.
    for (const QString& path : paths) {
        const std::string name = path.toStdString();
        EXPECT_EQ(zip.call(ZipSupportMember::TRSInZipFile, {path}), Value{false}) << name;
        EXPECT_EQ(zip.call(ZipSupportMember::getZipContents, {path}), Value{QStringList()}) << name;
        EXPECT_EQ(zip.call(ZipSupportMember::UnzipFileToString, {path, QString()}), Value{QString()}) << name;
    }
    // This file would appear if the last path had been handed to a shell.
    EXPECT_FALSE(QFile::exists(process.home.file(QStringLiteral("ran"))));
    // The absolute path to the same archive still works, so the refusals above came from the paths
    // and not from a server that answers false to everything.
    EXPECT_EQ(zip.call(ZipSupportMember::TRSInZipFile, {process.home.file(QStringLiteral("acme.zip"))}),
              Value{true});
}

TEST(AutomationServer, ThePublicClassesThatNoMemberHandsOutCannotBeCreated)
{
    ServerProcess process;
    process.start();
    automation::Client holder; // keeps the server from ending between the attempts
    ASSERT_TRUE(process.connect(holder));
    for (const char* name : {"clsScreen", "clsFileFinder", "clsFindReceiver", "clsTask", "clsZip", "Nothing"}) {
        // A new connection for each name, so that one refusal cannot influence the next attempt.
        automation::Client client;
        ASSERT_TRUE(process.connect(client));
        try {
            client.call(automation::CreateObject, {QString::fromLatin1(name)}, 10000);
            ADD_FAILURE() << name << " was created";
        } catch (const rt::Error& error) {
            // A name that is no class at all gets the same number as the classes that exist but
            // are not offered.
            EXPECT_EQ(error.number(), 429) << name;
        }
    }
}

} // namespace
