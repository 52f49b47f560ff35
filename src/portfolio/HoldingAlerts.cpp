/*
 * Selects the holdings that need defense or offense and shows them in two grids. Each record first
 * becomes a Row of texts and colour marks, independent of any grid; the fill methods then set up
 * the grid, append the rows and apply the stored sort. For defense the marks also decide whether a
 * row is listed, while for offense they only colour it. The methods keep no state of their own:
 * the company id in column 0 leads from a grid row back to its record.
 */
#include "HoldingAlerts.h"

#include "AlertFigures.h"
#include "StoredGridSort.h"

#include "frame/Settings.h"
#include "platform/grid/FlexGrid.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

#include <array>
#include <optional>

namespace {

const QString F1 = QStringLiteral("#.0");
constexpr draw::Colour Blue = draw::Rgb(0, 0, 255);
const QString Section = QStringLiteral("PortfolioSummary");
const QString DataSetKey = QStringLiteral("DataSet");

struct ColumnSpec {
    const char* heading;
    int width;
    const char* tip;
};

// Indexed by DefenseColumn, so the order must follow that enum; the array size alone does not
// check it. Column 0 has width 0 and carries the company id out of sight.
constexpr std::array<ColumnSpec, HoldingAlerts::DefenseColumnCount> DefenseSpecs{{
    {"", 0, ""},
    {"Ticker", 750, "Ticker"},
    {"Name", 2800, "Company Name"},
    {"Sales Exp", 670, "Expected Sales Growth Rate"},
    {"% Chg Sales", 670, "Actual % Sales Growth Rate"},
    {"% Diff", 670, "% Difference Expected to Actual"},
    {"EPS Exp", 670, "Expected EPS Growth Rate"},
    {"% Chg PTP", 670, "Actual % PTP Growth Rate"},
    {"% Diff", 670, "% Difference Expected EPS to Actual PTP"},
    {"% Chg EPS", 670, "Actual % EPS Growth Rate"},
    {"% Diff", 670, "% Difference Expected to Actual EPS"},
    {"Action", 700, "Resolution Action"},
}};

// Indexed by OffenseColumn in the same way; a column added to the enum needs its line at the same
// position here.
constexpr std::array<ColumnSpec, HoldingAlerts::OffenseColumnCount> OffenseSpecs{{
    {"", 0, ""},
    {"Ticker", 750, "Ticker"},
    {"Name", 2800, "Company Name"},
    {"Relative Value", 850, "Relative Value"},
    {"U/D", 750, "Upside / Downside Ratio"},
    {"Total Return", 750, "Total Return"},
    {"Target Return", 750, "Target Return"},
    {"Action", 700, "Resolution Action"},
}};

// The index is not checked here: setUpGrid stays below columnCount, and headerTip tests the range
// before it calls.
const ColumnSpec& specOf(HoldingAlerts::Grid which, int column)
{
    return which == HoldingAlerts::Grid::Defense ? DefenseSpecs[static_cast<std::size_t>(column)]
                                                 : OffenseSpecs[static_cast<std::size_t>(column)];
}

int columnCount(HoldingAlerts::Grid which)
{
    if (which == HoldingAlerts::Grid::Defense)
        return HoldingAlerts::DefenseColumnCount;
    return HoldingAlerts::OffenseColumnCount;
}

// Null, empty and non-numeric values all become "no figure", so they are neither converted nor
// compared as 0.
std::optional<double> figure(const rt::Variant& value)
{
    if (value.isNull() || value.isEmpty() || !rt::IsNumeric(value))
        return std::nullopt;
    return rt::CDbl(value);
}

QString f1(const rt::Variant& value)
{
    const std::optional<double> number = figure(value);
    return number ? rt::Format(rt::Variant(*number), F1) : QString();
}

// A change and its difference from the forecast: both empty without the change, "NA"
// against a forecast of 0; true when the change falls behind the forecast.
bool fillPair(QStringList& cells, int changeColumn, const rt::Variant& change, const rt::Variant& forecast)
{
    // Tested before the forecast, so a missing change leaves both cells empty even when the
    // forecast is 0, rather than showing "NA".
    if (!figure(change))
        return false;
    cells[changeColumn] = f1(change);
    if (IsZeroForecast(forecast)) {
        cells[changeColumn + 1] = QStringLiteral("NA");
        return false;
    }
    const std::optional<double> difference = DifferenceFromForecast(change, forecast);
    // Without a forecast the change itself stays visible, but there is nothing to fall behind and
    // so no mark.
    if (!difference)
        return false;
    cells[changeColumn + 1] = rt::Format(rt::Variant(*difference), F1);
    // Judged on the unrounded difference: -0.04 rounds to zero at one decimal, yet still counts as
    // behind. A change of 4 against a forecast of 10 gives -60 and true; an equal change gives 0
    // and false.
    return *difference < 0;
}

HoldingAlerts::Row defenseRow(const clsROVACompany& record, HoldingAlerts::DataSource source)
{
    // Selects only which changes are measured; both data sources are held against the same
    // projected growth figures.
    const bool trailing = source == HoldingAlerts::DataSource::Trailing12Months;
    HoldingAlerts::Row row;
    row.holdingId = record.HoldingID;
    row.cells = QStringList(HoldingAlerts::DefenseColumnCount);
    row.cells[HoldingAlerts::DefenseCompanyId] = QString::number(record.Id);
    row.cells[HoldingAlerts::DefenseTicker] = record.ticker;
    row.cells[HoldingAlerts::DefenseName] = record.Name;
    row.cells[HoldingAlerts::SalesExpected] = f1(record.ProjSalesGrowth);
    row.cells[HoldingAlerts::EpsExpected] = f1(record.ProjEPSGrowth);
    row.cells[HoldingAlerts::DefenseAction] = HoldingAlerts::actionText(record.defenseResolution);

    // The study forecasts EPS growth only: pre-tax profit is measured against it too.
    const struct {
        int column;
        const rt::Variant& change;
        const rt::Variant& forecast;
    } pairs[] = {
        {HoldingAlerts::SalesChange, trailing ? record.Sales12MonChange : record.SalesChange, record.ProjSalesGrowth},
        {HoldingAlerts::PreTaxProfitChange, trailing ? record.PTP12MonChange : record.PTPChange,
         record.ProjEPSGrowth},
        {HoldingAlerts::EpsChange, trailing ? record.EPS12MonChange : record.EPSChange, record.ProjEPSGrowth},
    };
    for (const auto& pair : pairs) {
        if (fillPair(row.cells, pair.column, pair.change, pair.forecast)) {
            // The difference sits directly right of its change (columns 4 and 5, 7 and 8, 9 and
            // 10). fillPair writes to changeColumn + 1 on the same assumption, so the enum must
            // keep these pairs adjacent.
            row.marks.push_back({pair.column, draw::Red});
            row.marks.push_back({pair.column + 1, draw::Red});
        }
    }
    return row;
}

HoldingAlerts::Row offenseRow(const clsROVACompany& record)
{
    HoldingAlerts::Row row;
    row.holdingId = record.HoldingID;
    row.cells = QStringList(HoldingAlerts::OffenseColumnCount);
    // Taken once, so that the target shown and the target the total return is judged by are the
    // same number.
    const double target = TargetReturnOf(record);
    row.cells[HoldingAlerts::OffenseCompanyId] = QString::number(record.Id);
    row.cells[HoldingAlerts::OffenseTicker] = record.ticker;
    row.cells[HoldingAlerts::OffenseName] = record.Name;
    row.cells[HoldingAlerts::RelativeValue] = f1(record.RelativeValue);
    row.cells[HoldingAlerts::UpDownRatio] = f1(record.iUpdownratio);
    row.cells[HoldingAlerts::TotalReturn] = f1(record.TotalReturn);
    row.cells[HoldingAlerts::TargetReturn] = rt::Format(rt::Variant(target), F1);
    row.cells[HoldingAlerts::OffenseAction] = HoldingAlerts::actionText(record.offenseResolution);

    if (HasOwnTarget(record))
        row.marks.push_back({HoldingAlerts::TargetReturn, Blue});
    const std::optional<double> totalReturn = figure(record.TotalReturn);
    // Both numbers are compared unrounded, and a return equal to the target is not marked. A
    // missing return is not marked either.
    if (totalReturn && *totalReturn < target)
        row.marks.push_back({HoldingAlerts::TotalReturn, draw::Red});
    // Judged as shown: to one decimal, halves to even.
    const std::optional<double> ratio = figure(record.iUpdownratio);
    // With a threshold of 3, a ratio of 2.96 rounds to 3.0 and stays unmarked, while 2.94 rounds
    // to 2.9 and turns red.
    if (ratio && rt::Round(*ratio, 1) < double{RiskThreshold})
        row.marks.push_back({HoldingAlerts::UpDownRatio, draw::Red});
    return row;
}

} // namespace

