/*
 * Keeps the index flags and the relations as rows of two ordinary tables and turns them back into
 * definitions. The two put functions call ensure first, so the tables appear on the first write;
 * reads and drops look for the table and take a missing one as empty. The same row builders feed
 * the writes and the holdsExactly checks, so a change of row format reaches both. Nothing here
 * begins a transaction: a caller whose catalogue row and table definition must change together has
 * to open one.
 */
#include "Catalogue.h"

#include "Connection.h"
#include "SchemaReader.h"

namespace db::catalogue {

namespace {

// Some statements below spell these names out as literals, so a rename has to be made there as
// well.
const QString IndexTable = QStringLiteral("_indexes");
const QString RelationTable = QStringLiteral("_relations");

// Asked before a statement is prepared, because SQLite cannot prepare one that names a missing
// table.
bool present(Connection& connection, const QString& table)
{
    return rawTableExists(connection, table);
}

// The pairs (A,X) and (B,Y) give "A,B", or "X,Y" with foreign set. Only the position in the two
// lists ties the names together again, and nothing is escaped, so a field name must not contain a
// comma.
QString joinFields(const std::vector<std::pair<QString, QString>>& pairs, bool foreign)
{
    QStringList names;
    for (const auto& [field, foreignField] : pairs)
        names << (foreign ? foreignField : field);
    return names.join(QLatin1Char(','));
}

std::vector<std::pair<QString, QString>> splitFields(const QString& fields, const QString& foreignFields)
{
    // Pairs by position and stops at the shorter list: "A,B" with "X" gives only (A,X). Empty text
    // gives no pairs.
    const QStringList a = fields.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList b = foreignFields.split(QLatin1Char(','), Qt::SkipEmptyParts);
    std::vector<std::pair<QString, QString>> pairs;
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i)
        pairs.emplace_back(a[i], b[i]);
    return pairs;
}

// The two tables after "CREATE TABLE " (and "IF NOT EXISTS ", which the engine does not store).
QStringList tableBodies()
{
    // NOCASE lets the keys and the lookups by name ignore ASCII case. The engine stores this text
    // as written, so even a change of spacing makes storedStatements differ from what existing
    // files hold.
    return {QStringLiteral("\"_indexes\" (\"TableName\" TEXT NOT NULL COLLATE NOCASE, "
                           "\"IndexName\" TEXT NOT NULL COLLATE NOCASE, \"IsPrimary\" INTEGER NOT NULL, "
                           "\"IsRequired\" INTEGER NOT NULL, \"IgnoreNulls\" INTEGER NOT NULL, "
                           "PRIMARY KEY (\"TableName\", \"IndexName\"))"),
            QStringLiteral(
                "\"_relations\" (\"Name\" TEXT NOT NULL COLLATE NOCASE PRIMARY KEY, "
                "\"TableName\" TEXT NOT NULL COLLATE NOCASE, \"ForeignTableName\" TEXT NOT NULL COLLATE NOCASE, "
                "\"Attributes\" INTEGER NOT NULL, \"Fields\" TEXT NOT NULL, \"ForeignFields\" TEXT NOT NULL)")};
}

// In the order of the table's columns and of indexRow's values: holdsRow matches names to values
// by position.
const QStringList IndexColumns{QStringLiteral("TableName"), QStringLiteral("IndexName"), QStringLiteral("IsPrimary"),
                               QStringLiteral("IsRequired"), QStringLiteral("IgnoreNulls")};
const QStringList RelationColumns{QStringLiteral("Name"),       QStringLiteral("TableName"),
                                  QStringLiteral("ForeignTableName"), QStringLiteral("Attributes"),
                                  QStringLiteral("Fields"),     QStringLiteral("ForeignFields")};

std::vector<rt::Variant> indexRow(const QString& table, const IndexDef& index)
{
    // The order must be that of the table's columns, since putIndex inserts without a column list.
    return {rt::Variant(table), rt::Variant(index.name), rt::Variant(index.primary), rt::Variant(index.isRequired()),
            rt::Variant(index.ignoreNulls)};
}

std::vector<rt::Variant> relationRow(const RelationDef& relation)
{
    return {rt::Variant(relation.name),
            rt::Variant(relation.table),
            rt::Variant(relation.foreignTable),
            rt::Variant(static_cast<std::int32_t>(relation.attributes)),
            rt::Variant(joinFields(relation.fields, false)),
            rt::Variant(joinFields(relation.fields, true))};
}

std::int64_t rowCount(Connection& connection, const QString& table)
{
    // A missing table counts as no rows, so a file without a catalogue matches an empty list.
    if (!present(connection, table))
        return 0;
    Statement s = connection.prepare(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table));
    return s.step() ? s.int64(0) : 0;
}

// The row with each value as bound: the same storage class and the same bytes.
bool holdsRow(Connection& connection, const QString& table, const QStringList& columns,
              const std::vector<rt::Variant>& values)
{
    // The first column gives "TableName" = ?1 COLLATE BINARY, which overrides the column's NOCASE,
    // so "Orders" does not match "orders". The typeof test is needed because SQLite finds 1 and
    // 1.0 equal.
    QStringList conditions;
    for (qsizetype i = 0; i < columns.size(); ++i)
        conditions << QStringLiteral("\"%1\" = ?%2 COLLATE BINARY AND typeof(\"%1\") = typeof(?%2)")
                          .arg(columns[i])
                          .arg(i + 1);
    Statement s = connection.prepare(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE %2")
                                         .arg(table, conditions.join(QStringLiteral(" AND "))));
    s.bindAll(values);
    return s.step() && s.int64(0) == 1;
}

} // namespace

