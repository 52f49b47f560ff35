/*
 * Carries out changes of tables, fields, indexes and relations in an open database. Requests are
 * checked against the stored definitions before anything is written. A change then takes one of
 * two ways: SQL run directly through inTransaction, or, where ALTER TABLE cannot express it, a
 * RebuildPlan that starts in planFor, is adjusted by the caller and goes to rebuildTable. Index
 * flags and relations are also recorded in the catalogue, together with the SQL they belong to.
 */
#include "SchemaEditor.h"

#include "Catalogue.h"
#include "Connection.h"
#include "DefinitionChecks.h"
#include "Identifiers.h"
#include "SchemaReader.h"
#include "SchemaSql.h"
#include "TableRebuild.h"
#include "Transaction.h"

#include <algorithm>

namespace db::schema {

namespace {

// Runs one change in a transaction (a savepoint inside the caller's) and forgets the
// cached definitions afterwards, whether it worked or not.
template <class Change> void inTransaction(Connection& connection, Change change)
{
    // SQLite refuses to drop a table or an index while a statement is still reading, so the
    // readers are stopped before the transaction opens.
    connection.stopReaders();
    try {
        Transaction transaction(connection);
        change();
        // An rt::Error from the change skips this commit. The Transaction is destroyed before the
        // catch block runs, so the cached definitions are forgotten only after it has ended.
        transaction.commit();
    } catch (const rt::Error&) {
        connection.noteSchemaChange();
        throw;
    }
    connection.noteSchemaChange();
}

// The constraint stands in the statement of the foreign table, so only enforced relations with the
// table on that side count. A rebuild has to be given all of them, or the new table would lose
// those left out.
std::vector<RelationDef> foreignKeysOf(Connection& connection, const QString& table)
{
    std::vector<RelationDef> keys;
    for (RelationDef& r : catalogue::relations(connection))
        if (r.enforced() && sameName(r.foreignTable, table))
            keys.push_back(std::move(r));
    return keys;
}

// A plan that changes nothing yet. Each entry of sources names the existing column that feeds the
// field at the same position in def.fields, so whoever adds or removes a field must change both
// lists alike.
RebuildPlan planFor(Connection& connection, const TableDef& def)
{
    RebuildPlan plan;
    plan.def = def;
    for (const FieldDef& f : def.fields)
        plan.sources << f.name;
    plan.foreignKeys = foreignKeysOf(connection, def.name);
    return plan;
}

// The answer points into the caller's vector and is valid only while that vector lives unchanged.
// It is null when no relation has the name.
const RelationDef* findRelation(const std::vector<RelationDef>& all, const QString& name)
{
    auto it =
        std::find_if(all.begin(), all.end(), [&](const RelationDef& r) { return sameName(r.name, name); });
    return it == all.end() ? nullptr : &*it;
}

// Turns a negative fieldIndex into err::ItemNotFound, so callers can use the result as a position
// without checking it again.
std::size_t requireField(const TableDef& def, const QString& field)
{
    const int i = def.fieldIndex(field);
    if (i < 0)
        throw err::make(err::ItemNotFound);
    return static_cast<std::size_t>(i);
}

// One Null in any of the fields is enough to fail: for fields A and B the condition is A IS NULL
// OR B IS NULL, and LIMIT 1 ends the search at the first such row. The index needs at least one
// field, since an empty condition is not valid SQL.
void requireNoNullKeys(Connection& connection, const QString& table, const IndexDef& index)
{
    QStringList nulls;
    for (const QString& f : index.fields)
        nulls << ident::quoted(f) + QLatin1String(" IS NULL");
    Statement s = connection.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                                         .arg(ident::quoted(table), nulls.join(QLatin1String(" OR "))));
    if (s.step())
        throw err::make(err::NullKey);
}

// SQLite needs a unique index on the parent fields of a foreign key, so the index that provides it
// must stay as long as the relation does. Here def is the parent side, and the first name of each
// pair is its field.
bool indexCarriesRelation(Connection& connection, const TableDef& def, const IndexDef& index)
{
    for (const RelationDef& r : catalogue::relations(connection)) {
        if (!r.enforced() || !sameName(r.table, def.name))
            continue;
        QStringList fields;
        for (const auto& pair : r.fields)
            fields << pair.first;
        if (checks::sameFieldSet(fields, index.fields) && !checks::hasUniqueCover(def, fields, index.name))
            return true;
    }
    return false;
}

// The rows whose key fields all hold a value.
QString rowsWithKeys(const TableDef& def)
{
    QStringList conditions;
    for (const FieldDef& field : def.fields)
        if (schemasql::needsKeyCheck(def, field))
            conditions << ident::quoted(field.name) + QLatin1String(" IS NOT NULL");
    return conditions.join(QLatin1String(" AND "));
}

// Counts the rows that fail the condition, not those that meet it. With A IS NOT NULL AND B IS NOT
// NULL, the rows (1, 2), (Null, 2) and (Null, Null) give 2. IS NOT NULL never yields Null itself,
// so NOT leaves no row undecided.
std::int64_t countRows(Connection& connection, const QString& table, const QString& condition)
{
    Statement s = connection.prepare(
        QStringLiteral("SELECT count(*) FROM %1 WHERE NOT (%2)").arg(ident::quoted(table), condition));
    return s.step() ? s.int64(0) : 0;
}

} // namespace

