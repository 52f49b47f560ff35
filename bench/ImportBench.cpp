// Imports 1,000 .TRS files, written by the program's own .TRS writer with tickers not yet
// in the library, as a batch into a library of 5,000 companies through the registry's batch
// import (duplicate check, mapping, writes, events), the portfolio question answered with
// the whole library; against the same files parsed by the same reader and their rows
// written with bare SQLite prepared statements in one transaction. Each side runs on a
// fresh copy of the library; the medians of processor time and their ratio are printed.
// Run by hand: bench_import [runs].

#include "LibraryBuilder.h"
#include "RawLibrary.h"
#include "SameWork.h"
#include "FakeMessageService.h"
#include "FakePortfolioService.h"

#include "frame/clsCollector.h"
#include "frame/clsFile.h"
#include "library/CurrentLibrary.h"
#include "study/CompanyFileRows.h"
#include "study/StudyLibraryMapping.h"
#include "study/clsTRS.h"
#include "workspace/clsCompanies.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "Median.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int LibraryCompanies = 5000;
constexpr int Files = 1000;
constexpr int DefaultRuns = 5;
constexpr std::int32_t WholeLibrary = -1;

// The names serve twice: as the columns of the insert statement and as the request for the study's
// figures. Figures are bound by position, so both uses must share this one order.
const std::vector<const char*> AnnualColumns{"Outlier", "HighPrice", "LowPrice",  "Sales", "TaxRate",
                                             "NetIncome", "Bk_Val_Shr", "EPS", "Divs_PS", "SharesOutst"};
const std::vector<const char*> QuarterColumns{"QtrSales", "QtrEPS",   "QtrPreTaxProfit",   "QtrTaxDollars",
                                              "Sales12Mon", "EPS12Mon", "PreTaxProfit12Mon", "TaxDollars12Mon"};

// What the program told while the bench ran, so that a failed read shows.
void tellMessages(const FakeMessageService& messages)
{
    for (const MessageRequest& message : messages.calls())
        std::fprintf(stderr, "%s\n", qPrintable(message.text));
}

// Writes i in base 26 with the lowest digit first, behind a fixed letter: L and 27 give LBBA.
// Three digits tell 17,576 numbers apart, more than either set needs, and the different first
// letters keep library and import tickers from meeting.
QString ticker(QChar first, int i)
{
    QString t = first;
    for (int digit = 0; digit < 3; ++digit, i /= 26)
        t += QLatin1Char(static_cast<char>('A' + i % 26));
    return t;
}

void buildLibrary(const QString& path)
{
    // One transaction spans all the inserts, which spares a commit for each company. It is
    // declared after the library and so ends before the database closes. The database itself
    // closes on return, before main opens and copies the file.
    BuiltLibrary library = BuildLibrary(path, {});
    db::Transaction transaction(*library.database);
    CompanyFixture company = TenYearCompany();
    for (int i = 0; i < LibraryCompanies; ++i) {
        company.name = QStringLiteral("Library Company %1").arg(i);
        company.ticker = ticker(QLatin1Char('L'), i);
        AddCompany(*library.database, company);
    }
    transaction.commit();
}

// The fixture study under new names and tickers, one file each.
void writeFiles(db::Database& library, const QString& folder, const FakeMessageService& messages)
{
    QFile fixture(QStringLiteral(VELDRIN_TEST_DATA "/AGI.TRS"));
    if (!fixture.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no fixture study\n");
        std::exit(1);
    }
    // Latin-1 maps each byte to one character, so no byte of the file can fail to decode.
    const QString text = QString::fromLatin1(fixture.readAll());
    setCurrentLibrary(&library);
    for (int i = 0; i < Files; ++i) {
        // A new study is read from the text for each file, so nothing set for one company carries
        // over to the next.
        clsTRS study(&library);
        if (!study.StringToTRS(text)) {
            std::fprintf(stderr, "the fixture study does not read\n");
            tellMessages(messages);
            std::exit(1);
        }
        study.Name = QStringLiteral("Imported Company %1").arg(i);
        study.ticker = ticker(QLatin1Char('N'), i);
        if (!study.TRSToFile(folder, true)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(study.ticker));
            std::exit(1);
        }
    }
    // The library belongs to the caller, so the global pointer is cleared once the writing is
    // done.
    setCurrentLibrary(nullptr);
}

std::shared_ptr<clsFileList> fileList(const QString& folder)
{
    auto files = std::make_shared<clsFileList>();
    // Sorted by name, and built once for all runs, so both sides work through the same files in
    // the same order.
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.TRS")}, QDir::Files, QDir::Name))
        files->add({name, folder});
    return files;
}

