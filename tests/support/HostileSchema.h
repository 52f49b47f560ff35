#pragma once

// Database files from outside that carry parts the program never makes: a view that
// counts without end standing where a table is expected, triggers, and schema rows
// written straight into the schema table.

#include "platform/db/Database.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

// A view that never ends, each column "x" followed by the row's number.
inline QString EndlessViewSql(const QString& name, const QStringList& columns)
{
    QStringList values;
    for (const QString& column : columns)
        values << QStringLiteral("'x' || i AS \"%1\"").arg(column);
    return QStringLiteral("CREATE VIEW \"%1\" AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                          "SELECT %2 FROM n")
        .arg(name, values.join(QStringLiteral(", ")));
}

// The table renamed and an endless view standing in its place.
inline QStringList EndlessViewOverSql(const QString& table, const QStringList& columns)
{
    return {QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%1Rows\"").arg(table), EndlessViewSql(table, columns)};
}

// Runs the statements on the file, as another program would.
inline void AlterFile(const QString& path, const QStringList& statements)
{
    std::unique_ptr<db::Database> database = db::Database::open(path, db::OpenMode::Exclusive);
    for (const QString& statement : statements)
        database->connection().exec(statement);
    database->close();
}

inline QByteArray BytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A row written straight into a file's schema table, as another program can. The engine
// builds each from its statement and takes its type in any case.
struct PlantedSchemaRow {
    const char* label;
    QString type;
    QString name;
    QString table;
    QString sql;
    bool removable; // the engine's drop takes the row out of the file
};

// Triggers on table (which must exist) typed in cases the engine does not drop, a view
// typed upper-case, virtual tables under a type or a statement a plain look misses, and
// each beside its lowercase control.
inline std::vector<PlantedSchemaRow> PlantedSchemaRows(const QString& table)
{
    const QString trigger =
        QStringLiteral("CREATE TRIGGER wipe AFTER INSERT ON \"%1\" BEGIN DELETE FROM \"%1\"; END").arg(table);
    const QString view = QStringLiteral("CREATE VIEW listing AS SELECT * FROM \"%1\"").arg(table);
    const QString words = QStringLiteral("CREATE VIRTUAL TABLE words USING fts4(w)");
    return {
        {"a trigger typed TRIGGER", QStringLiteral("TRIGGER"), QStringLiteral("wipe"), table, trigger, false},
        {"a trigger typed Trigger", QStringLiteral("Trigger"), QStringLiteral("wipe"), table, trigger, false},
        {"a trigger typed trigger", QStringLiteral("trigger"), QStringLiteral("wipe"), table, trigger, true},
        {"a view typed VIEW", QStringLiteral("VIEW"), QStringLiteral("listing"), QStringLiteral("listing"), view, true},
        {"a view typed view", QStringLiteral("view"), QStringLiteral("listing"), QStringLiteral("listing"), view, true},
        {"a virtual table typed TABLE", QStringLiteral("TABLE"), QStringLiteral("words"), QStringLiteral("words"),
         words, true},
        {"CREATE/**/VIRTUAL TABLE typed table", QStringLiteral("table"), QStringLiteral("words"),
         QStringLiteral("words"), QStringLiteral("CREATE/**/VIRTUAL TABLE words USING fts4(w)"), true},
        {"a virtual table typed table", QStringLiteral("table"), QStringLiteral("words"), QStringLiteral("words"),
         words, true},
    };
}

inline void PlantSchemaRow(const QString& path, const PlantedSchemaRow& row)
{
    std::unique_ptr<db::Database> database = db::Database::open(path, db::OpenMode::Exclusive);
    database->connection().exec(QStringLiteral("PRAGMA writable_schema=ON"));
    database->execute(QStringLiteral("INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) "
                                     "VALUES (?, ?, ?, 0, ?)"),
                      {row.type, row.name, row.table, row.sql});
    database->close();
}

// Schema rows named so in the open file, read from the file whatever their type.
inline long SchemaRowsNamed(db::Database& database, const QString& name)
{
    return database.openQuery(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ? COLLATE NOCASE"),
                              {name})
        .field(0)
        .toLong();
}

// The file put into write-ahead form, as another program may leave it. With a change,
// that change is left unmerged in the log beside it ("-wal"), as a program killed before
// its last close leaves it.
inline void LeaveInWriteAheadForm(const QString& path, const QString& change = QString())
{
    {
        std::unique_ptr<db::Database> database = db::Database::open(path, db::OpenMode::Exclusive);
        database->connection().exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    }
    if (change.isEmpty())
        return;
    const QString kept = path + QStringLiteral(".kept");
    {
        std::unique_ptr<db::Database> database = db::Database::open(path, db::OpenMode::Exclusive);
        database->connection().exec(change);
        QFile::copy(path, kept);
        QFile::copy(path + QStringLiteral("-wal"), kept + QStringLiteral("-wal"));
    }
    QFile::remove(path);
    QFile::rename(kept, path);
    QFile::rename(kept + QStringLiteral("-wal"), path + QStringLiteral("-wal"));
}

// Header bytes 18 and 19: 2 and 2 in write-ahead form, 1 and 1 with the rollback journal.
inline QByteArray JournalFormBytes(const QString& path)
{
    return BytesOf(path).mid(18, 2);
}