void createTable(Connection& connection, const TableDef& def)
{
    checks::table(def);
    // An internal name is refused as if it were taken, whether or not such a table is there.
    if (connection.tableExists(def.name) || catalogue::isInternalTable(def.name))
        throw err::make(err::TableExists, def.name);
    inTransaction(connection, [&] {
        // No foreign keys are passed, because a relation enters its table later through
        // appendRelation. The table has to exist before its indexes can be created.
        connection.exec(schemasql::createTable(def, {}, ident::quoted(def.name)));
        for (const IndexDef& index : def.indexes) {
            connection.exec(schemasql::createIndex(def.name, index));
            catalogue::putIndex(connection, def.name, index);
        }
    });
}

void deleteTable(Connection& connection, const QString& table)
{
    const TableDef def = readTableDef(connection, table);
    // A relation on either side blocks the deletion, even one that is not enforced; deleteRelation
    // has to come first.
    for (const RelationDef& r : catalogue::relations(connection))
        if (sameName(r.table, def.name) || sameName(r.foreignTable, def.name))
            throw err::make(err::InRelationship, def.name);
    inTransaction(connection, [&] {
        connection.exec(QStringLiteral("DROP TABLE %1").arg(ident::quoted(def.name)));
        catalogue::dropTable(connection, def.name);
    });
}

void appendField(Connection& connection, const QString& table, const FieldDef& field)
{
    const TableDef def = readTableDef(connection, table);
    checks::field(field);
    if (def.field(field.name))
        throw err::make(err::FieldExists);
    // The counter is declared as the table's primary key, and SQLite allows only one of those.
    if (field.autoIncrement && def.counterIndex() >= 0)
        throw err::make(err::InvalidFieldType);
    // ADD COLUMN accepts no primary key, and takes NOT NULL only with a default that is not Null,
    // so counters and required fields go through a rebuild. A Yes/No field can pass here, since
    // its column carries a default.
    if (!field.autoIncrement && !field.required) {
        inTransaction(connection, [&] {
            connection.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                .arg(ident::quoted(def.name), schemasql::column(def.name, field)));
        });
        return;
    }
    RebuildPlan plan = planFor(connection, def);
    plan.def.fields.push_back(field);
    // The empty source keeps the two lists equally long: no existing column feeds the new field.
    plan.sources << QString();
    rebuildTable(connection, plan);
}

void deleteField(Connection& connection, const QString& table, const QString& field)
{
    const TableDef def = readTableDef(connection, table);
    const std::size_t at = requireField(def, field);
    for (const IndexDef& index : def.indexes)
        if (index.fields.contains(field, Qt::CaseInsensitive))
            throw err::make(err::FieldInIndex);
    for (const RelationDef& r : catalogue::relations(connection))
        if (checks::relationUsesField(r, def.name, field))
            throw err::make(err::InRelationship, field);
    RebuildPlan plan = planFor(connection, def);
    // Both lists lose the same position, so the later fields keep their own columns: taking
    // position 1 out of A, B, C leaves A, C in both.
    plan.def.fields.erase(plan.def.fields.begin() + static_cast<std::ptrdiff_t>(at));
    plan.sources.removeAt(static_cast<qsizetype>(at));
    rebuildTable(connection, plan);
}

