/*
 * Holds the row being added or edited and turns it into an INSERT or UPDATE. startAdd or startEdit
 * loads the values, set changes them and marks each one assigned, and buildSql and bindValues then
 * deal with the marked fields only. Both go through the fields in definition order, which is what
 * ties each value to its mark. clear ends the edit, after which set throws until a new start.
 */
#include "RowEditor.h"

#include "Errors.h"
#include "FieldValues.h"
#include "Identifiers.h"

#include <algorithm>

namespace db {

std::vector<rt::Variant> RowEditor::defaultsOf(const TableDef& def)
{
    std::vector<rt::Variant> defaults;
    // Converting gives each default its field's type; a Yes/No field without a default starts as
    // False, the others as Null.
    for (const FieldDef& f : def.fields)
        defaults.push_back(values::toFieldType(f.defaultValue, f));
    return defaults;
}

void RowEditor::startAdd(const std::vector<rt::Variant>& defaults)
{
    m_mode = Mode::Add;
    m_rowid = 0;
    m_values = defaults;
    // The defaults are visible in the row but not marked assigned, so bindValues skips them unless
    // they are set.
    m_assigned.assign(defaults.size(), 0);
}

void RowEditor::startEdit(const std::vector<rt::Variant>& row, std::int64_t rowid)
{
    m_mode = Mode::Edit;
    m_rowid = rowid;
    m_values = row;
    m_assigned.assign(row.size(), 0);
}

void RowEditor::set(const TableDef& def, int ordinal, const rt::Variant& value)
{
    if (m_mode == Mode::None)
        throw err::make(err::UpdateWithoutEdit);
    const auto at = static_cast<std::size_t>(ordinal);
    const FieldDef& field = def.fields[at];
    // A counter can be given a value while adding a row, but not changed in an existing one.
    if (field.autoIncrement && m_mode == Mode::Edit)
        throw err::make(err::FieldNotUpdatable);
    // The conversion may throw; the old value and its mark are then unchanged.
    m_values[at] = values::toFieldType(value, field);
    m_assigned[at] = 1;
}

void RowEditor::clear()
{
    m_mode = Mode::None;
    m_values.clear();
    m_assigned.clear();
}

void RowEditor::checkKeys(const TableDef& def, const std::vector<int>& keyFields) const
{
    for (int i : keyFields) {
        const auto at = static_cast<std::size_t>(i);
        // A counter still Null in a new row is allowed, because SQLite supplies the number at the
        // insert.
        const bool counterToCome = m_mode == Mode::Add && def.fields[at].autoIncrement;
        if (!counterToCome && m_values[at].isNull())
            throw err::make(err::NullKey);
    }
}

QString RowEditor::buildSql(const TableDef& def, const std::vector<std::uint8_t>& assigned, bool inserting)
{
    QStringList names;
    QStringList marks;
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        if (!assigned[i])
            continue;
        names << ident::quoted(def.fields[i].name) + (inserting ? QString() : QStringLiteral(" = ?"));
        marks << QStringLiteral("?");
    }
    const QString table = ident::quoted(def.name);
    // At least one field must be assigned here, as an empty SET list is not valid SQL.
    if (!inserting)
        return QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, names.join(QLatin1String(", ")));
    // SQLite does not accept an empty column list, so a row with nothing assigned needs this form.
    if (names.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
}

bool RowEditor::anyAssigned() const
{
    return std::find(m_assigned.begin(), m_assigned.end(), 1) != m_assigned.end();
}

void RowEditor::bindValues(Statement& statement) const
{
    int position = 1;
    // The position advances only for assigned fields. With fields 0 and 2 of three assigned, they
    // bind to 1 and 2, and an edit binds the rowid to 3, the mark in the WHERE clause.
    for (std::size_t i = 0; i < m_values.size(); ++i)
        if (m_assigned[i])
            statement.bind(position++, m_values[i]);
    if (m_mode == Mode::Edit)
        statement.bind(position, rowidParameter(m_rowid));
}

} // namespace db
