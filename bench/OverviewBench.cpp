// Opens the portfolio overview on a portfolio of 200 studied holdings, offscreen: from
// the parameters handed in until the window stands with its records, report card and
// sorted grid. Against it, a bare loop reads the same rows with the SQLite C API and
// fills a plain QTableWidget with the same texts, sorted by ticker. Each side runs
// several times; the medians of wall time and their ratio are printed. Run by hand:
// QT_QPA_PLATFORM=offscreen bench_overview [runs].

#include "LibraryBuilder.h"

#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "library/CurrentLibrary.h"
#include "platform/db/Database.h"
#include "portfolio/clsPortfolioMgr.h"
#include "portfolio/forms/frmPortSummary.h"
#include "ui/clsCtrlBitmaps.h"
#include "SameWork.h"
#include "Median.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTableWidget>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int Holdings = 200;
constexpr int DefaultRuns = 7;
// Has to match both the columns of the query in bare and the texts listed for each row there.
constexpr int Columns = 11;

CompanyFixture company(int i)
{
    CompanyFixture c;
    c.name = QStringLiteral("Company %1").arg(i);
    // 37 and 200 share no factor, so the 200 tickers are all different but out of order: company 1
    // gets T037 and company 6 gets T022. That leaves the grids something to sort. Padding to three
    // digits makes text order the same as number order.
    c.ticker = QStringLiteral("T%1").arg((i * 37) % Holdings, 3, 10, QLatin1Char('0'));
    c.lastFiscalYear = 2004;
    c.lastQuarterYear = 2005;
    c.lastQuarterQtr = static_cast<std::uint8_t>(1 + i % 4);
    // Runs from 0 to 22 and then repeats, so prices and returns vary among the holdings while
    // staying in a plausible range.
    const auto f = static_cast<float>(i % 23);
    for (auto [column, value] :
         {std::pair{"SelectedLowPrice", 10.0f + f}, std::pair{"ProjExtremeHighPrice", 60.0f + f},
          std::pair{"ProjEPSGrowth", 8.0f + f / 4}, std::pair{"ProjSalesGrowth", 7.0f}, std::pair{"CurrentPrice", 30.0f + f},
          std::pair{"CurrentDivYield", 1.2f}, std::pair{"Avg5YrPE", 17.96f}, std::pair{"CurrentPE", 15.0f + f / 3},
          std::pair{"SelectedHighPE", 22.0f}, std::pair{"SelectedLowPE", 11.0f}, std::pair{"UpDownRatio", 2.5f},
          std::pair{"TotalReturn", 9.0f + f}, std::pair{"PAR", 7.5f}, std::pair{"RiskIndex", 0.3f},
          std::pair{"CommonIssued", 40.0f}, std::pair{"EstTaxRate", 35.0f}})
        c.columns.emplace_back(QString::fromLatin1(column), rt::Variant(value));
    c.columns.emplace_back(QStringLiteral("SyncOutlierFlag"), rt::Variant(true));
    // The day stays within 1 to 28, which is valid in June.
    c.columns.emplace_back(QStringLiteral("CurrentPriceDate"), rt::Variant(rt::DateSerial(2005, 6, 1 + i % 28)));
    // Ten years ending with the last fiscal year set above; sales climb from 100 to 190 and
    // earnings from 1.0 to 1.9.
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
        // Two full years and the first quarter of 2005 make nine quarters.
        for (std::int16_t quarter = 1; quarter <= 4 && (year < 2005 || quarter == 1); ++quarter) {
            QuarterFixture q;
            q.year = year;
            q.quarter = quarter;
            q.sales = 30.0 + quarter + (year - 2003) * 3;
            q.eps = 0.3 + 0.01 * quarter + 0.04 * (year - 2003);
            q.preTaxProfit = 6.0 + quarter;
            q.sales12 = 125.0 + (year - 2003) * 12;
            // Equals the four quarterly earnings of the same year added up: 0.31 + 0.32 + 0.33 +
            // 0.34 = 1.30 for 2003, and 1.46 for 2004.
            q.eps12 = 1.3 + 0.16 * (year - 2003);
            q.preTaxProfit12 = 28.0 + (year - 2003);
            c.quarters.push_back(q);
        }
    }
    return c;
}

// The window is built and sized before the clock starts; the time covers handing in the
// parameters, showing the window and handling the events that follow.
double ours(clsPortfolioMgr& manager, std::int32_t portfolio)
{
    auto* window = new frmPortSummary(manager);
    window->resize(900, 700);
    auto parms = std::make_shared<clsCollector>();
    parms->item(QStringLiteral("PortID"), rt::Variant(portfolio));
    QElapsedTimer clock;
    clock.start();
    window->parameters(parms);
    window->showInFront();
    QApplication::processEvents();
    const double used = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    // The grid counts its heading as a row, so 200 holdings stand as 201 rows. The check comes
    // after the clock was read and costs the result nothing.
    requireSameWork(window->holdingsGrid().Rows() == Holdings + 1, "only %d rows", window->holdingsGrid().Rows() - 1);
    window->unload();
    // No event loop runs in this program, and processEvents alone does not carry out deferred
    // deletes. Sending them here frees any window waiting for deletion, so that windows do not
    // pile up from run to run.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return used;
}

// SQLite returns a null pointer for a NULL column, which becomes an empty text. The characters
// belong to the statement and last only until its next step, so they are copied into the QString.
QString text(sqlite3_stmt* statement, int column)
{
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return chars ? QString::fromUtf8(chars) : QString();
}

