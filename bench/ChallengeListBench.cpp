// Opens the challenge candidate list on a library of 5,000 evaluated companies (the
// query, the rows, the own row's colour, the sort on total return and the scroll to
// the own row, shown in its grid view) and times it, the best of five runs, against
// the same SELECT read through the SQLite C API into a plain QTableWidget. Prints both
// times and the ratio. Run by hand: bench_challenge_list.

#include "LibraryBuilder.h"

#include "comparison/ChallengeCandidates.h"

#include "platform/grid/FlexGrid.h"
#include "platform/grid/forms/FlexGridView.h"
#include "SameWork.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace {

constexpr int Companies = 5000;
constexpr int Runs = 5;
// The own company is number 2500, from the middle of the build order.
constexpr int OwnIndex = Companies / 2;

CompanyFixture company(int i)
{
    // Every company gets the outlier flag and a positive total return, the two conditions of the
    // raw query, so none of them is filtered out of the list.
    CompanyFixture c;
    c.name = QStringLiteral("Company number %1").arg(i);
    c.ticker = QStringLiteral("C%1").arg(i);
    // Runs from 0 to 96 and then repeats, which varies the growth, margin and R squared figures
    // between neighbouring companies.
    const auto f = static_cast<float>(i % 97);
    c.columns.emplace_back(QStringLiteral("SyncOutlierFlag"), rt::Variant(true));
    // Multiplying by 7919 scatters the returns so that the rows do not arrive sorted: company 0
    // gets 0.5, company 1 gets 0.5 + 0.37 * 319 = 118.53. The values stay between 0.5 and 148.13,
    // and each one is shared by 12 or 13 companies, so the sort also meets ties.
    c.columns.emplace_back(QStringLiteral("TotalReturn"), rt::Variant(0.5f + 0.37f * static_cast<float>((i * 7919) % 400)));
    c.columns.emplace_back(QStringLiteral("Industry"), rt::Variant(QStringLiteral("Industry %1").arg(i % 40)));
    c.columns.emplace_back(QStringLiteral("QualityRating"), rt::Variant("B+"));
    c.columns.emplace_back(QStringLiteral("HistSalesGrowth"), rt::Variant(5.0f + f));
    c.columns.emplace_back(QStringLiteral("HistEPSGrowth"), rt::Variant(6.0f + f));
    c.columns.emplace_back(QStringLiteral("AverageProfitMargin"), rt::Variant(7.0f + f / 10));
    c.columns.emplace_back(QStringLiteral("TrendPreTax"), rt::Variant(i % 2 ? "UP" : "DOWN"));
    c.columns.emplace_back(QStringLiteral("SalesRSquared"), rt::Variant(0.5f + f / 200));
    c.columns.emplace_back(QStringLiteral("EPSRSquared"), rt::Variant(0.4f + f / 200));
    return c;
}

