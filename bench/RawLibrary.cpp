/*
 * Reads and writes library rows straight through SQLite, with the table definitions of the schema
 * deciding column order and types. Opening prepares one query for each of the four company tables;
 * an insert is prepared when a table is first written and then kept for later rows. BindRawValue
 * turns a value into its stored form and column() turns it back by the field's type, so a change
 * to one usually needs the same change in the other. Inserts belong between begin() and commit().
 * An SQLite error in opening, preparing, executing or inserting is thrown as a runtime_error.
 */
#include "RawLibrary.h"

#include "library/LibrarySchema.h"

#include <QStringList>

#include <sqlite3.h>

#include <stdexcept>

namespace {

// The names come from literals in this code, so an unknown one is a programming error and throws a
// logic_error. The comparison is case-sensitive.
const db::TableDef& tableNamed(const char* name)
{
    for (const db::TableDef& t : LibraryTables())
        if (t.name == QLatin1String(name))
            return t;
    throw std::logic_error("no such table");
}

// Keeps the order of table.fields, which readRows relies on to match result column c with field c.
// The quotes let a field bear the name of an SQL keyword.
QString columnList(const db::TableDef& table)
{
    QStringList names;
    for (const db::FieldDef& f : table.fields)
        names << QLatin1Char('"') + f.name + QLatin1Char('"');
    return names.join(QLatin1String(", "));
}

// SQLite parameters can stand for values only, so the table and field names are put in as text and
// just the company id is left as ?1.
QString selectByCompany(const char* table, const char* idField, const char* order)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1 ORDER BY %4")
        .arg(columnList(tableNamed(table)), QString::fromLatin1(table), QString::fromLatin1(idField),
             QString::fromLatin1(order));
}

// The field's type chooses the conversion, because SQLite stores fewer kinds of value than the
// schema has. A Null becomes false in a Yes/No field and stays Null in the others.
rt::Variant column(sqlite3_stmt* s, int c, db::FieldType type)
{
    if (sqlite3_column_type(s, c) == SQLITE_NULL)
        return type == db::FieldType::Boolean ? rt::Variant(false) : rt::Variant::null();
    switch (type) {
    case db::FieldType::Boolean:
        return rt::Variant(sqlite3_column_int64(s, c) != 0);
    case db::FieldType::Byte:
        return rt::Variant::byte(static_cast<std::uint8_t>(sqlite3_column_int(s, c)));
    case db::FieldType::Integer:
        return rt::Variant(static_cast<std::int16_t>(sqlite3_column_int(s, c)));
    case db::FieldType::Long:
        return rt::Variant(static_cast<std::int32_t>(sqlite3_column_int(s, c)));
    case db::FieldType::Currency:
        // The stored integer is already the raw currency value, so nothing is scaled here.
        return rt::Variant(rt::Currency::fromRaw(sqlite3_column_int64(s, c)));
    case db::FieldType::Single:
        return rt::Variant(static_cast<float>(sqlite3_column_double(s, c)));
    case db::FieldType::Double:
        return rt::Variant(sqlite3_column_double(s, c));
    case db::FieldType::Date:
        return rt::Variant(rt::Date{sqlite3_column_double(s, c)});
    default:
        return rt::Variant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                             sqlite3_column_bytes(s, c)));
    }
}

} // namespace

RawLibrary::RawLibrary(const QString& path)
{
    // Without the create flag a missing file is an error and no empty library appears. NOMUTEX
    // drops SQLite's own locking, so only one thread at a time may use the connection.
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open");
    exec("PRAGMA locking_mode=EXCLUSIVE");
    exec("PRAGMA journal_mode=DELETE");
    exec("PRAGMA synchronous=FULL");
    // SQLite keeps this setting per connection, so it has to be given at every opening.
    exec("PRAGMA foreign_keys=ON");
    m_company = prepare(selectByCompany("Company", "CompanyId", "CompanyId"));
    m_annual = prepare(selectByCompany("Annual", "CompanyID", "CompanyID, Year"));
    m_quarterly = prepare(selectByCompany("Quarterly", "CompanyID", "CompanyID, Year, Quarter"));
    m_prices = prepare(selectByCompany("Prices", "CompanyId", "CompanyId, Year, Month"));
}

