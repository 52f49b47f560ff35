// Applies a price file of 10,000 tickers to a library of 10,000 companies through the
// price import (preview, then update), against the same look-ups and updates done with
// bare SQLite prepared statements in one transaction. Each side runs five times on a
// fresh copy of the library; the medians of processor time and their ratio are printed.
// Run by hand: bench_prices [runs] (fewer runs for an instruction profile).

#include "LibraryBuilder.h"

#include "exchange/PriceImport.h"
#include "frame/PortfolioService.h"
#include "library/CurrentLibrary.h"
#include "portfolio/clsPortfolioMgr.h"

#include "platform/db/Transaction.h"
#include "SameWork.h"
#include "Median.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

constexpr int Companies = 10000;
constexpr int DefaultRuns = 5;

// Writes i in base 26 with the lowest digit first, so company 100 becomes TWDA (100 = 3 * 26 +
// 22). Three letters give 17,576 different tickers; a larger Companies would need a fourth,
// because higher numbers would repeat tickers and one price line would then match several
// companies.
QString ticker(int i)
{
    QString t = QStringLiteral("T");
    for (int digit = 0; digit < 3; ++digit, i /= 26)
        t += QLatin1Char(static_cast<char>('A' + i % 26));
    return t;
}

CompanyFixture company(int i)
{
    CompanyFixture c;
    c.name = QStringLiteral("Company %1").arg(i);
    c.ticker = ticker(i);
    c.lastFiscalYear = 2004;
    c.lastQuarterYear = 2004;
    c.lastQuarterQtr = 4;
    // Runs from 0 to 16, which spreads the selected low price over 5 to 21.
    const auto f = static_cast<float>(i % 17);
    // The pairs in this list must all have one type, here a name and a float. That is why the
    // double Avg5YrPE and the Boolean DataLocked are added separately below.
    for (auto [column, value] : {std::pair{"SelectedLowPrice", 5.0f + f}, std::pair{"ProjExtremeHighPrice", 60.0f},
                                 std::pair{"ProjEPSGrowth", 8.0f}, std::pair{"CurrentDiv", 0.5f},
                                 std::pair{"Avg5YrPayout", 20.0f}, std::pair{"AvgEarningsPerShare5", 2.5f},
                                 std::pair{"SelectedHighPE", 20.0f}, std::pair{"SelectedLowPE", 10.0f},
                                 std::pair{"HighEPSEstimate", 3.0f}, std::pair{"WeekHigh52", 35.0f},
                                 std::pair{"WeekLow52", 12.0f}})
        c.columns.emplace_back(QString::fromLatin1(column), rt::Variant(value));
    c.columns.emplace_back(QStringLiteral("Avg5YrPE"), rt::Variant(10.0 + i % 5));
    c.columns.emplace_back(QStringLiteral("DataLocked"), rt::Variant(false));
    QuarterFixture q;
    q.year = 2004;
    q.quarter = 4;
    // Lies between 0.5 and 9.5, never zero, because the P/E divides by it.
    q.eps12 = 0.5 + (i % 37) / 4.0;
    c.quarters = {q};
    return c;
}

// Prices step by an eighth from 10.000 to 59.875, so three decimals write them exactly. Company
// 100 gets the line TWDA,22.500,3/4/2005 and so on.
QString priceFile()
{
    QString text;
    for (int i = 0; i < Companies; ++i)
        text += ticker(i) + QLatin1Char(',') + QString::number(10 + (i % 400) / 8.0, 'f', 3) +
                QStringLiteral(",3/4/2005,a,b,c,d,e,f,9,30\r\n");
    return text;
}

// std::clock counts the processor time of this process, so waiting for the disk hardly shows. The
// cast comes before the division to keep the fractions of a second.
double seconds(std::clock_t start)
{
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// The clock starts once the library is open and stops before it closes; bare() leaves the same two
// steps out.
double ours(const QString& path, const QString& text)
{
    std::unique_ptr<db::Database> library = db::Database::open(path);
    setCurrentLibrary(library.get());
    const std::clock_t start = std::clock();
    PriceImport import(*library);
    import.load(text, PriceFileLayout{});
    const PriceImport::Outcome outcome = import.apply();
    const double used = seconds(start);
    // Cleared while the library still exists, since the unique_ptr closes it on return and the
    // global pointer would be left dangling.
    setCurrentLibrary(nullptr);
    requireSameWork(outcome.updated == Companies, "only %d of %d updated", outcome.updated, Companies);
    return used;
}

// A failed prepare gives null. The caller owns the statement and must finalize it before closing
// the database.
sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return statement;
}

