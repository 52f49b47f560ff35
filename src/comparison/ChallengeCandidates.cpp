/*
 * Collects the companies a holding can be challenged with from the library's Company table and
 * lays them out in a grid. ReadChallengeCandidates turns query rows into ChallengeCandidate values
 * and sorts them; FillChallengeGrid then makes each one a row of text through
 * ChallengeCandidateCells and marks the holding's own company. Figures stay Variants until they
 * become text, so a missing one ends as an empty cell and not as 0. The query, the cell list and
 * the column table share one column order and must change together.
 */
#include "ChallengeCandidates.h"

#include "platform/db/Database.h"
#include "platform/db/Snapshot.h"
#include "platform/draw/Colour.h"
#include "platform/grid/FlexGrid.h"
#include "platform/runtime/Format.h"

#include <algorithm>

namespace {

// candidateOf reads these columns by position, so a column added or moved here shifts the indexes
// there. The blank at the end separates the table name from the WHERE clause appended to it.
const QString CandidateColumns = QStringLiteral(
    "SELECT CompanyID, Ticker, Name, Industry, QualityRating, TotalReturn, HistSalesGrowth, HistEPSGrowth, "
    "AverageProfitMargin, TrendPretax, SalesRSquared, EPSRSquared FROM Company ");

constexpr draw::Colour OwnRowColour = 0xFFFF00;
constexpr int RowsAboveOwn = 17;
constexpr int NormalRowHeight = 240; // twips; the heading row is twice as high for its wrapped titles

struct Column {
    const char* heading;
    int width; // twips
};

// The number of entries sets the grid's column count, so it must match the number of cells
// ChallengeCandidateCells returns. Width 0 is what hides the id.
constexpr Column Columns[] = {
    {"", 0},
    {"Ticker", 750},
    {"Name", 2800},
    {"Industry", 2160},
    {"Quality", 800}, // 650 twips cut the heading in the fonts here
    {"Tot Return", 700},
    {"Sales Growth", 700},
    {"EPS Growth", 700},
    {"Profit Margin", 700},
    {"Trend PTP", 700},
    {"Sales R^2", 700},
    {"EPS R^2", 700},
};

bool missing(const rt::Variant& value)
{
    return value.isNull() || value.isEmpty();
}

ChallengeCandidate candidateOf(const db::Snapshot& rs)
{
    ChallengeCandidate c;
    c.companyID = rs.field(0).toLong();
    c.ticker = rs.field(1);
    c.name = rs.field(2);
    c.industry = rs.field(3);
    c.quality = rs.field(4);
    c.totalReturn = rs.field(5);
    c.salesGrowth = rs.field(6);
    c.epsGrowth = rs.field(7);
    c.profitMargin = rs.field(8);
    c.trendPretax = rs.field(9);
    c.salesRSquared = rs.field(10);
    c.epsRSquared = rs.field(11);
    return c;
}

void readInto(db::Snapshot rs, std::vector<ChallengeCandidate>& candidates)
{
    for (; !rs.eof(); rs.moveNext())
        candidates.push_back(candidateOf(rs));
}

// Highest total return first, a missing one after every number; the sort is stable.
bool higherReturn(const ChallengeCandidate& a, const ChallengeCandidate& b)
{
    // A value that is present but no number ranks as missing too. Two missing ones compare as
    // equal, which the strict ordering of the sort requires.
    const bool aMissing = missing(a.totalReturn) || !a.totalReturn.isNumber();
    const bool bMissing = missing(b.totalReturn) || !b.totalReturn.isNumber();
    if (aMissing || bMissing)
        return !aMissing && bMissing;
    return a.totalReturn.toDouble() > b.totalReturn.toDouble();
}

QString plain(const rt::Variant& value)
{
    return missing(value) ? QString() : value.toString();
}

QString formatted(const rt::Variant& value, const char* pattern)
{
    return missing(value) ? QString() : rt::Format(value, QString::fromLatin1(pattern));
}

} // namespace

std::vector<ChallengeCandidate> ReadChallengeCandidates(db::Database& library, std::int32_t ownCompanyID)
{
    std::vector<ChallengeCandidate> candidates;
    // A Null total return does not pass this filter, so a missing one can enter the list only with
    // the own company below.
    readInto(library.openQuery(CandidateColumns + QStringLiteral("WHERE totalreturn > 0 and syncoutlierflag")),
             candidates);
    const bool ownListed = std::any_of(candidates.begin(), candidates.end(),
                                       [ownCompanyID](const auto& c) { return c.companyID == ownCompanyID; });
    // Without this test an own company that passes the filter would be listed twice. An id the
    // library does not hold adds nothing, and FillChallengeGrid then returns -1.
    if (!ownListed)
        readInto(library.openQuery(CandidateColumns + QStringLiteral("WHERE CompanyID = ?"), {rt::Variant(ownCompanyID)}),
                 candidates);
    std::stable_sort(candidates.begin(), candidates.end(), higherReturn);
    return candidates;
}

QStringList ChallengeCandidateCells(const ChallengeCandidate& c)
{
    // The sign is added only to a figure, so a missing return stays blank instead of showing a
    // lone %.
    const QString totalReturn = missing(c.totalReturn) ? QString() : formatted(c.totalReturn, "##.0") + QLatin1Char('%');
    return {QString::number(c.companyID),
            plain(c.ticker),
            plain(c.name),
            plain(c.industry),
            plain(c.quality),
            totalReturn,
            formatted(c.salesGrowth, "##.0"),
            formatted(c.epsGrowth, "##.0"),
            formatted(c.profitMargin, "##.0"),
            plain(c.trendPretax),
            formatted(c.salesRSquared, "0.00"),
            formatted(c.epsRSquared, "0.00")};
}

int ChallengeTopRow(int ownRow)
{
    // Row 30 gives 13; row 10 would give -7 and is held at 1, since row 0 is the fixed heading.
    return std::max(1, ownRow - RowsAboveOwn);
}

int FillChallengeGrid(grid::FlexGrid& grid, const std::vector<ChallengeCandidate>& candidates,
                      std::int32_t ownCompanyID)
{
    const int columnCount = static_cast<int>(std::size(Columns));
    grid.setRedraw(false);
    // Rows are appended below, so those of an earlier fill have to go first.
    grid.setRows(1);
    grid.Clear();
    grid.setCols(columnCount);
    grid.setFixedRows(1);
    grid.setWordWrap(true);
    grid.setRowHeight(0, 2 * NormalRowHeight);
    for (int col = 0; col < columnCount; ++col) {
        grid.setTextMatrix(0, col, QString::fromLatin1(Columns[col].heading));
        grid.setColWidth(col, Columns[col].width);
    }
    grid.reserveRows(static_cast<int>(candidates.size()) + 1);
    int ownRow = -1;
    for (const ChallengeCandidate& candidate : candidates) {
        grid.addCells(ChallengeCandidateCells(candidate));
        if (candidate.companyID != ownCompanyID)
            continue;
        // The row just added is the last one; with the heading in row 0 it is at least 1, so -1
        // cannot be mistaken for it.
        ownRow = grid.Rows() - 1;
        for (int col = 0; col < columnCount; ++col)
            grid.setCellBackColor(ownRow, col, OwnRowColour);
    }
    if (ownRow > 0)
        grid.setTopRow(ChallengeTopRow(ownRow));
    grid.setRedraw(true);
    return ownRow;
}
