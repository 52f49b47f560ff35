/*
 * Puts one SQLite connection behind calls that look up definitions, change them, open recordsets
 * and snapshots, run statements and handle transactions. create and open wrap a shared Connection,
 * which openTable and openQuery also pass to the objects they return. Calls that work on the
 * database first go through live(), which insists on an open connection; close, the state queries
 * and transactionDepth reach the connection directly. Definition changes are handed to the schema
 * functions, while execute drives its own statement and afterwards tells the connection what kind
 * of change took place.
 */
#include "Database.h"

#include "Catalogue.h"
#include "SchemaEditor.h"
#include "SchemaReader.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>

namespace db {

namespace {

// The operation and target table of a statement, for the error of a foreign-key refusal.
err::FailureContext statementContext(Connection& connection, const QString& sql)
{
    // Group 1 takes the operation and group 2 the table, quoted or not: DELETE FROM "Books" WHERE
    // ID = 1 gives "DELETE FROM" and "Books". Being static, the pattern is compiled once.
    static const QRegularExpression target(QStringLiteral("^\\s*(DELETE\\s+FROM|INSERT\\s+(?:OR\\s+\\w+\\s+)?"
                                                          "INTO|REPLACE\\s+INTO|UPDATE(?:\\s+OR\\s+\\w+)?)"
                                                          "\\s+\"?(\\w+)\"?"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = target.match(sql);
    // A statement of another shape, or a name that is no table, yields an empty context; tableInfo
    // is asked just for a table that exists.
    if (!m.hasMatch() || !connection.tableExists(m.captured(2)))
        return {};
    const auto info = connection.tableInfo(m.captured(2));
    // A delete names the child table, whose rows may still point at the deleted one. An insert
    // names the parent table, where the row it needs may be missing; UPDATE and REPLACE are
    // answered like an insert.
    if (m.captured(1).startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive))
        return {err::Operation::Delete, info->childTable};
    return {err::Operation::Insert, info->parentTable};
}

bool isAsciiSpace(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool isAsciiWordChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// A statement whose first word is CREATE, DROP or ALTER. Every Execute asks, so this
// looks at the first word rather than running a pattern.
bool changesDefinitions(const QString& sql)
{
    qsizetype start = 0;
    while (start < sql.size() && isAsciiSpace(sql[start]))
        ++start;
    qsizetype end = start;
    while (end < sql.size() && isAsciiWordChar(sql[end]))
        ++end;
    // For "  create table T" start stops at 2 and end at 8, so the word is "create", viewed in
    // place without a copy.
    const QStringView word = QStringView(sql).mid(start, end - start);
    // Most statements are reads and row writes: their first letter tells them apart.
    const char16_t first = word.isEmpty() ? u' ' : static_cast<char16_t>(word.front().toUpper().unicode());
    if (first != u'C' && first != u'D' && first != u'A')
        return false;
    // DELETE passes the first-letter test too, so the whole word has to decide.
    for (const char16_t* keyword : {u"CREATE", u"DROP", u"ALTER"})
        if (word.compare(QStringView(keyword), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

Database::Database(std::shared_ptr<Connection> connection) : m_connection(std::move(connection))
{
}

Database::~Database() = default;

std::unique_ptr<Database> Database::create(const QString& path)
{
    // The constructor is private, so std::make_unique could not reach it. The final true asks for
    // a new file; open passes false for one that exists.
    return std::unique_ptr<Database>(new Database(Connection::open(path, OpenMode::Exclusive, true)));
}

std::unique_ptr<Database> Database::open(const QString& path, OpenMode mode, const QString& /*password*/)
{
    return std::unique_ptr<Database>(new Database(Connection::open(path, mode, false)));
}

void Database::close()
{
    m_connection->close();
}
bool Database::isOpen() const
{
    return m_connection->isOpen();
}
QString Database::path() const
{
    return m_connection->path();
}
OpenMode Database::mode() const
{
    return m_connection->mode();
}
bool Database::isReadOnly() const
{
    return m_connection->isReadOnly();
}
Connection& Database::connection()
{
    return *m_connection;
}

// The gate for work on the database: requireOpen runs before the connection is handed out, so a
// closed database fails here and not somewhere inside SQLite. New operations should take their
// connection from here.
Connection& Database::live()
{
    m_connection->requireOpen();
    return *m_connection;
}

QStringList Database::tableNames()
{
    // The db:: qualifier is needed, since inside the class the bare name finds this member and not
    // the free function.
    return db::tableNames(live());
}
bool Database::hasTable(const QString& table)
{
    return live().tableExists(table);
}
TableDef Database::tableDef(const QString& table)
{
    return live().tableInfo(table)->def;
}

bool Database::hasField(const QString& table, const QString& field)
{
    // Asking hasTable first lets a missing table answer false, where tableInfo would throw
    // err::TableNotFound.
    return hasTable(table) && live().tableInfo(table)->def.field(field) != nullptr;
}

bool Database::hasIndex(const QString& table, const QString& index)
{
    return hasTable(table) && live().tableInfo(table)->def.index(index) != nullptr;
}

std::vector<RelationDef> Database::relations()
{
    return catalogue::relations(live());
}

bool Database::hasRelation(const QString& name)
{
    const auto all = relations();
    return std::any_of(all.begin(), all.end(), [&](const RelationDef& r) { return sameName(r.name, name); });
}

RelationDef Database::relation(const QString& name)
{
    // The temporary list lives until the loop ends and the match is returned as a copy, so the
    // caller holds no reference into it.
    for (const RelationDef& r : relations())
        if (sameName(r.name, name))
            return r;
    throw err::make(err::ItemNotFound);
}

void Database::createTable(const TableDef& def)
{
    schema::createTable(live(), def);
}
void Database::deleteTable(const QString& table)
{
    schema::deleteTable(live(), table);
}
void Database::appendField(const QString& table, const FieldDef& field)
{
    schema::appendField(live(), table, field);
}
void Database::deleteField(const QString& table, const QString& field)
{
    schema::deleteField(live(), table, field);
}
void Database::alterField(const QString& table, const FieldDef& field)
{
    schema::alterField(live(), table, field);
}
void Database::appendIndex(const QString& table, const IndexDef& index)
{
    schema::appendIndex(live(), table, index);
}
void Database::deleteIndex(const QString& table, const QString& index)
{
    schema::deleteIndex(live(), table, index);
}
void Database::appendRelation(const RelationDef& relation)
{
    schema::appendRelation(live(), relation);
}
void Database::deleteRelation(const QString& name)
{
    schema::deleteRelation(live(), name);
}
bool Database::keysRefuseNull(const QString& table)
{
    return db::keysRefuseNull(live(), table);
}
std::int64_t Database::refuseNullKeys(const QString& table)
{
    return schema::refuseNullKeys(live(), table);
}

TableRecordset Database::openTable(const QString& table)
{
    return TableRecordset(m_connection, live().tableInfo(table));
}

Snapshot Database::openQuery(const QString& sql, const std::vector<rt::Variant>& params)
{
    // Called for its check alone: the snapshot takes the shared pointer, which the reference from
    // live() cannot supply.
    live();
    return Snapshot(m_connection, sql, params);
}

std::int64_t Database::execute(const QString& sql, const std::vector<rt::Variant>& params)
{
    Connection& connection = live();
    const bool definitions = changesDefinitions(sql);
    // Readers stop before the statement is prepared and run, because SQLite refuses to drop a
    // table while a read on the same connection is unfinished.
    if (definitions)
        connection.stopReaders();
    Statement statement = connection.prepare(sql);
    statement.bindAll(params);
    // Both tests are needed. INSERT ... RETURNING has columns but writes, and a statement such as
    // BEGIN counts as read-only but has no columns; a plain SELECT meets both and is refused
    // before its first step.
    if (statement.columnCount() > 0 && sqlite3_stmt_readonly(statement.raw()))
        throw err::make(err::SelectNotExecutable);
    // The context names a related table in a refusal only; it is formed when one comes.
    const auto context = [&] { return statementContext(connection, sql); };
    try {
        // Rows that a statement returns are stepped over and dropped; the loop runs on because the
        // work is complete only when step reports the end.
        while (statement.step(context)) {
        }
    } catch (const rt::Error&) {
        // A failed statement is noted as a change too, and then the same error goes on to the
        // caller.
        connection.noteChange();
        throw;
    }
    // Read before the connection is notified, so that no later statement on the handle can replace
    // the count. SQLite counts the rows changed directly: deleting one parent whose five children
    // go by cascade answers 1.
    const std::int64_t changed = sqlite3_changes64(connection.handle());
    if (definitions)
        connection.noteSchemaChange();
    else
        connection.noteChange();
    return changed;
}

void Database::beginTrans()
{
    live().begin();
}
void Database::commitTrans()
{
    live().commit();
}
void Database::rollback()
{
    live().rollback();
}
int Database::transactionDepth() const
{
    return m_connection->transactionDepth();
}

} // namespace db
