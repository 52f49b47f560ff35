// Kill-at-random: for each kind of write, a child does that write over and over and is
// killed with SIGKILL at a random moment. After each kill the file it writes must be
// there and whole (a library opens and passes the engine's integrity and foreign-key
// checks), and hold every operation the child reported committed, and the one it was
// in the middle of either whole or not at all: its content must equal what the child
// last reported, or what a run of the same operations on a copy gives with that one
// added. Work files a killed file replacement left beside the library are counted; the
// work folders of a killed import or restore must all go with the start-up clean-up.
//
//   veldrin_killtest [kills per kind] [--seed N] [--dir folder] [--kind name]
//   (default 300 kills of each kind; --kind runs that one kind only)

#include "LibraryCheck.h"
#include "LibraryWriter.h"

#include "LibraryBuilder.h"

#include "frame/Places.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Options {
    int kills = 300;
    std::uint64_t seed = 0;
    QString dir; // empty: a temporary folder, removed at the end
    std::vector<WriteKind> kinds{std::begin(AllWriteKinds), std::end(AllWriteKinds)};
};

std::optional<WriteKind> kindNamed(const QString& name)
{
    for (WriteKind kind : AllWriteKinds)
        if (NameOf(kind) == name)
            return kind;
    return std::nullopt;
}

std::optional<Options> parse(const QStringList& args)
{
    Options options;
    options.seed = QRandomGenerator::system()->generate64();
    for (qsizetype i = 1; i < args.size(); ++i) {
        bool ok = true;
        if (args[i] == QLatin1String("--seed") && i + 1 < args.size())
            options.seed = args[++i].toULongLong(&ok);
        else if (args[i] == QLatin1String("--dir") && i + 1 < args.size())
            options.dir = args[++i];
        else if (args[i] == QLatin1String("--kind") && i + 1 < args.size()) {
            const std::optional<WriteKind> kind = kindNamed(args[++i]);
            ok = kind.has_value();
            options.kinds = {kind.value_or(WriteKind::StudySaves)};
        }
        else
            options.kills = args[i].toInt(&ok);
        if (!ok || options.kills < 1)
            return std::nullopt;
    }
    return options;
}

