// Builds a library of companies (5,000 unless told; ten annual rows, 40 quarterly rows
// and 120 monthly prices each), then seeks every company by primary key and reads its
// rows; once through the db layer and once directly on the SQLite C API, and prints both
// times and their ratio. Run by hand: bench_library [companies] [folder].

#include "RawLibrary.h"

#include "library/LibrarySchema.h"
#include "platform/db/Transaction.h"

#include "SameWork.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>

namespace {

constexpr int DefaultCompanies = 5000;
constexpr int Years = 10;
constexpr int Quarters = 40;
constexpr int Months = 120;

// Looks the definition up by name, one table after another. A name the schema does not have aborts
// the run, so a misspelt table cannot quietly leave rows out of the measured work.
const db::TableDef& table(const char* name)
{
    for (const db::TableDef& t : LibraryTables())
        if (t.name == QLatin1String(name))
            return t;
    std::abort();
}

// A full row: the counter left Null, numbers from the position, texts short.
std::vector<rt::Variant> row(const db::TableDef& def, std::int32_t id, int key1, int key2)
{
    std::vector<rt::Variant> values;
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        const db::FieldDef& f = def.fields[i];
        // The position and both keys go into the number, so the many rows of one company differ.
        // For id 3, field 2, keys 1995 and 1: 1.5 + 2 + 498.75 + 1 = 503.25.
        const double x = id * 0.5 + static_cast<double>(i) + key1 * 0.25 + key2;
        switch (f.type) {
        case db::FieldType::Boolean:
            values.emplace_back((id + static_cast<int>(i)) % 2 == 0);
            break;
        case db::FieldType::Byte:
            // The remainder keeps the value in 0 to 199, within what a byte holds, however many
            // companies are asked for.
            values.push_back(rt::Variant::byte(static_cast<std::uint8_t>((id + i) % 200)));
            break;
        case db::FieldType::Integer:
            // Stays below 3000 and so fits 16 bits even when the id does not.
            values.emplace_back(static_cast<std::int16_t>((id + i) % 3000));
            break;
        case db::FieldType::Long:
            values.emplace_back(static_cast<std::int32_t>(id));
            break;
        case db::FieldType::Currency:
            // The raw form counts ten-thousandths, so 503.25 is handed over as 5,032,500.
            values.emplace_back(rt::Currency::fromRaw(static_cast<std::int64_t>(x * 10000)));
            break;
        case db::FieldType::Single:
            values.emplace_back(static_cast<float>(x));
            break;
        case db::FieldType::Double:
        case db::FieldType::Date:
            values.emplace_back(x);
            break;
        case db::FieldType::Text:
            // Cut to the field's declared size: company 12345 in a field of four characters
            // becomes "T123".
            values.emplace_back(QStringLiteral("T%1").arg(id).left(f.size));
            break;
        case db::FieldType::Memo:
            values.emplace_back(QStringLiteral("Memo of %1").arg(id));
            break;
        }
        // Each case above appends one value, so back() belongs to this field. The Null keeps its
        // place, because insert pairs values and fields by position.
        if (f.autoIncrement)
            values.back() = rt::Variant::null();
    }
    return values;
}

// Keys of the child rows: (year, quarter or month) set over the id-and-key columns.
std::vector<rt::Variant> childRow(const char* name, std::int32_t id, int year, int part)
{
    // Year and part are also handed to row as its two keys, so the numeric columns change from one
    // period to the next and not just the key columns.
    std::vector<rt::Variant> values = row(table(name), id, year, part);
    values[1] = rt::Variant(static_cast<std::int16_t>(year));
    // Part 0 marks a row with no quarter or month, as for Annual; its third column then keeps the
    // value that row gave it.
    if (part > 0)
        values[2] = rt::Variant::byte(static_cast<std::uint8_t>(part));
    return values;
}

