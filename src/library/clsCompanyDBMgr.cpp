/*
 * Opens the finder database, checks and upgrades it, and publishes it for the manager's other
 * methods. A file goes through a capped open with one repair attempt, the table check and the
 * pending upgrade steps before it is wrapped in a shared FinderDatabase. When the installed file
 * fails, the user is asked for another, which is copied, checked as a copy and compacted into the
 * program folder. Lookups and backups both use the published database; a lookup opens it afresh
 * first, while a backup needs one already published and reopens it afterwards. The repair function
 * is shared by all managers.
 */
#include "clsCompanyDBMgr.h"

#include "CompanyLocator.h"
#include "LibraryChecks.h"
#include "LibraryFiles.h"
#include "LibraryRepair.h"

#include "frame/DialogProcedures.h"
#include "frame/MessageService.h"
#include "frame/Places.h"
#include "frame/clsCollector.h"

#include "platform/db/Database.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QString FinderFileName = QStringLiteral("Company.mdb");

QString errorText(const rt::Error& error)
{
    return QString::number(error.number()) + QLatin1Char(' ') + error.description();
}

// The upgrade steps a finder file still lacks: "4.0" the DBVersion table's column,
// "4.1" the Company table's Ticker index.
struct PendingUpgrades {
    bool versionColumn = false;
    bool tickerIndex = false;
    bool any() const { return versionColumn || tickerIndex; }
};

// Reads the schema itself, not a stored version number, so a file that already has the column but
// lacks the index gets only the index step.
PendingUpgrades pendingUpgrades(db::Database& database)
{
    PendingUpgrades pending;
    pending.versionColumn = !database.hasField(QStringLiteral("DBVersion"), QStringLiteral("dbversion"));
    pending.tickerIndex = !database.hasIndex(QStringLiteral("Company"), QStringLiteral("Ticker"));
    return pending;
}

// Step "4.0" records the version it brings, so that it is applied only once.
void applyUpgrades(db::Database& database, const PendingUpgrades& pending)
{
    // One transaction covers both steps, so a failure in the second also undoes the first; the
    // error is rethrown for upgradeFinderFile to report.
    database.beginTrans();
    try {
        if (pending.versionColumn) {
            database.appendField(QStringLiteral("DBVersion"), db::FieldDef::text(QStringLiteral("dbversion"), 10));
            database.execute(QStringLiteral("INSERT INTO DBVersion (dbversion) VALUES (?)"),
                             {rt::Variant(QStringLiteral("4.0"))});
        }
        if (pending.tickerIndex)
            database.appendIndex(QStringLiteral("Company"),
                                 db::IndexDef::plain(QStringLiteral("Ticker"), {QStringLiteral("Ticker")}));
        database.commitTrans();
    } catch (const rt::Error&) {
        database.rollback();
        throw;
    }
}

// The finder file rebuilt from what can be read of it; failure then says why not.
bool rebuildFinder(const QString& path, rt::Error& failure)
{
    const RepairOutcome outcome = RepairFinderFile(path);
    // Keeps the number of the open's error and replaces only its text with the reason the repair
    // failed.
    if (!outcome.repaired)
        failure = rt::Error(failure.number(), outcome.failure);
    return outcome.repaired;
}

clsCompanyDBMgr::FinderRepair& finderRepair()
{
    // Created at the first call and returned by reference, so an assignment in setRepair changes
    // the repair for every manager.
    static clsCompanyDBMgr::FinderRepair repair = rebuildFinder;
    return repair;
}

std::unique_ptr<db::Database> openCapped(const QString& path, db::OpenMode mode)
{
    std::unique_ptr<db::Database> database = db::Database::open(path, mode);
    // The cap is set before the database is handed out, so no caller reads text from it uncapped.
    CapFinderTexts(*database);
    return database;
}

std::unique_ptr<db::Database> openFinderFile(const QString& path, db::OpenMode mode)
{
    // Declared outside the handler so that the error survives it: the message quotes it, and the
    // repair receives it and may overwrite it.
    rt::Error failure(0, QString());
    try {
        return openCapped(path, mode);
    } catch (const rt::Error& error) {
        failure = error;
    }
    ShowMessage(QStringLiteral("An error occurred while attempting to open your database!  ") + errorText(failure) +
                QStringLiteral("  The system will attempt to repair it.  It is recommended that you restore your "
                               "database from a backup copy."));
    if (!finderRepair()(path, failure)) {
        ShowMessage(QStringLiteral("An error occurred while attempting to repair your database!  ") +
                    errorText(failure));
        return nullptr;
    }
    // The second open is the last one; a file that still fails after a successful repair is
    // reported and given up, not repaired again.
    try {
        return openCapped(path, mode);
    } catch (const rt::Error& error) {
        ShowMessage(QStringLiteral("An error occurred opening the database, repair was unsuccessful.  ") +
                    errorText(error));
        return nullptr;
    }
}