// Processor time, not elapsed time: waiting for the disk is not counted.
double seconds(std::clock_t start)
{
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// Companies, annual, quarterly and price rows.
using RowCounts = std::array<long long, 4>;

// Counts through a connection of its own after a side has closed the file, so it sees only what
// was committed. A query that fails leaves its count at zero. The table names must stay in the
// order given for RowCounts.
RowCounts countRows(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    RowCounts counts{};
    const char* tables[] = {"Company", "Annual", "Quarterly", "Prices"};
    for (std::size_t t = 0; t < counts.size(); ++t) {
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(db, (QByteArray("SELECT COUNT(*) FROM ") + tables[t]).constData(), -1, &count, nullptr);
        if (sqlite3_step(count) == SQLITE_ROW)
            counts[t] = sqlite3_column_int64(count, 0);
        sqlite3_finalize(count);
    }
    sqlite3_close(db);
    return counts;
}

// The last parameter is not used; it is there so that main can call this function and bare through
// the same kind of pointer. Opening the library and setting up the registry happen before the
// clock starts.
double ours(const QString& path, const std::shared_ptr<clsFileList>& files, db::Database&)
{
    std::unique_ptr<db::Database> library = db::Database::open(path);
    setCurrentLibrary(library.get());
    clsCompanies registry;
    setCompanies(&registry);
    FakePortfolioService portfolios;
    // The fake service answers the portfolio question, so the import runs without a user.
    portfolios.answer = WholeLibrary;
    auto parms = std::make_shared<clsCollector>();
    parms->item(QStringLiteral("Extension"), rt::Variant(QStringLiteral("TRS")));
    parms->item(QStringLiteral("Files"), rt::Variant(rt::ObjectRef(files)));
    const std::clock_t start = std::clock();
    registry.ImportOther(parms);
    const double used = seconds(start);
    // One question for the whole batch is expected, not one for each file.
    requireSameWork(portfolios.asked.size() == 1, "the portfolio was asked %zu times", portfolios.asked.size());
    // The registry and the library are locals that end with this function, so the global pointers
    // to them are cleared first.
    setCompanies(nullptr);
    setCurrentLibrary(nullptr);
    return used;
}

// Builds the text from the column list: for Prices it is INSERT INTO Prices (CompanyId, Year,
// Month, Price) VALUES (?, ?, ?, ?). The last column is recognised by its pointer, not its text,
// so that pointer must not occur earlier in the list, or a comma would be left out. The caller
// finalizes the statement.
sqlite3_stmt* prepareInsert(sqlite3* db, const char* table, const std::vector<const char*>& columns)
{
    QByteArray sql = QByteArray("INSERT INTO ") + table + " (";
    QByteArray marks;
    for (const char* column : columns) {
        sql += QByteArray(column) + (column == columns.back() ? "" : ", ");
        marks += column == columns.back() ? "?" : "?, ";
    }
    sql += ") VALUES (" + marks + ")";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.constData(), sqlite3_errmsg(db));
        std::exit(1);
    }
    return statement;
}

// The keys come first because insertRows binds the company, the year and the period before the
// figures. The key list is taken by value and extended as a copy.
std::vector<const char*> withKeys(std::vector<const char*> keys, const std::vector<const char*>& figures)
{
    keys.insert(keys.end(), figures.begin(), figures.end());
    return keys;
}

// Parameters are numbered from 1. With a period the figures start at position 4, after company,
// year and period; without one they start at 3. The period fills the Quarter column for quarterly
// rows and the Month column for prices.
void insertRows(sqlite3_stmt* insert, sqlite3_int64 companyId, const std::vector<StoredRow>& rows, bool withPeriod)
{
    for (const StoredRow& row : rows) {
        int position = 1;
        sqlite3_bind_int64(insert, position++, companyId);
        sqlite3_bind_int(insert, position++, row.year);
        if (withPeriod)
            sqlite3_bind_int(insert, position++, row.period);
        for (const rt::Variant& figure : row.figures)
            BindRawValue(insert, position++, figure);
        sqlite3_step(insert);
        // The reset makes the statement ready for the next row. It keeps the old bindings, so each
        // row has to bind every parameter anew.
        sqlite3_reset(insert);
    }
}

