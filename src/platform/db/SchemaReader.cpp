#include "SchemaReader.h"

#include "Catalogue.h"
#include "FieldValues.h"
#include "Identifiers.h"
#include "SchemaSql.h"

namespace db {

namespace {

// The name as the file spells it, which may differ in case from the one asked for, and the
// statement that created the table.
struct TableEntry {
    QString name;
    QString sql;
};

// Leaves entry untouched and answers false when there is no such table. Internal tables are found
// too, so callers that must hide them check the name themselves.
bool findEntry(Connection& connection, const QString& table, TableEntry& entry)
{
    Statement s = connection.prepare(QStringLiteral(
        "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    s.bind(1, rt::Variant(table));
    if (!s.step())
        return false;
    entry.name = s.value(0).toString();
    entry.sql = s.isNull(1) ? QString() : s.value(1).toString();
    return true;
}

FieldDef readField(const Statement& s, const TableEntry& entry)
{
    const QString name = s.value(0).toString();
    // Position 1 in the primary key is not enough: the word AUTOINCREMENT must also appear in the
    // table's statement for the field to count as a counter.
    const bool primaryKey =
        s.int64(4) == 1 && entry.sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    FieldDef f = values::fieldFromDeclared(name, s.isNull(1) ? QString() : s.value(1).toString(), primaryKey);
    // A Yes/No column is NOT NULL by construction, so its flag says nothing about Required; a
    // counter is left out as well.
    f.required = s.int64(2) != 0 && f.type != FieldType::Boolean && !f.autoIncrement;
    f.allowZeroLength =
        f.isText() && !entry.sql.contains(ident::nonEmptyCheckName(entry.name, name), Qt::CaseInsensitive);
    // Needs the field's type, which is why the default is read after fieldFromDeclared.
    if (!s.isNull(3))
        f.defaultValue = values::fromSqlLiteral(s.value(3).toString(), f);
    if (f.type == FieldType::Boolean && f.defaultValue == rt::Variant(false))
        f.defaultValue = rt::Variant(); // the NOT NULL DEFAULT 0 that every Yes/No column has
    return f;
}

void readFields(Connection& connection, TableDef& def, const TableEntry& entry)
{
    Statement s = connection.prepare(QStringLiteral(
        "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1) ORDER BY cid"));
    s.bind(1, rt::Variant(entry.name));
    while (s.step())
        def.fields.push_back(readField(s, entry));
}

QStringList indexFields(Connection& connection, const QString& sqlName)
{
    QStringList fields;
    Statement s = connection.prepare(QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"));
    s.bind(1, rt::Variant(sqlName));
    while (s.step())
        fields << s.value(0).toString();
    return fields;
}

void readIndexes(Connection& connection, TableDef& def)
{
    // Indexes are stored as table name, dot, index name. For the table Orders the prefix has 7
    // characters, so Orders.ByDate yields ByDate. Indexes without the prefix, such as those SQLite
    // makes for itself, are skipped.
    const QString prefix = def.name + QLatin1Char('.');
    const auto flags = catalogue::indexFlags(connection, def.name);
    Statement s = connection.prepare(
        QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?1) ORDER BY seq DESC"));
    s.bind(1, rt::Variant(def.name));
    while (s.step()) {
        const QString sqlName = s.value(0).toString();
        if (!sqlName.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        IndexDef index = IndexDef::plain(sqlName.mid(prefix.size()), indexFields(connection, sqlName));
        // The flags are keyed by case-folded name; an index the catalogue does not know gets
        // default flags.
        const catalogue::IndexFlags f = flags.value(index.name.toCaseFolded());
        index.unique = s.int64(1) != 0;
        index.primary = f.primary;
        index.required = f.required;
        index.ignoreNulls = f.ignoreNulls;
        def.indexes.push_back(std::move(index));
    }
}

} // namespace

QStringList tableNames(Connection& connection)
{
    QStringList names;
    Statement s = connection.prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name COLLATE NOCASE"));
    while (s.step()) {
        const QString name = s.value(0).toString();
        if (!catalogue::isInternalTable(name))
            names << name;
    }
    return names;
}

bool rawTableExists(Connection& connection, const QString& table)
{
    TableEntry entry;
    return findEntry(connection, table, entry);
}

bool tableExists(Connection& connection, const QString& table)
{
    // An internal table counts as absent here, even when the file holds it.
    return !catalogue::isInternalTable(table) && rawTableExists(connection, table);
}

TableDef readTableDef(Connection& connection, const QString& table)
{
    TableEntry entry;
    if (catalogue::isInternalTable(table) || !findEntry(connection, table, entry))
        throw err::make(err::TableNotFound, table);
    TableDef def;
    // The stored spelling is set before the indexes are read, since readIndexes builds its prefix
    // from it.
    def.name = entry.name;
    readFields(connection, def, entry);
    readIndexes(connection, def);
    return def;
}

bool keysRefuseNull(Connection& connection, const QString& table)
{
    TableEntry entry;
    if (catalogue::isInternalTable(table) || !findEntry(connection, table, entry))
        throw err::make(err::TableNotFound, table);
    const TableDef def = readTableDef(connection, entry.name);
    // A key field that needs a check but whose check name is missing from the statement lets Null
    // in. One such field decides the answer; a table without any answers true.
    for (const FieldDef& field : def.fields)
        if (schemasql::needsKeyCheck(def, field) &&
            !entry.sql.contains(ident::keyCheckName(def.name, field.name), Qt::CaseInsensitive))
            return false;
    return true;
}

TableInfo readTableInfo(Connection& connection, const QString& table)
{
    TableInfo info;
    info.def = readTableDef(connection, table);
    // Gives each field name its position in def.fields, so later look-ups need not search the
    // list.
    for (std::size_t i = 0; i < info.def.fields.size(); ++i)
        info.ordinals.add(info.def.fields[i].name, static_cast<int>(i));
    // A field that belongs to two required indexes is entered twice.
    for (const IndexDef& index : info.def.indexes)
        if (index.isRequired())
            for (const QString& field : index.fields)
                info.requiredKeys.push_back(info.def.fieldIndex(field));
    for (const RelationDef& r : catalogue::relations(connection)) {
        if (!r.enforced())
            continue;
        // The first enforced relation in catalogue order wins: with A to B and then C to B, the
        // parent of B is A. A relation of a table with itself can fill both names.
        if (info.parentTable.isEmpty() && sameName(r.foreignTable, info.def.name))
            info.parentTable = r.table;
        if (info.childTable.isEmpty() && sameName(r.table, info.def.name))
            info.childTable = r.foreignTable;
    }
    return info;
}

} // namespace db
