#include "DbTestSupport.h"

#include <QFileInfo>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Chunks = 20;
constexpr int RowsPerChunk = 100;
constexpr int SeedRows = 10;

void addRows(db::Database& database, int batch, int count)
{
    db::TableRecordset rows = database.openTable(QStringLiteral("Rows"));
    for (int i = 0; i < count; ++i) {
        rows.addNew();
        rows.setField(QStringLiteral("Batch"), rt::Variant(batch));
        rows.setField(QStringLiteral("Payload"), rt::Variant(QString(500, QLatin1Char('p'))));
        rows.update();
    }
}

void createLibrary(const QString& path)
{
    auto database = db::Database::create(path);
    database->createTable({QStringLiteral("Rows"),
                           {db::FieldDef::counter(QStringLiteral("Id")),
                            db::FieldDef::of(QStringLiteral("Batch"), db::FieldType::Long),
                            db::FieldDef::of(QStringLiteral("Payload"), db::FieldType::Memo)},
                           {db::IndexDef::plain(QStringLiteral("Batch"), {QStringLiteral("Batch")})}});
    addRows(*database, 0, SeedRows);
}

// The child writes one transaction in chunks, telling the parent after each chunk
// ('w') and after the commit ('c'), and then waits to be killed. A small page cache
// makes SQLite write into the file itself long before the commit.
[[noreturn]] void writeUntilKilled(const QString& path, int signalFd)
{
    try {
        auto database = db::Database::open(path);
        database->execute(QStringLiteral("PRAGMA cache_size=10"));
        database->beginTrans();
        for (int chunk = 0; chunk < Chunks; ++chunk) {
            addRows(*database, 1, RowsPerChunk);
            if (::write(signalFd, "w", 1) != 1)
                _exit(2);
        }
        database->commitTrans();
        if (::write(signalFd, "c", 1) != 1)
            _exit(2);
    } catch (const rt::Error&) {
        _exit(1);
    }
    for (;;)
        ::pause();
}

struct Outcome {
    bool committed = false;
    bool fileWritten = false; // the database file itself had grown when the writer died
};

// Kills the writer once it has reported `signals` times; answers what it had reported.
Outcome killWriterAfter(const QString& path, int signals)
{
    const qint64 sizeBefore = QFileInfo(path).size();
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        writeUntilKilled(path, fds[1]);
    }
    ::close(fds[1]);
    Outcome outcome;
    char report = 0;
    for (int seen = 0; seen < signals && ::read(fds[0], &report, 1) == 1; ++seen)
        outcome.committed = report == 'c';
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(fds[0]);
    outcome.fileWritten = QFileInfo(path).size() > sizeBefore;
    return outcome;
}

TEST(CrashTest, KilledWriterLeavesAllOrNothingOfItsTransaction)
{
    struct Case {
        int killAfter; // reports from the child
        bool expectCommitted;
    };
    const Case cases[] = {{1, false}, {8, false}, {Chunks, false}, {Chunks + 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.killAfter);
        DbFolder folder;
        const QString path = folder.file(QStringLiteral("library.mdb"));
        createLibrary(path);

        const Outcome outcome = killWriterAfter(path, c.killAfter);
        ASSERT_EQ(outcome.committed, c.expectCommitted);
        if (c.killAfter >= 8 && !outcome.committed) {
            EXPECT_TRUE(outcome.fileWritten) << "the writer never reached the file: the case tests nothing";
        }

        auto database = db::Database::open(path);
        EXPECT_EQ(database->openQuery(QStringLiteral("PRAGMA integrity_check")).field(0), rt::Variant("ok"));
        const auto count = [&](int batch) {
            return database
                ->openQuery(QStringLiteral("SELECT count(*) FROM Rows WHERE Batch = ?"), {rt::Variant(batch)})
                .field(0);
        };
        EXPECT_EQ(count(0), rt::Variant(SeedRows));
        EXPECT_EQ(count(1), rt::Variant(outcome.committed ? Chunks * RowsPerChunk : 0));
    }
}

} // namespace
