// Opens a Rova window on a portfolio of 200 evaluated holdings, as the main window's
// showPortById does (the window, its tag, LoadPort, the evaluation page drawn and
// cached), then steps through every page, offscreen; against a bare loop that reads the
// same rows through the SQLite C API and paints the recorded calls of the same pages
// straight on a QPainter. Each side runs five times; the medians of wall time and their
// ratio are printed. Run by hand: bench_rova_window [runs].

#include "CanvasReplay.h"
#include "LibraryBuilder.h"

#include "frame/Settings.h"
#include "frame/clsEventMgr.h"
#include "library/CurrentLibrary.h"
#include "portfolio/clsPortfolioMgr.h"
#include "portfolio/clsRova.h"
#include "portfolio/forms/PortfolioDialogWindows.h"
#include "portfolio/forms/frmRova.h"
#include "ui/frmCommonDialog.h"

#include "platform/db/Database.h"
#include "platform/draw/RecordingCanvas.h"
#include "SameWork.h"
#include "Median.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Sets how many fixtures main builds and is also the count that ours and bare are checked against,
// so changing it keeps the two checks in step. At 13 holdings a page, 200 fill 15 pages and leave
// 5 for a sixteenth.
constexpr int Holdings = 200;
constexpr int DefaultRuns = 5;

// Values repeat in cycles of i, so a run is reproducible while neighbouring rows still differ. The
// quarters pushed here have to cover the four that bare looks up.
CompanyFixture company(int i)
{
    CompanyFixture c;
    c.name = QStringLiteral("Company %1").arg(i);
    c.ticker = QStringLiteral("T%1").arg(i);
    c.lastFiscalYear = 2004;
    c.lastQuarterYear = 2005;
    c.lastQuarterQtr = 1;
    // Company 30 gets f = 7, hence a SelectedLowPrice of 17, a ProjEPSGrowth of 9.75 and a
    // CurrentPE of about 17.33.
    const auto f = static_cast<float>(i % 23);
    for (auto [column, value] :
         {std::pair{"SelectedLowPrice", 10.0f + f}, std::pair{"ProjExtremeHighPrice", 60.0f + f},
          std::pair{"ProjEPSGrowth", 8.0f + f / 4}, std::pair{"ProjSalesGrowth", 7.0f}, std::pair{"CurrentPrice", 30.0f},
          std::pair{"CurrentDivYield", 1.2f}, std::pair{"Avg5YrPE", 17.96f}, std::pair{"CurrentPE", 15.0f + f / 3},
          std::pair{"SelectedHighPE", 22.0f}, std::pair{"SelectedLowPE", 11.0f}, std::pair{"UpDownRatio", 2.5f},
          std::pair{"TotalReturn", 9.0f + f}, std::pair{"PAR", 7.5f}, std::pair{"CommonIssued", 40.0f},
          std::pair{"EstTaxRate", 35.0f}})
        c.columns.emplace_back(QString::fromLatin1(column), rt::Variant(value));
    // The query in bare keeps rows whose flag is not zero; a company without it would drop out
    // there and fail the count check.
    c.columns.emplace_back(QStringLiteral("SyncOutlierFlag"), rt::Variant(true));
    for (std::int16_t year = 2003; year <= 2005; ++year) {
        // Four quarters for 2003 and 2004 but one for 2005 make nine rows, ending at the last
        // quarter named above.
        for (std::int16_t quarter = 1; quarter <= 4 && (year < 2005 || quarter == 1); ++quarter) {
            QuarterFixture q;
            q.year = year;
            q.quarter = quarter;
            q.sales = 30.0 + quarter + (year - 2003) * 3;
            q.eps = 0.3 + 0.01 * quarter + 0.04 * (year - 2003);
            q.preTaxProfit = 6.0 + quarter;
            // The i % 40 step spreads companies by size: company 45 in 2004 gets 125 + 12 + 200 =
            // 337.
            q.sales12 = 125.0 + (year - 2003) * 12 + 40 * (i % 40);
            q.eps12 = 1.3 + 0.16 * (year - 2003);
            q.preTaxProfit12 = 28.0 + (year - 2003);
            c.quarters.push_back(q);
        }
    }
    return c;
}

