#include "LibraryRepair.h"

#include "LibraryChecks.h"
#include "LibraryFiles.h"
#include "LibrarySchema.h"

#include "platform/db/Database.h"
#include "platform/db/Definitions.h"
#include "platform/db/Errors.h"
#include "platform/db/FieldValues.h"
#include "platform/db/Identifiers.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace {

const QString KeptDamagedName = QStringLiteral("oldFile.mdb");
// Rows are read in rowid pieces, so that a damaged page loses only its own rows.
constexpr int RowsPerRead = 500;

struct TableCopy {
    std::int64_t read = 0;
    std::int64_t written = 0;
    bool unreadable = false; // rows past a damaged place could not be counted
};

bool isChildTable(const QString& table)
{
    for (const db::RelationDef& relation : LibraryRelations()) {
        if (relation.enforced() && db::sameName(relation.foreignTable, table))
            return true;
    }
    return false;
}

const db::TableDef* libraryTable(const QString& name)
{
    for (const db::TableDef& def : LibraryTables()) {
        if (db::sameName(def.name, name))
            return &def;
    }
    return nullptr;
}

// Parents first, so that the clean copy's relations judge each child row.
QStringList copyOrder(const QStringList& tables)
{
    QStringList parents;
    QStringList children;
    for (const QString& table : tables)
        (isChildTable(table) ? children : parents) << table;
    return parents + children;
}

QStringList commonColumns(db::Database& damaged, db::Database& clean, const QString& table)
{
    QStringList columns;
    const db::TableDef target = clean.tableDef(table);
    for (const db::FieldDef& field : damaged.tableDef(table).fields) {
        if (target.field(field.name))
            columns << field.name;
    }
    return columns;
}

QString insertSql(const QString& table, const QStringList& columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + db::ident::quoted(table) + QStringLiteral(" (") +
           db::ident::quotedList(columns) + QStringLiteral(") VALUES (") + marks.join(u',') +
           QLatin1Char(')');
}

// Writes rows read from the damaged file into a clean table.
class RowWriter {
public:
    RowWriter(db::Database& clean, const QString& table, const QStringList& columns)
        : m_clean(clean), m_table(table), m_columns(columns), m_insert(insertSql(table, columns))
    {
        const db::TableDef target = clean.tableDef(table);
        for (const QString& column : columns)
            m_fields.push_back(*target.field(column));
    }

    // A value the clean column refuses is cut to its size or left out, and the row tried
    // again; a row that still fails (a duplicate or Null key, a missing parent) is left
    // out. The others keep their values, counters included. False when left out.
    bool write(const std::vector<rt::Variant>& values)
    {
        if (tryInsert(m_insert, values))
            return true;
        QStringList columns;
        std::vector<rt::Variant> accepted;
        bool changed = false;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (std::optional<rt::Variant> value = acceptable(values[i], m_fields[i], changed)) {
                columns << m_columns[static_cast<qsizetype>(i)];
                accepted.push_back(std::move(*value));
            }
        }
        return changed && tryInsert(insertSql(m_table, columns), accepted);
    }

private:
    bool tryInsert(const QString& sql, const std::vector<rt::Variant>& values)
    {
        try {
            m_clean.execute(sql, values);
            return true;
        } catch (const rt::Error&) {
            return false;
        }
    }

    // The value as the column takes it: as it is, a text cut to the column's size, or
    // nothing when the column cannot hold it.
    static std::optional<rt::Variant> acceptable(const rt::Variant& value, const db::FieldDef& field, bool& changed)
    {
        if (value.isNull())
            return value;
        try {
            db::values::toFieldType(value, field);
        } catch (const rt::Error& e) {
            changed = true;
            if (e.number() != db::err::FieldTooSmall)
                return std::nullopt;
            return rt::Variant(db::values::cutToCharacters(value.toString(), field.size));
        }
        if (field.isText() && !field.allowZeroLength && value.toString().isEmpty()) {
            changed = true;
            return std::nullopt;
        }
        return value;
    }

    db::Database& m_clean;
    QString m_table;
    QStringList m_columns;
    std::vector<db::FieldDef> m_fields;
    QString m_insert;
};