void say(const QString& text)
{
    std::fprintf(stdout, "%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

// ---- the child and its reports ----

struct Report {
    qint64 at = 0; // microseconds since the child started, when the parent read it
    char kind = 0; // R, B, C, E
    std::int64_t operation = 0;
    QString text;  // C: the digest; E: what failed
};

class Child {
public:
    Child(WriteKind kind, const QString& path, std::uint64_t seed, std::int64_t first, std::int64_t last)
    {
        std::fflush(stdout);
        int fds[2];
        if (::pipe(fds) != 0) {
            std::perror("pipe");
            std::abort();
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            _exit(RunLibraryWriter(kind, path, seed, first, last, fds[1]));
        }
        ::close(fds[1]);
        m_fd = fds[0];
        m_clock.start();
    }
    ~Child()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Microseconds since the start.
    qint64 elapsed() const { return m_clock.nsecsElapsed() / 1000; }
    const std::vector<Report>& reports() const { return m_reports; }
    bool hasReported(char kind, int times = 1) const
    {
        for (const Report& r : m_reports)
            if (r.kind == kind && --times == 0)
                return true;
        return false;
    }

    // Reads reports until the time given (microseconds since the start), the end of the
    // pipe or, when given, the times-th report of that kind; false at the end of the pipe.
    bool readUntil(qint64 until, char stopAt = 0, int times = 1)
    {
        while (m_fd >= 0) {
            if (stopAt && hasReported(stopAt, times))
                return true;
            pollfd p{m_fd, POLLIN, 0};
            const qint64 left = until - elapsed();
            if (left <= 0)
                return true;
            if (::poll(&p, 1, static_cast<int>((left + 999) / 1000)) <= 0)
                continue;
            char chunk[4096];
            const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
            if (n <= 0) {
                ::close(m_fd);
                m_fd = -1;
                return false;
            }
            m_pending.append(chunk, n);
            takeLines();
        }
        return false;
    }

    void kill() const { ::kill(m_pid, SIGKILL); }

    // Waits for the end; the exit status as waitpid gives it.
    int wait()
    {
        while (readUntil(elapsed() + 60'000'000)) {
        }
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        return status;
    }

private:
    void takeLines()
    {
        for (qsizetype end; (end = m_pending.indexOf('\n')) >= 0; m_pending.remove(0, end + 1)) {
            const QString line = QString::fromUtf8(m_pending.left(end));
            Report r;
            r.at = elapsed();
            r.kind = line.isEmpty() ? '?' : line.front().toLatin1();
            const QStringList parts = line.split(QLatin1Char(' '));
            if (r.kind == 'B' || r.kind == 'W' || r.kind == 'S' || r.kind == 'C')
                r.operation = parts.value(1).toLongLong();
            r.text = r.kind == 'C' ? parts.value(2) : line.mid(2);
            m_reports.push_back(r);
        }
    }

    pid_t m_pid = -1;
    int m_fd = -1;
    QElapsedTimer m_clock;
    QByteArray m_pending;
    std::vector<Report> m_reports;
};

// A journal whose header is still valid: the file holds a transaction to roll back.
// (The library's exclusive lock keeps the journal file between transactions, with its
// header cleared.)
bool isHot(const QString& journal)
{
    QFile file(journal);
    static const QByteArray magic = QByteArray::fromHex("d9d505f920a163d7");
    return file.open(QIODevice::ReadOnly) && file.read(magic.size()) == magic;
}

QString failureOf(const Child& child, int status)
{
    for (const Report& r : child.reports())
        if (r.kind == 'E')
            return QStringLiteral("the writer failed: ") + r.text;
    return QStringLiteral("the writer ended by itself (status %1)").arg(status);
}

// ---- one round: start, kill, check ----

enum class Moment { BeforeOpen, BetweenOperations, RolledBack, CommittedUnreported };

struct Tally {
    int kills = 0;
    int beforeOpen = 0;
    int between = 0;
    int rolledBack = 0;
    int committedUnreported = 0;
    int hotJournals = 0;
    int workFilesLeft = 0;
    QStringList workFileExamples; // a few of their names
    int workFoldersCleared = 0; // removed by the start-up clean-up
    int workFoldersLeft = 0;    // still there after it
    int secondMissing = 0; // the copy or archive beside the library: not made yet,
    int secondOld = 0;     // as the last check found it,
    int secondNew = 0;     // or a new whole one
    std::int64_t committed = 0;
    qint64 operationUs = 20'000; // running mean of one operation
    qint64 saveUs = 5'000;       // running mean of its save member
    qint64 startupUs = 50'000;   // running mean from the start to "R"
};

class KillTest {
public:
    KillTest(WriteKind kind, const QString& dir, std::uint64_t seed) : m_kind(kind), m_dir(dir), m_seed(seed)
    {
        for (const char* folder : {"live", "start", "check", "replay"})
            QDir(m_dir).mkpath(QString::fromLatin1(folder));
    }

    bool setUp()
    {
        if (m_kind == WriteKind::Settings) {
            QFile ini(library());
            if (!ini.open(QIODevice::WriteOnly) || ini.write("[Setup]\r\nDatabase=vd.mdb\r\n") < 0)
                return fail(QStringLiteral("cannot write the first settings file"));
        } else {
            const BuiltLibrary built = BuildLibrary(library(), {TenYearCompany(), secondCompany(), thirdCompany()});
            // The judgement figures a price needs, as a finished study holds them.
            built.database->execute(QStringLiteral(
                "UPDATE Company SET SelectedHighPE = 20, SelectedLowPE = 12, HighEPSEstimate = 3, "
                "ProjExtremeHighPrice = 60, SelectedLowPrice = 15, CurrentDiv = 0.4, AvgEarningsPerShare5 = 2, "
                "Avg5YrPayout = 20"));
            if (m_kind == WriteKind::PackageImport) {
                const std::int32_t club = AddPortfolio(*built.database, QStringLiteral("Club"));
                AddHolding(*built.database, club, built.companyIds[0], 100);
                AddHolding(*built.database, club, built.companyIds[1], 50);
            }
            built.database->close();
        }
        QFile::copy(library(), started());
        const LibraryState state = checkFile(started());
        m_digest = state.digest;
        return state.problem.isEmpty() || fail(QStringLiteral("the new file: ") + state.problem);
    }

    bool round()
    {
        ++m_tally.kills;
        Child child(m_kind, library(), m_seed, m_next, 0);
        if (!killAtRandom(child))
            return false;
        const int status = child.wait();
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
            return fail(failureOf(child, status));
        learnTimes(child);
        return check(child);
    }

    void summary() const
    {
        const Tally& t = m_tally;
        say(QStringLiteral("%1: %2 kills").arg(NameOf(m_kind)).arg(t.kills));
        say(QStringLiteral("  kills: %1; during an operation: %2 (rolled back %3, committed before the child "
                           "reported it %4); between operations: %5; while opening: %6")
                .arg(t.kills)
                .arg(t.rolledBack + t.committedUnreported)
                .arg(t.rolledBack)
                .arg(t.committedUnreported)
                .arg(t.between)
                .arg(t.beforeOpen));
        say(QStringLiteral("  kills that left a transaction to roll back: %1; that left a work file beside "
                           "the file: %6; operations committed: %2; one operation takes %3 ms (its aimed part "
                           "%4 ms), opening %5 ms")
                .arg(t.hotJournals)
                .arg(t.committed)
                .arg(static_cast<double>(t.operationUs) / 1000, 0, 'f', 1)
                .arg(static_cast<double>(t.saveUs) / 1000, 0, 'f', 1)
                .arg(static_cast<double>(t.startupUs) / 1000, 0, 'f', 1)
                .arg(t.workFilesLeft));
        if (!SecondTargetNameOf(m_kind).isEmpty())
            say(QStringLiteral("  %1 after a kill: not made yet %2, the old whole one %3, a new whole one %4")
                    .arg(SecondTargetNameOf(m_kind))
                    .arg(t.secondMissing)
                    .arg(t.secondOld)
                    .arg(t.secondNew));
        say(QStringLiteral("  work folders the start-up clean-up removed: %1; left after it: %2")
                .arg(t.workFoldersCleared)
                .arg(t.workFoldersLeft));
        if (!t.workFileExamples.isEmpty())
            say(QStringLiteral("  work files left, for example: ") + t.workFileExamples.join(QLatin1String(", ")));
    }
    int kills() const { return m_tally.kills; }

    bool finalCheck()
    {
        const LibraryState state = checkFile(library());
        if (!state.problem.isEmpty())
            return fail(QStringLiteral("the file at the end: ") + state.problem);
        return state.digest == m_digest || fail(QStringLiteral("the file at the end differs from its check"));
    }

private:
    QString file(const QString& folder) const { return QDir(m_dir).filePath(folder + QLatin1Char('/') + TargetNameOf(m_kind)); }
    // The file the child writes, in its program folder.
    QString library() const { return file(QStringLiteral("live")); }
    // The file as the round found it.
    QString started() const { return file(QStringLiteral("start")); }

    LibraryState checkFile(const QString& path) const
    {
        return m_kind == WriteKind::Settings ? CheckSettingsFile(path) : CheckLibrary(path);
    }

    static CompanyFixture secondCompany()
    {
        CompanyFixture company = TenYearCompany();
        company.name = QStringLiteral("Brookfield Tools");
        company.ticker = QStringLiteral("BFT");
        return company;
    }
    static CompanyFixture thirdCompany()
    {
        CompanyFixture company = TenYearCompany();
        company.name = QStringLiteral("Cinder Mills");
        company.ticker = QStringLiteral("CDM");
        return company;
    }

    // The work folders of a killed import or restore go at the server's next start, as
    // the start-up clean-up removes them; none may be left after it.
    bool clearWorkFolders()
    {
        const QString live = QDir(m_dir).filePath(QStringLiteral("live"));
        const QByteArray home = qgetenv("VELDRIN_HOME");
        qputenv("VELDRIN_HOME", QFile::encodeName(live));
        m_tally.workFoldersCleared += RemoveLeftWorkFolders();
        qputenv("VELDRIN_HOME", home);
        const QStringList left = QDir(live).entryList({QStringLiteral(".package-*"), QStringLiteral(".restore-*")},
                                                      QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        m_tally.workFoldersLeft += static_cast<int>(left.size());
        return left.isEmpty() || fail(QStringLiteral("work folders left after the start-up clean-up: ") +
                                      left.join(QLatin1String(", ")));
    }

    // Files in the child's folder that the program's next start neither opens nor
    // keeps: a work file of a file replacement that was killed. They are counted and
    // removed, so that each kill's are its own.
    void countWorkFiles()
    {
        const QDir live(QDir(m_dir).filePath(QStringLiteral("live")));
        const QStringList known{TargetNameOf(m_kind), TargetNameOf(m_kind) + QLatin1String("-journal"),
                                QStringLiteral("vd.ini"), QStringLiteral("vd.bak"), QStringLiteral("Urldb.mdb"),
                                SecondTargetNameOf(m_kind)};
        bool left = false;
        for (const QString& name : live.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (known.contains(name))
                continue;
            left = true;
            if (m_tally.workFileExamples.size() < 3 && !m_tally.workFileExamples.contains(name))
                m_tally.workFileExamples << name;
            QFileInfo(live.filePath(name)).isDir() ? QDir(live.filePath(name)).removeRecursively()
                                                  : QFile::remove(live.filePath(name));
        }
        m_tally.workFilesLeft += left ? 1 : 0;
    }

    bool fail(const QString& what) const
    {
        say(QStringLiteral("FAILED: %5 after kill %1 (seed %2, operation %3): %4")
                .arg(m_tally.kills)
                .arg(m_seed)
                .arg(m_next)
                .arg(what, NameOf(m_kind)));
        return false;
    }

    // One kill in eight comes while the child opens the library (and rolls back what
    // the last kill left), one in eight anywhere in its first few operations, the others
    // while one of its first three saves is writing.
    bool killAtRandom(Child& child)
    {
        const int way = static_cast<int>(m_random.bounded(8));
        qint64 killAt = 0;
        if (way == 0) {
            killAt = m_random.bounded(static_cast<int>(m_tally.startupUs) + 1);
        } else if (way == 1) {
            if (!child.readUntil(60'000'000, 'R'))
                return fail(failureOf(child, 0));
            killAt = child.elapsed() + m_random.bounded(static_cast<int>(3 * m_tally.operationUs) + 1);
        } else {
            const int saves = 1 + static_cast<int>(m_random.bounded(3));
            if (!child.readUntil(60'000'000, 'W', saves))
                return fail(failureOf(child, 0));
            killAt = child.elapsed() + m_random.bounded(static_cast<int>(m_tally.saveUs) + 1);
        }
        if (!child.readUntil(killAt))
            return fail(failureOf(child, 0));
        child.kill();
        return true;
    }

    void learnTimes(const Child& child)
    {
        auto mean = [](qint64& average, qint64 sample) { average = std::max<qint64>(50, (7 * average + sample) / 8); };
        qint64 begun = -1;
        qint64 writing = -1;
        for (const Report& r : child.reports()) {
            if (r.kind == 'R')
                mean(m_tally.startupUs, r.at);
            if (r.kind == 'B')
                begun = r.at;
            if (r.kind == 'W')
                writing = r.at;
            if (r.kind == 'S' && writing >= 0)
                mean(m_tally.saveUs, r.at - writing);
            if (r.kind == 'C' && begun >= 0)
                mean(m_tally.operationUs, r.at - begun);
        }
    }

    // The library as the child left it, checked on a copy (with its journal), so that
    // the next child still finds and rolls back what this one left.
    bool check(const Child& child)
    {
        if (!clearWorkFolders())
            return false;
        countWorkFiles();
        if (!checkSecondFile(child))
            return false;
        const QString copy = file(QStringLiteral("check"));
        QFile::remove(copy);
        QFile::remove(copy + QLatin1String("-journal"));
        if (!QFile::exists(library()))
            return fail(QStringLiteral("the file is missing"));
        QFile::copy(library(), copy);
        const QString journal = library() + QLatin1String("-journal");
        if (QFile::exists(journal)) {
            QFile::copy(journal, copy + QLatin1String("-journal"));
            m_tally.hotJournals += isHot(journal) ? 1 : 0;
        }
        const LibraryState state = checkFile(copy);
        if (!state.problem.isEmpty())
            return fail(state.problem);

        std::optional<Report> lastCommit;
        std::int64_t inFlight = 0; // operations count from 1
        for (const Report& r : child.reports()) {
            if (r.kind == 'C') {
                lastCommit = r;
                inFlight = 0;
            } else if (r.kind == 'B') {
                inFlight = r.operation;
            }
        }
        const QByteArray reported = lastCommit ? lastCommit->text.toLatin1() : m_digest;
        const std::int64_t committedBefore = m_next;
        Moment moment = Moment::BetweenOperations;
        if (state.digest == reported) {
            m_next = lastCommit ? lastCommit->operation + 1 : m_next;
            moment = inFlight ? Moment::RolledBack : child.hasReported('R') ? Moment::BetweenOperations : Moment::BeforeOpen;
        } else if (inFlight && replayGives(child, inFlight, state.digest)) {
            m_next = inFlight + 1;
            moment = Moment::CommittedUnreported;
        } else {
            return fail(QStringLiteral("the library holds neither the last reported commit nor the operation in "
                                       "flight (%1) whole")
                            .arg(inFlight ? QString::number(inFlight) : QStringLiteral("none")));
        }
        count(moment, m_next - committedBefore);
        m_digest = state.digest;
        QFile::remove(started());
        return QFile::rename(copy, started()) || fail(QStringLiteral("cannot keep the copy"));
    }

    // The copy or archive a kind writes beside the library: missing only while none was
    // ever made, else whole and holding the library as it was at a copy: the copy the
    // last check found, or one of the library's contents since.
    bool checkSecondFile(const Child& child)
    {
        const QString name = SecondTargetNameOf(m_kind);
        if (name.isEmpty())
            return true;
        const QString found = QDir(m_dir).filePath(QStringLiteral("live/") + name);
        if (!QFile::exists(found)) {
            ++m_tally.secondMissing;
            return m_secondDigest.isEmpty() || fail(name + QStringLiteral(" is missing"));
        }
        const QString copy = QDir(m_dir).filePath(QStringLiteral("check/") + name);
        QFile::remove(copy);
        QFile::copy(found, copy);
        const LibraryState state = m_kind == WriteKind::Backup
                                       ? CheckArchive(copy, QDir(m_dir).filePath(QStringLiteral("check")))
                                       : CheckLibrary(copy);
        QFile::remove(copy);
        if (!state.problem.isEmpty())
            return fail(name + QStringLiteral(": ") + state.problem);
        bool known = state.digest == m_secondDigest || state.digest == m_digest;
        for (const Report& r : child.reports())
            known = known || (r.kind == 'C' && r.text.toLatin1() == state.digest);
        if (!known)
            return fail(name + QStringLiteral(" holds no content the library had"));
        ++(state.digest == m_secondDigest ? m_tally.secondOld : m_tally.secondNew);
        m_secondDigest = state.digest;
        return true;
    }

    // Runs the round's operations up to the one in flight on a copy of the library as
    // the round found it: each commit the child reported must give the same content,
    // and the last one the content found.
    bool replayGives(const Child& killed, std::int64_t inFlight, const QByteArray& found) const
    {
        QDir replayFolder(QDir(m_dir).filePath(QStringLiteral("replay")));
        replayFolder.removeRecursively();
        QDir(m_dir).mkpath(QStringLiteral("replay"));
        const QString copy = file(QStringLiteral("replay"));
        QFile::copy(started(), copy);
        Child replay(m_kind, copy, m_seed, m_next, inFlight);
        const int status = replay.wait();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            fail(QStringLiteral("the replay: ") + failureOf(replay, status));
            return false;
        }
        QByteArray last;
        for (const Report& r : replay.reports()) {
            if (r.kind != 'C')
                continue;
            last = r.text.toLatin1();
            for (const Report& k : killed.reports()) {
                if (k.kind == 'C' && k.operation == r.operation && k.text != r.text) {
                    fail(QStringLiteral("the replay of operation %1 differs from its first run").arg(r.operation));
                    return false;
                }
            }
        }
        return last == found;
    }

    void count(Moment moment, std::int64_t committed)
    {
        m_tally.committed += committed;
        switch (moment) {
        case Moment::BeforeOpen:
            ++m_tally.beforeOpen;
            break;
        case Moment::BetweenOperations:
            ++m_tally.between;
            break;
        case Moment::RolledBack:
            ++m_tally.rolledBack;
            break;
        case Moment::CommittedUnreported:
            ++m_tally.committedUnreported;
            break;
        }
    }

    WriteKind m_kind;
    QString m_dir;
    std::uint64_t m_seed;
    QRandomGenerator m_random{static_cast<quint32>(m_seed)};
    Tally m_tally;
    QByteArray m_digest; // of the library as the last check found it
    QByteArray m_secondDigest; // of the copy or archive's library as the last check found it
    std::int64_t m_next = 1;
};

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const std::optional<Options> options = parse(args);
    if (!options) {
        std::fprintf(stderr, "usage: veldrin_killtest [kills] [--seed N] [--dir folder]\n");
        return 2;
    }
    QTemporaryDir temporary;
    const QString dir = options->dir.isEmpty() ? temporary.path() : options->dir;
    QDir().mkpath(dir);
    say(QStringLiteral("kill test: %1 kills of each kind, seed %2, in %3").arg(options->kills).arg(options->seed).arg(dir));

    // The kinds run one after the other, each in a folder of its own; a failure ends
    // the run with the summaries so far.
    std::vector<std::unique_ptr<KillTest>> tests;
    bool ok = true;
    for (WriteKind kind : options->kinds) {
        const QString folder = QDir(dir).filePath(NameOf(kind).replace(QLatin1Char(' '), QLatin1Char('-')));
        QDir().mkpath(folder);
        tests.push_back(std::make_unique<KillTest>(kind, folder, options->seed));
        KillTest& test = *tests.back();
        ok = test.setUp();
        for (int k = 0; ok && k < options->kills; ++k)
            ok = test.round();
        ok = ok && test.finalCheck();
        if (!ok)
            break;
    }
    say(QStringLiteral("summary:"));
    for (const auto& test : tests)
        test->summary();
    if (!ok) {
        temporary.setAutoRemove(false);
        say(QStringLiteral("the files are kept in %1").arg(dir));
        return 1;
    }
    say(QStringLiteral("passed: after every kill of every kind the file was there and whole, passed its checks "
                       "and held each operation whole or not at all"));
    return 0;
}
