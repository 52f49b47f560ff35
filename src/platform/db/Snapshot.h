#pragma once

#include "platform/runtime/Variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace db {

class Connection;

// The rows of one SQL query, read in full when it opens: a read-only snapshot that
// moves both ways. Columns are found by name without regard to case, or as
// "Table.Field" when a join yields the same name twice.
class Snapshot {
public:
    Snapshot(const std::shared_ptr<Connection>& connection, const QString& sql,
             const std::vector<rt::Variant>& params);

    int fieldCount() const { return static_cast<int>(m_names.size()); }
    QString fieldName(int ordinal) const;
    std::int64_t recordCount() const { return static_cast<std::int64_t>(m_rows.size()); }

    bool eof() const { return m_rows.empty() || m_position >= static_cast<std::int64_t>(m_rows.size()); }
    bool bof() const { return m_rows.empty() || m_position < 0; }
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    // The position of a column found by name as field(name) finds it; -1 when absent.
    // A reader of many rows finds its columns once.
    int findField(const QString& name) const;
    // err::ItemNotFound for an unknown column; err::NoCurrentRecord at BOF or EOF.
    rt::Variant field(const QString& name) const;
    rt::Variant field(int ordinal) const;

private:
    QStringList m_names;
    QStringList m_qualifiedNames; // "Table.Field" of table columns, else empty
    std::vector<std::vector<rt::Variant>> m_rows;
    std::int64_t m_position = 0;
};

} // namespace db
