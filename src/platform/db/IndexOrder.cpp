/*
 * Builds the SELECT statements that step through a table in index order, seek a key in it or fetch
 * one row. They share one column layout, and those that walk or seek get their ordering from
 * select, so the first row returned is the nearest one in the direction asked for. The work lies
 * in the conditions: Null sorts first in SQLite but compares as unknown, so wherever rows with
 * Null keys belong in the result they are asked for with IS NULL. Seek and rowid texts are built
 * on first use and kept in mutable members.
 */
#include "IndexOrder.h"

#include "Identifiers.h"

#include <cstdint>

namespace db {

namespace {

// SQLite numbers its parameters from 1, so index 0 gives ?1. A numbered mark can appear several
// times in a statement and still be bound once.
QString numbered(std::size_t i)
{
    return QStringLiteral("?%1").arg(i + 1);
}

QString rowValue(const QStringList& items)
{
    return QLatin1Char('(') + items.join(QLatin1String(", ")) + QLatin1Char(')');
}

QStringList numberedList(std::size_t count)
{
    QStringList list;
    for (std::size_t i = 0; i < count; ++i)
        list << numbered(i);
    return list;
}

bool anyNull(const std::vector<rt::Variant>& key)
{
    for (const rt::Variant& v : key)
        if (v.isNull())
            return true;
    return false;
}

} // namespace

IndexOrder::IndexOrder(const TableDef& def, const IndexDef* index)
    : m_table(ident::quoted(def.name)), m_hasIndex(index != nullptr),
      m_ignoreNulls(index && index->ignoreNulls)
{
    QStringList fields;
    for (const FieldDef& f : def.fields)
        fields << ident::quoted(f.name);
    m_fieldList = fields.join(QLatin1String(", "));
    // Without an index m_keys stays empty, and select then orders by the rowid alone.
    if (!index)
        return;
    // m_keys and m_keyFields run in parallel: the same position gives the quoted name and the
    // field's place in the definition.
    for (const QString& f : index->fields) {
        m_keys << ident::quoted(f);
        m_keyFields.push_back(def.fieldIndex(f));
    }
}

QString IndexOrder::select(const QString& match, const QString& condition, bool descending) const
{
    QStringList conditions;
    // The brackets matter because a condition may be a chain of OR terms, and AND binds tighter
    // than OR.
    if (!condition.isEmpty())
        conditions << QLatin1Char('(') + condition + QLatin1Char(')');
    // An index that ignores Nulls does not list a row with Null in any of its fields, so the walk
    // leaves such rows out too.
    if (m_ignoreNulls)
        for (const QString& k : m_keys)
            conditions << k + QLatin1String(" IS NOT NULL");
    QStringList order = m_keys;
    order << QStringLiteral("rowid");
    // The rowid is reversed together with the keys; otherwise rows with equal keys would come in
    // the same order both ways, and stepping back would not retrace the steps forward.
    if (descending)
        for (QString& o : order)
            o += QLatin1String(" DESC");
    // The order of the columns must agree with MatchColumn, RowidColumn and FirstField.
    QString sql = QStringLiteral("SELECT %1, rowid, %2 FROM %3").arg(match, m_fieldList, m_table);
    if (!conditions.isEmpty())
        sql += QLatin1String(" WHERE ") + conditions.join(QLatin1String(" AND "));
    return sql + QLatin1String(" ORDER BY ") + order.join(QLatin1String(", "));
}

BoundQuery IndexOrder::first(bool descending) const
{
    return {select(QStringLiteral("1"), QString(), descending), {}};
}

BoundQuery IndexOrder::after(const std::vector<rt::Variant>& key, std::int64_t rowid) const
{
    // Comparing row values with a Null among them can give Null, which WHERE treats as false, so
    // rows that do follow would be lost.
    if (anyNull(key))
        return stepFrom(key, rowid, true);
    QStringList items = m_keys;
    items << QStringLiteral("rowid");
    // For two key fields the condition is ("A", "B", rowid) > (?1, ?2, ?3), with the rowid bound
    // last. Rows whose Null decides the comparison drop out, which is right here: Null sorts
    // before the key's value.
    BoundQuery q{select(QStringLiteral("1"),
                        rowValue(items) + QLatin1String(" > ") + rowValue(numberedList(key.size() + 1)),
                        false),
                 key};
    q.params.push_back(rowidParameter(rowid));
    return q;
}

BoundQuery IndexOrder::before(const std::vector<rt::Variant>& key, std::int64_t rowid) const
{
    // Going back always takes the longer form, because rows with Null keys lie before the others
    // and a row value comparison would miss them.
    return stepFrom(key, rowid, false);
}

// The rows after (or before) the place of (key, rowid), one OR term per key field:
// equal on the fields before it, greater (or less) on it.
BoundQuery IndexOrder::stepFrom(const std::vector<rt::Variant>& key, std::int64_t rowid, bool forward) const
{
    BoundQuery q;
    QStringList terms;
    // The last round, with i equal to key.size(), holds the rows with the same key and compares
    // their rowids. Going back from (5, Null) at rowid 7, the first term asks for A below 5 or
    // Null, the second is skipped, and the third asks for A = 5, B IS NULL and rowid < 7; the
    // parameters are 5, 5, 7.
    for (std::size_t i = 0; i <= key.size(); ++i) {
        QStringList parts;
        std::vector<rt::Variant> params;
        for (std::size_t j = 0; j < i; ++j) {
            parts << m_keys[static_cast<qsizetype>(j)] +
                         (key[j].isNull() ? QStringLiteral(" IS NULL") : QStringLiteral(" = ?"));
            if (!key[j].isNull())
                params.push_back(key[j]);
        }
        if (i == key.size()) {
            parts << (forward ? QStringLiteral("rowid > ?") : QStringLiteral("rowid < ?"));
            params.push_back(rowidParameter(rowid));
        } else {
            const QString& k = m_keys[static_cast<qsizetype>(i)];
            if (key[i].isNull()) {
                if (!forward)
                    continue; // nothing sorts before Null
                parts << k + QLatin1String(" IS NOT NULL");
            } else {
                parts << (forward ? k + QLatin1String(" > ?")
                                  : QLatin1Char('(') + k + QLatin1String(" < ? OR ") + k +
                                        QLatin1String(" IS NULL)"));
                params.push_back(key[i]);
            }
        }
        terms << QLatin1Char('(') + parts.join(QLatin1String(" AND ")) + QLatin1Char(')');
        // The marks are plain ones bound by position, so parameters are added in the order of the
        // terms, and only for a term that was kept.
        q.params.insert(q.params.end(), params.begin(), params.end());
    }
    q.sql = select(QStringLiteral("1"), terms.join(QLatin1String(" OR ")), !forward);
    return q;
}

// The condition for rows before the given keys, or also at them when inclusive. For two keys it
// reads: A below ?1 or Null, or A = ?1 with B below ?2 or Null. The numbered marks let one bound
// value serve several terms.
QString IndexOrder::seekBefore(std::size_t count, bool inclusive) const
{
    QStringList terms;
    for (std::size_t i = 0; i < count; ++i) {
        QStringList parts;
        for (std::size_t j = 0; j < i; ++j)
            parts << m_keys[static_cast<qsizetype>(j)] + QLatin1String(" = ") + numbered(j);
        const QString& k = m_keys[static_cast<qsizetype>(i)];
        parts << QStringLiteral("(%1 < %2 OR %1 IS NULL)").arg(k, numbered(i));
        terms << QLatin1Char('(') + parts.join(QLatin1String(" AND ")) + QLatin1Char(')');
    }
    if (inclusive) {
        QStringList equal;
        for (std::size_t j = 0; j < count; ++j)
            equal << m_keys[static_cast<qsizetype>(j)] + QLatin1String(" = ") + numbered(j);
        terms << QLatin1Char('(') + equal.join(QLatin1String(" AND ")) + QLatin1Char(')');
    }
    return terms.join(QLatin1String(" OR "));
}

QString IndexOrder::seekSql(SeekOp op, std::size_t count) const
{
    // A seek may give fewer keys than the index has fields; only that many leading fields are
    // compared, while the ordering still uses all of them.
    const QString prefix = rowValue(m_keys.mid(0, static_cast<qsizetype>(count)));
    const QString values = rowValue(numberedList(count));
    switch (op) {
    case SeekOp::Equal: {
        QStringList equal;
        for (std::size_t j = 0; j < count; ++j)
            equal << m_keys[static_cast<qsizetype>(j)] + QLatin1String(" = ") + numbered(j);
        // The search is for the first row at or after the keys, with equality selected as the
        // match flag. Seeking 5 among 3 and 7 finds 7 with the flag 0, so a failed seek still
        // yields the row that follows.
        return select(rowValue({equal.join(QLatin1String(" AND "))}), prefix + QLatin1String(" >= ") + values,
                      false);
    }
    case SeekOp::GreaterOrEqual:
        return select(QStringLiteral("1"), prefix + QLatin1String(" >= ") + values, false);
    case SeekOp::Greater:
        return select(QStringLiteral("1"), prefix + QLatin1String(" > ") + values, false);
    case SeekOp::LessOrEqual:
        // The descending order puts the last row that qualifies first, which is the one a backward
        // seek wants.
        return select(QStringLiteral("1"), seekBefore(count, true), true);
    case SeekOp::Less:
        break;
    }
    return select(QStringLiteral("1"), seekBefore(count, false), true);
}

BoundQuery IndexOrder::seek(SeekOp op, const std::vector<rt::Variant>& keys) const
{
    // The text depends only on the operator and the number of keys, the values being bound, so
    // those two make the key. A new entry starts out empty, which marks it as still to be built.
    QString& sql = m_seekSql[{static_cast<int>(op), keys.size()}];
    if (sql.isEmpty())
        sql = seekSql(op, keys.size());
    return {sql, keys};
}

rt::Variant rowidParameter(std::int64_t rowid)
{
    if (rowid >= INT32_MIN && rowid <= INT32_MAX)
        return rt::Variant(static_cast<std::int32_t>(rowid));
    // A double holds whole numbers exactly up to 2 to the power 53.
    return rt::Variant(static_cast<double>(rowid));
}

BoundQuery IndexOrder::byRowid(std::int64_t rowid) const
{
    // No index condition is applied, so this also finds a row that an index ignoring Nulls leaves
    // out. The constant 1 keeps the match column in place.
    if (m_byRowidSql.isEmpty())
        m_byRowidSql = QStringLiteral("SELECT 1, rowid, %1 FROM %2 WHERE rowid = ?1").arg(m_fieldList, m_table);
    return {m_byRowidSql, {rowidParameter(rowid)}};
}

} // namespace db
