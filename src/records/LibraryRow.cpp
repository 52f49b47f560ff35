/*
 * Wraps one table row that is looked up by key once, in the constructor, and then read, written or
 * deleted. m_found decides whether write edits or adds, and m_added delays the move to a newly
 * added row until something needs it.
 */
#include "LibraryRow.h"

#include "platform/db/Database.h"
#include "platform/runtime/Error.h"

namespace {

db::TableRecordset openTable(db::Database* library, const QString& table)
{
    if (!library)
        throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
    return library->openTable(table);
}

} // namespace

LibraryRow::LibraryRow(db::Database* library, const QString& table, FieldValues key)
    : m_table(openTable(library, table)), m_key(std::move(key))
{
    // Seek matches values to the index columns by position, so the order of m_key must be kept.
    std::vector<rt::Variant> values;
    values.reserve(m_key.size());
    for (const auto& column : m_key)
        values.push_back(column.second);
    m_table.setIndex(QStringLiteral("PrimaryKey"));
    m_table.seek(QStringLiteral("="), values);
    m_found = !m_table.noMatch();
}

rt::Variant LibraryRow::field(const QString& column)
{
    moveToAddedRow();
    return m_table.field(column);
}

// Most rows are added and left: the table reads an added row back only when it is used.
void LibraryRow::moveToAddedRow()
{
    if (!m_added)
        return;
    m_table.moveToLastModified();
    m_added = false;
}

void LibraryRow::write(const FieldValues& fields)
{
    if (m_found) {
        moveToAddedRow();
        m_table.edit();
    } else {
        m_table.addNew();
        // Key columns go in first, so a column repeated in fields takes the later value.
        for (const auto& [column, value] : m_key)
            m_table.setField(column, value);
    }
    for (const auto& [column, value] : fields)
        m_table.setField(column, value);
    m_table.update();
    // This must read m_found before the next line sets it: only a row just added needs the later
    // move.
    m_added = !m_found;
    m_found = true;
}

void LibraryRow::remove()
{
    moveToAddedRow();
    m_table.deleteCurrent();
    // The key is kept, so a later write adds the row again.
    m_found = false;
}