bool isInternalTable(const QString& name)
{
    // SQLite reserves the sqlite_ prefix for its own tables, such as sqlite_sequence.
    return sameName(name, IndexTable) || sameName(name, RelationTable) ||
           name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

void ensure(Connection& connection)
{
    for (const QString& table : tableBodies())
        connection.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + table);
}

QStringList storedStatements()
{
    QStringList statements;
    for (const QString& table : tableBodies())
        statements << QStringLiteral("CREATE TABLE ") + table;
    return statements;
}

// SQLite names such an index sqlite_autoindex_, the table, then a number. Each table has one key,
// hence _1, and the table's own underscore makes the double one; a further UNIQUE constraint would
// add another name to expect.
QStringList keyIndexNames()
{
    return {QStringLiteral("sqlite_autoindex__indexes_1"), QStringLiteral("sqlite_autoindex__relations_1")};
}

const QString& indexTableName()
{
    return IndexTable;
}

const QString& relationTableName()
{
    return RelationTable;
}

bool holdsExactlyIndexes(Connection& connection, const std::vector<std::pair<QString, IndexDef>>& indexes)
{
    // With equal counts and each expected row found, no room is left for a stray one, provided the
    // list names no index twice. The count also ensures that the table exists before holdsRow
    // queries it.
    if (rowCount(connection, IndexTable) != static_cast<std::int64_t>(indexes.size()))
        return false;
    for (const auto& [table, index] : indexes)
        if (!holdsRow(connection, IndexTable, IndexColumns, indexRow(table, index)))
            return false;
    return true;
}

// Field lists are compared as joined text, so the same pairs in another order count as a different
// relation.
bool holdsExactlyRelations(Connection& connection, const std::vector<RelationDef>& relations)
{
    if (rowCount(connection, RelationTable) != static_cast<std::int64_t>(relations.size()))
        return false;
    for (const RelationDef& relation : relations)
        if (!holdsRow(connection, RelationTable, RelationColumns, relationRow(relation)))
            return false;
    return true;
}

QHash<QString, IndexFlags> indexFlags(Connection& connection, const QString& table)
{
    QHash<QString, IndexFlags> flags;
    if (!present(connection, IndexTable))
        return flags;
    Statement s = connection.prepare(QStringLiteral(
        "SELECT \"IndexName\", \"IsPrimary\", \"IsRequired\", \"IgnoreNulls\" FROM \"_indexes\" "
        "WHERE \"TableName\" = ?1"));
    s.bind(1, rt::Variant(table));
    // Callers must fold a name the same way to find it. An index without a row is absent from the
    // result, not present with false flags.
    while (s.step())
        flags.insert(s.value(0).toString().toCaseFolded(),
                     IndexFlags{s.int64(1) != 0, s.int64(2) != 0, s.int64(3) != 0});
    return flags;
}

void putIndex(Connection& connection, const QString& table, const IndexDef& index)
{
    ensure(connection);
    // Replaces the row whose table and index names differ at most in ASCII case, so storing
    // changed flags needs no dropIndex first.
    Statement s =
        connection.prepare(QStringLiteral("INSERT OR REPLACE INTO \"_indexes\" VALUES (?1, ?2, ?3, ?4, ?5)"));
    s.bindAll(indexRow(table, index));
    s.step();
}

void dropIndex(Connection& connection, const QString& table, const QString& index)
{
    if (!present(connection, IndexTable))
        return;
    Statement s = connection.prepare(
        QStringLiteral("DELETE FROM \"_indexes\" WHERE \"TableName\" = ?1 AND \"IndexName\" = ?2"));
    s.bindAll({rt::Variant(table), rt::Variant(index)});
    s.step();
}

// Removes index rows only; relations that name the table stay until dropRelation is called for
// them.
void dropTable(Connection& connection, const QString& table)
{
    if (!present(connection, IndexTable))
        return;
    Statement s = connection.prepare(QStringLiteral("DELETE FROM \"_indexes\" WHERE \"TableName\" = ?1"));
    s.bind(1, rt::Variant(table));
    s.step();
}

std::vector<RelationDef> relations(Connection& connection)
{
    std::vector<RelationDef> all;
    if (!present(connection, RelationTable))
        return all;
    // The rowid order gives the relations in the order they were added.
    Statement s = connection.prepare(QStringLiteral(
        "SELECT \"Name\", \"TableName\", \"ForeignTableName\", \"Attributes\", \"Fields\", \"ForeignFields\" "
        "FROM \"_relations\" ORDER BY rowid"));
    while (s.step()) {
        RelationDef r;
        r.name = s.value(0).toString();
        r.table = s.value(1).toString();
        r.foreignTable = s.value(2).toString();
        r.attributes = static_cast<int>(s.int64(3));
        r.fields = splitFields(s.value(4).toString(), s.value(5).toString());
        all.push_back(std::move(r));
    }
    return all;
}

// Unlike putIndex, this does not replace: the primary key refuses a name already present in any
// ASCII case, so a changed relation must be dropped first.
void putRelation(Connection& connection, const RelationDef& relation)
{
    ensure(connection);
    Statement s =
        connection.prepare(QStringLiteral("INSERT INTO \"_relations\" VALUES (?1, ?2, ?3, ?4, ?5, ?6)"));
    s.bindAll(relationRow(relation));
    s.step();
}

// Deletes the catalogue row alone; the foreign key of an enforced relation is part of the foreign
// table's definition and is not touched here.
void dropRelation(Connection& connection, const QString& name)
{
    if (!present(connection, RelationTable))
        return;
    Statement s = connection.prepare(QStringLiteral("DELETE FROM \"_relations\" WHERE \"Name\" = ?1"));
    s.bind(1, rt::Variant(name));
    s.step();
}

} // namespace db::catalogue
