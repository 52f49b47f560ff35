#include "Connection.h"

#include "Catalogue.h"
#include "SchemaReader.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

// Another user's short write may hold a shared file for a moment; an exclusive
// holder keeps it, so waiting longer only delays the refusal.
constexpr int SharedBusyTimeoutMs = 1000;

bool onlyBlanksOrSemicolons(const char* tail)
{
    for (; tail && *tail; ++tail)
        if (*tail != ';' && *tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n')
            return false;
    return true;
}

int openFlags(OpenMode mode, bool create)
{
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    if (readsOnly(mode))
        return flags | SQLITE_OPEN_READONLY;
    flags |= SQLITE_OPEN_READWRITE;
    return create ? flags | SQLITE_OPEN_CREATE : flags;
}

using SystemOpen = int (*)(const char*, int, int);
SystemOpen systemOpen = nullptr;

// Character devices the engine opens by itself: its source of random seeds, and the
// stand-in it puts on a low descriptor number.
bool enginesOwnDevice(const char* name, const struct stat& info)
{
    return S_ISCHR(info.st_mode) && (std::strcmp(name, "/dev/urandom") == 0 || std::strcmp(name, "/dev/null") == 0);
}

// The engine opens each file by name: the database, its journal, its write-ahead log and
// index, and the folder it syncs. Every one of those opens is checked on the descriptor
// it gave, so nothing can take a file's place between a check and the open; a FIFO,
// socket or device found there is refused at once rather than waited on.
int openRegularOnly(const char* name, int flags, int mode)
{
    const int fd = systemOpen(name, flags | O_NONBLOCK, mode);
    if (fd < 0)
        return fd;
    struct stat info {};
    if (::fstat(fd, &info) != 0 ||
        !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode) || enginesOwnDevice(name, info))) {
        ::close(fd);
        errno = ENXIO;
        return -1;
    }
    if ((flags & O_NONBLOCK) == 0) {
        const int status = ::fcntl(fd, F_GETFL);
        if (status >= 0)
            ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    }
    return fd;
}

// Once, before the first open, for every connection of the process.
void openOnlyRegularFiles()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        if (!vfs || vfs->iVersion < 3 || !vfs->xGetSystemCall || !vfs->xSetSystemCall)
            return;
        systemOpen = reinterpret_cast<SystemOpen>(vfs->xGetSystemCall(vfs, "open"));
        if (systemOpen)
            vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&openRegularOnly));
    });
}

bool logHoldsFrames(const QString& databasePath)
{
    return QFileInfo(databasePath + QStringLiteral("-wal")).size() > 0;
}

} // namespace

Connection::Connection(sqlite3* handle, QString path, OpenMode mode)
    : m_handle(handle), m_path(std::move(path)), m_mode(mode)
{
}

Connection::~Connection()
{
    close();
}

std::shared_ptr<Connection> Connection::open(const QString& path, OpenMode mode, bool create)
{
    openOnlyRegularFiles();
    const QFileInfo info(path);
    const QString fullPath = info.absoluteFilePath();
    if (create && info.exists())
        throw err::make(err::DatabaseExists);
    if (!create && !info.isFile())
        throw err::make(err::FileNotFound, fullPath);

    const bool logHadFrames = logHoldsFrames(fullPath);
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(fullPath.toUtf8().constData(), &handle, openFlags(mode, create), nullptr);
    std::shared_ptr<Connection> connection(new Connection(handle, fullPath, mode));
    connection->m_logHadFrames = logHadFrames;
    if ((rc & 0xff) == SQLITE_CANTOPEN)
        throw err::cantOpen(fullPath);
    if (rc != SQLITE_OK)
        throw err::fromSqlite(handle, rc);
    connection->configure(create);
    return connection;
}