// Where the next read of a table starts: rowids are 64-bit integers, and a row may sit
// at either end of their range.
struct Cursor {
    std::int64_t next = std::numeric_limits<std::int64_t>::min();
    bool pastEnd = false; // the row at the highest rowid was taken

    void passed(std::int64_t rowid)
    {
        pastEnd = rowid == std::numeric_limits<std::int64_t>::max();
        if (!pastEnd)
            next = rowid + 1;
    }
};

// A rowid goes into a query as its decimal text: the layer's values hold no 64-bit
// integer, and a double rounds those beyond 2^53.
rt::Variant rowidValue(std::int64_t rowid)
{
    return rt::Variant(QString::number(rowid));
}

// Takes one row read from the damaged file into the clean copy.
using RowTaker = std::function<void(std::int64_t rowid, const std::vector<rt::Variant>& values)>;

void takeRow(RowWriter& writer, TableCopy& copy, Cursor& cursor, std::int64_t rowid,
             const std::vector<rt::Variant>& values)
{
    // A damaged page may answer with rows out of order: the walk stops there, as
    // anywhere else the engine finds damage, and never goes back.
    if (cursor.pastEnd || rowid < cursor.next)
        throw db::err::make(db::err::Corrupt);
    cursor.passed(rowid);
    ++copy.read;
    if (writer.write(values))
        ++copy.written;
}

// Reads the rows of one table from a rowid on, a piece at a time. Each read walks the
// rows one step after the other and hands on every row before the place where the
// engine finds damage: a damaged interior page may hide rows from every look-up by
// rowid that a walk through their leaf page still reads.
class RowReader {
public:
    RowReader(db::Database& damaged, const QString& table, const QStringList& columns)
        : m_damaged(damaged), m_select(selectSql(table, columns) +
                                       QStringLiteral(" WHERE rowid >= CAST(? AS INTEGER) ORDER BY rowid LIMIT ?")),
          m_selectOne(selectSql(table, columns) + QStringLiteral(" WHERE rowid = CAST(? AS INTEGER)"))
    {
    }

    // Up to count rows from rowid on; throws where the file is damaged, once the rows
    // before that place are taken. The number of rows read.
    int from(std::int64_t rowid, int count, const RowTaker& take)
    {
        return walk(m_select, {rowidValue(rowid), rt::Variant(std::int32_t{count})}, take);
    }
    int at(std::int64_t rowid, const RowTaker& take) { return walk(m_selectOne, {rowidValue(rowid)}, take); }
    // Whether the first row from rowid on reads (or there is none).
    bool readsFrom(std::int64_t rowid)
    {
        try {
            from(rowid, 1, [](std::int64_t, const std::vector<rt::Variant>&) {});
            return true;
        } catch (const rt::Error&) {
            return false;
        }
    }

private:
    static QString selectSql(const QString& table, const QStringList& columns)
    {
        return QStringLiteral("SELECT rowid, ") + db::ident::quotedList(columns) + QStringLiteral(" FROM ") +
               db::ident::quoted(table);
    }

    int walk(const QString& sql, const std::vector<rt::Variant>& parameters, const RowTaker& take)
    {
        db::Statement statement = m_damaged.connection().prepare(sql);
        statement.bindAll(parameters);
        std::vector<std::optional<db::FieldDef>> types; // once the first row is there
        int rows = 0;
        while (statement.step()) {
            const int columns = statement.columnCount();
            for (int c = static_cast<int>(types.size()); c < columns; ++c)
                types.push_back(statement.declaredField(c));
            std::vector<rt::Variant> values;
            for (int c = 1; c < columns; ++c)
                values.push_back(statement.value(c, types[static_cast<std::size_t>(c)]));
            take(statement.int64(0), values);
            ++rows;
        }
        return rows;
    }

    db::Database& m_damaged;
    QString m_select;
    QString m_selectOne;
};

// The rowid a step of distance past from lands on (the distance within the range).
std::int64_t stepped(std::int64_t from, std::uint64_t distance)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(from) + distance);
}

