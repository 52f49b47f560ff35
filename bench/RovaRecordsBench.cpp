// Loads the Rova records of a library of 5,000 studied companies, as the whole-library
// Rova window does, and sorts them on the total return, against a bare loop that reads
// the same Company rows and seeks the same Annual and Quarterly rows with SQLite
// prepared statements. Each side runs five times; the medians of processor time and
// their ratio are printed. Run by hand: bench_rova_records [runs].

#include "LibraryBuilder.h"

#include "frame/Settings.h"
#include "library/CurrentLibrary.h"
#include "platform/db/Database.h"
#include "portfolio/clsPortfolioMgr.h"
#include "portfolio/clsRova.h"
#include "SameWork.h"
#include "Median.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int Companies = 5000;
constexpr int DefaultRuns = 5;

// The latest quarter named here, 2005 Q1, must be the last one built below and the one that bare()
// looks up.
CompanyFixture company(int i)
{
    CompanyFixture c;
    c.name = QStringLiteral("Company %1").arg(i);
    c.ticker = QStringLiteral("T%1").arg(i);
    c.lastFiscalYear = 2004;
    c.lastQuarterYear = 2005;
    c.lastQuarterQtr = 1;
    // Repeats every 23 companies, so the total return takes only the values 9 to 31 and the sort
    // meets many ties.
    const auto f = static_cast<float>(i % 23);
    for (auto [column, value] :
         {std::pair{"SelectedLowPrice", 10.0f + f}, std::pair{"ProjExtremeHighPrice", 60.0f + f},
          std::pair{"ProjEPSGrowth", 8.0f + f / 4}, std::pair{"ProjSalesGrowth", 7.0f}, std::pair{"CurrentPrice", 30.0f},
          std::pair{"CurrentDivYield", 1.2f}, std::pair{"Avg5YrPE", 17.96f}, std::pair{"CurrentPE", 15.0f + f / 3},
          std::pair{"SelectedHighPE", 22.0f}, std::pair{"SelectedLowPE", 11.0f}, std::pair{"UpDownRatio", 2.5f},
          std::pair{"TotalReturn", 9.0f + f}, std::pair{"PAR", 7.5f}, std::pair{"CommonIssued", 40.0f},
          std::pair{"EstTaxRate", 35.0f}})
        c.columns.emplace_back(QString::fromLatin1(column), rt::Variant(value));
    // bare() selects on this flag; a company without it would be missing from its count.
    c.columns.emplace_back(QStringLiteral("SyncOutlierFlag"), rt::Variant(true));
    c.columns.emplace_back(QStringLiteral("FiscalYearStartsInFiscalYear"), rt::Variant(true));
    // Ten years, with sales rising from 100 to 190 and earnings per share from 1.0 to 1.9.
    for (std::int16_t year = 1995; year <= 2004; ++year) {
        AnnualFixture a;
        a.year = year;
        a.sales = 100.0 + 10 * (year - 1995);
        a.eps = 1.0 + 0.1 * (year - 1995);
        a.shares = 40.0;
        a.taxRate = 35.0;
        c.annual.push_back(a);
    }
    for (std::int16_t year = 2003; year <= 2005; ++year) {
        // Gives four quarters each for 2003 and 2004 but just the first for 2005, nine in all.
        for (std::int16_t quarter = 1; quarter <= 4 && (year < 2005 || quarter == 1); ++quarter) {
            QuarterFixture q;
            q.year = year;
            q.quarter = quarter;
            q.sales = 30.0 + quarter + (year - 2003) * 3;
            q.eps = 0.3 + 0.01 * quarter + 0.04 * (year - 2003);
            // Every third company reports no pre-tax profit, which the load estimates.
            if (i % 3)
                q.preTaxProfit = 6.0 + quarter;
            q.sales12 = 125.0 + (year - 2003) * 12;
            q.eps12 = 1.3 + 0.16 * (year - 2003);
            q.preTaxProfit12 = 28.0 + (year - 2003);
            c.quarters.push_back(q);
        }
    }
    return c;
}

// Processor time of the process, not time on the clock, so waits for the disk are mostly left out.
double seconds(std::clock_t start)
{
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// Times the load and the sort together, on a library that is already open. The sort field is not
// chosen here: main() sets it on rova before the first run.
double ours(const QString& path, clsPortfolioMgr& manager, clsRova& rova)
{
    std::unique_ptr<db::Database> library = db::Database::open(path);
    setCurrentLibrary(library.get());
    const std::clock_t start = std::clock();
    // The id -1 asks for the whole library and not for one portfolio; the check below expects a
    // record for each company.
    RovaCompanies companies = manager.getCompanyCollectionFromPortID(-1);
    rova.SortCollection(companies);
    const double used = seconds(start);
    // Has to come before the return, where the unique_ptr closes the library that the global
    // pointer refers to.
    setCurrentLibrary(nullptr);
    requireSameWork(companies.size() == Companies, "only %zu of %d records", companies.size(), Companies);
    return used;
}

// Gives null if the SQL cannot be prepared. Each statement made here is finalized by bare() before
// it closes the database.
sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return statement;
}

