/*
 * Gives tests databases in conditions that a newly made library does not have.
 * ReadOnlyDatabaseFile puts a wrapper in front of SQLite's default file system for its lifetime,
 * so one file opens read-only. The other two functions change table definitions in an open
 * database: both stop the connection's readers before the change and note the schema change after
 * it.
 */
#include "OlderDatabaseFiles.h"

#include "platform/db/Database.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

namespace {

// The default file system of SQLite, wrapped: a read-write open of the one file comes
// back read-only, as the default one answers for a file it may only read.
sqlite3_vfs* underlying = nullptr;
// Static because SQLite keeps the pointer and makes no copy.
sqlite3_vfs wrapper;
// Holds a single path, so only one ReadOnlyDatabaseFile may live at a time.
QByteArray readOnlyPath;

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    // Temporary files may come without a name, and journals lack the main database flag; both open
    // as asked.
    if (name && (flags & SQLITE_OPEN_MAIN_DB) && readOnlyPath == name) {
        // Create goes as well, since SQLite allows it only together with read-write.
        flags &= ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        flags |= SQLITE_OPEN_READONLY;
    }
    return underlying->xOpen(underlying, name, file, flags, outFlags);
}

int deleteFile(sqlite3_vfs*, const char* name, int syncFolder)
{
    return underlying->xDelete(underlying, name, syncFolder);
}

int accessFile(sqlite3_vfs*, const char* name, int flags, int* result)
{
    return underlying->xAccess(underlying, name, flags, result);
}

int fullPath(sqlite3_vfs*, const char* name, int size, char* out)
{
    return underlying->xFullPathname(underlying, name, size, out);
}

} // namespace

ReadOnlyDatabaseFile::ReadOnlyDatabaseFile(const QString& path)
{
    // Done once: a lookup while the wrapper is the default would find the wrapper, and openFile
    // would call itself without end.
    if (!underlying) {
        underlying = sqlite3_vfs_find(nullptr);
        // The copy brings along the file size, path limit and remaining functions of the default
        // one.
        wrapper = *underlying;
        wrapper.zName = "veldrin-test-readonly";
        wrapper.pNext = nullptr;
        wrapper.xOpen = openFile;
        wrapper.xDelete = deleteFile;
        wrapper.xAccess = accessFile;
        wrapper.xFullPathname = fullPath;
    }
    // Has to equal the full path SQLite passes to openFile, byte for byte. The file must exist
    // already, as a missing one has no canonical path.
    readOnlyPath = QFileInfo(path).canonicalFilePath().toUtf8();
    sqlite3_vfs_register(&wrapper, 1);
}

// Connections opened meanwhile keep the wrapper, which stays valid; only new opens
// find the default file system again.
ReadOnlyDatabaseFile::~ReadOnlyDatabaseFile()
{
    sqlite3_vfs_unregister(&wrapper);
    readOnlyPath.clear();
}

namespace {

// The SQL that made the table, or "" when there is no such table; then that of its indexes.
QStringList definitionsOf(db::Connection& connection, const QString& table)
{
    QStringList sql;
    db::Statement entry = connection.prepare(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1"));
    entry.bind(1, rt::Variant(table));
    sql << (entry.step() ? entry.value(0).toString() : QString());
    // Indexes without SQL are those SQLite makes itself for keys and unique columns; they return
    // with the table.
    db::Statement indexes = connection.prepare(QStringLiteral(
        "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 AND sql IS NOT NULL"));
    indexes.bind(1, rt::Variant(table));
    while (indexes.step())
        sql << indexes.value(0).toString();
    return sql;
}

} // namespace

void AllowNullKeys(db::Database& database, const QString& table)
{
    db::Connection& connection = database.connection();
    QStringList sql = definitionsOf(connection, table);
    if (sql.front().isEmpty())
        return;
    // The pattern ends at the first closing parenthesis, so it fits checks without nested ones,
    // such as CHECK ("Year" IS NOT NULL).
    sql.front().remove(QRegularExpression(QStringLiteral(" CONSTRAINT \"[^\"]*:key\" CHECK \\([^)]*\\)")));
    const QString kept = QStringLiteral("\"%1~old\"").arg(table);
    connection.stopReaders();
    connection.exec(QStringLiteral("ALTER TABLE \"%1\" RENAME TO %2").arg(table, kept));
    connection.exec(sql.front());
    // Copies by position, which holds because both tables have the same columns in the same order.
    connection.exec(QStringLiteral("INSERT INTO \"%1\" SELECT * FROM %2").arg(table, kept));
    // Takes the old indexes with it, which frees their names for the loop below.
    connection.exec(QStringLiteral("DROP TABLE ") + kept);
    for (const QString& index : sql.mid(1))
        connection.exec(index);
    connection.noteSchemaChange();
}

// Edits only the declared type in the schema text and leaves the rows alone. SQLite gives SINGLE
// FLOAT real affinity because of FLOA, but plain SINGLE numeric affinity, under which a newly
// written 3.0 is stored as an integer.
void DeclareSinglesAsOlderBuilds(db::Database& database)
{
    db::Connection& connection = database.connection();
    std::int64_t version = 0;
    {
        db::Statement s = connection.prepare(QStringLiteral("PRAGMA schema_version"));
        version = s.step() ? s.int64(0) : 0;
    }
    connection.stopReaders();
    connection.exec(QStringLiteral("PRAGMA writable_schema=ON"));
    connection.exec(QStringLiteral(
        "UPDATE sqlite_master SET sql = replace(sql, ' SINGLE FLOAT', ' SINGLE') WHERE type = 'table'"));
    // A raised version makes other connections read the schema again.
    connection.exec(QStringLiteral("PRAGMA schema_version=%1").arg(version + 1));
    connection.exec(QStringLiteral("PRAGMA writable_schema=OFF"));
    connection.noteSchemaChange();
}
