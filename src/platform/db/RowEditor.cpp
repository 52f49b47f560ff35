#include "RowEditor.h"

#include "Errors.h"
#include "FieldValues.h"
#include "Identifiers.h"

namespace db {

void RowEditor::startAdd(const TableDef& def)
{
    m_mode = Mode::Add;
    m_rowid = 0;
    m_values.clear();
    for (const FieldDef& f : def.fields)
        m_values.push_back(values::toFieldType(f.defaultValue, f));
    m_assigned.assign(def.fields.size(), false);
}

void RowEditor::startEdit(const std::vector<rt::Variant>& row, std::int64_t rowid)
{
    m_mode = Mode::Edit;
    m_rowid = rowid;
    m_values = row;
    m_assigned.assign(row.size(), false);
}

void RowEditor::set(const TableDef& def, int ordinal, const rt::Variant& value)
{
    if (m_mode == Mode::None)
        throw err::make(err::UpdateWithoutEdit);
    const auto at = static_cast<std::size_t>(ordinal);
    const FieldDef& field = def.fields[at];
    if (field.autoIncrement && m_mode == Mode::Edit)
        throw err::make(err::FieldNotUpdatable);
    m_values[at] = values::toFieldType(value, field);
    m_assigned[at] = true;
}

void RowEditor::clear()
{
    m_mode = Mode::None;
    m_values.clear();
    m_assigned.clear();
}

void RowEditor::checkKeys(const TableDef& def) const
{
    for (const IndexDef& index : def.indexes) {
        if (!index.isRequired())
            continue;
        for (const QString& name : index.fields) {
            const int i = def.fieldIndex(name);
            if (i < 0)
                continue;
            const auto at = static_cast<std::size_t>(i);
            const bool counterToCome = m_mode == Mode::Add && def.fields[at].autoIncrement;
            if (!counterToCome && m_values[at].isNull())
                throw err::make(err::NullKey);
        }
    }
}

BoundQuery RowEditor::insertQuery(const TableDef& def) const
{
    BoundQuery q;
    QStringList names;
    QStringList marks;
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        if (!m_assigned[i])
            continue;
        names << ident::quoted(def.fields[i].name);
        marks << QStringLiteral("?");
        q.params.push_back(m_values[i]);
    }
    const QString table = ident::quoted(def.name);
    q.sql = names.isEmpty()
                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
    return q;
}

BoundQuery RowEditor::updateQuery(const TableDef& def) const
{
    BoundQuery q;
    QStringList sets;
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        if (!m_assigned[i])
            continue;
        sets << ident::quoted(def.fields[i].name) + QLatin1String(" = ?");
        q.params.push_back(m_values[i]);
    }
    if (sets.isEmpty())
        return q;
    q.sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                .arg(ident::quoted(def.name), sets.join(QLatin1String(", ")));
    q.params.push_back(rowidParameter(m_rowid));
    return q;
}

} // namespace db
