/*
 * Runs a query once, copies its whole result into memory and then answers from that copy alone.
 * The constructor fills the column names and rows; the move methods change only m_position, and
 * field reads the row it points at. Positions run from -1 (BOF) to the row count (EOF), so three
 * rows use 0 to 2, with 3 as EOF.
 */
#include "Snapshot.h"

#include "Connection.h"
#include "Errors.h"

#include <sqlite3.h>

namespace db {

namespace {

// SQLite gives null for a column that is an expression, which then has no qualified name. The
// table name is the real one and not an alias, so both sides of a self-join get the same names.
QString qualifiedName(sqlite3_stmt* statement, int column)
{
    const char* table = sqlite3_column_table_name(statement, column);
    const char* origin = sqlite3_column_origin_name(statement, column);
    if (!table || !origin)
        return QString();
    return QString::fromUtf8(table) + QLatin1Char('.') + QString::fromUtf8(origin);
}

} // namespace

Snapshot::Snapshot(const std::shared_ptr<Connection>& connection, const QString& sql,
                   const std::vector<rt::Variant>& params)
{
    Statement statement = connection->prepare(sql);
    statement.bindAll(params);
    // The names are taken before the first step, so a query without rows still knows its columns.
    const int columns = statement.columnCount();
    for (int c = 0; c < columns; ++c) {
        m_names << statement.columnName(c);
        m_qualifiedNames << qualifiedName(statement.raw(), c);
    }
    // A column's declared type is the same in every row: looking it up per value cost
    // more than reading the value. It is looked up once the first row is there, since
    // the engine prepares a statement again at its first step when the schema changed.
    std::vector<std::optional<FieldDef>> types;
    while (statement.step()) {
        // Runs through only at the first row; after that types already holds an entry for each
        // column.
        for (int c = static_cast<int>(types.size()); c < columns; ++c)
            types.push_back(statement.declaredField(c));
        std::vector<rt::Variant> row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c)
            row.push_back(statement.value(c, types[static_cast<std::size_t>(c)]));
        m_rows.push_back(std::move(row));
    }
}

QString Snapshot::fieldName(int ordinal) const
{
    if (ordinal < 0 || ordinal >= fieldCount())
        throw err::make(err::ItemNotFound);
    return m_names[ordinal];
}

void Snapshot::moveFirst()
{
    if (m_rows.empty())
        throw err::make(err::NoCurrentRecord);
    m_position = 0;
}

void Snapshot::moveLast()
{
    if (m_rows.empty())
        throw err::make(err::NoCurrentRecord);
    m_position = static_cast<std::int64_t>(m_rows.size()) - 1;
}

void Snapshot::moveNext()
{
    // Moving from the last row to EOF is allowed, and only a further step fails. From BOF this
    // leads to the first row.
    if (eof())
        throw err::make(err::NoCurrentRecord);
    ++m_position;
}

void Snapshot::movePrevious()
{
    if (bof())
        throw err::make(err::NoCurrentRecord);
    --m_position;
}

int Snapshot::findField(const QString& name) const
{
    // All plain names are tried before any qualified one, and the first match wins when a join
    // yields a name twice.
    for (int c = 0; c < fieldCount(); ++c)
        if (m_names[c].compare(name, Qt::CaseInsensitive) == 0)
            return c;
    for (int c = 0; c < fieldCount(); ++c)
        if (m_qualifiedNames[c].compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

rt::Variant Snapshot::field(const QString& name) const
{
    // field(-1) answers err::ItemNotFound.
    return field(findField(name));
}

rt::Variant Snapshot::field(int ordinal) const
{
    // The column is checked first, so an unknown one is reported as such even when there is no
    // current row.
    if (ordinal < 0 || ordinal >= fieldCount())
        throw err::make(err::ItemNotFound);
    if (eof() || bof())
        throw err::make(err::NoCurrentRecord);
    return m_rows[static_cast<std::size_t>(m_position)][static_cast<std::size_t>(ordinal)];
}

} // namespace db