QString number(sqlite3_stmt* statement, int column, int decimals, const QLocale& grouped)
{
    // Without this test a NULL would be read as 0 and shown as a figure.
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return {};
    return grouped.toString(sqlite3_column_double(statement, column), 'f', decimals);
}

// The time covers the whole way from opening the file to the shown table, including closing the
// database; only the row check and the deletion of the table fall outside.
double bare(const QString& path, std::int32_t portfolio)
{
    QElapsedTimer clock;
    clock.start();
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_stmt* rows = nullptr;
    // The code below reads the columns by position, so a change to this list has to be carried
    // through to the indexes there.
    sqlite3_prepare_v2(db,
                       "SELECT c.CompanyID, c.Ticker, c.Name, s.Shares, c.LastQuarterYear, c.CurrentPriceDate, "
                       "c.TotalReturn, c.UpDownRatio, c.CurrentPE, c.Avg5YrPE, c.CurrentPrice "
                       "FROM Company c INNER JOIN PortfolioShares s ON c.CompanyID = s.CompanyID "
                       "WHERE s.PortfolioID = ?",
                       -1, &rows, nullptr);
    // Parameters are numbered from 1, whereas result columns are numbered from 0.
    sqlite3_bind_int(rows, 1, portfolio);
    const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    QLocale plain = grouped;
    // The two locales differ only in the thousands separator: 12345.6 reads 12,345.60 in one and
    // 12345.60 in the other.
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    auto* table = new QTableWidget(0, Columns);
    table->resize(900, 700);
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const int r = table->rowCount();
        table->insertRow(r);
        // Price times shares: the first company, 10 shares at 30, gives 300.00. The next line sets
        // the current P/E against the five-year average in percent: 100 * 15 / 17.96 = 83.5.
        const double value = sqlite3_column_double(rows, 10) * sqlite3_column_double(rows, 3);
        const double relative = 100 * sqlite3_column_double(rows, 8) / sqlite3_column_double(rows, 9);
        const QString cells[Columns] = {
            text(rows, 0), text(rows, 1), text(rows, 2), number(rows, 3, 1, plain), text(rows, 4),
            text(rows, 5), number(rows, 6, 1, plain), number(rows, 7, 1, plain), plain.toString(relative, 'f', 1),
            grouped.toString(value, 'f', 2), plain.toString(value, 'f', 2)};
        // The table does not sort while it is being filled, so row r stays in place until all its
        // cells are set. The table takes ownership of the items.
        for (int c = 0; c < Columns; ++c)
            table->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // The statement has to be finalized first, since sqlite3_close refuses to close a connection
    // that still has one.
    sqlite3_finalize(rows);
    sqlite3_close(db);
    table->sortItems(1);
    table->show();
    QApplication::processEvents();
    const double used = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    requireSameWork(table->rowCount() == Holdings, "bare read %d rows", table->rowCount());
    delete table;
    return used;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : DefaultRuns;
    QTemporaryDir home;
    qputenv("VELDRIN_HOME", home.path().toLocal8Bit());
    SettingsFilePath = home.filePath(QStringLiteral("vd.ini"));
    std::vector<CompanyFixture> fixtures;
    for (int i = 0; i < Holdings; ++i)
        fixtures.push_back(company(i));
    const QString path = home.filePath(QStringLiteral("vd.mdb"));
    BuiltLibrary built = BuildLibrary(path, fixtures);
    const std::int32_t portfolio = AddPortfolio(*built.database, QStringLiteral("Two hundred"));
    // The ids come in the order of the fixtures, so company i gets 10 + i shares, from 10 up to
    // 209.
    for (int i = 0; i < Holdings; ++i)
        AddHolding(*built.database, portfolio, built.companyIds[static_cast<std::size_t>(i)],
                   static_cast<float>(10 + i));
    // The program holds its library exclusively, as a user's would be: the bare side
    // reads the same rows from a copy of the file.
    const QString barePath = home.filePath(QStringLiteral("bare.mdb"));
    // Copied only after the holdings have been added; a copy taken earlier would give the bare
    // query no rows.
    if (!QFile::copy(path, barePath)) {
        std::fprintf(stderr, "cannot copy the library for the bare side\n");
        return 1;
    }
    clsEventMgr bus;
    // The event manager, bitmaps and library are reached through global pointers, which are set
    // before the manager and the first window are made.
    setEventMgr(&bus);
    clsCtrlBitmaps bitmaps;
    setCtrlBitmaps(&bitmaps);
    setCurrentLibrary(built.database.get());
    clsPortfolioMgr manager;

    std::vector<double> oursSeconds;
    std::vector<double> bareSeconds;
    // One run of each first, so that neither pays for the first fonts and pictures.
    ours(manager, portfolio);
    bare(barePath, portfolio);
    // The sides take turns, so a slow spell of the machine is likely to touch both.
    for (int run = 0; run < runs; ++run) {
        oursSeconds.push_back(ours(manager, portfolio));
        bareSeconds.push_back(bare(barePath, portfolio));
    }
    // The global pointers are cleared while the objects they point to are still alive; those are
    // locals of main and go when it returns.
    setCurrentLibrary(nullptr);
    setCtrlBitmaps(nullptr);
    setEventMgr(nullptr);
    // The median needs at least one value, which the lower limit on runs ensures.
    const double o = median(oursSeconds);
    const double b = median(bareSeconds);
    std::printf("Portfolio overview of %d holdings, records, report card and sorted grid (median of %d runs)\n",
                Holdings, runs);
    std::printf("  ours  %8.1f ms\n  bare  %8.1f ms\n  ratio %8.2f\n", 1000 * o, 1000 * b, o / b);
    return 0;
}