double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Opening the database and creating the window factory stay outside the timing, just as bare opens
// its connection before its clock starts. Loading, the first drawing and the page steps are
// inside.
double ours(const QString& path, std::int32_t portfolio)
{
    std::unique_ptr<db::Database> library = db::Database::open(path);
    // LoadPort is given a portfolio id and no database, so the library has to be current before
    // the window is used.
    setCurrentLibrary(library.get());
    PortfolioDialogWindows windows;
    const auto start = std::chrono::steady_clock::now();
    RovaWindow* opened = windows.newRova();
    opened->setTag(QStringLiteral("1"));
    opened->LoadPort(portfolio);
    if (opened->hasCompanies())
        opened->ChangeView(0);
    // newRova hands back the general window type; the report, StepPage and Companies used below
    // are reached through frmRova.
    auto* window = dynamic_cast<frmRova*>(opened);
    // The first page is already showing after ChangeView, so n pages take n - 1 steps.
    for (int page = 1; page < window->report().NumPages(0); ++page)
        window->StepPage(1);
    // Read before the check and the teardown, so neither counts towards the result.
    const double used = since(start);
    requireSameWork(window->Companies.size() == Holdings, "only %zu of %d records", window->Companies.size(), Holdings);
    // The window goes first and pending events are handled while the library is still current. The
    // pointer is then cleared before the database is destroyed on return, so it never refers to a
    // closed library.
    delete window;
    QApplication::processEvents();
    setCurrentLibrary(nullptr);
    return used;
}

// Gives null when the SQL does not compile. Stepping a null statement yields no row, so a failed
// main query shows up in bare as a wrong row count. The caller must finalize the result.
sqlite3_stmt* prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return statement;
}

// Fetches each column so that the row is really read; the total has no meaning of its own. Text
// that does not begin with a number, such as a company name, adds 0.
double readColumns(sqlite3_stmt* statement)
{
    double sum = 0;
    for (int c = 0; c < sqlite3_column_count(statement); ++c)
        sum += sqlite3_column_type(statement, c) == SQLITE_NULL ? 0 : sqlite3_column_double(statement, c);
    return sum;
}

// The rows the window loads, read through prepared statements, then the recorded calls
// of every page painted on an image of the page's size.
double bare(const QString& path, std::int32_t portfolio, const std::vector<std::vector<ReplayOp>>& pages,
            QSize pagePixels)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    const auto start = std::chrono::steady_clock::now();
    // Company.* comes first, so the id and name can be taken from columns 0 and 1, with Shares at
    // the end. A change in the table's column order would break those two reads.
    sqlite3_stmt* rows = prepare(db, "SELECT Company.*, PortfolioShares.Shares FROM Company INNER JOIN PortfolioShares "
                                     "ON Company.CompanyId = PortfolioShares.CompanyID WHERE "
                                     "PortfolioShares.PortfolioID = ? AND Company.SyncOutlierFlag <> 0");
    sqlite3_stmt* quarterly = prepare(db, "SELECT * FROM Quarterly WHERE CompanyID = ? AND Year = ? AND Quarter = ?");
    sqlite3_bind_int(rows, 1, portfolio);
    std::vector<std::pair<QString, double>> keyed;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const sqlite3_int64 id = sqlite3_column_int64(rows, 0);
        double sum = readColumns(rows);
        // The latest quarter, the same quarter a year earlier, and the last quarters of 2004 and
        // 2003. The fixtures hold all four, which makes 800 lookups for 200 companies.
        const int slots[4][2] = {{2005, 1}, {2004, 1}, {2004, 4}, {2003, 4}};
        for (const auto& slot : slots) {
            sqlite3_bind_int64(quarterly, 1, id);
            sqlite3_bind_int(quarterly, 2, slot[0]);
            sqlite3_bind_int(quarterly, 3, slot[1]);
            if (sqlite3_step(quarterly) == SQLITE_ROW)
                sum += readColumns(quarterly);
            // SQLite refuses new bindings on a statement that has been stepped and not reset, so
            // without this the next slot could not be bound.
            sqlite3_reset(quarterly);
        }
        // fromUtf8 copies the name, which matters because SQLite's text pointer does not outlive
        // the next step of rows.
        keyed.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1))), sum);
    }
    // Names sort as text, so "Company 10" comes before "Company 2".
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Statements must be finalized before sqlite3_close, which otherwise reports busy and leaves
    // the connection open.
    for (sqlite3_stmt* s : {rows, quarterly})
        sqlite3_finalize(s);
    // One image serves all pages, so it is filled white before each to remove the previous
    // drawing. The painter ends with its loop pass, before the next fill touches the image.
    QImage target(pagePixels, QImage::Format_RGB32);
    for (const std::vector<ReplayOp>& ops : pages) {
        target.fill(Qt::white);
        QPainter painter(&target);
        for (const ReplayOp& op : ops)
            op(painter);
    }
    const double used = since(start);
    sqlite3_close(db);
    requireSameWork(keyed.size() == Holdings, "bare read %zu rows", keyed.size());
    return used;
}

