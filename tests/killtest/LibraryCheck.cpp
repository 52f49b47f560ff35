/*
 * Reduces a file to a verdict and a digest, so that two states can be compared by content. A
 * library is opened through the engine, put through SQLite's integrity and foreign-key checks,
 * then hashed from its schema and rows rather than its file bytes. An archive has its library
 * unpacked into a work folder and goes down the same path, so its digest compares directly with a
 * plain library's. A settings file is hashed byte for byte. An empty problem text means the checks
 * passed.
 */
#include "LibraryCheck.h"

#include "platform/db/Database.h"
#include "platform/zip/ZipArchive.h"
#include "platform/runtime/Error.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>

#include <optional>


namespace {

// Runs a statement without parameters and gives each row's columns, joined by "|".
QStringList rowsOf(sqlite3* handle, const QString& sql)
{
    QStringList rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        return {QStringLiteral("cannot run %1: %2").arg(sql, QString::fromUtf8(sqlite3_errmsg(handle)))};
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList columns;
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
        rows << columns.join(QLatin1Char('|'));
    }
    sqlite3_finalize(statement);
    return rows;
}

void addValue(QCryptographicHash& hash, sqlite3_stmt* statement, int column)
{
    const int type = sqlite3_column_type(statement, column);
    const char tag = static_cast<char>('0' + type);
    hash.addData(QByteArrayView(&tag, 1));
    switch (type) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 value = sqlite3_column_int64(statement, column);
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&value), sizeof value));
        break;
    }
    case SQLITE_FLOAT: {
        const double value = sqlite3_column_double(statement, column);
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&value), sizeof value));
        break;
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        // The length goes in before the bytes, otherwise the neighbouring texts "ab", "c" and "a",
        // "bc" would hash the same.
        const int size = sqlite3_column_bytes(statement, column);
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&size), sizeof size));
        hash.addData(QByteArrayView(bytes, size));
        break;
    }
    default:
        break;
    }
}

void addTable(QCryptographicHash& hash, sqlite3* handle, const QString& table)
{
    QString quoted = table;
    // Doubling the quotes keeps a name such as a"b one identifier: "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    // The fixed row order makes equal contents give equal digests. The rowid itself is hashed only
    // where a column of the table holds it.
    const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(quoted).toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        hash.addData(QByteArrayView("unreadable table"));
        return;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            addValue(hash, statement, c);
        hash.addData(QByteArrayView("\n"));
    }
    sqlite3_finalize(statement);
}

} // namespace

QByteArray LibraryDigest(sqlite3* handle)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // Sorting makes the order of creation irrelevant, and page numbers are left out, so the same
    // content laid out differently in the file keeps its digest. An empty table still counts
    // through its entry here.
    const QStringList schema = rowsOf(handle, QStringLiteral("SELECT type, name, sql FROM sqlite_master "
                                                             "ORDER BY type, name"));
    for (const QString& entry : schema)
        hash.addData(entry.toUtf8());
    for (const QString& table :
         rowsOf(handle, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
        addTable(hash, handle, table);
    return hash.result().toHex();
}

LibraryState CheckLibrary(const QString& path)
{
    LibraryState state;
    try {
        // SQLite rolls back a hot journal beside the file when it first reads, so this check can
        // change the file it is given.
        const std::unique_ptr<db::Database> library = db::Database::open(path);
        sqlite3* handle = library->connection().handle();
        const QStringList integrity = rowsOf(handle, QStringLiteral("PRAGMA integrity_check"));
        const QStringList foreignKeys = rowsOf(handle, QStringLiteral("PRAGMA foreign_key_check"));
        if (integrity != QStringList{QStringLiteral("ok")})
            state.problem = QStringLiteral("integrity check: ") + integrity.join(QLatin1String("; "));
        else if (!foreignKeys.isEmpty())
            state.problem = QStringLiteral("foreign key check: ") + foreignKeys.join(QLatin1String("; "));
        // The digest is taken even when a check has failed; it stays empty if the open throws.
        state.digest = LibraryDigest(handle);
        library->close();
    } catch (const rt::Error& e) {
        state.problem = QStringLiteral("does not open: ") + e.description();
    }
    return state;
}

LibraryState CheckArchive(const QString& archive, const QString& work)
{
    QString error;
    const std::optional<QStringList> names = zipfile::EntryNames(archive, error);
    if (!names)
        return {QStringLiteral("the archive does not list: ") + error, {}};
    if (!names->contains(QStringLiteral("vd.mdb")))
        return {QStringLiteral("the archive holds no library"), {}};
    // The work folder must not hold a vd.mdb worth keeping: it is deleted before unpacking, so a
    // leftover cannot pass for this archive's library, and again after the check.
    const QString library = work + QStringLiteral("/vd.mdb");
    QFile::remove(library);
    if (!zipfile::ExtractEntry(archive, QStringLiteral("vd.mdb"), library, qsizetype{1} << 30, error))
        return {QStringLiteral("the archive's library does not inflate: ") + error, {}};
    LibraryState state = CheckLibrary(library);
    if (!state.problem.isEmpty())
        state.problem = QStringLiteral("the archive's library: ") + state.problem;
    QFile::remove(library);
    return state;
}

QByteArray FileDigest(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty digest, while an empty file gives the 40 hex
    // digits of SHA-1 over nothing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
}

LibraryState CheckSettingsFile(const QString& path)
{
    LibraryState state;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        state.problem = QStringLiteral("the settings file is missing");
    else if (!file.readAll().startsWith('['))
        state.problem = QStringLiteral("the settings file holds no section at its start");
    state.digest = FileDigest(path);
    return state;
}