// The lock is taken here, at open, so that a second user fails now rather than at
// some later write. Nothing here writes to the file: the journal's form is the file's
// own until accept().
void Connection::configure(bool created)
{
    sqlite3_extended_result_codes(m_handle, 1);
    const bool exclusive = m_mode == OpenMode::Exclusive;
    sqlite3_busy_timeout(m_handle, exclusive ? 0 : SharedBusyTimeoutMs);
    // The program makes no triggers or views: one in a file from outside, put there even
    // after the file's checks, runs nothing and shows nothing (the connection's own TEMP
    // ones still work).
    sqlite3_db_config(m_handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(m_handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_commit_hook(m_handle, &Connection::noteCommit, this);
    m_accepted = created;
    try {
        // A file from outside may define views and triggers; functions with side effects
        // must not run from them.
        exec(QStringLiteral("PRAGMA trusted_schema=OFF"));
        // The engine refuses a file shorter than its header says unless the schema may be
        // written; the connection cannot write, and reads only.
        if (m_mode == OpenMode::Salvage)
            exec(QStringLiteral("PRAGMA writable_schema=ON"));
        if (exclusive) {
            exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
            exec(QStringLiteral("BEGIN EXCLUSIVE"));
            // Ended without a commit: in this locking mode the lock stays, and a commit
            // would write the header's change counter (or a first page into a file of no
            // bytes) before the file has been found to be a library at all.
            exec(QStringLiteral("ROLLBACK"));
        }
        exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (!readsOnly(m_mode)) {
            exec(QStringLiteral("PRAGMA synchronous=FULL"));
            exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        }
        if (created)
            catalogue::ensure(*this);
    } catch (const rt::Error& e) {
        close();
        if (e.number() == err::Locked)
            throw err::make(exclusive ? err::FileInUse : err::OpenedExclusively, m_path);
        throw;
    }
}

int Connection::noteCommit(void* connection)
{
    static_cast<Connection*>(connection)->m_committed = true;
    return 0; // the commit goes on
}

void Connection::accept()
{
    requireOpen();
    if (m_accepted)
        return;
    m_accepted = true;
    if (readsOnly(m_mode))
        return;
    try {
        exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    } catch (const rt::Error&) {
        // A shared file another program holds in write-ahead form keeps that form, which
        // is as safe; its log is merged when the last user closes it.
    }
}

void Connection::close()
{
    if (!m_handle)
        return;
    // Merging the log would write the file, and the engine removes a log that held nothing.
    if (!m_accepted && !m_committed && m_logHadFrames)
        sqlite3_db_config(m_handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    finalizeIdle();
    m_savepoints.finalize();
    m_releases.finalize();
    m_tables.clear();
    sqlite3_close_v2(m_handle); // statements still borrowed finish the close when finalized
    m_handle = nullptr;
    m_depth = 0;
}

bool Connection::isReadOnly() const
{
    requireOpen();
    if (readsOnly(m_mode) || sqlite3_db_readonly(m_handle, "main") == 1)
        return true;
    const QByteArray folder = QFile::encodeName(QFileInfo(m_path).absolutePath());
    return ::access(folder.constData(), W_OK) != 0;
}

void Connection::requireOpen() const
{
    if (!m_handle)
        throw err::make(err::ObjectClosed);
}

Statement Connection::prepare(const QString& sql)
{
    requireOpen();
    PooledSql key = keyOf(sql);
    if (auto it = m_idle.find(key); it != m_idle.end() && !it->second.empty()) {
        sqlite3_stmt* statement = it->second.back();
        it->second.pop_back();
        return Statement(shared_from_this(), statement, std::move(key));
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_handle, utf8.constData(), static_cast<int>(utf8.size()),
                                      SQLITE_PREPARE_PERSISTENT, &statement, &tail);
    if (rc != SQLITE_OK)
        throw err::fromSqlite(m_handle, rc);
    if (!statement || !onlyBlanksOrSemicolons(tail)) {
        sqlite3_finalize(statement);
        throw err::make(err::InvalidOperation);
    }
    return Statement(shared_from_this(), statement, std::move(key));
}

PooledSql Connection::keyOf(const QString& sql)
{
    if (sql.isEmpty())
        return PooledSql(sql);
    for (const PooledSql& recent : m_recentKeys) {
        if (recent.sameText(sql))
            return recent;
    }
    PooledSql key(sql);
    m_recentKeys[m_nextRecentKey] = key;
    m_nextRecentKey = (m_nextRecentKey + 1) % m_recentKeys.size();
    return key;
}

void Connection::exec(const QString& sql)
{
    requireOpen();
    const int rc = sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw err::fromSqlite(m_handle, rc);
}

void Connection::SavepointStatements::run(sqlite3* handle, int level)
{
    if (static_cast<int>(m_byLevel.size()) <= level)
        m_byLevel.resize(static_cast<std::size_t>(level) + 1, nullptr);
    sqlite3_stmt*& statement = m_byLevel[static_cast<std::size_t>(level)];
    if (!statement) {
        const QByteArray sql = QByteArray(m_verb) + " sp" + QByteArray::number(level);
        const int rc = sqlite3_prepare_v3(handle, sql.constData(), static_cast<int>(sql.size()),
                                          SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        if (rc != SQLITE_OK) {
            statement = nullptr;
            throw err::fromSqlite(handle, rc);
        }
    }
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) {
        sqlite3_reset(statement);
        return;
    }
    const rt::Error error = err::fromSqlite(handle, rc);
    sqlite3_reset(statement);
    throw error;
}

void Connection::SavepointStatements::finalize()
{
    for (sqlite3_stmt* statement : m_byLevel)
        sqlite3_finalize(statement);
    m_byLevel.clear();
}

void Connection::giveBack(const PooledSql& sql, sqlite3_stmt* statement)
{
    if (!m_handle) {
        sqlite3_finalize(statement);
        return;
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    m_idle[sql].push_back(statement);
}

std::int64_t Connection::lastInsertRowid() const
{
    return sqlite3_last_insert_rowid(m_handle);
}

void Connection::finalizeIdle()
{
    for (const auto& [sql, statements] : m_idle)
        for (sqlite3_stmt* statement : statements)
            sqlite3_finalize(statement);
    m_idle.clear();
}

ChangeMark Connection::changeMark()
{
    requireOpen();
    ChangeMark mark;
    mark.layer = m_changeStamp;
    mark.rows = sqlite3_total_changes64(m_handle);
    Statement version = prepare(QStringLiteral("PRAGMA data_version"));
    if (version.step())
        mark.others = sqlite3_column_int64(version.raw(), 0);
    return mark;
}

void Connection::noteSchemaChange()
{
    finalizeIdle();
    m_tables.clear();
    noteChange();
}

void Connection::stopReaders()
{
    for (sqlite3_stmt* s = sqlite3_next_stmt(m_handle, nullptr); s; s = sqlite3_next_stmt(m_handle, s))
        if (sqlite3_stmt_busy(s))
            sqlite3_reset(s);
    noteChange();
}

std::shared_ptr<const TableInfo> Connection::tableInfo(const QString& table)
{
    requireOpen();
    const QString key = table.toCaseFolded();
    if (auto it = m_tables.constFind(key); it != m_tables.constEnd())
        return it.value();
    auto info = std::make_shared<const TableInfo>(readTableInfo(*this, table));
    m_tables.insert(key, info);
    return info;
}

bool Connection::tableExists(const QString& table)
{
    requireOpen();
    if (m_tables.contains(table.toCaseFolded()))
        return true;
    return db::tableExists(*this, table);
}

void Connection::begin()
{
    requireOpen();
    if (m_depth == 0)
        exec(readsOnly(m_mode) ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    else
        m_savepoints.run(m_handle, m_depth);
    ++m_depth;
}

void Connection::commit()
{
    requireOpen();
    if (m_depth == 0)
        throw err::make(err::NoTransaction);
    if (sqlite3_get_autocommit(m_handle)) {
        // SQLite gave the transaction up after an I/O error: nothing is left to commit.
        m_depth = 0;
        noteChange();
        throw rt::Error(err::Reserved,
                        QStringLiteral("The transaction was rolled back after an earlier error."));
    }
    if (m_depth == 1)
        exec(QStringLiteral("COMMIT")); // a failure leaves the transaction open for a rollback
    else
        m_releases.run(m_handle, m_depth - 1);
    --m_depth;
}

void Connection::rollback()
{
    requireOpen();
    if (m_depth == 0)
        throw err::make(err::NoTransaction);
    if (!sqlite3_get_autocommit(m_handle)) {
        if (m_depth == 1)
            exec(QStringLiteral("ROLLBACK"));
        else
            exec(QStringLiteral("ROLLBACK TO sp%1; RELEASE sp%1").arg(m_depth - 1));
    }
    --m_depth;
    noteSchemaChange(); // a definition change may have been undone too
}

} // namespace db
