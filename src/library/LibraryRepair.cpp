#include "LibraryRepair.h"

#include "LibraryChecks.h"
#include "LibraryFiles.h"
#include "LibrarySchema.h"

#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/FieldValues.h"
#include "platform/db/Identifiers.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

const QString KeptDamagedName = QStringLiteral("oldFile.mdb");
// Rows are read in rowid pieces, so that a damaged page loses only its own rows.
constexpr int RowsPerRead = 500;
// A double holds every rowid between these exactly (the variant has no 64-bit integer);
// a library's counters stay far inside.
constexpr double LowestRowid = -9007199254740992.0; // -2^53
constexpr double HighestRowid = 9007199254740992.0;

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

void writeRows(RowWriter& writer, db::Snapshot& walk, TableCopy& copy, double& lastRowid)
{
    for (walk.moveFirst(); !walk.eof(); walk.moveNext()) {
        // A damaged page may answer with rows out of order: the walk stops there, as
        // anywhere else the engine finds damage, and never goes back.
        const double rowid = walk.field(0).toDouble();
        if (!(rowid > lastRowid))
            throw db::err::make(db::err::Corrupt);
        lastRowid = rowid;
        ++copy.read;
        std::vector<rt::Variant> values;
        for (int i = 1; i < walk.fieldCount(); ++i)
            values.push_back(walk.field(i));
        if (writer.write(values))
            ++copy.written;
    }
}

// Reads the rows of one table after a rowid, a piece at a time.
class RowReader {
public:
    RowReader(db::Database& damaged, const QString& table, const QStringList& columns)
        : m_damaged(damaged), m_select(QStringLiteral("SELECT rowid, ") + db::ident::quotedList(columns) +
                                       QStringLiteral(" FROM ") + db::ident::quoted(table) +
                                       QStringLiteral(" WHERE rowid > ? ORDER BY rowid LIMIT ?")),
          m_selectOne(QStringLiteral("SELECT rowid, ") + db::ident::quotedList(columns) + QStringLiteral(" FROM ") +
                      db::ident::quoted(table) + QStringLiteral(" WHERE rowid = ?"))
    {
    }

    // Throws where the file is damaged.
    db::Snapshot after(double rowid, int count)
    {
        return m_damaged.openQuery(m_select, {rt::Variant(rowid), rt::Variant(std::int32_t{count})});
    }
    db::Snapshot at(double rowid) { return m_damaged.openQuery(m_selectOne, {rt::Variant(rowid)}); }

private:
    db::Database& m_damaged;
    QString m_select;
    QString m_selectOne;
};

// Throws where the file is damaged; False when the row is not there.
bool copyRowAt(RowReader& reader, RowWriter& writer, TableCopy& copy, double rowid, double& lastRowid)
{
    db::Snapshot row = reader.at(rowid);
    if (row.recordCount() == 0)
        return false;
    writeRows(writer, row, copy, lastRowid);
    return true;
}

// The first rowid past lastRowid from which the rows read again: rowids ever further on
// until one reads, then halving back, so that no readable row after the damage is
// skipped. False when nothing past it can be read.
bool seekPastDamage(RowReader& reader, double& lastRowid)
{
    double failing = lastRowid;
    double reading = 0;
    bool found = false;
    for (double jump = 1; lastRowid + jump <= HighestRowid && !found; jump *= 2) {
        try {
            reader.after(lastRowid + jump, 1);
            reading = lastRowid + jump;
            found = true;
        } catch (const rt::Error&) {
            failing = lastRowid + jump;
        }
    }
    if (!found)
        return false;
    while (reading - failing > 1) {
        const double middle = std::floor((failing + reading) / 2);
        try {
            reader.after(middle, 1);
            reading = middle;
        } catch (const rt::Error&) {
            failing = middle;
        }
    }
    lastRowid = failing;
    return true;
}

// Past a damaged place: rows one at a time up to it, then on from the first rowid that
// reads again. False when nothing past it can be read.
bool stepPastDamage(RowReader& reader, RowWriter& writer, TableCopy& copy, double& lastRowid)
{
    try {
        for (;;) {
            db::Snapshot row = reader.after(lastRowid, 1);
            if (row.recordCount() == 0)
                return false;
            writeRows(writer, row, copy, lastRowid);
        }
    } catch (const rt::Error&) {
    }
    if (!seekPastDamage(reader, lastRowid))
        return false;
    // The rows after lastRowid read again, but the row at its rowid + 1 may lie on the
    // damaged page; it is taken on its own when it reads.
    const double next = lastRowid + 1;
    try {
        copyRowAt(reader, writer, copy, next, lastRowid);
    } catch (const rt::Error&) {
    }
    lastRowid = std::max(lastRowid, next);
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
    double lastRowid = LowestRowid;
    for (;;) {
        try {
            db::Snapshot rows = reader.after(lastRowid, RowsPerRead);
            if (rows.recordCount() == 0)
                return copy;
            writeRows(writer, rows, copy, lastRowid);
        } catch (const rt::Error&) {
            copy.unreadable = true;
            if (!stepPastDamage(reader, writer, copy, lastRowid))
                return copy;
        }
    }
}

// What a rebuild makes of a damaged file: the clean file's own tables, where the
// tables the plan does not know come from, and the name the damaged file is kept under.
struct RebuildPlan {
    std::unique_ptr<db::Database> (*createClean)(const QString& path);
    const db::TableDef* (*knownTable)(const QString& name);
    bool keepExtraIndexes;
    QString keptName;
};

// A table the plan does not know keeps its columns, and its indexes only where the
// plan says so (a library's foreign table may carry any index; a duplicate row a unique
// index refuses is then left out like any other refused row).
void createExtraTable(db::Database& damaged, db::Database& clean, const QString& table, bool keepIndexes)
{
    db::TableDef def = damaged.tableDef(table);
    if (!keepIndexes)
        def.indexes.clear();
    clean.createTable(def);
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
        if (!known)
            createExtraTable(damaged, clean, table, plan.keepExtraIndexes);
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
