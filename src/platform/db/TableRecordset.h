#pragma once

#include "Connection.h"
#include "IndexOrder.h"
#include "RowEditor.h"
#include "Statement.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace db {

// A recordset on one table, as the library code uses them: choose an index, Seek,
// test NoMatch, walk in index order, read and write fields by name or position,
// AddNew / Edit / Update / Delete. Without an index it walks in rowid order.
// Text compares without regard to case, in seeks and in the order alike.
class TableRecordset {
public:
    TableRecordset(std::shared_ptr<Connection> connection, std::shared_ptr<const TableInfo> table);
    TableRecordset(TableRecordset&&) noexcept;
    TableRecordset& operator=(TableRecordset&&) noexcept;
    ~TableRecordset();

    const TableDef& definition() const { return m_table->def; }
    int fieldCount() const { return static_cast<int>(m_table->def.fields.size()); }
    QString fieldName(int ordinal) const;

    // err::NotAnIndex for a name the table lacks (names compare without regard to
    // case). The recordset then stands before the first row in the index's order.
    void setIndex(const QString& name);
    QString index() const;

    // comparison "=", ">=", ">", "<=" or "<"; keys for the first fields of the index.
    // Found: that row is current and NoMatch is False; the walk goes on from it.
    // Not found: NoMatch is True and there is no current row (EOF for "=", ">=", ">",
    // BOF for "<=", "<"). err::NoCurrentIndex without an index.
    void seek(const QString& comparison, const std::vector<rt::Variant>& keys);
    bool noMatch() const { return m_noMatch; }

    // err::NoCurrentRecord when the move has nowhere to start from.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    bool eof() { return place() == Place::AfterLast || m_place == Place::Empty; }
    bool bof() { return place() == Place::BeforeFirst || m_place == Place::Empty; }
    std::int64_t recordCount();

    // The current row, or the edit buffer while adding or editing; the reference holds
    // until the next move or edit. err::ItemNotFound for an unknown field;
    // err::NoCurrentRecord without a row.
    const rt::Variant& field(const QString& name);
    const rt::Variant& field(int ordinal)
    {
        // Reading the current row is the hot path: it does without the checks' calls.
        if (m_place == Place::Row && m_editor.mode() == RowEditor::Mode::None && ordinal >= 0 &&
            ordinal < fieldCount() && m_connection && m_connection->isOpen())
            return m_row[static_cast<std::size_t>(ordinal)];
        return checkedField(ordinal);
    }
    // Only while adding or editing (err::UpdateWithoutEdit otherwise).
    void setField(const QString& name, const rt::Variant& value);
    void setField(int ordinal, const rt::Variant& value);

    // Moving, seeking or choosing an index drops an unsaved edit, as in the original.
    void addNew();
    void edit();
    // Saves the row in one statement: on failure nothing is written and the edit
    // stays open. After adding, the current row stays as it was.
    void update();
    void cancelUpdate();
    RowEditor::Mode editMode() const { return m_editor.mode(); }
    void deleteCurrent();

    // The row last added or changed through this recordset becomes current.
    void moveToLastModified();
    // The counter of the row last added, or Null.
    rt::Variant newCounterValue() const;

    void close();

private:
    enum class Place { Pending, Row, BeforeFirst, AfterLast, Empty, Deleted };

    Place place()
    {
        if (m_place == Place::Pending)
            resolvePending();
        return m_place;
    }
    const rt::Variant& checkedField(int ordinal);
    void requireOpen() const;
    int ordinalOf(const QString& name);
    void resolvePending();
    void requireRow() const;
    std::vector<rt::Variant> currentKey() const;
    void startWalk(const BoundQuery& query, bool forward);
    void stepWalk();
    void advance(bool forward);
    void moveToEnd(bool forward);
    void moveOne(bool forward);
    void loadRow(const Statement& statement);
    void loadByRowid(std::int64_t rowid);
    err::FailureContext contextFor(err::Operation operation) const;
    void runWrite(const BoundQuery& query, err::Operation operation);
    void saveRow(const QString& sql, err::Operation operation);

    std::shared_ptr<Connection> m_connection;
    std::shared_ptr<const TableInfo> m_table;
    std::optional<IndexDef> m_index;
    const IndexOrder* m_order; // kept by m_table
    Place m_place = Place::Pending;
    std::int64_t m_rowid = 0;
    std::vector<rt::Variant> m_row;
    std::optional<Statement> m_walk;
    std::optional<Statement> m_lastWrite;
    bool m_walkForward = true;
    std::uint64_t m_walkStamp = 0;
    bool m_noMatch = false;
    RowEditor m_editor;
    std::optional<std::int64_t> m_lastModified;
};

} // namespace db