// The calls of every page of the evaluation, recorded on a canvas of the window's page.
std::vector<std::vector<ReplayOp>> recordedPages(std::int32_t portfolio, QSize pagePixels)
{
    // Needs the current library to be set by the caller, as no database is passed in. This runs
    // once, before the timed rounds, so recording costs neither side anything.
    clsPortfolioMgr manager;
    RovaCompanies companies = manager.getCompanyCollectionFromPortID(portfolio, rt::Variant(true));
    clsRova rova;
    rova.SortCollection(companies);
    // Rounds up to whole pages of 13: (200 + 12) / 13 = 16.
    rova.setNumPages(0, static_cast<std::int16_t>((companies.size() + 12) / 13));
    // Sized like the image bare paints on, so recorded coordinates fit without scaling.
    draw::RecordingCanvas recorder(pagePixels);
    const QImage logo = frmCommonDialog().getColoredLogo(0);
    std::vector<std::vector<ReplayOp>> pages;
    for (int page = 1; page <= rova.NumPages(0); ++page) {
        rova.setCurrentPage(0, static_cast<std::int16_t>(page));
        // The recorder is shared by all pages; without clearing, each list would also repeat the
        // calls of the pages before it.
        recorder.clearCalls();
        rova.RovaCanvasReg.RegisterCanvasScaleAndMargins(&recorder, 0, 0, 0, 0);
        rova.DrawROVAFRONT();
        // Draws the holdings over the page front, after the current page has been set above.
        rova.PutDataIntoRova(companies);
        pages.push_back(CompileCanvasCalls(recorder.calls(), logo));
    }
    return pages;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to happen before QApplication is constructed, since that is when Qt picks its platform.
    // A platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // An argument that is not a number reads as 0 and is raised to one run.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : DefaultRuns;
    // The library and the settings path lie in this folder, which is deleted with its contents
    // when main returns.
    QTemporaryDir home;
    qputenv("VELDRIN_HOME", home.path().toLocal8Bit());
    SettingsFilePath = home.filePath(QStringLiteral("vd.ini"));
    std::vector<CompanyFixture> fixtures;
    for (int i = 0; i < Holdings; ++i)
        fixtures.push_back(company(i));
    const QString path = home.filePath(QStringLiteral("vd.mdb"));
    BuiltLibrary built = BuildLibrary(path, fixtures);
    const std::int32_t portfolio = AddPortfolio(*built.database, QStringLiteral("Bench"));
    for (std::int32_t id : built.companyIds)
        AddHolding(*built.database, portfolio, id, 100.0f);
    // The bus lives on the stack, so the global pointer to it is cleared after the last run,
    // before main returns.
    clsEventMgr bus;
    setEventMgr(&bus);

    // The page at 100 %: eleven inches wide at 15 twips a pixel.
    const QSize pagePixels(15840 / 15, static_cast<int>(15840 * 0.7727272727272727 / 15));
    setCurrentLibrary(built.database.get());
    const std::vector<std::vector<ReplayOp>> pages = recordedPages(portfolio, pagePixels);
    // Cleared before the database behind it is released, so that no stale pointer remains until
    // ours sets its own.
    setCurrentLibrary(nullptr);
    // Closed: each side opens the file itself.
    built.database.reset();
    // At 15 twips a pixel, 15840 by 12240 is 1056 by 816 pixels, the size at which the pages were
    // recorded.
    PutIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("ROVAWidth"), QStringLiteral("15840"));
    PutIniSetting(QStringLiteral("DefaultOpen"), QStringLiteral("ROVAHeight"), QStringLiteral("12240"));

    std::vector<double> oursSeconds;
    std::vector<double> bareSeconds;
    // Alternating the sides lets a slow spell of the machine fall on both rather than on one.
    for (int run = 0; run < runs; ++run) {
        oursSeconds.push_back(ours(path, portfolio));
        bareSeconds.push_back(bare(path, portfolio, pages, pagePixels));
    }
    setEventMgr(nullptr);
    const double o = median(oursSeconds);
    const double b = median(bareSeconds);
    std::printf("Rova window on %d holdings: opened on the evaluation page, then %zu pages stepped through "
                "(median of %d runs)\n",
                Holdings, pages.size(), runs);
    // Times are kept in seconds and printed in milliseconds; a ratio above 1 means the window took
    // longer than the bare loop.
    std::printf("  ours  %8.1f ms\n  bare  %8.1f ms\n  ratio %8.2f\n", 1000 * o, 1000 * b, o / b);
    return 0;
}