// One regular file's bytes into a new file; False when it cannot be read or written.
bool copyRegularFile(const QString& from, const QString& to)
{
    QFile source;
    QString reason;
    if (!rt::OpenRegularFile(source, from, reason))
        return false;
    QFile target(to);
    // NewOnly makes the open fail when the target already exists, so a copy never overwrites a
    // file.
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // 1 << 20 is 1,048,576 bytes, so a large file is never held in memory whole.
    constexpr qint64 Piece = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray bytes = source.read(Piece);
        // An empty read before the end means that the read failed; without this test the loop
        // could spin forever. A short write also ends the copy.
        if (bytes.isEmpty() || target.write(bytes) != bytes.size())
            return false;
    }
    // A read error may also end the loop, and buffered bytes may still fail to reach the file, so
    // both are checked before reporting success.
    return source.error() == QFileDevice::NoError && target.flush();
}

// The file with the logs beside it that still hold its last changes, so that the copy
// opens as the file itself would.
bool copyWithLog(const QString& from, const QString& to)
{
    if (!copyRegularFile(from, to))
        return false;
    // The suffix is appended to the copy's own name, because the engine finds a log by the name of
    // its database. A missing log is normal, but one that exists and cannot be copied fails the
    // whole copy.
    for (const QString& log : {QStringLiteral("-wal"), QStringLiteral("-journal")}) {
        if (QFileInfo::exists(from + log) && !copyRegularFile(from + log, to + log))
            return false;
    }
    return true;
}

// Upgrades the file in place; False (the user told) when a step failed.
bool upgradeFinderFile(const QString& path, const PendingUpgrades& pending)
{
    std::unique_ptr<db::Database> writable = openFinderFile(path, db::OpenMode::Shared);
    if (!writable)
        return false;
    try {
        writable->connection().accept();
        applyUpgrades(*writable, pending);
    } catch (const rt::Error& error) {
        ShowMessage(QStringLiteral("An error occurred: ") + QString::number(error.number()) + QStringLiteral(" ,") +
                    error.description());
        return false;
    }
    ShowMessage(QStringLiteral("Database was successfully updated!"));
    return true;
}

} // namespace

bool IsFinderDatabase(db::Database& database)
{
    for (const char* table : {"Company", "LineWords", "Industries", "DBVersion"})
        if (!database.hasTable(QString::fromLatin1(table)))
            return false;
    return ForeignSchemaObjects(database).isEmpty();
}

void CapFinderTexts(db::Database& finder)
{
    finder.connection().capTexts(FinderTextCharacters);
}

FinderDatabase::FinderDatabase(std::unique_ptr<db::Database> database) : m_database(std::move(database)) {}
FinderDatabase::~FinderDatabase() = default;

void clsCompanyDBMgr::setRepair(FinderRepair repair)
{
    // An empty function selects the built-in repair, so the stored one can always be called.
    finderRepair() = repair ? std::move(repair) : FinderRepair(rebuildFinder);
}

clsCompanyDBMgr::clsCompanyDBMgr() = default;
clsCompanyDBMgr::~clsCompanyDBMgr() = default;

QString clsCompanyDBMgr::finderFile()
{
    return ProgramFile(FinderFileName);
}

std::shared_ptr<FinderDatabase> clsCompanyDBMgr::openChecked(const QString& path)
{
    // A missing file returns before the open, which would otherwise announce an error and try to
    // repair a file that is not there.
    if (!QFileInfo(path).isFile())
        return nullptr;
    std::unique_ptr<db::Database> database = openFinderFile(path, db::OpenMode::ReadOnly);
    if (!database)
        return nullptr;
    try {
        if (!IsFinderDatabase(*database))
            return nullptr;
        const PendingUpgrades pending = pendingUpgrades(*database);
        if (pending.any()) {
            // The read-only handle is closed before the upgrade opens the same file for writing.
            // Afterwards the file is opened read-only again, so the published database is never
            // the writable one.
            database.reset();
            if (!upgradeFinderFile(path, pending))
                return nullptr;
            database = openFinderFile(path, db::OpenMode::ReadOnly);
            if (!database)
                return nullptr;
        }
    } catch (const rt::Error&) {
        return nullptr;
    }
    return std::make_shared<FinderDatabase>(std::move(database));
}

void clsCompanyDBMgr::publish(std::shared_ptr<FinderDatabase> database, const QString& path)
{
    // Replacing the pointer closes the former database only if nobody else holds it; a bag handed
    // out earlier keeps its own open.
    m_published = std::move(database);
    m_publishedPath = path;
}

std::shared_ptr<clsCollector> clsCompanyDBMgr::OpenCompanyDB()
{
    const QString path = finderFile();
    bool result = false;
    if (std::shared_ptr<FinderDatabase> database = openChecked(path)) {
        publish(std::move(database), path);
        result = true;
    } else {
        result = askForDatabase();
    }
    auto bag = std::make_shared<clsCollector>();
    bag->item(QStringLiteral("result"), rt::Variant(result && m_published != nullptr));
    if (result && m_published)
        bag->item(QStringLiteral("Database"), rt::Variant(rt::ObjectRef(m_published)));
    return bag;
}