// Reads every column of the current row, as a record's load looks at each.
double readColumns(sqlite3_stmt* statement)
{
    double sum = 0;
    // Asking for the type first counts a Null as 0. Text is converted by its leading digits, so a
    // name adds 0 as well. The sum goes into the sort key, so the reads have a use and cannot be
    // dropped as dead code.
    for (int c = 0; c < sqlite3_column_count(statement); ++c)
        sum += sqlite3_column_type(statement, c) == SQLITE_NULL ? 0 : sqlite3_column_double(statement, c);
    return sum;
}

// Opening and closing the file stay outside the measured time, as in ours(), while preparing and
// finalizing the statements are inside it.
double bare(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    const std::clock_t start = std::clock();
    sqlite3_stmt* rows = prepare(db, "SELECT * FROM Company WHERE SyncOutlierFlag <> 0");
    sqlite3_stmt* annual = prepare(db, "SELECT * FROM Annual WHERE CompanyID = ? AND Year = ?");
    sqlite3_stmt* quarterly = prepare(db, "SELECT * FROM Quarterly WHERE CompanyID = ? AND Year = ? AND Quarter = ?");
    std::vector<std::pair<double, double>> keyed;
    // SELECT * returns the columns in table order, so this relies on the company id being the
    // first column of Company.
    const int idColumn = 0;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const sqlite3_int64 id = sqlite3_column_int64(rows, idColumn);
        double sum = readColumns(rows);
        // The four quarter slots of a latest quarter 2005 Q1, and one Annual row.
        const int slots[4][2] = {{2005, 1}, {2004, 1}, {2004, 4}, {2003, 4}};
        // The slots are the latest quarter, the same quarter a year earlier, the quarter before
        // the latest, and that one a year earlier. The fixtures contain all four, so every seek
        // finds a row.
        for (const auto& slot : slots) {
            sqlite3_bind_int64(quarterly, 1, id);
            sqlite3_bind_int(quarterly, 2, slot[0]);
            sqlite3_bind_int(quarterly, 3, slot[1]);
            if (sqlite3_step(quarterly) == SQLITE_ROW)
                sum += readColumns(quarterly);
            // Needed after each seek, found or not: the next slot cannot be bound while the
            // statement is still on a row.
            sqlite3_reset(quarterly);
        }
        sqlite3_bind_int64(annual, 1, id);
        // The last fiscal year of every fixture company; it must follow lastFiscalYear in
        // company().
        sqlite3_bind_int(annual, 2, 2004);
        if (sqlite3_step(annual) == SQLITE_ROW)
            sum += readColumns(annual);
        sqlite3_reset(annual);
        keyed.emplace_back(sum, static_cast<double>(id));
    }
    // Orders by the sum and, where sums are equal, by the id. The sum is not the total return; it
    // gives the sort one key for each company to work on.
    std::stable_sort(keyed.begin(), keyed.end());
    for (sqlite3_stmt* s : {rows, annual, quarterly})
        sqlite3_finalize(s);
    const double used = seconds(start);
    sqlite3_close(db);
    requireSameWork(keyed.size() == Companies, "bare read %zu rows", keyed.size());
    return used;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A missing argument means five runs, and one that is not a number is read as 0 and raised to
    // 1, so the medians always have a value to work with.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : DefaultRuns;
    QTemporaryDir home;
    // Home folder and settings file are both pointed into the temporary directory before the
    // library is built, so the run leaves its files there and they go when home is destroyed.
    qputenv("VELDRIN_HOME", home.path().toLocal8Bit());
    SettingsFilePath = home.filePath(QStringLiteral("vd.ini"));
    std::vector<CompanyFixture> fixtures;
    for (int i = 0; i < Companies; ++i)
        fixtures.push_back(company(i));
    const QString path = home.filePath(QStringLiteral("vd.mdb"));
    // Built, then closed: each side opens the file itself.
    BuildLibrary(path, fixtures).database.reset();
    clsPortfolioMgr manager;
    clsRova rova;
    // Field 12 is the total return. It is set once, as the same rova object serves every run.
    rova.setCurrentSortField(12);

    std::vector<double> oursSeconds;
    std::vector<double> bareSeconds;
    for (int run = 0; run < runs; ++run) {
        // Both sides open the same built file in turn, with no fresh copy for each run. A side
        // that wrote to it would change the work of all runs after it.
        oursSeconds.push_back(ours(path, manager, rova));
        bareSeconds.push_back(bare(path));
    }
    const double o = median(oursSeconds);
    const double b = median(bareSeconds);
    std::printf("Rova records of %d companies, loaded and sorted on the total return (median of %d runs)\n",
                Companies, runs);
    // The times are in seconds, so they are multiplied by 1000 for milliseconds; the ratio needs
    // no conversion.
    std::printf("  ours  %8.1f ms\n  bare  %8.1f ms\n  ratio %8.2f\n", 1000 * o, 1000 * b, o / b);
    return 0;
}
