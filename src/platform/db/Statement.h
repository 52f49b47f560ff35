#pragma once

#include "Definitions.h"
#include "Errors.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace db {

class Connection;

// A statement's text with its hash, taken once when the statement leaves its
// connection's pool, so that handing it back hashes nothing.
struct PooledSql {
    QString text;
    std::size_t hash = 0;

    explicit PooledSql(QString sql = QString());
    // Texts in the same memory are equal without a comparison.
    bool sameText(const QString& other) const
    {
        return text.constData() == other.constData() && text.size() == other.size();
    }
    bool operator==(const PooledSql& other) const
    {
        return hash == other.hash && (sameText(other.text) || text == other.text);
    }
};

// A prepared statement borrowed from its connection's pool and handed back, reset,
// when it goes out of scope. Values go in as bound parameters only.
class Statement {
public:
    Statement(std::shared_ptr<Connection> connection, sqlite3_stmt* statement, PooledSql sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1. Yes/No binds -1 or 0, currency its ten-thousandths,
    // a date its day serial; objects and arrays are err::ConversionError.
    void bind(int position, const rt::Variant& value);
    void bindAll(const std::vector<rt::Variant>& values, int firstPosition = 1);
    // True while there is a row; the failure is thrown as the engine's error.
    bool step(const err::FailureContext& context = {});
    // The same, the context formed only when the step fails.
    bool step(const std::function<err::FailureContext()>& context);
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    bool isNull(int column) const;
    std::int64_t int64(int column) const;
    // The column as the engine converts it to a double (0 for Null).
    double real(int column) const;
    // A text column as text (empty for Null), without a Variant between. Every text
    // read ends at its first NUL, as the engine's length() counts it, and is cut to its
    // column's declared size (MaxMemoBytes bytes without one): a file from outside may
    // hold texts longer than their columns.
    QString text(int column) const;
    // The value of a column of a known type, as the field's Variant type; a text is
    // cut to the field's size.
    rt::Variant value(int column, FieldType type) const;
    rt::Variant value(int column, const FieldDef& field) const;
    // A column of a query: typed by its declared type when it is a table column,
    // else by what SQLite holds (integers as Long when they fit, else Double).
    rt::Variant value(int column) const;
    // The same as value(column), with the column's declared field looked up beforehand
    // (declaredField), as a query reading many rows does once per column.
    std::optional<FieldDef> declaredField(int column) const;
    rt::Variant value(int column, const std::optional<FieldDef>& declared) const;

    sqlite3_stmt* raw() const { return m_statement; }
    const QString& sql() const { return m_sql.text; }

private:
    void giveBack();
    rt::Variant valueAs(int column, FieldType type, int characters) const;

    std::shared_ptr<Connection> m_connection;
    sqlite3_stmt* m_statement = nullptr;
    PooledSql m_sql;
};

} // namespace db
