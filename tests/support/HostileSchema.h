#pragma once

// Database files from outside that carry parts the program never makes: a view that
// counts without end standing where a table is expected, triggers, and schema rows
// written straight into the schema table.

#include "platform/db/Database.h"

#include <QFile>
#include <functional>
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

// The statement of a table or index, as the engine stores it.
inline QString StoredStatement(db::Database& database, const QString& name)
{
    return database.openQuery(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {name})
        .field(0)
        .toString();
}

// The statement of a table or index changed in the schema table alone, as another
// program can: for what leaves the stored rows as they are (a CHECK, a DEFAULT, a
// declared type, a foreign key's action).
inline void RewriteStatement(const QString& path, const QString& name, const QString& from, const QString& to)
{
    std::unique_ptr<db::Database> database = db::Database::open(path, db::OpenMode::Exclusive);
    const std::int64_t version =
        database->openQuery(QStringLiteral("PRAGMA schema_version")).field(0).toLong();
    database->connection().exec(QStringLiteral("PRAGMA writable_schema=ON"));
    database->execute(QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, ?, ?) WHERE name = ?"),
                      {from, to, name});
    database->connection().exec(QStringLiteral("PRAGMA schema_version=%1").arg(version + 1));
    database->close();
}

// The table made again from its statement changed, its rows and indexes
// copied, as another program rebuilds a table: for what changes how rows are stored or
// kept (a UNIQUE constraint, a collation).
inline void RebuildWithStatement(const QString& path, const QString& table,
                                 const std::function<QString(QString)>& change)
{
    std::unique_ptr<db::Database> database = db::Database::open(path, db::OpenMode::Exclusive);
    const QString sql = StoredStatement(*database, table);
    QStringList indexes;
    {
        db::Snapshot rows = database->openQuery(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"),
            {table});
        for (; !rows.eof(); rows.moveNext())
            indexes << rows.field(0).toString();
    }
    db::Connection& connection = database->connection();
    connection.stopReaders();
    connection.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    connection.exec(QStringLiteral("PRAGMA legacy_alter_table=ON"));
    connection.exec(QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%1~old\"").arg(table));
    connection.exec(change(sql));
    connection.exec(QStringLiteral("INSERT INTO \"%1\" SELECT * FROM \"%1~old\"").arg(table));
    connection.exec(QStringLiteral("DROP TABLE \"%1~old\"").arg(table));
    for (const QString& index : indexes)
        connection.exec(index);
    connection.noteSchemaChange();
    database->close();
}

// A schema row written from SQL values, so that a type or a name can be a BLOB.
inline void PlantSchemaRowValues(const QString& path, const QString& values)
{
    std::unique_ptr<db::Database> database = db::Database::open(path, db::OpenMode::Exclusive);
    database->connection().exec(QStringLiteral("PRAGMA writable_schema=ON"));
    database->connection().exec(
        QStringLiteral("INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES (%1)").arg(values));
    database->close();
}

// Where a planted definition goes: a table with a Ticker text column of 6 characters, its
// index "<table>.Ticker", and a Name text column, in the library (Company) as in the
// web-links file (URLS).
struct PlantTarget {
    QString table;
    int nameSize;
};

// A definition another program put into a file of the program's, that the program's own
// definitions never hold; names what the refusal names.
struct PlantedDefinition {
    const char* label;
    QString names;
    std::function<void(const QString& path, const PlantTarget& target)> plant;
};

