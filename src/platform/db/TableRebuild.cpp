/*
 * Replaces a table by a newly built one with the same name, carrying over its rows, indexes and
 * counter mark. rebuildTable handles what must happen outside the transaction, above all switching
 * foreign keys off and on; rebuildInTransaction does the work inside it, in a fixed order, with
 * the helpers supplying the copy statement, the counter mark and the final key check.
 */
#include "TableRebuild.h"

#include "Connection.h"
#include "Identifiers.h"
#include "SchemaReader.h"
#include "SchemaSql.h"
#include "Transaction.h"

#include <optional>

namespace db {

namespace {

std::optional<std::int64_t> counterMark(Connection& connection, const QString& table)
{
    // SQLite creates sqlite_sequence with the first AUTOINCREMENT table; before that, preparing
    // the query below would fail.
    if (!rawTableExists(connection, QStringLiteral("sqlite_sequence")))
        return std::nullopt;
    Statement s = connection.prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?1"));
    s.bind(1, rt::Variant(table));
    if (!s.step())
        return std::nullopt;
    return s.int64(0);
}

void restoreCounterMark(Connection& connection, const QString& table, std::int64_t mark)
{
    // sqlite_sequence has no unique key on name, so an insert alone would add a second row for the
    // table.
    Statement clear = connection.prepare(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?1"));
    clear.bind(1, rt::Variant(table));
    clear.step();
    // The larger of the old mark and the highest rowid wins: with mark 40 and rows up to 25, seq
    // becomes 40. On an empty table coalesce supplies 0, and the aggregate still yields the one
    // row to insert.
    Statement put = connection.prepare(
        QStringLiteral(
            "INSERT INTO sqlite_sequence (name, seq) SELECT ?1, max(?2, coalesce(max(rowid), 0)) FROM %1")
            .arg(ident::quoted(table)));
    put.bindAll({rt::Variant(table), rt::Variant(static_cast<std::int32_t>(mark))});
    put.step();
}

// The rowid goes across too, unless the counter (which is the rowid) already does.
QString copyRowsSql(const RebuildPlan& plan, const QString& temporary)
{
    QStringList targets;
    QStringList sources;
    const int counter = plan.def.counterIndex();
    if (counter < 0 || plan.sources[counter].isEmpty()) {
        targets << QStringLiteral("rowid");
        sources << QStringLiteral("rowid");
    }
    for (qsizetype i = 0; i < plan.sources.size(); ++i) {
        // A field without a source is left out of both lists, so SQLite fills it with the new
        // column's default, or Null.
        if (plan.sources[i].isEmpty())
            continue;
        targets << ident::quoted(plan.def.fields[static_cast<std::size_t>(i)].name);
        sources << ident::quoted(plan.sources[i]);
    }
    // One arg call with all four texts replaces the markers in a single pass, so a % sign in a
    // name is not taken for a marker.
    QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                      .arg(temporary, targets.join(QLatin1String(", ")), sources.join(QLatin1String(", ")),
                           ident::quoted(plan.def.name));
    if (!plan.keptRows.isEmpty())
        sql += QLatin1String(" WHERE ") + plan.keptRows;
    return sql;
}

void checkForeignKeys(Connection& connection, const RebuildPlan& plan)
{
    // Looks at the references held by this table's rows. The error carries the table of the first
    // foreign key, whichever key was broken.
    Statement s = connection.prepare(QStringLiteral("SELECT count(*) FROM pragma_foreign_key_check(?1)"));
    s.bind(1, rt::Variant(plan.def.name));
    if (s.step() && s.int64(0) > 0)
        throw err::make(err::RelatedRecordRequired,
                        plan.foreignKeys.empty() ? plan.def.name : plan.foreignKeys.front().table);
}

void rebuildInTransaction(Connection& connection, const RebuildPlan& plan)
{
    const QString name = ident::quoted(plan.def.name);
    const QString temporary = QLatin1Char('"') + plan.def.name + QLatin1String("~rebuild\"");
    Transaction transaction(connection);
    // Read first, because DROP TABLE also deletes the table's row in sqlite_sequence.
    const std::optional<std::int64_t> mark = counterMark(connection, plan.def.name);
    connection.exec(schemasql::createTable(plan.def, plan.foreignKeys, temporary));
    connection.exec(copyRowsSql(plan, temporary));
    connection.exec(QStringLiteral("DROP TABLE %1").arg(name));
    connection.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(temporary, name));
    // Index names are unique across a SQLite schema, and the old indexes vanish only with the old
    // table, so they are created after the drop.
    for (const IndexDef& index : plan.def.indexes)
        connection.exec(schemasql::createIndex(plan.def.name, index));
    if (mark && plan.def.counterIndex() >= 0)
        restoreCounterMark(connection, plan.def.name, *mark);
    checkForeignKeys(connection, plan);
    if (plan.alsoInTransaction)
        plan.alsoInTransaction();
    transaction.commit();
}

} // namespace

void rebuildTable(Connection& connection, const RebuildPlan& plan)
{
    if (connection.transactionDepth() != 0)
        throw err::make(err::InvalidOperation);
    // SQLite refuses to drop a table while a statement on the connection is still reading.
    connection.stopReaders();
    // With enforcement on, DROP TABLE first deletes the rows, which would fail on, or cascade to,
    // the tables that refer to them.
    connection.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    try {
        rebuildInTransaction(connection, plan);
    } catch (const rt::Error&) {
        // Enforcement is a setting of the connection, not part of the transaction, so undoing the
        // transaction does not bring it back.
        connection.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        connection.noteSchemaChange();
        throw;
    }
    connection.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    connection.noteSchemaChange();
}

} // namespace db