RawLibrary::~RawLibrary()
{
    // All statements must be finalized first, as sqlite3_close refuses to close a connection that
    // still has some. Finalizing a null statement does nothing.
    for (auto& insert : m_inserts)
        sqlite3_finalize(insert.second);
    for (sqlite3_stmt* s : {m_company, m_annual, m_quarterly, m_prices})
        sqlite3_finalize(s);
    sqlite3_close(m_handle);
}

sqlite3_stmt* RawLibrary::prepare(const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_handle, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_handle));
    return statement;
}

void RawLibrary::exec(const char* sql)
{
    if (sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_handle));
}

void RawLibrary::begin()
{
    // Takes the write lock at once and not at the first insert, so a busy file is noticed before
    // any work is done.
    exec("BEGIN IMMEDIATE");
}
void RawLibrary::commit()
{
    exec("COMMIT");
}

// The kept statement is found by table name alone, so its number of columns is fixed by the first
// row. Later rows of that table must bring as many values, in field order: with fewer, the
// remaining parameters would keep the values of the row before.
void RawLibrary::insert(const db::TableDef& table, const std::vector<rt::Variant>& values)
{
    sqlite3_stmt* statement = nullptr;
    for (auto& [name, s] : m_inserts)
        if (name == table.name)
            statement = s;
    if (!statement) {
        QStringList names;
        QStringList marks;
        for (std::size_t i = 0; i < values.size(); ++i) {
            names << QLatin1Char('"') + table.fields[i].name + QLatin1Char('"');
            marks << QStringLiteral("?");
        }
        statement =
            prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                        .arg(table.name, names.join(QLatin1String(", ")), marks.join(QLatin1String(", "))));
        m_inserts.emplace_back(table.name, statement);
    }
    // SQLite counts parameters from 1, the vector from 0.
    for (std::size_t i = 0; i < values.size(); ++i)
        BindRawValue(statement, static_cast<int>(i) + 1, values[i]);
    if (sqlite3_step(statement) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(m_handle));
    sqlite3_reset(statement);
}

// The statement must come from selectByCompany for this same table, or values would be converted
// by the wrong field types. A company without rows gives 0.
std::int64_t RawLibrary::readRows(sqlite3_stmt* statement, const db::TableDef& table, std::int32_t id)
{
    std::int64_t sum = 0;
    sqlite3_bind_int64(statement, 1, id);
    std::vector<rt::Variant> row(table.fields.size());
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            row[c] = column(statement, static_cast<int>(c), table.fields[c].type);
            sum += valueChecksum(row[c]);
        }
    }
    sqlite3_reset(statement);
    return sum;
}

std::int64_t RawLibrary::readCompany(std::int32_t id)
{
    return readRows(m_company, tableNamed("Company"), id) + readRows(m_annual, tableNamed("Annual"), id) +
           readRows(m_quarterly, tableNamed("Quarterly"), id) + readRows(m_prices, tableNamed("Prices"), id);
}

void BindRawValue(sqlite3_stmt* s, int position, const rt::Variant& value)
{
    switch (value.type()) {
    case rt::VarType::Boolean:
        // True is stored as -1, and reading takes any nonzero number as true.
        sqlite3_bind_int64(s, position, value.rawBoolean() ? -1 : 0);
        break;
    case rt::VarType::Byte:
    case rt::VarType::Integer:
    case rt::VarType::Long:
        sqlite3_bind_int64(s, position, value.rawInteger());
        break;
    case rt::VarType::Single:
    case rt::VarType::Double:
    case rt::VarType::Decimal:
        sqlite3_bind_double(s, position, value.rawDouble());
        break;
    case rt::VarType::Currency:
        sqlite3_bind_int64(s, position, value.rawCurrency().raw());
        break;
    case rt::VarType::Date:
        sqlite3_bind_double(s, position, value.rawDate().serial);
        break;
    case rt::VarType::String: {
        const QByteArray utf8 = value.rawString().toUtf8();
        // SQLite has to copy the text, because utf8 is gone at the end of this case, before the
        // statement is stepped.
        sqlite3_bind_text(s, position, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        sqlite3_bind_null(s, position);
    }
}
