#include "LibraryRepair.h"

#include "LibraryFiles.h"
#include "LibrarySchema.h"

#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Identifiers.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cmath>
#include <limits>
#include <memory>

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

// Every row that fails (a duplicate or Null key, a missing parent, a value the column
// refuses) is left out; the others keep their values, counters included.
void writeRows(db::Database& clean, const QString& sql, db::Snapshot& walk, TableCopy& copy,
               double& lastRowid)
{
    for (walk.moveFirst(); !walk.eof(); walk.moveNext()) {
        lastRowid = walk.field(0).toDouble();
        ++copy.read;
        std::vector<rt::Variant> values;
        for (int i = 1; i < walk.fieldCount(); ++i)
            values.push_back(walk.field(i));
        try {
            clean.execute(sql, values);
            ++copy.written;
        } catch (const rt::Error&) {
        }
    }
}

// Reads the rows of one table after a rowid, a piece at a time.
class RowReader {
public:
    RowReader(db::Database& damaged, const QString& table, const QStringList& columns)
        : m_damaged(damaged), m_select(QStringLiteral("SELECT rowid, ") + db::ident::quotedList(columns) +
                                       QStringLiteral(" FROM ") + db::ident::quoted(table) +
                                       QStringLiteral(" WHERE rowid > ? ORDER BY rowid LIMIT ?"))
    {
    }

    // Throws where the file is damaged.
    db::Snapshot after(double rowid, int count)
    {
        return m_damaged.openQuery(m_select, {rt::Variant(rowid), rt::Variant(std::int32_t{count})});
    }

private:
    db::Database& m_damaged;
    QString m_select;
};

// Past a damaged place: rows one at a time up to it, then rowids ever further on until
// one reads again. False when nothing past it can be read.
bool stepPastDamage(RowReader& reader, db::Database& clean, const QString& insert, TableCopy& copy,
                    double& lastRowid)
{
    try {
        for (;;) {
            db::Snapshot row = reader.after(lastRowid, 1);
            if (row.recordCount() == 0)
                return false;
            writeRows(clean, insert, row, copy, lastRowid);
        }
    } catch (const rt::Error&) {
    }
    for (double jump = 1; jump < 1e15; jump *= 2) {
        try {
            db::Snapshot row = reader.after(lastRowid + jump, 1);
            if (row.recordCount() == 0)
                return false;
            writeRows(clean, insert, row, copy, lastRowid);
            return true;
        } catch (const rt::Error&) {
        }
    }
    return false;
}

TableCopy copyRows(db::Database& damaged, db::Database& clean, const QString& table)
{
    TableCopy copy;
    const QStringList columns = commonColumns(damaged, clean, table);
    if (columns.isEmpty())
        return copy;
    RowReader reader(damaged, table, columns);
    const QString insert = insertSql(table, columns);
    // A double holds every rowid a library reaches exactly (the variant has no 64-bit integer).
    double lastRowid = -std::numeric_limits<double>::max();
    for (;;) {
        try {
            db::Snapshot rows = reader.after(lastRowid, RowsPerRead);
            if (rows.recordCount() == 0)
                return copy;
            writeRows(clean, insert, rows, copy, lastRowid);
        } catch (const rt::Error&) {
            copy.unreadable = true;
            if (!stepPastDamage(reader, clean, insert, copy, lastRowid))
                return copy;
        }
    }
}

// A table of the damaged file that the library does not know keeps its columns only.
void createExtraTable(db::Database& damaged, db::Database& clean, const QString& table)
{
    db::TableDef def = damaged.tableDef(table);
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

void copyTables(db::Database& damaged, db::Database& clean, RepairOutcome& outcome, RepairProgress* progress)
{
    const QStringList tables = damaged.tableNames();
    const int step = tableStep(tables.size());
    clean.beginTrans();
    for (const QString& table : copyOrder(tables)) {
        grow(progress, step);
        if (!libraryTable(table))
            createExtraTable(damaged, clean, table);
        const TableCopy copy = copyRows(damaged, clean, table);
        const QString name = libraryTable(table) ? libraryTable(table)->name : table;
        if (copy.read > copy.written)
            outcome.droppedRows.emplace_back(name, copy.read - copy.written);
        if (copy.unreadable)
            outcome.unreadableTables << name;
    }
    clean.commitTrans();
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
    RepairOutcome outcome;
    std::unique_ptr<db::Database> damaged;
    try {
        damaged = db::Database::open(path, db::OpenMode::Exclusive);
        damaged->tableNames();
    } catch (const rt::Error&) {
        outcome.failure = QStringLiteral("Unable to open database for repair");
        return outcome;
    }
    QString clean;
    try {
        clean = UnusedNameBeside(QFileInfo(path).absoluteFilePath(), QStringLiteral("repairing"));
        std::unique_ptr<db::Database> rebuilt = createEmptyLibrary(clean);
        grow(progress, RepairProgress::StepTwips);
        copyTables(*damaged, *rebuilt, outcome, progress);
        grow(progress, RepairProgress::StepTwips);
        rebuilt->close();
        damaged->close();
        ReplaceKeepingPrevious(clean, QFileInfo(path).absoluteFilePath(), KeptDamagedName);
        grow(progress, RepairProgress::StepTwips);
        outcome.repaired = true;
        if (progress)
            progress->done();
    } catch (const rt::Error&) {
        if (!clean.isEmpty())
            QFile::remove(clean);
        outcome.failure = QStringLiteral("Create New DB failed");
    }
    return outcome;
}