void alterField(Connection& connection, const QString& table, const FieldDef& field)
{
    const TableDef def = readTableDef(connection, table);
    const std::size_t at = requireField(def, field.name);
    const FieldDef& old = def.fields[at];
    // The caller hands over a whole definition, so these three must repeat the stored ones; a
    // difference is an error and is not silently ignored.
    if (old.type != field.type || old.size != field.size || old.autoIncrement != field.autoIncrement)
        throw err::make(err::InvalidOperation);
    checks::field(field);
    RebuildPlan plan = planFor(connection, def);
    plan.def.fields[at] = field;
    // The stored spelling stays, whatever spelling the request used.
    plan.def.fields[at].name = old.name;
    rebuildTable(connection, plan);
}

void appendIndex(Connection& connection, const QString& table, const IndexDef& index)
{
    const TableDef def = readTableDef(connection, table);
    checks::index(def, index);
    if (def.index(index.name))
        throw err::make(err::IndexExists);
    if (index.primary && def.primaryIndex())
        throw err::make(err::PrimaryKeyExists);
    // Only Null is looked for here. Duplicates are left to CREATE UNIQUE INDEX, which fails on
    // them and so ends the change.
    if (index.isRequired())
        requireNoNullKeys(connection, def.name, index);
    inTransaction(connection, [&] {
        connection.exec(schemasql::createIndex(def.name, index));
        catalogue::putIndex(connection, def.name, index);
    });
}

void deleteIndex(Connection& connection, const QString& table, const QString& index)
{
    const TableDef def = readTableDef(connection, table);
    const IndexDef* found = def.index(index);
    if (!found)
        throw err::make(err::ItemNotFound);
    if (indexCarriesRelation(connection, def, *found))
        throw err::make(err::IndexInRelationship);
    const QString name = found->name;
    inTransaction(connection, [&] {
        connection.exec(QStringLiteral("DROP INDEX %1").arg(ident::indexSqlName(def.name, name)));
        catalogue::dropIndex(connection, def.name, name);
    });
}

void appendRelation(Connection& connection, const RelationDef& relation)
{
    const TableDef table = readTableDef(connection, relation.table);
    const TableDef foreignTable = readTableDef(connection, relation.foreignTable);
    checks::relation(relation, table, foreignTable, catalogue::relations(connection));
    // A relation that is not enforced lives in the catalogue alone, so no table has to change.
    if (!relation.enforced()) {
        inTransaction(connection, [&] { catalogue::putRelation(connection, relation); });
        return;
    }
    RebuildPlan plan = planFor(connection, foreignTable);
    plan.foreignKeys.push_back(relation);
    // Handed to the rebuild so that the constraint and its record are made together. The lambda
    // refers to this function's arguments, so the plan must not outlive the call.
    plan.alsoInTransaction = [&] { catalogue::putRelation(connection, relation); };
    rebuildTable(connection, plan);
}

void deleteRelation(Connection& connection, const QString& name)
{
    const std::vector<RelationDef> all = catalogue::relations(connection);
    const RelationDef* found = findRelation(all, name);
    if (!found)
        throw err::make(err::ItemNotFound);
    const RelationDef relation = *found;
    if (!relation.enforced()) {
        inTransaction(connection, [&] { catalogue::dropRelation(connection, relation.name); });
        return;
    }
    RebuildPlan plan = planFor(connection, readTableDef(connection, relation.foreignTable));
    // The catalogue still lists the relation at this point, so planFor has included it; taking it
    // out of the plan is what removes the constraint.
    std::erase_if(plan.foreignKeys, [&](const RelationDef& r) { return sameName(r.name, relation.name); });
    plan.alsoInTransaction = [&] { catalogue::dropRelation(connection, relation.name); };
    rebuildTable(connection, plan);
}

std::int64_t refuseNullKeys(Connection& connection, const QString& table)
{
    const TableDef def = readTableDef(connection, table);
    RebuildPlan plan = planFor(connection, def);
    plan.keptRows = rowsWithKeys(def);
    if (plan.keptRows.isEmpty())
        return 0;
    // Counted before the rebuild, because the rows are gone afterwards.
    const std::int64_t leftOut = countRows(connection, def.name, plan.keptRows);
    rebuildTable(connection, plan);
    return leftOut;
}

} // namespace db::schema
