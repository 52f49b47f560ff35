/*
 * Fills the portfolio report card from the rows it is given, works out the two ratios and sorts
 * the grid by a choice kept in the settings. Loading rebuilds the grid from its heading row, adds
 * the portfolios, colours those that need management and then sorts. A click on a heading stores
 * the new choice and runs the same sort, so both paths read the order from the settings.
 */
#include "HomeReportCard.h"

#include "frame/Settings.h"
#include "platform/grid/FlexGrid.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

#include <QStringList>

#include <optional>

namespace home {
namespace {

const QString Section = QStringLiteral("ReportCard");

struct CardColumnSpec {
    const char* heading;
    int width;
    grid::Alignment alignment;
};

// One entry for each column of ReportCardColumn, in the same order; the two of width 0 are the
// hidden id and the sort key.
constexpr CardColumnSpec Columns[CardColumns] = {
    {"", 0, grid::Alignment::Left},           {"Portfolio", 3000, grid::Alignment::Left},
    {"U/D Ratio", 800, grid::Alignment::Left}, {"Return", 800, grid::Alignment::Right},
    {"Value", 1200, grid::Alignment::Right},  {"", 0, grid::Alignment::Left}};

// No figure for a null, empty or non-numeric value, which leaves the cells that depend on it
// blank.
std::optional<double> figure(const rt::Variant& value)
{
    if (value.isNull() || value.isEmpty() || !rt::IsNumeric(value))
        return std::nullopt;
    return rt::CDbl(value);
}

void startCard(grid::FlexGrid& card)
{
    card.setRows(0);
    card.setCols(CardColumns);
    card.setRows(1);
    card.setFixedRows(1);
    card.setWordWrap(true);
    for (int c = 0; c < CardColumns; ++c) {
        card.setTextMatrix(0, c, QString::fromLatin1(Columns[c].heading));
        card.setColWidth(c, Columns[c].width);
        card.setColAlignment(c, Columns[c].alignment);
    }
    // Twice the default height (240 twips) for the wrapped headings.
    card.setRowHeight(0, 480);
}

QStringList cardCells(const PortfolioService::PortfolioReportRow& row)
{
    const std::optional<double> value = figure(row.holdingsValue);
    const std::optional<double> risk = figure(row.risk);
    const std::optional<double> totalReturn = figure(row.totreturn);
    QStringList cells(CardColumns);
    cells[CardPortfolioID] = QString::number(row.portfolioID);
    cells[CardName] = row.name;
    // A value of 1200 with a risk of 1000 gives 1200 / 1000 - 1 = 0.2. A zero risk leaves the cell
    // blank instead of dividing by it.
    if (value && risk && *risk != 0)
        cells[CardRatio] = rt::Format(rt::Variant(*value / *risk - 1), QStringLiteral("###.0"));
    if (value && totalReturn && *value != 0)
        cells[CardReturn] = rt::Format(rt::Variant(*totalReturn / *value), QStringLiteral("##.0"));
    if (value) {
        cells[CardValue] = rt::Format(rt::Variant(*value), QStringLiteral("##,###.00"));
        cells[CardValueKey] = rt::NumberText(*value);
    }
    return cells;
}

void paintRed(grid::FlexGrid& card, std::int32_t portfolioID)
{
    const QString id = QString::number(portfolioID);
    for (int r = card.FixedRows(); r < card.Rows(); ++r) {
        // Ids are compared as text because the cells hold text. An id without a row changes
        // nothing.
        if (card.TextMatrix(r, CardPortfolioID) == id) {
            for (int c = 0; c < CardColumns; ++c)
                card.setCellForeColor(r, c, draw::Red);
            return;
        }
    }
}

} // namespace

bool LoadReportCard(grid::FlexGrid& card, const std::vector<PortfolioService::PortfolioReportRow>& rows,
                    const std::vector<clsTaskMgr::Portfolio>& needingManagement)
{
    // Put back as found, so a caller that had already switched redrawing off keeps it off.
    const bool redraw = card.Redraw();
    card.setRedraw(false);
    startCard(card);
    for (const auto& row : rows)
        card.addCells(cardCells(row));
    for (const auto& portfolio : needingManagement)
        paintRed(card, portfolio.PortfolioID);
    SortReportCard(card);
    card.setRedraw(redraw);
    return !needingManagement.empty();
}

void SortReportCard(grid::FlexGrid& card)
{
    bool stored = false;
    int column = GetIniSetting(Section, QStringLiteral("SortColumn")).toInt(&stored);
    grid::SortOrder order = grid::SortOrder::GenericAscending;
    // A missing or non-numeric column, or one outside the grid, falls back to the name column, and
    // the stored order is then ignored too.
    if (!stored || column < 0 || column >= card.Cols())
        column = CardName;
    else if (GetIniSetting(Section, QStringLiteral("SortOrder")) == QStringLiteral("2"))
        order = grid::SortOrder::GenericDescending;
    // Sort is given no column, so the one-cell selection in the first data row carries it.
    card.select(card.FixedRows(), column, card.FixedRows(), column);
    card.Sort(order);
    card.select(0, 0, 0, 0);
}

void ReportCardHeadingClicked(grid::FlexGrid& card, int column, bool shiftDown)
{
    const int sortColumn = column == CardValue ? CardValueKey : column;
    PutIniSetting(Section, QStringLiteral("SortColumn"), QString::number(sortColumn));
    PutIniSetting(Section, QStringLiteral("SortOrder"), shiftDown ? QStringLiteral("2") : QStringLiteral("1"));
    SortReportCard(card);
}

} // namespace home