// The first rowid past the cursor from which the rows read again: rowids ever further on
// until one reads (from the furthest that failed again once the jumps outgrow the range,
// as the rows may lie anywhere in it), then halving back, so that no readable row after
// the damage is skipped. Nothing when nothing past it can be read.
std::optional<std::int64_t> seekPastDamage(RowReader& reader, const Cursor& cursor)
{
    constexpr std::int64_t Highest = std::numeric_limits<std::int64_t>::max();
    std::int64_t failing = cursor.next;
    std::optional<std::int64_t> reading;
    for (std::int64_t base = cursor.next; !reading; base = failing) {
        const std::uint64_t room = static_cast<std::uint64_t>(Highest) - static_cast<std::uint64_t>(base);
        if (room == 0)
            return std::nullopt;
        for (std::uint64_t jump = 1; jump != 0 && jump <= room && !reading; jump <<= 1) {
            const std::int64_t rowid = stepped(base, jump);
            if (reader.readsFrom(rowid))
                reading = rowid;
            else
                failing = rowid;
        }
    }
    for (;;) {
        const std::uint64_t gap = static_cast<std::uint64_t>(*reading) - static_cast<std::uint64_t>(failing);
        if (gap <= 1)
            return reading;
        const std::int64_t middle = stepped(failing, gap / 2);
        if (reader.readsFrom(middle))
            reading = middle;
        else
            failing = middle;
    }
}

// Past a damaged place: rows one at a time up to it, then on from the first rowid that
// reads again. False when nothing past it can be read.
bool stepPastDamage(RowReader& reader, const RowTaker& take, Cursor& cursor)
{
    try {
        while (!cursor.pastEnd) {
            if (reader.from(cursor.next, 1, take) == 0)
                return false;
        }
        return false;
    } catch (const rt::Error&) {
    }
    const std::optional<std::int64_t> readsAgain = seekPastDamage(reader, cursor);
    if (!readsAgain)
        return false;
    // The rows from there on read again, but the row just before may lie on the damaged
    // page; it is taken on its own when it reads.
    try {
        reader.at(*readsAgain - 1, take);
    } catch (const rt::Error&) {
    }
    if (!cursor.pastEnd && cursor.next < *readsAgain)
        cursor.next = *readsAgain;
    return true;
}

TableCopy copyRows(db::Database& damaged, db::Database& clean, const QString& table)
{
    TableCopy copy;
    const QStringList columns = commonColumns(damaged, clean, table);
    if (columns.isEmpty())
        return copy;
    RowReader reader(damaged, table, columns);
    RowWriter writer(clean, table, columns);
    Cursor cursor;
    const RowTaker take = [&](std::int64_t rowid, const std::vector<rt::Variant>& values) {
        takeRow(writer, copy, cursor, rowid, values);
    };
    while (!cursor.pastEnd) {
        try {
            if (reader.from(cursor.next, RowsPerRead, take) == 0)
                return copy;
        } catch (const rt::Error&) {
            copy.unreadable = true;
            if (!stepPastDamage(reader, take, cursor))
                return copy;
        }
    }
    return copy;
}

// What a rebuild makes of a damaged file: the clean file's own tables, where the
// tables the plan does not know come from, and the name the damaged file is kept under.
struct RebuildPlan {
    std::unique_ptr<db::Database> (*createClean)(const QString& path);
    const db::TableDef* (*knownTable)(const QString& name);
    // A table the plan does not know is copied with its own definition; otherwise it is
    // left out (it stays in the kept damaged file).
    bool keepExtraTables;
    QString keptName;
};

// A table the plan does not know, with its columns and indexes (a duplicate row a unique
// index refuses is then left out like any other refused row).
void createExtraTable(db::Database& damaged, db::Database& clean, const QString& table)
{
    clean.createTable(damaged.tableDef(table));
}

// The library's tables and relations without the seed rows of a new library: every row
// comes from the damaged file.
std::unique_ptr<db::Database> createEmptyLibrary(const QString& path)
{
    std::unique_ptr<db::Database> library = db::Database::create(path);
    for (const db::TableDef& table : LibraryTables())
        library->createTable(table);
    for (const db::RelationDef& relation : LibraryRelations())
        library->appendRelation(relation);
    return library;
}

std::unique_ptr<db::Database> createEmptyFile(const QString& path)
{
    return db::Database::create(path);
}

const db::TableDef* noKnownTable(const QString&)
{
    return nullptr;
}