// Steps the statement to its end and resets it, so that new values can be bound for the next row;
// SQLite refuses to bind to a statement that is still being stepped.
void run(sqlite3_stmt* statement)
{
    while (sqlite3_step(statement) == SQLITE_ROW) {
    }
    sqlite3_reset(statement);
}

// The same rule on bare statements: find the companies of the ticker, read their
// figures and last-quarter EPS, write the company, its holdings and the month's price.
double bare(const QString& path, const QString& text)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    const std::clock_t start = std::clock();
    // Starts at the first ticker not below the wanted one and reads on in order; the loop stops at
    // the first different ticker, so several companies sharing a ticker would all be priced.
    sqlite3_stmt* find = prepare(db, "SELECT CompanyId, Ticker FROM Company WHERE Ticker >= ? ORDER BY Ticker, CompanyId");
    sqlite3_stmt* figures = prepare(
        db, "SELECT SelectedLowPrice, ProjExtremeHighPrice, Avg5YrPE, CurrentDiv, Avg5YrPayout, AvgEarningsPerShare5, "
            "SelectedHighPE, SelectedLowPE, HighEPSEstimate, ProjEPSGrowth, LastQuarterYear, LastQuarterQtr "
            "FROM Company WHERE CompanyId = ?");
    sqlite3_stmt* eps = prepare(db, "SELECT EPS12Mon FROM Quarterly WHERE CompanyID = ? AND Year = ? AND Quarter = ?");
    sqlite3_stmt* write = prepare(
        db, "UPDATE Company SET WeekHigh52 = ?, WeekLow52 = ?, CurrentPrice = ?, CurrentPriceDate = ?, CurrentPE = ?, "
            "HWKRec = ?, UpDownRatio = ?, RelativeValue = ?, ProjRelativeValue = ?, CurrentDivYield = ?, "
            "AverageYield = ?, CombinedEstYield = ?, Perc_div_payout = ?, PAR = ?, TotalReturn = ?, "
            "needsOffense = ?, LastUpdate = ?, IgnorePriceDate = 0 WHERE CompanyId = ?");
    sqlite3_stmt* offense = prepare(db, "UPDATE PortfolioShares SET offenseResolution = 0 WHERE CompanyID = ?");
    sqlite3_stmt* month = prepare(db, "UPDATE Prices SET Price = ? WHERE CompanyId = ? AND Year = 2005 AND Month = 3");
    sqlite3_stmt* addMonth = prepare(db, "INSERT INTO Prices (CompanyId, Year, Month, Price) VALUES (?, 2005, 3, ?)");
    int updated = 0;
    // One transaction around the whole file, so SQLite commits once and not after every statement.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    // The text ends in a line break, so splitting leaves an empty last part; skipping it keeps
    // fields[1] from reaching past the end.
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char(','));
        const QByteArray wanted = fields[0].toUtf8();
        const double price = fields[1].toDouble();
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so wanted has to live until
        // the stepping of find is over.
        sqlite3_bind_text(find, 1, wanted.constData(), -1, SQLITE_STATIC);
        while (sqlite3_step(find) == SQLITE_ROW) {
            if (QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(find, 1))).toUpper() !=
                fields[0].toUpper())
                break;
            const sqlite3_int64 id = sqlite3_column_int64(find, 0);
            sqlite3_bind_int64(figures, 1, id);
            sqlite3_step(figures);
            // In the order of the SELECT: f[0] and f[1] are the low and high price, f[2] the
            // average P/E, f[3] the dividend, f[4] the payout, f[5] the average earnings, f[6] and
            // f[7] the high and low P/E, f[8] the EPS estimate, f[10] and f[11] the last quarter.
            // Reordering the columns shifts every formula below.
            double f[12];
            for (int c = 0; c < 12; ++c)
                f[c] = sqlite3_column_double(figures, c);
            sqlite3_reset(figures);
            sqlite3_bind_int64(eps, 1, id);
            sqlite3_bind_double(eps, 2, f[10]);
            sqlite3_bind_double(eps, 3, f[11]);
            sqlite3_step(eps);
            const double e = sqlite3_column_double(eps, 0);
            sqlite3_reset(eps);
            // Rounds to one decimal, halves upwards: company 100 has a price of 22.5 and EPS of 7,
            // so 32.14 + 0.5 is cut to 32 and the P/E is 3.2.
            const double pe = std::floor(10 * price / e + 0.5) / 10;
            const double averagePE = (f[6] + f[7]) / 2;
            // The first five parameters of the UPDATE, in its order. The year's high and low from
            // the file, 30 and 9, are widened if the price lies outside them.
            const double values[] = {std::max(30.0, price), std::min(9.0, price), price, 38415, pe};
            for (int c = 0; c < 5; ++c)
                sqlite3_bind_double(write, c + 1, values[c]);
            sqlite3_bind_text(write, 6, "", -1, SQLITE_STATIC);
            // Possible gain over possible loss: for company 100, (60 - 22.5) / (22.5 - 20) = 15.
            sqlite3_bind_double(write, 7, (f[1] - price) / (price - f[0]));
            sqlite3_bind_double(write, 8, 100 * pe / f[2]);
            // The factor 1.08 is one year of the 8 % ProjEPSGrowth given to every company in
            // company(); the two must change together.
            sqlite3_bind_double(write, 9, 100 * price / (e * 1.08) / f[2]);
            sqlite3_bind_double(write, 10, 100 * f[3] / price);
            // Average earnings times payout in percent, over the price, to one decimal: 10 * 2.5 *
            // 20 / 22.5 is 22.2, which gives 2.2.
            const double yield = std::floor(10 * f[5] * f[4] / price + 0.5) / 10;
            sqlite3_bind_double(write, 11, yield);
            sqlite3_bind_double(write, 12, yield + (100 * f[1] / price - 100) / 5);
            sqlite3_bind_double(write, 13, f[4]);
            sqlite3_bind_double(write, 14, f[4] / averagePE + 100 * (std::pow(f[8] * averagePE / price, 0.2) - 1));
            // The power 0.2 is a fifth root, turning the whole rise to the high price into a
            // yearly rate over five years. For company 100 that is 20 / 20 + 21.7 = 22.7, above
            // the limit of 15, so needsOffense is stored as 0; a price of 59.875 gives about 1 and
            // stores -1.
            const double total = f[4] / f[6] + 100 * (std::pow(f[1] / price, 0.2) - 1);
            sqlite3_bind_double(write, 15, total);
            sqlite3_bind_int(write, 16, total < 15 ? -1 : 0);
            sqlite3_bind_double(write, 17, 45000.5);
            sqlite3_bind_int64(write, 18, id);
            run(write);
            // Must be read before the next statement runs, because sqlite3_changes reports only
            // the latest insert, update or delete.
            updated += sqlite3_changes(db);
            sqlite3_bind_int64(offense, 1, id);
            run(offense);
            sqlite3_bind_double(month, 1, price);
            sqlite3_bind_int64(month, 2, id);
            run(month);
            // No row changed means that the company has no price for March 2005 yet, so one is
            // added.
            if (sqlite3_changes(db) == 0) {
                sqlite3_bind_int64(addMonth, 1, id);
                sqlite3_bind_double(addMonth, 2, price);
                run(addMonth);
            }
        }
        // Ends the scan left open by the break; without it the next ticker could not be bound.
        sqlite3_reset(find);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    for (sqlite3_stmt* s : {find, figures, eps, write, offense, month, addMonth})
        sqlite3_finalize(s);
    const double used = seconds(start);
    sqlite3_close(db);
    requireSameWork(updated == Companies, "bare updated %d of %d", updated, Companies);
    return used;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : DefaultRuns;
    QTemporaryDir dir;
    const QString built = dir.filePath(QStringLiteral("built.mdb"));
    {
        // The inner block closes the library before its file is copied. The transaction is
        // declared second and so ends before the database does.
        BuiltLibrary library = BuildLibrary(built, {});
        db::Transaction transaction(*library.database);
        for (int i = 0; i < Companies; ++i)
            AddCompany(*library.database, company(i));
        transaction.commit();
    }
    clsPortfolioMgr portfolios;
    // Set before the first import and cleared after the last, while portfolios is still alive.
    setPortfolioService(&portfolios);
    const QString text = priceFile();
    std::vector<double> oursTimes;
    std::vector<double> bareTimes;
    for (int run = 0; run < runs; ++run) {
        // ours and bare share one signature, so both fit the same pair type and take turns within
        // each run.
        for (auto [times, apply] : {std::pair{&oursTimes, &ours}, std::pair{&bareTimes, &bare}}) {
            const QString copy = dir.filePath(QStringLiteral("run.mdb"));
            // QFile::copy does not overwrite an existing file. A reused copy would also change the
            // work, since its March prices would be updated and not inserted.
            QFile::remove(copy);
            QFile::copy(built, copy);
            times->push_back(apply(copy, text));
        }
    }
    setPortfolioService(nullptr);
    const double o = median(oursTimes);
    const double b = median(bareTimes);
    std::printf("price file of %d tickers: import %.3f s, bare statements %.3f s, ratio %.2f (goal <= 1.5)\n",
                Companies, o, b, o / b);
    return 0;
}
