// The repair of a damaged library on any bytes, as the library manager starts it. A file
// it refuses is left as it came. A repaired library keeps the damaged file whole beside it
// as oldFile.mdb, passes the engine's integrity and foreign-key checks, and holds no row
// the damaged file did not: every row of the rebuilt file equals, in the columns both
// files have, a row read from oldFile.mdb through the salvage connection, but for values
// its columns refused (cut to their size, or left out for their default).

#include "LibraryFileFuzzSupport.h"

#include "library/clsLibMgr.h"
#include "platform/db/FieldValues.h"
#include "platform/db/Identifiers.h"

#include <QSet>

#include <cstdint>
#include <limits>

namespace {

// Reads that fail on a damaged page are narrowed down to the rows around it, up to
// this many reads for a table. A range read across a damaged page may also answer with
// fewer rows and no error, so a failed range this narrow is read a rowid at a time.
constexpr int ReadsPerTable = 4096;
constexpr std::uint64_t RowByRowWidth = 256;

// A rowid goes into a query as its decimal text: rowids are 64-bit integers, which a
// double does not hold beyond 2^53.
rt::Variant rowidValue(std::int64_t rowid)
{
    return rt::Variant(QString::number(rowid));
}

// One value as the layer reads it (a number-like text and a number agree, as the clean
// column's type may turn one into the other), or as the engine stores it (quote()).
QString typedKey(const rt::Variant& value)
{
    if (value.isNull() || value.isEmpty())
        return QStringLiteral("N");
    bool number = value.isNumber();
    double figure = number ? value.toDouble() : 0;
    QString text;
    if (!number) {
        text = value.toString();
        figure = text.toDouble(&number);
    }
    return number ? QStringLiteral("D") + QString::number(figure, 'g', 17) : QStringLiteral("S") + text;
}

QString storedKey(const QString& quoted)
{
    bool number = false;
    const double figure = quoted.toDouble(&number);
    return number ? QStringLiteral("D") + QString::number(figure, 'g', 17) : QStringLiteral("S") + quoted;
}

// A row's values, each as typedKey() and storedKey() make it and as text.
struct RowKeys {
    QStringList typed;
    QStringList stored;
    QStringList texts;

    QString typedRow() const { return typed.join(QChar(0x1f)); }
    QString storedRow() const { return stored.join(QChar(0x1f)); }
};

// The first half of a row's values are the columns, the second their quote().
RowKeys keysOf(const std::vector<rt::Variant>& row, int columns)
{
    RowKeys keys;
    for (int i = 0; i < columns; ++i) {
        const rt::Variant& value = row[static_cast<std::size_t>(i)];
        keys.typed << typedKey(value);
        keys.stored << storedKey(row[static_cast<std::size_t>(columns + i)].toString());
        keys.texts << (value.isNull() || value.isEmpty() ? QString() : value.toString());
    }
    return keys;
}

RowKeys keysOf(const db::Snapshot& rows, int columns)
{
    std::vector<rt::Variant> row;
    for (int i = 0; i < 2 * columns; ++i)
        row.push_back(rows.field(i));
    return keysOf(row, columns);
}

QString selectList(const QStringList& columns)
{
    QStringList quoted;
    for (const QString& column : columns)
        quoted << QStringLiteral("quote(") + db::ident::quoted(column) + QLatin1Char(')');
    return db::ident::quotedList(columns) + QStringLiteral(", ") + quoted.join(QStringLiteral(", "));
}

struct ReadRows {
    QSet<QString> typed;
    QSet<QString> stored;
    std::vector<RowKeys> rows;
    int readsLeft = ReadsPerTable;
    bool complete = true; // every read came through, or was narrowed to single rows

    void add(db::Snapshot snapshot, int columns)
    {
        for (; !snapshot.eof(); snapshot.moveNext())
            add(keysOf(snapshot, columns));
    }

    void add(RowKeys keys)
    {
        typed.insert(keys.typedRow());
        stored.insert(keys.storedRow());
        rows.push_back(std::move(keys));
    }
};

// The rows a walk from the table's start reads, step by step, before the first damaged
// place: a damaged interior page may hide rows from every look-up by rowid that a walk
// through their leaf page still reads.
void readFromStart(db::Database& damaged, const QString& select, int columns, ReadRows& read)
{
    try {
        db::Statement walk = damaged.connection().prepare(select + QStringLiteral(" ORDER BY rowid"));
        while (walk.step()) {
            std::vector<rt::Variant> row;
            for (int i = 0; i < 2 * columns; ++i)
                row.push_back(walk.value(i));
            read.add(keysOf(row, columns));
        }
    } catch (const rt::Error&) {
    }
}

struct TableReads {
    QString range; // rowids between two parameters
    QString one;   // the rowid of one parameter
    int columns;
};

// Each rowid of a narrow range on its own, as the repair reads past a damaged page; a
// row that does not read even so cannot have been read by the repair either.
void readRowByRow(db::Database& damaged, const TableReads& reads, std::int64_t low, std::int64_t high,
                  ReadRows& read)
{
    for (std::int64_t rowid = low;; ++rowid) {
        if (read.readsLeft-- <= 0) {
            read.complete = false;
            return;
        }
        try {
            read.add(damaged.openQuery(reads.one, {rowidValue(rowid)}), reads.columns);
        } catch (const rt::Error&) {
        }
        if (rowid == high)
            return;
    }
}

// The rows of the damaged table between two rowids; a read that fails is split in halves.
void readRange(db::Database& damaged, const TableReads& reads, std::int64_t low, std::int64_t high,
               ReadRows& read)
{
    if (read.readsLeft-- <= 0) {
        read.complete = false;
        return;
    }
    try {
        read.add(damaged.openQuery(reads.range, {rowidValue(low), rowidValue(high)}), reads.columns);
        return;
    } catch (const rt::Error&) {
    }
    const std::uint64_t width = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
    if (width < RowByRowWidth) {
        readRowByRow(damaged, reads, low, high, read);
        return;
    }
    const auto middle = static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + width / 2);
    readRange(damaged, reads, low, middle, read);
    readRange(damaged, reads, middle + 1, high, read);
}

