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

// Tells the parent what the writer has done and waits until the parent lets it go on,
// so that a kill lands right after that report and never later.
void reportAndWait(int reportFd, int goFd, char what)
{
    char go = 0;
    if (::write(reportFd, &what, 1) != 1 || ::read(goFd, &go, 1) != 1)
        _exit(2);
}

// The child writes one transaction in chunks, reporting after each chunk ('w') and
// after the commit ('c'), and then waits to be killed. A small page cache makes
// SQLite write into the file itself long before the commit.
[[noreturn]] void writeUntilKilled(const QString& path, int reportFd, int goFd)
{
    try {
        auto database = db::Database::open(path);
        database->execute(QStringLiteral("PRAGMA cache_size=10"));
        database->beginTrans();
        for (int chunk = 0; chunk < Chunks; ++chunk) {
            addRows(*database, 1, RowsPerChunk);
            reportAndWait(reportFd, goFd, 'w');
        }
        database->commitTrans();
        reportAndWait(reportFd, goFd, 'c');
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
    int reports[2];
    int go[2];
    if (::pipe(reports) != 0)
        return {};
    if (::pipe(go) != 0) {
        ::close(reports[0]);
        ::close(reports[1]);
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(reports[0]);
        ::close(go[1]);
        writeUntilKilled(path, reports[1], go[0]);
    }
    ::close(reports[1]);
    ::close(go[0]);
    Outcome outcome;
    char report = 0;
    for (int seen = 0; seen < signals && ::read(reports[0], &report, 1) == 1; ++seen) {
        outcome.committed = report == 'c';
        if (seen + 1 < signals && ::write(go[1], "g", 1) != 1)
            break;
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(reports[0]);
    ::close(go[1]);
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