// Hands out 171 rows per company (1 + 10 + 40 + 120), the company's own row ahead of its child
// rows. Both sides are filled through this function, so they store the same values in the same
// order.
void forEachRow(int companies,
                const std::function<void(const db::TableDef&, const std::vector<rt::Variant>&)>& put)
{
    for (std::int32_t id = 1; id <= companies; ++id) {
        put(table("Company"), row(table("Company"), id, 0, 0));
        for (int y = 0; y < Years; ++y)
            put(table("Annual"), childRow("Annual", id, 1995 + y, 0));
        // Four quarters make a year: q = 5 gives 1995 + 1 = 1996 and quarter 5 % 4 + 1 = 2.
        for (int q = 0; q < Quarters; ++q)
            put(table("Quarterly"), childRow("Quarterly", id, 1995 + q / 4, q % 4 + 1));
        // Twelve months make a year: m = 13 gives 1996 and month 2, and the last, m = 119, gives
        // December 2004.
        for (int m = 0; m < Months; ++m)
            put(table("Prices"), childRow("Prices", id, 1995 + m / 12, m % 12 + 1));
    }
}

// The db layer: recordsets per table, fields set by name as the library code does.
class LayerLibrary {
public:
    explicit LayerLibrary(db::Database& database) : m_database(database)
    {
        // The order matters: readCompany takes the first recordset as the company and all later
        // ones as child tables. The index is chosen once here, since every seek below goes by the
        // primary key.
        for (const char* name : {"Company", "Annual", "Quarterly", "Prices"}) {
            m_tables.push_back(database.openTable(QString::fromLatin1(name)));
            m_tables.back().setIndex(QStringLiteral("PrimaryKey"));
        }
    }

    // Fields are looked up by name for each value, which is part of the cost being measured. A
    // counter field is skipped and left to the database, so ids that are counters match the loop's
    // ids only when counting starts at 1 in a new file.
    void insert(const db::TableDef& def, const std::vector<rt::Variant>& values)
    {
        db::TableRecordset& t = tableFor(def);
        t.addNew();
        for (std::size_t i = 0; i < values.size(); ++i)
            if (!def.fields[i].autoIncrement)
                t.setField(def.fields[i].name, values[i]);
        t.update();
    }

    std::int64_t readCompany(std::int32_t id)
    {
        std::int64_t values = 0;
        db::TableRecordset& company = m_tables[0];
        // A company that is not found adds nothing to the checksum, which then differs from that
        // of a side that did find it.
        company.seek(QStringLiteral("="), {rt::Variant(id)});
        if (!company.noMatch())
            values += readRow(company);
        for (std::size_t t = 1; t < m_tables.size(); ++t) {
            db::TableRecordset& rows = m_tables[t];
            // The seek gives just the first key column and lands on the first row whose key is not
            // below the id. The loop then walks on while the id stays the same. If a company had
            // no rows, the seek would land on a later company or at the end, and the loop would
            // stop at once.
            for (rows.seek(QStringLiteral(">="), {rt::Variant(id)});
                 !rows.eof() && rows.field(0).rawInteger() == id; rows.moveNext())
                values += readRow(rows);
        }
        return values;
    }

private:
    // Searches the four open recordsets by table name for each inserted row, and aborts for a
    // table that was not opened.
    db::TableRecordset& tableFor(const db::TableDef& def)
    {
        for (db::TableRecordset& t : m_tables)
            if (t.definition().name == def.name)
                return t;
        std::abort();
    }

    // Every column is fetched, so no value escapes the timing. A plain sum does not depend on the
    // order of columns or rows.
    std::int64_t readRow(db::TableRecordset& rows)
    {
        const int count = rows.fieldCount();
        std::int64_t sum = 0;
        for (int c = 0; c < count; ++c)
            sum += valueChecksum(rows.field(c));
        return sum;
    }

    // Held by reference, so the database must outlive this object; layerRound declares it first,
    // and it is therefore destroyed last.
    db::Database& m_database;
    std::vector<db::TableRecordset> m_tables;
};