// A repaired library holds only the program's own definitions: the file's other tables
// would carry the file's own sizes, types and constraints into it.
const RebuildPlan LibraryPlan{createEmptyLibrary, libraryTable, false, KeptDamagedName};
// The finder's tables are all its own, with the indexes its searches rely on.
const RebuildPlan FinderPlan{createEmptyFile, noKnownTable, true, QStringLiteral("oldCompany.mdb")};

void grow(RepairProgress* progress, int twips)
{
    if (progress)
        progress->grow(twips);
}

// Each table's share of one step, halves to even.
int tableStep(qsizetype tables)
{
    return tables > 0 ? static_cast<int>(std::nearbyint(double(RepairProgress::StepTwips) / double(tables)))
                      : 0;
}

void copyTables(db::Database& damaged, db::Database& clean, const RebuildPlan& plan, RepairOutcome& outcome,
                RepairProgress* progress)
{
    const QStringList tables = damaged.tableNames();
    const int step = tableStep(tables.size());
    clean.beginTrans();
    for (const QString& table : copyOrder(tables)) {
        grow(progress, step);
        const db::TableDef* known = plan.knownTable(table);
        if (!known && !plan.keepExtraTables) {
            outcome.leftOutTables << table;
            continue;
        }
        if (!known)
            createExtraTable(damaged, clean, table);
        const TableCopy copy = copyRows(damaged, clean, table);
        const QString name = known ? known->name : table;
        if (copy.read > copy.written)
            outcome.droppedRows.emplace_back(name, copy.read - copy.written);
        if (copy.unreadable)
            outcome.unreadableTables << name;
    }
    clean.commitTrans();
}

// The clean copy replaces the damaged file only once it passes the checks that any
// library from outside must pass.
void checkRebuilt(db::Database& rebuilt)
{
    const QString fault = LibraryIntegrityFault(rebuilt);
    if (!fault.isEmpty())
        throw rt::Error(db::err::Corrupt, fault);
}

RepairOutcome rebuildFile(const QString& path, const RebuildPlan& plan, RepairProgress* progress)
{
    RepairOutcome outcome;
    std::unique_ptr<db::Database> damaged;
    try {
        // Read only: the damaged file is kept as it is. The swap at the end refuses it
        // while another connection holds it.
        damaged = db::Database::open(path, db::OpenMode::Salvage);
        // The damaged file's declared sizes may be any: no text is read longer than a memo
        // of ours may be (each is then cut to its column on the write).
        damaged->connection().capTexts(db::MaxMemoBytes);
        damaged->tableNames();
    } catch (const rt::Error&) {
        outcome.failure = QStringLiteral("Unable to open database for repair");
        return outcome;
    }
    QString clean;
    try {
        clean = UnusedNameBeside(QFileInfo(path).absoluteFilePath(), QStringLiteral("repairing"));
        std::unique_ptr<db::Database> rebuilt = plan.createClean(clean);
        grow(progress, RepairProgress::StepTwips);
        copyTables(*damaged, *rebuilt, plan, outcome, progress);
        grow(progress, RepairProgress::StepTwips);
        checkRebuilt(*rebuilt);
        rebuilt->close();
        damaged->close();
        ReplaceKeepingPrevious(clean, QFileInfo(path).absoluteFilePath(), plan.keptName);
        grow(progress, RepairProgress::StepTwips);
        outcome.repaired = true;
    } catch (const rt::Error&) {
        if (!clean.isEmpty())
            QFile::remove(clean);
        outcome.failure = QStringLiteral("Create New DB failed");
    }
    return outcome;
}

} // namespace

std::int64_t RepairOutcome::totalDropped() const
{
    std::int64_t total = 0;
    for (const auto& [table, rows] : droppedRows)
        total += rows;
    return total;
}

RepairOutcome RepairLibraryFile(const QString& path, RepairProgress* progress)
{
    RepairOutcome outcome = rebuildFile(path, LibraryPlan, progress);
    if (progress) {
        if (outcome.repaired)
            progress->done();
        else
            progress->failed();
    }
    return outcome;
}

RepairOutcome RepairFinderFile(const QString& path)
{
    return rebuildFile(path, FinderPlan, nullptr);
}