// A rebuilt value stands for a damaged one when it is the same, or what the repair makes
// of a value its column refuses: the text cut to the column's size, or the column's
// default in its place.
bool standsFor(const RowKeys& rebuilt, const RowKeys& damaged, const QStringList& leftOut)
{
    for (qsizetype i = 0; i < rebuilt.typed.size(); ++i) {
        const bool same = rebuilt.typed[i] == damaged.typed[i] || rebuilt.stored[i] == damaged.stored[i];
        const bool cut = rebuilt.typed[i].startsWith(u'S') && damaged.texts[i].startsWith(rebuilt.texts[i]);
        if (!same && !cut && rebuilt.typed[i] != leftOut[i])
            return false;
    }
    return true;
}

bool wasRead(const RowKeys& rebuilt, const ReadRows& read, const QStringList& leftOut)
{
    if (read.typed.contains(rebuilt.typedRow()) || read.stored.contains(rebuilt.storedRow()))
        return true;
    for (const RowKeys& damaged : read.rows)
        if (standsFor(rebuilt, damaged, leftOut))
            return true;
    return false;
}

QStringList sharedColumns(db::Database& rebuilt, db::Database& damaged, const QString& table)
{
    QStringList columns;
    const db::TableDef source = damaged.tableDef(table);
    for (const db::FieldDef& field : rebuilt.tableDef(table).fields)
        if (source.field(field.name))
            columns << field.name;
    return columns;
}

// What a column of the rebuilt table holds where the repair left a value out.
QStringList leftOutKeys(db::Database& rebuilt, const QString& table, const QStringList& columns)
{
    QStringList keys;
    const db::TableDef def = rebuilt.tableDef(table);
    for (const QString& column : columns) {
        const db::FieldDef& field = *def.field(column);
        keys << typedKey(db::values::toFieldType(field.defaultValue, field));
    }
    return keys;
}

// Every row of the table in the rebuilt file was read from the damaged one.
void requireRowsFromDamaged(db::Database& rebuilt, db::Database& damaged, const QString& table)
{
    const QString from = QStringLiteral(" FROM ") + db::ident::quoted(table);
    db::Snapshot rebuiltRows = rebuilt.openQuery(QStringLiteral("SELECT count(*)") + from);
    if (rebuiltRows.field(0).toDouble() == 0)
        return;
    require(damaged.hasTable(table));
    const QStringList columns = sharedColumns(rebuilt, damaged, table);
    require(!columns.isEmpty());
    const int count = static_cast<int>(columns.size());
    const QString select = QStringLiteral("SELECT ") + selectList(columns) + from;
    const TableReads reads{select + QStringLiteral(" WHERE rowid BETWEEN CAST(? AS INTEGER) AND CAST(? AS INTEGER)"),
                           select + QStringLiteral(" WHERE rowid = CAST(? AS INTEGER)"), count};
    ReadRows read;
    readFromStart(damaged, select, count, read);
    readRange(damaged, reads, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
              read);
    if (!read.complete)
        return;
    const QStringList leftOut = leftOutKeys(rebuilt, table, columns);
    db::Snapshot rows = rebuilt.openQuery(select);
    for (; !rows.eof(); rows.moveNext())
        require(wasRead(keysOf(rows, count), read, leftOut));
}

void requireSoundRepair(const QString& path, const QString& kept)
{
    try {
        std::unique_ptr<db::Database> rebuilt = db::Database::open(path, db::OpenMode::ReadOnly);
        require(passesEngineChecks(*rebuilt));
        std::unique_ptr<db::Database> damaged = db::Database::open(kept, db::OpenMode::Salvage);
        for (const QString& table : rebuilt->tableNames())
            requireRowsFromDamaged(*rebuilt, *damaged, table);
    } catch (const rt::Error&) {
        require(false); // the rebuilt file reads, and so does what the repair read from
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = placeInput(QStringLiteral("vd.mdb"), data, size);
    const QByteArray before = bytesOf(path);
    clsLibMgr manager;
    if (!manager.FixDB(path)) {
        require(bytesOf(path) == before);
        return 0;
    }
    const QString kept = fuzzHome().filePath(QStringLiteral("oldFile.mdb"));
    require(bytesOf(kept) == before);
    requireSoundRepair(path, kept);
    return 0;
}
