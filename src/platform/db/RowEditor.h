#pragma once

#include "Definitions.h"
#include "IndexOrder.h"

#include <cstdint>
#include <vector>

namespace db {

// The edit buffer of a table recordset: the row being added or edited, which fields
// were assigned, and the statement that saves it.
class RowEditor {
public:
    enum class Mode { None, Add, Edit };

    Mode mode() const { return m_mode; }
    std::int64_t rowid() const { return m_rowid; }
    const rt::Variant& value(int ordinal) const { return m_values[static_cast<std::size_t>(ordinal)]; }

    // A new row starts with the fields' defaults (Yes/No False, the rest Null).
    void startAdd(const TableDef& def);
    void startEdit(const std::vector<rt::Variant>& row, std::int64_t rowid);
    // Converted to the field's type at once, so that a text too long for its field
    // fails here (err::FieldTooSmall); a counter is set only on a new row.
    void set(const TableDef& def, int ordinal, const rt::Variant& value);
    void clear();

    // err::NullKey when a field of a primary or required index is Null.
    void checkKeys(const TableDef& def) const;
    // Only the assigned fields are written: the others keep their defaults (adding)
    // or their stored values (editing). An empty update has no SQL.
    BoundQuery insertQuery(const TableDef& def) const;
    BoundQuery updateQuery(const TableDef& def) const;

private:
    Mode m_mode = Mode::None;
    std::vector<rt::Variant> m_values;
    std::vector<bool> m_assigned;
    std::int64_t m_rowid = 0;
};

} // namespace db
