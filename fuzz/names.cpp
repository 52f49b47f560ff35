// The db layer's name checks on any names: a definition that passes its checks must
// give SQL text that SQLite takes as it is, creating exactly the names it was given;
// a name that fails must never reach SQL text.

#include "platform/db/DefinitionChecks.h"
#include "platform/db/Identifiers.h"
#include "platform/db/SchemaSql.h"
#include "platform/runtime/Error.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Aborts rather than using assert, so a broken rule stops the run even in a build that defines
// NDEBUG.
void require(bool condition)
{
    if (!condition)
        std::abort();
}

QString takeName(FuzzedDataProvider& input)
{
    // Up to 80 bytes, so plain ASCII input can exceed the 64 characters that checkName allows a
    // plain name. Empty names occur too.
    return QString::fromUtf8(input.ConsumeRandomLengthString(80));
}

// Each check of a single name agrees with isPlainName.
void checkName(const QString& name)
{
    const bool plain = db::ident::isPlainName(name);
    bool refused = false;
    try {
        const QString quoted = db::ident::quoted(name);
        require(quoted == QLatin1Char('"') + name + QLatin1Char('"'));
    } catch (const rt::Error&) {
        refused = true;
    }
    // Exactly one must hold: a plain name is quoted, any other raises. A name that is both refused
    // and plain, or neither, aborts.
    require(refused != plain);
    if (plain)
        require(name.size() <= 64 && !name.contains(u'"'));
}

db::FieldDef takeField(FuzzedDataProvider& input)
{
    db::FieldDef field;
    field.name = takeName(input);
    field.type = static_cast<db::FieldType>(input.ConsumeIntegralInRange<int>(0, 9));
    field.size = input.ConsumeIntegralInRange<int>(-1, 300);
    field.autoIncrement = input.ConsumeBool();
    field.required = input.ConsumeBool();
    field.allowZeroLength = input.ConsumeBool();
    // Defaults come from our own definitions, never with a NUL (which ends SQL text).
    if (input.ConsumeBool())
        field.defaultValue = rt::Variant(takeName(input).remove(QChar(0)));
    return field;
}

db::TableDef takeTable(FuzzedDataProvider& input)
{
    db::TableDef def;
    def.name = takeName(input);
    // Zero is possible, so a table without fields also reaches the checks. SQLite takes no such
    // table, so the checks must refuse it before create() runs.
    const int fields = input.ConsumeIntegralInRange<int>(0, 4);
    for (int i = 0; i < fields; ++i)
        def.fields.push_back(takeField(input));
    const int indexes = input.ConsumeIntegralInRange<int>(0, 3);
    for (int i = 0; i < indexes; ++i) {
        db::IndexDef index;
        index.name = takeName(input);
        const int count = input.ConsumeIntegralInRange<int>(0, 3);
        // These names are drawn independently of the table's fields, so an index may name a column
        // the table lacks.
        for (int f = 0; f < count; ++f)
            index.fields << takeName(input);
        index.primary = input.ConsumeBool();
        index.unique = input.ConsumeBool();
        def.indexes.push_back(index);
    }
    return def;
}

struct CloseDatabase {
    void operator()(sqlite3* handle) const { sqlite3_close(handle); }
};

// Counts the schema entries of one type and name. The name is bound as a parameter, so its
// characters are compared as data and never parsed as SQL.
int count(sqlite3* handle, const char* type, const QString& name)
{
    sqlite3_stmt* statement = nullptr;
    require(sqlite3_prepare_v2(handle, "SELECT COUNT(*) FROM sqlite_master WHERE type = ? AND name = ?", -1,
                               &statement, nullptr) == SQLITE_OK);
    // SQLITE_STATIC makes no copy, so these bytes must outlive the statement.
    const QByteArray utf8 = name.toUtf8();
    sqlite3_bind_text(statement, 1, type, -1, SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_STATIC);
    require(sqlite3_step(statement) == SQLITE_ROW);
    const int n = sqlite3_column_int(statement, 0);
    // sqlite3_close refuses a connection that still has open statements, so each one is finalized
    // here.
    sqlite3_finalize(statement);
    return n;
}

void execute(sqlite3* handle, const QString& sql)
{
    if (sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "refused: %s\n  %s\n", sqlite3_errmsg(handle), sql.toUtf8().constData());
        std::abort();
    }
}

// A table that passed its checks is created under its own name with its indexes.
void create(const db::TableDef& def)
{
    sqlite3* raw = nullptr;
    require(sqlite3_open(":memory:", &raw) == SQLITE_OK);
    // Each definition gets its own in-memory database, so names from earlier inputs cannot
    // collide.
    const std::unique_ptr<sqlite3, CloseDatabase> handle(raw);
    execute(handle.get(), db::schemasql::createTable(def, {}, db::ident::quoted(def.name)));
    require(count(handle.get(), "table", def.name) == 1);
    for (const db::IndexDef& index : def.indexes) {
        execute(handle.get(), db::schemasql::createIndex(def.name, index));
        // The index is stored under table name, dot, index name: index "B" of table "A" must
        // appear as "A.B".
        require(count(handle.get(), "index", def.name + QLatin1Char('.') + index.name) == 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const db::TableDef def = takeTable(input);
    // Names are checked before the whole definition, so those in a refused table are tested too.
    checkName(def.name);
    for (const db::FieldDef& field : def.fields)
        checkName(field.name);
    try {
        db::checks::table(def);
    } catch (const rt::Error&) {
        return 0;
    }
    // Outside the try block on purpose: an rt::Error raised while building SQL for an accepted
    // definition must end the run, not pass as a refusal.
    create(def);
    return 0;
}
