#pragma once

#include "Definitions.h"
#include "IndexOrder.h"
#include "Statement.h"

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
    static std::vector<rt::Variant> defaultsOf(const TableDef& def);
    void startAdd(const std::vector<rt::Variant>& defaults);
    void startEdit(const std::vector<rt::Variant>& row, std::int64_t rowid);
    // Converted to the field's type at once, so that a text too long for its field
    // fails here (err::FieldTooSmall); a counter is set only on a new row.
    void set(const TableDef& def, int ordinal, const rt::Variant& value);
    void clear();

    // err::NullKey when a field of a primary or required index (their positions) is
    // Null; a counter still to be given out does not count.
    void checkKeys(const TableDef& def, const std::vector<int>& keyFields) const;
    // Which fields were assigned, by position. Only they are written: the others keep
    // their defaults (adding) or their stored values (editing). Nothing assigned while
    // editing: no SQL.
    const std::vector<std::uint8_t>& assigned() const { return m_assigned; }
    static QString buildSql(const TableDef& def, const std::vector<std::uint8_t>& assigned, bool inserting);
    bool anyAssigned() const;
    // The assigned values in field order, then (editing) the rowid.
    void bindValues(Statement& statement) const;

private:
    Mode m_mode = Mode::None;
    std::vector<rt::Variant> m_values;
    std::vector<std::uint8_t> m_assigned;
    std::int64_t m_rowid = 0;
};

} // namespace db