// Cancelling the file dialog leads back to the choice window; only a choice other than
// OpenExisting there ends the loop without a database.
bool clsCompanyDBMgr::askForDatabase()
{
    for (;;) {
        if (libraryWindows().showOpenCompanyDB() != OpenCompanyDBChoice::OpenExisting)
            return false;
        if (LibOpenExisting())
            return true;
    }
}

bool clsCompanyDBMgr::LibOpenExisting()
{
    for (;;) {
        const QString chosen = ShowOpenDialog(QStringLiteral("Locate Comapny Finder Database"), QStringLiteral("mdb"),
                                              finderFile(), QStringLiteral("Finder Database|Company.mdb"));
        if (chosen.isEmpty())
            return false;
        if (install(chosen))
            return true;
    }
}

// The chosen file, once it passes the checks, is copied compacted over the program
// folder's finder file (unless it is that file) and opened from there. A file from
// elsewhere is the user's: it is only read. Its repair and upgrade, when it needs them,
// are done on a copy of it in the program folder, and that copy is installed.
bool clsCompanyDBMgr::install(const QString& chosen)
{
    // The installed file must not be compacted onto itself, so when it is the one chosen it is
    // only checked and opened where it lies.
    if (SamePlace(chosen, finderFile()))
        return publishInstalled(openChecked(chosen));
    // Declared before the database opened inside it: locals are destroyed in reverse order, so on
    // every return the copy is closed before its folder is removed.
    QTemporaryDir work(QDir(ProgramFolder()).filePath(QStringLiteral("installing-XXXXXX")));
    QString copy;
    if (!work.isValid() || !copyWithLog(chosen, copy = QDir(work.path()).filePath(FinderFileName)))
        return false;
    std::shared_ptr<FinderDatabase> database = openChecked(copy);
    if (!database)
        return false;
    // Lets go of this manager's hold on the finder file before that file is replaced. If the
    // compaction then fails, nothing is published.
    m_published.reset();
    try {
        CompactLibraryInto(database->database(), finderFile());
    } catch (const rt::Error& error) {
        ShowMessage(QStringLiteral("An error occurred: ") + QString::number(error.number()) +
                    QStringLiteral(" ,") + error.description());
        return false;
    }
    // The working copy is no longer needed; what gets published is the installed file, opened and
    // checked anew.
    database.reset();
    return publishInstalled(openChecked(finderFile()));
}

bool clsCompanyDBMgr::publishInstalled(std::shared_ptr<FinderDatabase> installed)
{
    if (!installed)
        return false;
    publish(std::move(installed), finderFile());
    return true;
}

// Each call goes through OpenCompanyDB, so it can bring up the locate window when no valid finder
// file is found. The database entry is then taken out of the bag, leaving only the answer.
std::shared_ptr<clsCollector> clsCompanyDBMgr::getCompanyData(const QString& ticker)
{
    std::shared_ptr<clsCollector> bag = OpenCompanyDB();
    if (!bag->keyIsMissing(QStringLiteral("Database")))
        bag->Remove(QStringLiteral("Database"));
    if (!bag->item(QStringLiteral("result")).toBoolean())
        return bag;
    // Reset to False before the query, so that no matching row and a failed read both answer False
    // without further handling.
    bag->item(QStringLiteral("result"), rt::Variant(false));
    try {
        // With tickers AAPL, IBM and MSFT, "ib" finds IBM, the first at or after "IB", while "Z"
        // finds no row. A hit is therefore not necessarily the ticker asked for.
        db::Snapshot rows = m_published->database().openQuery(
            QStringLiteral("SELECT Ticker, Company FROM Company WHERE UPPER(Ticker) >= UPPER(?) "
                           "ORDER BY UPPER(Ticker) LIMIT 1"),
            {rt::Variant(ticker)});
        if (rows.eof())
            return bag;
        bag->item(QStringLiteral("ticker"), rows.field(0));
        bag->item(QStringLiteral("Name"), rows.field(1));
        bag->item(QStringLiteral("result"), rt::Variant(true));
    } catch (const rt::Error&) {
        // An unreadable finder file finds nothing.
    }
    return bag;
}

bool clsCompanyDBMgr::BackupDatabase(const QDate& day)
{
    if (!m_published)
        return false;
    const QString folder = QDir(ProgramFolder()).filePath(QStringLiteral("CompDB"));
    bool written = false;
    if (CreateDir(folder)) {
        try {
            // A backup for 5 March 2024 is named "20240305db.mdb", so a second one on the same day
            // has the same path.
            CompactLibraryInto(m_published->database(), QDir(folder).filePath(day.toString(QStringLiteral("yyyyMMdd")) +
                                                                               QStringLiteral("db.mdb")));
            written = true;
        } catch (const rt::Error&) {
            written = false;
        }
    }
    // Done whether or not the copy was written: the database is released and opened again with all
    // its checks, which may ask the user for a file. The answer still tells only about the copy.
    m_published.reset();
    OpenCompanyDB();
    return written;
}

bool clsCompanyDBMgr::CreateDir(const QString& targetPath)
{
    return !targetPath.isEmpty() && QDir().mkpath(targetPath);
}
