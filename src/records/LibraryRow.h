#pragma once

#include "RecordFields.h"

#include "platform/db/TableRecordset.h"

// The library row of one record, found with Seek "=" on the table's "PrimaryKey".
// Database errors reach the caller, who runs the writes of a company in a transaction.
class LibraryRow {
public:
    // key: the key columns and their values in index order. rt::Error 91 without a library.
    LibraryRow(db::Database* library, const QString& table, FieldValues key);

    bool found() const { return m_found; }
    rt::Variant field(const QString& column);
    // Into the found row, or into a new row that also receives the key columns.
    void write(const FieldValues& fields);
    void remove();

private:
    void moveToAddedRow();

    db::TableRecordset m_table;
    FieldValues m_key;
    bool m_found = false;
    bool m_added = false; // written as a new row that the table has not moved to yet
};