// Processor time of this process: other work on a busy machine leaves it alone.
double cpuSeconds()
{
    // This clock adds up the time of all threads of the process and stands still while they wait,
    // for instance for the disk.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double seconds(const std::function<void()>& work)
{
    const double start = cpuSeconds();
    work();
    return cpuSeconds() - start;
}

void report(const char* what, double layer, double raw)
{
    std::printf("%-6s db layer %8.3f s   SQLite C API %8.3f s   ratio %5.2f  (processor time)\n", what, layer,
                raw, layer / raw);
}

constexpr int Rounds = 3;
constexpr int ReadsPerRound = 3;

struct Timings {
    // Starts far above any real time, so the first measurement always replaces it.
    double build = 1e300;
    double read = 1e300;
    std::int64_t values = 0;

    // Keeps the best of each: the machine's noise only ever adds time.
    void take(double buildTime, const std::function<std::int64_t()>& readAll)
    {
        build = std::min(build, buildTime);
        // The same rows are read again each time, so values is overwritten rather than added up
        // and ends as the checksum of the last read.
        for (int i = 0; i < ReadsPerRound; ++i)
            read = std::min(read, seconds([&] { values = readAll(); }));
    }
};

template <class Library> std::int64_t readAll(Library& library, int companies)
{
    std::int64_t values = 0;
    for (std::int32_t id = 1; id <= companies; ++id)
        values += library.readCompany(id);
    return values;
}

// One round of the layer's work on a fresh library file.
void layerRound(const QString& path, int companies, Timings& best)
{
    // A file left by an earlier round or run would bring its old rows along; each round has to
    // start with empty tables.
    QFile::remove(path);
    std::unique_ptr<db::Database> database = CreateLibrarySchema(path);
    // The tables are opened before the clock starts, so the build time holds the inserts and the
    // commit alone.
    LayerLibrary layer(*database);
    const double build = seconds([&] {
        // One transaction spans all the inserts, as begin and commit do on the raw side, so
        // neither side pays for a commit per row. The commit lies within the timed part.
        db::Transaction transaction(*database);
        forEachRow(companies,
                   [&](const db::TableDef& def, const std::vector<rt::Variant>& v) { layer.insert(def, v); });
        transaction.commit();
    });
    best.take(build, [&] { return readAll(layer, companies); });
}

void rawRound(const QString& path, int companies, Timings& best)
{
    QFile::remove(path);
    // The db layer makes the schema here too, so both sides fill the same tables. The database is
    // closed and released at the end of this statement, before RawLibrary opens the file.
    CreateLibrarySchema(path)->close();
    RawLibrary raw(path);
    const double build = seconds([&] {
        raw.begin();
        forEachRow(companies,
                   [&](const db::TableDef& def, const std::vector<rt::Variant>& v) { raw.insert(def, v); });
        raw.commit();
    });
    best.take(build, [&] { return readAll(raw, companies); });
}

} // namespace

int main(int argc, char** argv)
{
    // Lives until main ends and then removes its folder with both libraries. Files in a folder
    // named on the command line stay there.
    QTemporaryDir temporary;
    // Text that is not a number reads as 0 and is raised to 1 company.
    const int companies = argc > 1 ? std::max(1, std::atoi(argv[1])) : DefaultCompanies;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path();
    const QString layerPath = QDir(folder).filePath(QStringLiteral("bench-layer.mdb"));
    const QString rawPath = QDir(folder).filePath(QStringLiteral("bench-raw.mdb"));
    Timings layer;
    Timings raw;
    // Rounds alternate, so that a busy moment of the machine falls on both sides.
    const QByteArray only = qgetenv("BENCH_ONLY");
    // BENCH_ONLY set to "raw" or "layer" runs that side alone, which helps when profiling; with
    // any other value both sides run.
    for (int round = 0; round < Rounds; ++round) {
        if (only != "raw")
            layerRound(layerPath, companies, layer);
        if (only != "layer")
            rawRound(rawPath, companies, raw);
    }
    std::printf("%d companies, %d rows, read checksum %lld (C API: %lld); best of %d builds and %d reads\n",
                companies, companies * (1 + Years + Quarters + Months), static_cast<long long>(layer.values),
                static_cast<long long>(raw.values), Rounds, Rounds * ReadsPerRound);
    // With one side left out, its checksum is still 0, so the comparison makes sense only when the
    // variable is unset or empty.
    if (only.isEmpty())
        requireSameWork(layer.values == raw.values, "the two sides read different values");
    report("build", layer.build, raw.build);
    report("read", layer.read, raw.read);
    // Adds the best build and the best read, which may come from different rounds.
    report("total", layer.build + layer.read, raw.build + raw.read);
    return 0;
}
