#pragma once

#include "Definitions.h"

#include <QString>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace db {

enum class SeekOp { Equal, GreaterOrEqual, Greater, LessOrEqual, Less };

// Rowids of the library's tables fit a Long; a bigger one still binds exactly enough.
rt::Variant rowidParameter(std::int64_t rowid);

struct BoundQuery {
    QString sql;
    std::vector<rt::Variant> params;
};

// The statements that walk a table in the order of one index (or of the rowid when
// there is none), with the rowid breaking ties so that every row has one place.
// Each selects a match flag, the rowid and the fields. Null keys sort first, as the
// engine's indexes keep them; SQLite's row values treat Null as unknown, so a key
// holding Null is compared term by term instead.
class IndexOrder {
public:
    IndexOrder(const TableDef& def, const IndexDef* index);

    static constexpr int MatchColumn = 0;
    static constexpr int RowidColumn = 1;
    static constexpr int FirstField = 2;

    const std::vector<int>& keyFields() const { return m_keyFields; }
    bool hasIndex() const { return m_hasIndex; }

    BoundQuery first(bool descending) const;
    BoundQuery after(const std::vector<rt::Variant>& key, std::int64_t rowid) const;
    BoundQuery before(const std::vector<rt::Variant>& key, std::int64_t rowid) const;
    // keys: the first keys.size() fields of the index, none of them Null. The match
    // flag tells an Equal seek whether the first row found has the keys.
    BoundQuery seek(SeekOp op, const std::vector<rt::Variant>& keys) const;
    BoundQuery byRowid(std::int64_t rowid) const;

private:
    QString select(const QString& match, const QString& condition, bool descending) const;
    BoundQuery stepFrom(const std::vector<rt::Variant>& key, std::int64_t rowid, bool forward) const;
    QString seekBefore(std::size_t count, bool inclusive) const;
    QString seekSql(SeekOp op, std::size_t count) const;

    QString m_table;
    QString m_fieldList;
    QStringList m_keys; // quoted
    std::vector<int> m_keyFields;
    bool m_hasIndex;
    bool m_ignoreNulls;
    // Seeks repeat with the same comparison and number of keys: their text is kept.
    mutable std::map<std::pair<int, std::size_t>, QString> m_seekSql;
    mutable QString m_byRowidSql;
};

} // namespace db