// The same files read by the same reader (which looks exchanges up in a library: the
// untouched original here, so that the writing connection is the only one on the copy);
// the company row from the study's column table, then its annual, quarterly and price rows.
double bare(const QString& path, const std::shared_ptr<clsFileList>& files, db::Database& lookups)
{
    setCurrentLibrary(&lookups);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    // The clock starts after the connection is open, as in ours, but covers preparing the
    // statements, reading the files and the commit.
    const std::clock_t start = std::clock();
    std::vector<const CompanyColumn*> written;
    std::vector<const char*> companyColumns;
    // Takes the columns that have a value function and are not marked as never saved. The two
    // lists grow together, so entry c of one describes entry c of the other.
    for (const CompanyColumn& column : CompanyColumns())
        if (column.value && column.save != CompanySave::Never) {
            written.push_back(&column);
            companyColumns.push_back(column.name);
        }
    sqlite3_stmt* company = prepareInsert(db, "Company", companyColumns);
    sqlite3_stmt* annual = prepareInsert(db, "Annual", withKeys({"CompanyID", "Year"}, AnnualColumns));
    sqlite3_stmt* quarterly = prepareInsert(db, "Quarterly", withKeys({"CompanyID", "Year", "Quarter"}, QuarterColumns));
    sqlite3_stmt* prices = prepareInsert(db, "Prices", {"CompanyId", "Year", "Month", "Price"});
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const clsFile& file : files->items()) {
        clsTRS study(nullptr);
        // An unreadable file is passed over here; main notices it because the company count then
        // falls short.
        if (!study.filetoTRS(file.path + QLatin1Char('/') + file.Filename))
            continue;
        // The list counts from 0 and SQLite's parameters from 1, hence the added one.
        for (std::size_t c = 0; c < written.size(); ++c)
            BindRawValue(company, static_cast<int>(c) + 1, written[c]->value(study));
        sqlite3_step(company);
        sqlite3_reset(company);
        // Read straight after the company's insert, because the annual, quarterly and price
        // inserts on this connection change the last row ID.
        const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
        insertRows(annual, id, StudyAnnualRows(study, AnnualColumns), false);
        insertRows(quarterly, id, StudyQuarterRows(study, QuarterColumns), true);
        insertRows(prices, id, StudyPriceRows(study), true);
    }
    // The commit lies inside the measured time, since writing the rows out is part of the work
    // compared.
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    for (sqlite3_stmt* s : {company, annual, quarterly, prices})
        sqlite3_finalize(s);
    const double used = seconds(start);
    sqlite3_close(db);
    setCurrentLibrary(nullptr);
    return used;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    FakeMessageService messages;
    // Without an argument there are five runs; zero, a negative number or text that is no number
    // gives one.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : DefaultRuns;
    QTemporaryDir dir;
    const QString built = dir.filePath(QStringLiteral("built.mdb"));
    // This library is the template: each side of each run works on a new copy of it, so no import
    // finds the companies of an earlier one.
    buildLibrary(built);
    const QString folder = dir.filePath(QStringLiteral("files"));
    QDir().mkpath(folder);
    const std::unique_ptr<db::Database> original = db::Database::open(built);
    writeFiles(*original, folder, messages);
    const std::shared_ptr<clsFileList> files = fileList(folder);
    // Also shows whether two studies were written under one file name, since the list would then
    // be shorter than 1,000.
    requireSameWork(files->size() == Files, "%zu files written", static_cast<std::size_t>(files->size()));
    std::vector<double> oursTimes;
    std::vector<double> bareTimes;
    for (int run = 0; run < runs; ++run) {
        RowCounts counts[2];
        int side = 0;
        // Each run does the batch import first and the bare statements second, so counts[0]
        // belongs to the import and counts[1] to the bare side.
        for (auto [times, apply] : {std::pair{&oursTimes, &ours}, std::pair{&bareTimes, &bare}}) {
            const QString copy = dir.filePath(QStringLiteral("run.mdb"));
            // QFile::copy does not overwrite an existing file, so the copy left by the previous
            // side has to go first.
            QFile::remove(copy);
            QFile::copy(built, copy);
            times->push_back(apply(copy, files, *original));
            counts[side++] = countRows(copy);
        }
        requireSameWork(counts[0] == counts[1],
                        "import left %lld companies, %lld annual, %lld quarterly, %lld price rows; bare left %lld, "
                        "%lld, %lld, %lld",
                        counts[0][0], counts[0][1], counts[0][2], counts[0][3], counts[1][0], counts[1][1],
                        counts[1][2], counts[1][3]);
        // Equal counts alone would also hold if both sides had passed over the same files; the
        // total of 6,000 companies rules that out.
        requireSameWork(counts[0][0] == LibraryCompanies + Files, "%lld companies after the import", counts[0][0]);
    }
    tellMessages(messages);
    const double o = median(oursTimes);
    const double b = median(bareTimes);
    std::printf("%d .TRS files into %d companies: batch import %.3f s, bare statements %.3f s, ratio %.2f "
                "(goal <= 2)\n",
                Files, LibraryCompanies, o, b, o / b);
    return 0;
}
