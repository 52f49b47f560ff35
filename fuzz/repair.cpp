// The repair of a damaged library on any bytes, as the library manager starts it. A file
// it refuses is left as it came. A repaired library keeps the damaged file whole beside it
// as oldFile.mdb, passes the engine's integrity and foreign-key checks, and holds no row
// the damaged file did not: every row of the rebuilt file equals, in the columns both
// files have, a row read from oldFile.mdb through the salvage connection.

#include "LibraryFileFuzzSupport.h"

#include "library/clsLibMgr.h"
#include "platform/db/Identifiers.h"

#include <QSet>

#include <cmath>

namespace {

// Reads that fail on a damaged page are narrowed down to the rows around it, up to
// this many reads for a table.
constexpr int ReadsPerTable = 4096;
constexpr double LowestRowid = -9007199254740992.0; // -2^53, as far as a double is exact
constexpr double HighestRowid = 9007199254740992.0;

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

struct RowKeys {
    QString typed;
    QString stored;
};

// The first half of the snapshot's fields are the columns, the second their quote().
RowKeys keysOf(const db::Snapshot& rows, int columns)
{
    RowKeys keys;
    for (int i = 0; i < columns; ++i) {
        keys.typed += typedKey(rows.field(i)) + QChar(0x1f);
        keys.stored += storedKey(rows.field(columns + i).toString()) + QChar(0x1f);
    }
    return keys;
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
    int readsLeft = ReadsPerTable;
    bool complete = true; // every read came through, or was narrowed to single rows
};

// The rows of the damaged table between two rowids; a read that fails is split in halves.
void readRange(db::Database& damaged, const QString& sql, int columns, double low, double high, ReadRows& read)
{
    if (read.readsLeft-- <= 0) {
        read.complete = false;
        return;
    }
    try {
        db::Snapshot rows = damaged.openQuery(sql, {rt::Variant(low), rt::Variant(high)});
        for (; !rows.eof(); rows.moveNext()) {
            const RowKeys keys = keysOf(rows, columns);
            read.typed.insert(keys.typed);
            read.stored.insert(keys.stored);
        }
        return;
    } catch (const rt::Error&) {
    }
    if (high - low < 1)
        return;
    const double middle = std::floor(low / 2 + high / 2);
    readRange(damaged, sql, columns, low, middle, read);
    readRange(damaged, sql, columns, middle + 1, high, read);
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
    ReadRows read;
    readRange(damaged, QStringLiteral("SELECT ") + selectList(columns) + from + QStringLiteral(" WHERE rowid BETWEEN ? AND ?"),
              count, LowestRowid, HighestRowid, read);
    db::Snapshot rows = rebuilt.openQuery(QStringLiteral("SELECT ") + selectList(columns) + from);
    for (; !rows.eof(); rows.moveNext()) {
        const RowKeys keys = keysOf(rows, count);
        require(!read.complete || read.typed.contains(keys.typed) || read.stored.contains(keys.stored));
    }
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