double milliseconds(const std::function<void()>& work)
{
    // Starts above any real time so that the first run replaces it. The shortest run is kept
    // because other load on the machine can only lengthen a run.
    double best = 1e300;
    for (int run = 0; run < Runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// The candidates listed.
int openCandidateList(db::Database& library, std::int32_t ownID)
{
    // The grid is declared before the view that points to it, so the view is destroyed first. Both
    // are local, so each timed run builds and tears down its own list.
    grid::FlexGrid grid;
    grid::FlexGridView view;
    view.setGrid(&grid);
    view.resize(765, 450);
    FillChallengeGrid(grid, ReadChallengeCandidates(library, ownID), ownID);
    view.show();
    // Showing only queues the paint; handling the events here brings the drawing into the measured
    // time, as openRawList does too.
    QApplication::processEvents();
    // Header rows are taken off, so the count can be compared with the raw table's, whose headers
    // are not rows.
    return grid.Rows() - grid.FixedRows();
}

QString fixed(sqlite3_stmt* row, int col, int decimals)
{
    // Asked first because sqlite3_column_double turns NULL into 0, which would show as a figure
    // instead of an empty cell.
    if (sqlite3_column_type(row, col) == SQLITE_NULL)
        return {};
    return QString::number(sqlite3_column_double(row, col), 'f', decimals);
}

QString text(sqlite3_stmt* row, int col)
{
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(row, col));
    return chars ? QString::fromUtf8(chars) : QString();
}

void fillRawRow(QTableWidget& table, int r, sqlite3_stmt* row, std::int32_t ownID)
{
    // The order follows the select list in openRawList, with the company ID in column 0. The
    // percent sign can be added without a NULL check, since the query only lets through returns
    // above zero.
    const QString cells[] = {text(row, 0),     text(row, 1),     text(row, 2),     text(row, 3),
                             text(row, 4),     fixed(row, 5, 1) + QLatin1Char('%'), fixed(row, 6, 1),
                             fixed(row, 7, 1), fixed(row, 8, 1), text(row, 9),     fixed(row, 10, 2),
                             fixed(row, 11, 2)};
    const bool own = sqlite3_column_int(row, 0) == ownID;
    for (int col = 0; col < 12; ++col) {
        auto* item = new QTableWidgetItem(cells[col]);
        if (col == 5)
            item->setData(Qt::UserRole, sqlite3_column_double(row, 5));
        if (own)
            item->setBackground(QColor(0, 255, 255));
        // The table takes ownership of the item, so nothing is deleted here.
        table.setItem(r, col, item);
    }
}

int openRawList(sqlite3* raw, std::int32_t ownID)
{
    QTableWidget table;
    table.resize(765, 450);
    table.setColumnCount(12);
    table.setHorizontalHeaderLabels({QString(), QStringLiteral("Ticker"), QStringLiteral("Name"),
                                     QStringLiteral("Industry"), QStringLiteral("Quality"),
                                     QStringLiteral("Tot Return"), QStringLiteral("Sales Growth"),
                                     QStringLiteral("EPS Growth"), QStringLiteral("Profit Margin"),
                                     QStringLiteral("Trend PTP"), QStringLiteral("Sales R^2"), QStringLiteral("EPS R^2")});
    // The ID column is hidden but still filled: after the sort it is the only way to find the own
    // row again.
    table.setColumnHidden(0, true);
    sqlite3_stmt* row = nullptr;
    const int prepared = sqlite3_prepare_v2(raw,
                       "SELECT CompanyID, Ticker, Name, Industry, QualityRating, TotalReturn, HistSalesGrowth, "
                       "HistEPSGrowth, AverageProfitMargin, TrendPretax, SalesRSquared, EPSRSquared FROM Company "
                       "WHERE totalreturn > 0 and syncoutlierflag",
                       -1, &row, nullptr);
    if (prepared != SQLITE_OK)
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(raw));
    // Counts the rows as they come. If the prepare failed, the statement is null, the first step
    // returns an error and the table stays empty, which main's check against the number of
    // companies catches.
    int r = 0;
    while (sqlite3_step(row) == SQLITE_ROW) {
        // The row must exist before setItem can place cells in it.
        table.setRowCount(r + 1);
        fillRawRow(table, r++, row, ownID);
    }
    sqlite3_finalize(row);
    table.sortItems(5, Qt::DescendingOrder);
    for (int i = 0; i < table.rowCount(); ++i) {
        if (table.item(i, 0)->text().toInt() == ownID) {
            // Puts the row 17 places above the own one at the top, so that the own row shows with
            // others before it: own row 2000 brings row 1983 to the top, while own row 5 is held
            // at row 0.
            table.scrollToItem(table.item(std::max(0, i - 17), 1), QAbstractItemView::PositionAtTop);
            break;
        }
    }
    table.show();
    QApplication::processEvents();
    return table.rowCount();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("vd.mdb"));
    std::vector<CompanyFixture> companies;
    companies.reserve(Companies);
    for (int i = 0; i < Companies; ++i)
        companies.push_back(company(i));
    BuiltLibrary built = BuildLibrary(path, companies);
    const std::int32_t ownID = built.companyIds.at(OwnIndex);

    int ourRows = 0;
    const double ours = milliseconds([&] { ourRows = openCandidateList(*built.database, ownID); });
    built.database.reset(); // the library holds its file exclusively

    sqlite3* raw = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    int rawRows = 0;
    const double plain = milliseconds([&] { rawRows = openRawList(raw, ownID); });
    // The first check proves that the query found the whole library, the second that both lists
    // hold the same number of rows. Without them a list that came up empty would look fast.
    requireSameWork(rawRows >= Companies, "the raw list has %d rows", rawRows);
    requireSameWork(ourRows == rawRows, "the candidate list has %d rows, the raw list %d", ourRows, rawRows);
    sqlite3_close(raw);
    std::printf("candidate list of %d companies: %.1f ms; raw SQLite into a QTableWidget: %.1f ms; ratio %.2f "
                "(goal at most 2)\n",
                Companies, ours, plain, ours / plain);
    return 0;
}
