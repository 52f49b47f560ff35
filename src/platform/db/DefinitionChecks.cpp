/*
 * Checks field, table, index and relation definitions and throws the engine's error at the first
 * rule that is broken. table() runs field() and index() on its parts and adds the rules that span
 * them, such as distinct names and a single primary key. relation() checks the name, then the
 * field pairs, then the unique index that an enforced relation needs. The functions keep no state
 * and change nothing, and the last three are plain predicates that answer true or false.
 */
#include "DefinitionChecks.h"

#include "Errors.h"
#include "FieldValues.h"
#include "Identifiers.h"

#include <algorithm>

namespace db::checks {

namespace {

QStringList parentFields(const RelationDef& r)
{
    QStringList names;
    for (const auto& pair : r.fields)
        names << pair.first;
    return names;
}

void relationFields(const RelationDef& r, const TableDef& table, const TableDef& foreignTable)
{
    if (r.fields.empty())
        throw err::make(err::NoFields);
    for (const auto& [field, foreignField] : r.fields) {
        const FieldDef* a = table.field(field);
        const FieldDef* b = foreignTable.field(foreignField);
        if (!a || !b)
            throw err::make(err::ItemNotFound);
        // Types must agree just for an enforced relation, and sizes are not compared: Text of 20
        // may point at Text of 50, and a plain Long at a counter, which is a Long as well.
        if (r.enforced() && a->type != b->type)
            throw err::make(err::RelationMismatch);
    }
}

} // namespace

void field(const FieldDef& f)
{
    ident::requirePlainName(f.name);
    // The size is examined for Text alone, with 1 and 255 both allowed.
    if (f.type == FieldType::Text && (f.size < 1 || f.size > 255))
        throw err::make(err::InvalidFieldType);
    if (f.autoIncrement && f.type != FieldType::Long)
        throw err::make(err::InvalidFieldType);
    // The literal is thrown away; the call is made for the error it raises when the default does
    // not suit the field.
    if (!f.defaultValue.isEmpty())
        values::sqlLiteral(f.defaultValue, f);
}

void table(const TableDef& def)
{
    ident::requirePlainName(def.name);
    // SQLite keeps these names for its own tables and refuses to create one.
    if (def.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        throw err::make(err::InvalidName, def.name);
    if (def.fields.empty())
        throw err::make(err::NoFields);
    int counters = 0;
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        field(def.fields[i]);
        // fieldIndex answers the first match without regard to case, so a repeated name finds an
        // earlier position: "title" at 2 after "Title" at 0 gives 0, not 2, and is refused.
        if (def.fieldIndex(def.fields[i].name) != static_cast<int>(i))
            throw err::make(err::FieldExists);
        counters += def.fields[i].autoIncrement ? 1 : 0;
    }
    if (counters > 1)
        throw err::make(err::InvalidFieldType);
    int primaries = 0;
    for (const IndexDef& i : def.indexes) {
        index(def, i);
        // The same test by address. It works because i is a reference into def.indexes; with a
        // copy the addresses would never match.
        if (def.index(i.name) != &i)
            throw err::make(err::IndexExists);
        primaries += i.primary ? 1 : 0;
    }
    if (primaries > 1)
        throw err::make(err::PrimaryKeyExists);
}

void index(const TableDef& def, const IndexDef& i)
{
    ident::requirePlainName(i.name);
    if (i.fields.isEmpty())
        throw err::make(err::NoFields);
    for (const QString& f : i.fields)
        if (!def.field(f))
            throw err::make(err::ItemNotFound);
}

void relation(const RelationDef& r, const TableDef& table, const TableDef& foreignTable,
              const std::vector<RelationDef>& existing)
{
    ident::requirePlainName(r.name);
    if (std::any_of(existing.begin(), existing.end(),
                    [&](const RelationDef& e) { return sameName(e.name, r.name); }))
        throw err::make(err::ObjectExists, r.name);
    // Comes before the search for a unique index, so that search gets a list that is not empty and
    // names fields that exist.
    relationFields(r, table, foreignTable);
    if (r.enforced() && !hasUniqueCover(table, parentFields(r)))
        throw err::make(err::NoUniqueIndex);
}

// Order and case do not matter: (Author, Title) equals (title, author).
bool sameFieldSet(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return false;
    return std::all_of(a.begin(), a.end(),
                       [&](const QString& f) { return b.contains(f, Qt::CaseInsensitive); });
}

// A wider index does not count: unique on (A, B) leaves A alone free to repeat. Naming exceptIndex
// answers whether a cover would remain without that index; a counter field is accepted before any
// index is considered.
bool hasUniqueCover(const TableDef& def, const QStringList& fields, const QString& exceptIndex)
{
    if (fields.size() == 1) {
        const FieldDef* f = def.field(fields.front());
        if (f && f->autoIncrement)
            return true;
    }
    return std::any_of(def.indexes.begin(), def.indexes.end(), [&](const IndexDef& i) {
        return i.isUnique() && !sameName(i.name, exceptIndex) && sameFieldSet(i.fields, fields);
    });
}

bool relationUsesField(const RelationDef& r, const QString& table, const QString& field)
{
    // Both ends are tested for each pair, since a relation may link a table to itself and the
    // field may stand on either side.
    for (const auto& [f, foreignField] : r.fields) {
        if (sameName(r.table, table) && sameName(f, field))
            return true;
        if (sameName(r.foreignTable, table) && sameName(foreignField, field))
            return true;
    }
    return false;
}

} // namespace db::checks