HoldingAlerts::DataSource HoldingAlerts::storedDataSource()
{
    return GetIniSetting(Section, DataSetKey) == QStringLiteral("1") ? DataSource::Trailing12Months
                                                                      : DataSource::Quarterly;
}

void HoldingAlerts::storeDataSource(DataSource source)
{
    PutIniSetting(Section, DataSetKey,
                  source == DataSource::Trailing12Months ? QStringLiteral("1") : QStringLiteral("0"));
}

std::vector<HoldingAlerts::Row> HoldingAlerts::defenseRows(const RovaCompanies& records, DataSource source)
{
    std::vector<Row> rows;
    for (const auto& record : records) {
        // A record pointer may be null and is skipped; the flag alone is not enough while the
        // judgment is incomplete.
        if (!record || !record->needsDefense || !record->judgmentCompleted)
            continue;
        Row row = defenseRow(*record, source);
        // defenseRow adds marks only for pairs behind their forecast, so no marks means that
        // nothing is behind in the chosen data source. The same holding can therefore be listed
        // for one source and not for the other.
        if (!row.marks.empty())
            rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<HoldingAlerts::Row> HoldingAlerts::offenseRows(const RovaCompanies& records)
{
    std::vector<Row> rows;
    for (const auto& record : records) {
        // Unlike a defense row, an offense row is listed even when it has no mark.
        if (record && record->needsOffense && record->judgmentCompleted)
            rows.push_back(offenseRow(*record));
    }
    return rows;
}

void HoldingAlerts::fillDefense(grid::FlexGrid& grid, const RovaCompanies& records, DataSource source)
{
    // The former state is restored at the end instead of simply switching redraw on, so a caller
    // that had already turned it off keeps it off.
    const bool redraw = grid.Redraw();
    grid.setRedraw(false);
    setUpGrid(grid, Grid::Defense);
    addRows(grid, defenseRows(records, source));
    // Sorting has to come last: addRows sets holding ids and colours by row number while it
    // appends, which relies on rows not moving until then.
    StoredGridSort(sortSection(Grid::Defense)).apply(grid);
    grid.setRedraw(redraw);
}

void HoldingAlerts::fillOffense(grid::FlexGrid& grid, const RovaCompanies& records)
{
    const bool redraw = grid.Redraw();
    grid.setRedraw(false);
    setUpGrid(grid, Grid::Offense);
    addRows(grid, offenseRows(records));
    StoredGridSort(sortSection(Grid::Offense)).apply(grid);
    grid.setRedraw(redraw);
}

void HoldingAlerts::setUpGrid(grid::FlexGrid& grid, Grid which)
{
    const int columns = columnCount(which);
    // Figures are right-aligned: defense columns 3 to 10, offense 3 to 5.
    const int lastRight = which == Grid::Defense ? static_cast<int>(EpsDifference) : static_cast<int>(TotalReturn);
    // Going down to 0 rows removes the previous content before the column count changes. The
    // heading row must then exist before it is declared fixed.
    grid.setRows(0);
    grid.setCols(columns);
    grid.setRows(1);
    grid.setFixedRows(1);
    grid.setWordWrap(true);
    for (int c = 0; c < columns; ++c) {
        grid.setTextMatrix(0, c, QString::fromLatin1(specOf(which, c).heading));
        grid.setColWidth(c, specOf(which, c).width);
        const bool right = c >= 3 && c <= lastRight;
        grid.setColAlignment(c, right ? grid::Alignment::Right : grid::Alignment::Left);
        grid.setFixedAlignment(c, grid::Alignment::Center);
    }
    // The heading row is twice the default height (240 twips) for its wrapped texts.
    grid.setRowHeight(0, 480);
}

void HoldingAlerts::addRows(grid::FlexGrid& grid, const std::vector<Row>& rows)
{
    // One more than the data rows, for the heading row already in the grid.
    grid.reserveRows(static_cast<int>(rows.size()) + 1);
    for (const Row& row : rows) {
        grid.addCells(row.cells);
        // The row just appended is the last one, so its index is the row count less one.
        const int gridRow = grid.Rows() - 1;
        grid.setRowData(gridRow, row.holdingId);
        for (const CellMark& mark : row.marks)
            grid.setCellForeColor(gridRow, mark.column, mark.colour);
    }
}

// Each grid has a section of its own, so sorting one does not change the stored sort of the other.
QString HoldingAlerts::sortSection(Grid which)
{
    return which == Grid::Defense ? QStringLiteral("gridDefense") : QStringLiteral("gridOffense");
}

QString HoldingAlerts::headerTip(Grid which, int row, int column)
{
    // The range test must precede specOf, which indexes its table unchecked; a position outside
    // the columns, such as -1, gives an empty tip.
    if (row != 0 || column < 0 || column >= columnCount(which))
        return {};
    return QString::fromLatin1(specOf(which, column).tip);
}

std::int32_t HoldingAlerts::holdingIdAt(const grid::FlexGrid& grid, int row, const RovaCompanies& records)
{
    // Rejects the heading row as well as positions outside the grid, such as -1 for no row.
    if (row < grid.FixedRows() || row >= grid.Rows())
        return 0;
    bool ok = false;
    // Column 0 holds the id written by defenseRow or offenseRow, so the lookup still finds the
    // right company after the rows have been sorted.
    const std::int32_t companyId = grid.TextMatrix(row, 0).toInt(&ok);
    if (!ok)
        return 0;
    for (const auto& record : records) {
        if (record && record->Id == companyId)
            return record->HoldingID;
    }
    return 0;
}

QString HoldingAlerts::actionText(const rt::Variant& resolution)
{
    const std::optional<double> value = figure(resolution);
    // An optional without a value is unequal to any number, so Null falls through both tests to
    // the empty text.
    if (value == 1.0)
        return QStringLiteral("Sell");
    if (value == 2.0)
        return QStringLiteral("Hold");
    return {};
}
