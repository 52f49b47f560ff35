/*
 * Binds Variants to the parameters of a prepared SQLite statement, steps it and turns its columns
 * back into typed values. A Statement owns its sqlite3_stmt until it is destroyed or assigned
 * over, then hands it to the connection under its SQL text. Callers bind, step, and read columns
 * while step returns true; reset comes before the next bind. Reads with a known field type meet in
 * valueAs, reads without one in storedValue, and texts from both end in columnText, where they are
 * shortened.
 */
#include "Statement.h"

#include "Connection.h"
#include "FieldValues.h"

#include <QHashFunctions>

#include <sqlite3.h>

#include <cstring>
#include <limits>

namespace db {

namespace {

void bindText(sqlite3_stmt* s, int position, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, because utf8 is gone when this function
    // returns.
    sqlite3_bind_text(s, position, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// A character of a Text column takes at most this many bytes of UTF-8.
constexpr qsizetype MaxBytesPerCharacter = 4;

// The start of the UTF-8 sequence that holds byte at.
qsizetype sequenceStart(const char* text, qsizetype at)
{
    // UTF-8 continuation bytes have the form 10xxxxxx, so the loop steps back over them to a lead
    // byte. If at is already a lead byte it stays, and a cut there splits no character.
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

// The stored text up to its first NUL and at most characters long (0: at most
// MaxMemoBytes bytes); only the bytes that are kept are decoded.
QString columnText(sqlite3_stmt* s, int column, int characters)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    if (!text)
        return QString();
    // The byte count is asked for after sqlite3_column_text, which may first convert the value to
    // UTF-8; the count then belongs to that text.
    qsizetype bytes = sqlite3_column_bytes(s, column);
    // For 10 characters the limit is 40 bytes. If byte 40 lies inside a sequence that starts at
    // 38, 38 bytes are kept, and these still hold at least 10 characters.
    const qsizetype limit = characters > 0 ? characters * MaxBytesPerCharacter : qsizetype{MaxMemoBytes};
    if (bytes > limit)
        bytes = sequenceStart(text, limit);
    if (const void* nul = std::memchr(text, 0, static_cast<std::size_t>(bytes)))
        bytes = static_cast<const char*>(nul) - text;
    const QString value = QString::fromUtf8(text, bytes);
    // A text never has more characters than bytes, so when bytes is not above characters there is
    // nothing to cut.
    return characters > 0 && bytes > characters ? values::cutToCharacters(value, characters) : value;
}

int textSize(const FieldDef& field)
{
    return field.type == FieldType::Text ? field.size : 0;
}

// A declared size (0: none) within the connection's cap (0: none).
int cappedSize(int characters, int cap)
{
    // With a cap of 100, a size of 50 stays 50, while 255 and 0 (no size) both become 100. With a
    // cap of 0 the size passes unchanged.
    return cap > 0 && (characters == 0 || characters > cap) ? cap : characters;
}

rt::Variant storedValue(sqlite3_stmt* s, int column, int cap)
{
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_NULL:
        return rt::Variant::null();
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(s, column);
        // 2147483647 still comes back as a 32-bit integer, 2147483648 as a double.
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return rt::Variant(static_cast<std::int32_t>(v));
        return rt::Variant(static_cast<double>(v));
    }
    case SQLITE_FLOAT:
        return rt::Variant(sqlite3_column_double(s, column));
    // Texts and blobs both arrive here and are read as text.
    default:
        return rt::Variant(columnText(s, column, cap));
    }
}

// Values written by SQL rather than by us may be out of the column's range;
// they read through the same conversion as an assignment.
rt::Variant integerAs(FieldType type, sqlite3_int64 v)
{
    switch (type) {
    case FieldType::Byte:
        // 255 is returned directly; 256 or -1 leaves the switch and goes through toFieldType as a
        // double.
        if (v >= 0 && v <= 255)
            return rt::Variant::byte(static_cast<std::uint8_t>(v));
        break;
    case FieldType::Integer:
        if (v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max())
            return rt::Variant(static_cast<std::int16_t>(v));
        break;
    default:
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return rt::Variant(static_cast<std::int32_t>(v));
        break;
    }
    return values::toFieldType(rt::Variant(static_cast<double>(v)), FieldDef::of(QString(), type));
}

} // namespace

// The hash reads the member text, not the parameter, which has been moved from by then; this
// relies on text being declared before hash. The seed is the process's own, so hashes compare only
// within one run.
PooledSql::PooledSql(QString sql) : text(std::move(sql)), hash(qHash(text, QHashSeed::globalSeed()))
{
}

Statement::Statement(std::shared_ptr<Connection> connection, sqlite3_stmt* statement, PooledSql sql)
    : m_connection(std::move(connection)), m_statement(statement), m_sql(std::move(sql))
{
}

Statement::~Statement()
{
    giveBack();
}

Statement::Statement(Statement&& other) noexcept
    : m_connection(std::move(other.m_connection)), m_statement(other.m_statement),
      m_sql(std::move(other.m_sql))
{
    // Without this both objects would hand the same statement back.
    other.m_statement = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        // Runs before the members are replaced, since it needs the old connection and the old SQL.
        giveBack();
        m_connection = std::move(other.m_connection);
        m_statement = other.m_statement;
        m_sql = std::move(other.m_sql);
        other.m_statement = nullptr;
    }
    return *this;
}