// Every kind of definition a file may carry beyond the program's own, on the target table:
// each acts on the program's writes or reads, or costs it its time, when it is taken in.
inline std::vector<PlantedDefinition> PlantedDefinitions()
{
    using Target = const PlantTarget&;
    const QString ticker = QStringLiteral("\"Ticker\" TEXT(6) COLLATE NOCASE");
    std::vector<PlantedDefinition> planted{
        {"a conflict clause that replaces rows", QString(),
         [](const QString& path, Target t) {
             RebuildWithStatement(path, t.table, [](QString sql) {
                 return sql.left(sql.size() - 1) + QStringLiteral(", UNIQUE (\"Ticker\") ON CONFLICT REPLACE)");
             });
         }},
        {"an expensive CHECK", QString(),
         [ticker](const QString& path, Target t) {
             RewriteStatement(path, t.table, ticker,
                              ticker + QStringLiteral(" CHECK (length(printf('%.*c', 300000000 + (\"Ticker\" IS "
                                                      "NULL), 'x')) > 0)"));
         }},
        {"a declared size without its check", QString(),
         [](const QString& path, Target t) {
             const QString name = QStringLiteral("\"Name\" TEXT(%1) COLLATE NOCASE").arg(t.nameSize);
             RewriteStatement(path, t.table,
                              name + QStringLiteral(" CONSTRAINT \"%1.Name:size\" CHECK (length(\"Name\") <= %2)")
                                         .arg(t.table)
                                         .arg(t.nameSize),
                              QStringLiteral("\"Name\" TEXT(1000000000) COLLATE NOCASE"));
         }},
        {"another collation", QString(),
         [ticker](const QString& path, Target t) {
             RebuildWithStatement(path, t.table, [ticker](QString sql) {
                 return sql.replace(ticker, QStringLiteral("\"Ticker\" TEXT(6) COLLATE RTRIM"));
             });
         }},
        {"a DEFAULT", QString(),
         [ticker](const QString& path, Target t) {
             RewriteStatement(path, t.table, ticker, ticker + QStringLiteral(" DEFAULT (hex(randomblob(3)))"));
         }},
        {"a generated column", QString(),
         [](const QString& path, Target t) {
             AlterFile(path, {QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN \"Shadow\" TEXT GENERATED ALWAYS AS "
                                             "(printf('%.*c', 300000000, 'x')) VIRTUAL")
                                  .arg(t.table)});
         }},
        {"an expression index", QString(),
         [](const QString& path, Target t) {
             AlterFile(path, {QStringLiteral("CREATE INDEX \"%1.Spelt\" ON \"%1\" (upper(\"Ticker\"))").arg(t.table)});
         }},
        {"a partial index", QString(),
         [](const QString& path, Target t) {
             RewriteStatement(path, t.table + QStringLiteral(".Ticker"), QStringLiteral("(\"Ticker\")"),
                              QStringLiteral("(\"Ticker\") WHERE length(\"Ticker\") > 1"));
         }},
        {"a cascading relation", QStringLiteral("_relations"),
         [](const QString& path, Target t) {
             AlterFile(path, {QStringLiteral("INSERT INTO \"_relations\" VALUES ('Rel9', '%1', 'Notes', 4096, "
                                             "'Ticker', 'Ticker')")
                                  .arg(t.table)});
         }},
        {"an index made required", QStringLiteral("_indexes"),
         [](const QString& path, Target t) {
             AlterFile(path, {QStringLiteral("UPDATE \"_indexes\" SET \"IsRequired\" = -1 WHERE \"TableName\" = "
                                             "'%1' AND \"IndexName\" = 'Ticker'")
                                  .arg(t.table)});
         }},
        {"a view beside a change in the log", QStringLiteral("listing"),
         [](const QString& path, Target t) {
             PlantSchemaRowValues(path, QStringLiteral("'view', 'listing', 'LISTING', 0, 'CREATE VIEW listing AS "
                                                       "SELECT 1'"));
             LeaveInWriteAheadForm(path, QStringLiteral("UPDATE \"%1\" SET \"Ticker\" = 'LOG'").arg(t.table));
         }},
        {"a trigger typed as a BLOB", QStringLiteral("wipe"),
         [](const QString& path, Target t) {
             PlantSchemaRowValues(path, QStringLiteral("CAST('trigger' AS BLOB), 'wipe', '%1', 0, 'CREATE TRIGGER "
                                                       "wipe AFTER INSERT ON \"%1\" BEGIN DELETE FROM \"%1\"; END'")
                                            .arg(t.table));
         }},
        {"a trigger named as a BLOB", QStringLiteral("trigger"),
         [](const QString& path, Target t) {
             PlantSchemaRowValues(path, QStringLiteral("'trigger', CAST('wipe' AS BLOB), '%1', 0, 'CREATE TRIGGER "
                                                       "wipe AFTER INSERT ON \"%1\" BEGIN DELETE FROM \"%1\"; END'")
                                            .arg(t.table));
         }},
        {"a row named WIPE whose statement names wipe", QStringLiteral("WIPE"),
         [](const QString& path, Target t) {
             PlantSchemaRowValues(path, QStringLiteral("'trigger', 'WIPE', '%1', 0, 'CREATE TRIGGER wipe AFTER "
                                                       "INSERT ON \"%1\" BEGIN DELETE FROM \"%1\"; END'")
                                            .arg(t.table));
         }},
    };
    for (const PlantedSchemaRow& row : PlantedSchemaRows(QStringLiteral("Company"))) {
        const PlantedSchemaRow kept = row;
        planted.push_back({row.label, row.name, [kept](const QString& path, Target t) {
                               PlantedSchemaRow onTarget = kept;
                               onTarget.sql.replace(QStringLiteral("\"Company\""), QLatin1Char('"') + t.table +
                                                                                       QLatin1Char('"'));
                               if (onTarget.table == QLatin1String("Company"))
                                   onTarget.table = t.table;
                               PlantSchemaRow(path, onTarget);
                           }});
    }
    return planted;
}

// What a refusal names for the definition on the target: the row's name, else the table.
inline QString NamedInRefusal(const PlantedDefinition& definition, const PlantTarget& target)
{
    return definition.names.isEmpty() ? target.table : definition.names;
}
