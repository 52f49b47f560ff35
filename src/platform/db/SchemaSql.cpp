/*
 * Turns definitions into SQL text without running it. createTable joins the column texts and the
 * foreign keys into one statement; column can also be used alone for ADD COLUMN. Checks get names
 * built from table and field, by which SchemaReader later recognises the rules in the stored
 * statement, so the text written here and the reading there must change together.
 */
#include "SchemaSql.h"

#include "FieldValues.h"
#include "Identifiers.h"

namespace db::schemasql {

namespace {

// Depends on def.indexes, so the indexes must be in the definition before its table statement is
// built.
bool isKeyField(const TableDef& def, const FieldDef& field)
{
    for (const IndexDef& index : def.indexes)
        if (index.isRequired() && index.fields.contains(field.name, Qt::CaseInsensitive))
            return true;
    return false;
}

// A CHECK that evaluates to Null passes in SQLite, so neither check here keeps Null out; that is
// left to NOT NULL or keyRule. A Text field of size 20 gets length <= 20, while other text types
// get no length check.
QString rules(const QString& table, const FieldDef& field)
{
    QString sql;
    const QString name = ident::quoted(field.name);
    if (field.isText())
        sql += QLatin1String(" COLLATE NOCASE");
    if (field.type == FieldType::Text)
        sql += QStringLiteral(" CONSTRAINT %1 CHECK (length(%2) <= %3)")
                   .arg(ident::sizeCheckName(table, field.name), name)
                   .arg(field.size);
    if (field.isText() && !field.allowZeroLength)
        sql += QStringLiteral(" CONSTRAINT %1 CHECK (%2 <> '')")
                   .arg(ident::nonEmptyCheckName(table, field.name), name);
    return sql;
}

// A field of a primary or required index refuses Null in SQL of any kind, not only in
// recordsets.
QString keyRule(const TableDef& def, const FieldDef& field)
{
    if (!needsKeyCheck(def, field))
        return {};
    return QStringLiteral(" CONSTRAINT %1 CHECK (%2 IS NOT NULL)")
        .arg(ident::keyCheckName(def.name, field.name), ident::quoted(field.name));
}

} // namespace

// The first name of each pair belongs to the parent table and the second to the foreign one. The
// pair (Id, CustomerId) therefore gives FOREIGN KEY (CustomerId) REFERENCES the parent (Id). Both
// lists are filled in the same loop, which keeps composite keys matched.
QString foreignKey(const RelationDef& relation)
{
    QStringList fields;
    QStringList parentFields;
    for (const auto& [field, foreignField] : relation.fields) {
        parentFields << field;
        fields << foreignField;
    }
    QString sql = QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4)")
                      .arg(ident::quoted(relation.name), ident::quotedList(fields),
                           ident::quoted(relation.table), ident::quotedList(parentFields));
    if (relation.attributes & relation::UpdateCascade)
        sql += QLatin1String(" ON UPDATE CASCADE");
    if (relation.attributes & relation::DeleteCascade)
        sql += QLatin1String(" ON DELETE CASCADE");
    return sql;
}

bool needsKeyCheck(const TableDef& def, const FieldDef& field)
{
    // A counter, a required field and a Yes/No field refuse Null already.
    return !field.required && !field.autoIncrement && field.type != FieldType::Boolean &&
           isKeyField(def, field);
}

QString column(const QString& table, const FieldDef& field)
{
    QString sql = ident::quoted(field.name) + QLatin1Char(' ') + values::declaredType(field);
    // A counter ends here, without default or checks: SQLite hands out its values and never stores
    // Null in it.
    if (field.autoIncrement)
        return sql + QLatin1String(" PRIMARY KEY AUTOINCREMENT");
    if (field.type == FieldType::Boolean) {
        // The engine's Yes/No is never Null: rows added without it read False.
        const rt::Variant fallback = field.defaultValue.isEmpty() ? rt::Variant(false) : field.defaultValue;
        // The default also lets ADD COLUMN accept NOT NULL, as SQLite has to fill the existing
        // rows with something.
        sql += QLatin1String(" NOT NULL DEFAULT ") + values::sqlLiteral(fallback, field);
    } else {
        if (field.required)
            sql += QLatin1String(" NOT NULL");
        if (!field.defaultValue.isEmpty())
            sql += QLatin1String(" DEFAULT ") + values::sqlLiteral(field.defaultValue, field);
    }
    return sql + rules(table, field);
}

// The key check is kept apart from column because it needs the table's indexes, and a field just
// being added belongs to none yet.
QString columnInTable(const TableDef& def, const FieldDef& field)
{
    return column(def.name, field) + keyRule(def, field);
}

QString createTable(const TableDef& def, const std::vector<RelationDef>& foreignKeys, const QString& sqlName)
{
    QStringList parts;
    for (const FieldDef& f : def.fields)
        parts << columnInTable(def, f);
    // SQLite's grammar wants table constraints after all the columns, so the foreign keys come
    // last.
    for (const RelationDef& r : foreignKeys)
        parts << foreignKey(r);
    return tableOpening(sqlName) + parts.join(PartSeparator) + TableClosing;
}

// sqlName goes in as it is, so the caller must have quoted it.
QString tableOpening(const QString& sqlName)
{
    return QStringLiteral("CREATE TABLE ") + sqlName + QStringLiteral(" (");
}

// Only uniqueness can be said in SQL; the primary, required and ignore-Nulls flags have to be
// recorded in the catalogue.
QString createIndex(const QString& table, const IndexDef& index)
{
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.isUnique() ? QStringLiteral("UNIQUE ") : QString(), ident::indexSqlName(table, index.name),
             ident::quoted(table), ident::quotedList(index.fields));
}

} // namespace db::schemasql