// Does nothing for a moved-from object, and clearing the pointer makes a second call do nothing
// either.
void Statement::giveBack()
{
    if (m_statement && m_connection)
        m_connection->giveBack(m_sql, m_statement);
    m_statement = nullptr;
}

void Statement::bind(int position, const rt::Variant& value)
{
    sqlite3_stmt* s = m_statement;
    switch (value.type()) {
    case rt::VarType::Empty:
    case rt::VarType::Null:
        sqlite3_bind_null(s, position);
        break;
    case rt::VarType::Boolean:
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
        // Stored as an integer, so no fraction is rounded: 12.5 is bound as 125000, and valueAs
        // undoes it with fromRaw.
        sqlite3_bind_int64(s, position, value.rawCurrency().raw());
        break;
    case rt::VarType::Date:
        sqlite3_bind_double(s, position, value.rawDate().serial);
        break;
    case rt::VarType::String:
        bindText(s, position, value.rawString());
        break;
    default:
        throw err::make(err::ConversionError);
    }
}

void Statement::bindAll(const std::vector<rt::Variant>& values, int firstPosition)
{
    // The last value must land on the last parameter: three values from position 2 need a
    // statement with four parameters. Those before firstPosition are the caller's to bind. The
    // check runs before anything is bound.
    if (static_cast<int>(values.size()) + firstPosition - 1 != sqlite3_bind_parameter_count(m_statement))
        throw err::make(err::InvalidOperation);
    for (std::size_t i = 0; i < values.size(); ++i)
        bind(firstPosition + static_cast<int>(i), values[i]);
}

bool Statement::step(const err::FailureContext& context)
{
    // The reference is used only while this call runs, so the caller's context outlives it.
    return step([&context] { return context; });
}

bool Statement::step(const std::function<err::FailureContext()>& context)
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    // The statement is not reset at its end, and SQLite refuses new bindings until reset() is
    // called.
    if (rc == SQLITE_DONE)
        return false;
    // The error is formed while the connection still reports this failure; the reset then makes
    // the statement usable again before the throw.
    const rt::Error error = err::fromSqlite(m_connection->handle(), rc, context);
    sqlite3_reset(m_statement);
    throw error;
}

void Statement::reset()
{
    sqlite3_reset(m_statement);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

// Columns count from 0, unlike parameters. SQLite gives 0 for Null, so a caller that must tell the
// two apart asks isNull first.
std::int64_t Statement::int64(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

QString Statement::text(int column) const
{
    // A column with another declared type, or none, has size 0, which leaves only the connection's
    // cap or the memo limit. The declaration is parsed on each call.
    const std::optional<FieldDef> declared = declaredField(column);
    return columnText(m_statement, column, cappedSize(declared ? textSize(*declared) : 0, m_connection->textCap()));
}

rt::Variant Statement::value(int column, FieldType type) const
{
    return valueAs(column, type, 0);
}

rt::Variant Statement::value(int column, const FieldDef& field) const
{
    return valueAs(column, field.type, textSize(field));
}

rt::Variant Statement::valueAs(int column, FieldType type, int characters) const
{
    sqlite3_stmt* s = m_statement;
    // Taken before any value is read, because SQLite leaves the type undefined once a read has
    // converted the column.
    const int stored = sqlite3_column_type(s, column);
    if (stored == SQLITE_NULL)
        return type == FieldType::Boolean ? rt::Variant(false) : rt::Variant::null();
    switch (type) {
    case FieldType::Boolean:
        return rt::Variant(sqlite3_column_int64(s, column) != 0);
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
        if (stored == SQLITE_INTEGER)
            return integerAs(type, sqlite3_column_int64(s, column));
        // SQLite columns can hold values of other kinds, such as the text 12 or the real 12.5 in a
        // Long column; these are read as stored and then converted.
        return values::toFieldType(storedValue(s, column, m_connection->textCap()), FieldDef::of(QString(), type));
    case FieldType::Currency:
        return rt::Variant(rt::Currency::fromRaw(sqlite3_column_int64(s, column)));
    case FieldType::Single:
        return rt::Variant(static_cast<float>(sqlite3_column_double(s, column)));
    case FieldType::Double:
        return rt::Variant(sqlite3_column_double(s, column));
    case FieldType::Date:
        return rt::Variant(rt::Date{sqlite3_column_double(s, column)});
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    return rt::Variant(columnText(s, column, cappedSize(characters, m_connection->textCap())));
}

std::optional<FieldDef> Statement::declaredField(int column) const
{
    // SQLite reports a declared type only for a result that is directly a table column; an
    // expression such as count(*) gives a null pointer.
    const char* declared = sqlite3_column_decltype(m_statement, column);
    if (!declared)
        return std::nullopt;
    return values::fieldFromDeclared(QString(), QString::fromUtf8(declared), false);
}

rt::Variant Statement::value(int column) const
{
    return value(column, declaredField(column));
}

rt::Variant Statement::value(int column, const std::optional<FieldDef>& declared) const
{
    if (isNull(column))
        return rt::Variant::null(); // also a Yes/No column of a row an outer join did not find
    if (declared)
        return value(column, *declared);
    return storedValue(m_statement, column, m_connection->textCap());
}

} // namespace db
