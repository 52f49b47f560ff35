/*
 * Fills the overview grid with one row per holding and returns the portfolio's totals as formatted
 * texts. fill prepares the grid, then addRow both writes a holding's cells and adds its figures to
 * a shared Sums, from which reportCard makes the summary at the end. The averages are weighted by
 * each holding's market value, price times shares. The age rules are passed in, so every row of
 * one fill is judged against the same day and limits.
 */
#include "HoldingsOverview.h"

#include "frame/DateProcedures.h"
#include "frame/Settings.h"
#include "platform/grid/FlexGrid.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

#include <QStringList>

#include <optional>

namespace {

const QString F1 = QStringLiteral("#.0");
const QString F1T = QStringLiteral("#,###.0");
const QString F2T = QStringLiteral("#,###.00");
const QString GridDate = QStringLiteral("mm/dd/yyyy");
const QString NotAvailable = QStringLiteral("N/A");

struct ColumnSpec {
    const char* heading;
    int width;
};

// Indexed by the grid's column enum, so the order must match it. The first and last columns have
// width 0: they carry the company id and the plain value out of sight.
constexpr ColumnSpec Columns[HoldingsOverview::ColumnCount] = {
    {"", 0},         {"Ticker", 750},      {"Name", 2800},        {"Shares", 750},
    {"Data Date", 1030}, {"Price Date", 1030}, {"Tot Return", 600}, {"Up/Down Ratio", 800},
    {"Rel. Value", 900}, {"Value", 900},    {"", 0}};

std::optional<double> figure(const rt::Variant& value)
{
    if (value.isNull() || value.isEmpty() || !rt::IsNumeric(value))
        return std::nullopt;
    return rt::CDbl(value);
}

QString formatted(double value, const QString& pattern)
{
    return rt::Format(rt::Variant(value), pattern);
}

// A missing or non-numeric value gives an empty cell instead of a zero.
QString formatted(const rt::Variant& value, const QString& pattern)
{
    const std::optional<double> number = figure(value);
    return number ? formatted(*number, pattern) : QString();
}

// The records leave a missing date at the zero date; older ones are no dates either.
bool known(rt::Date date)
{
    return IsDateToShow(date);
}

QString gridDate(rt::Date date)
{
    return known(date) ? rt::Format(rt::Variant(date), GridDate) : QString();
}

bool laterThan(rt::Date today, rt::Date date, int days)
{
    // Strictly later: with 7 days, a date of March 1 is not yet old on March 8 but is on March 9.
    // An unknown date never counts as old.
    return known(date) && today > rt::DateAdd(QStringLiteral("d"), days, date);
}

// "99.9+" and "0.0-" mark prices beyond the study's range; their marks stay.
QString ratioText(const QString& ratio)
{
    // The marks are tested first, so "99.9+" is returned untouched; text that is no number also
    // passes through unformatted.
    if (ratio.endsWith(QLatin1Char('+')) || ratio.endsWith(QLatin1Char('-')) || !rt::IsNumeric(ratio))
        return ratio;
    return rt::Format(rt::Variant(ratio), F1);
}

} // namespace

// Running sums over the holdings. Risk, total return, PAR and relative value are each multiplied
// by the holding's value and divided by totalValue later; totalValue and rationalValue are plain
// sums of amounts.
struct HoldingsOverview::Sums {
    double totalValue = 0;
    double risk = 0;
    double totalReturn = 0;
    double par = 0;
    double relativeValue = 0;
    double rationalValue = 0;
};

HoldingsOverview::AgeRules HoldingsOverview::currentAgeRules()
{
    return {rt::Today(), StatePricePeriod, TimeToReportQuarterEnd, TimeToReportFYEnd};
}

bool HoldingsOverview::priceIsOld(const clsROVACompany& record, const AgeRules& rules)
{
    return laterThan(rules.today, record.LastPriceDate, rules.pricePeriod);
}

bool HoldingsOverview::dataIsOld(const clsROVACompany& record, const AgeRules& rules)
{
    const int reporting = record.LastQuarterNum == 3 ? rules.fiscalYearEndDays : rules.quarterEndDays;
    // The age counts from the quarter's end date: with 45 reporting days the limit is 91 + 45 =
    // 136 days, and the mark appears from day 137.
    return laterThan(rules.today, record.QtrEndDate, 91 + reporting);
}

HoldingsOverview::ReportCard HoldingsOverview::fill(grid::FlexGrid& grid, const RovaCompanies& records,
                                                    bool rationalValue, const AgeRules& rules)
{
    const bool redraw = grid.Redraw();
    grid.setRedraw(false);
    setUpGrid(grid, rationalValue);
    Sums sums;
    for (const auto& record : records) {
        if (record)
            addRow(grid, *record, rationalValue, rules, sums);
    }
    grid.setRedraw(redraw);
    return reportCard(sums);
}

void HoldingsOverview::setUpGrid(grid::FlexGrid& grid, bool rationalValue)
{
    grid.setRows(0);
    grid.setCols(ColumnCount);
    grid.setRows(1);
    grid.setFixedRows(1);
    grid.setWordWrap(true);
    for (int c = 0; c < ColumnCount; ++c) {
        grid.setTextMatrix(0, c, QString::fromLatin1(Columns[c].heading));
        grid.setColWidth(c, Columns[c].width);
        const bool right = c >= Shares && c <= PriceDate;
        grid.setColAlignment(c, right ? grid::Alignment::Right : grid::Alignment::Left);
        grid.setFixedAlignment(c, grid::Alignment::Center);
    }
    if (rationalValue)
        grid.setTextMatrix(0, RelativeValue, QStringLiteral("Rat. Value"));
    // The heading row is twice the default height (240 twips) for its wrapped texts.
    grid.setRowHeight(0, 480);
}

void HoldingsOverview::addRow(grid::FlexGrid& grid, const clsROVACompany& record, bool rationalValue,
                              const AgeRules& rules, Sums& sums)
{
    const std::optional<double> price = figure(record.Currentprice);
    const std::optional<double> shares = figure(record.NumShares);
    std::optional<double> value;
    if (price && shares)
        value = *price * *shares;
    const std::optional<double> relative = figure(record.RelativeValue);
    std::optional<double> rational;
    // A value of 5000 at a relative value of 80 gives 100 x 5000 / 80 = 6250. A relative value of
    // 0 gives no result, which avoids the division.
    if (value && relative && *relative != 0)
        rational = 100 * *value / *relative;
    // Without both price and shares there is no weight, so the holding stays out of every sum,
    // though its row is still shown.
    if (value) {
        sums.totalValue += *value;
        // Weighting example: returns of 10 on a value of 1000 and 20 on 3000 add up to 70000,
        // which over 4000 gives 17.5.
        sums.risk += record.riskIndex * *value;
        if (const auto v = figure(record.TotalReturn))
            sums.totalReturn += *v * *value;
        if (const auto v = figure(record.PAR))
            sums.par += *v * *value;
        if (relative)
            sums.relativeValue += *relative * *value;
        if (rational)
            sums.rationalValue += *rational;
    }

    QStringList cells(ColumnCount);
    cells[CompanyId] = QString::number(record.Id);
    cells[Ticker] = record.ticker;
    cells[Name] = record.Name;
    cells[Shares] = formatted(record.NumShares, F1);
    cells[DataDate] = gridDate(record.QtrEndDate);
    cells[PriceDate] = gridDate(record.LastPriceDate);
    cells[TotalReturn] = formatted(record.TotalReturn, F1);
    cells[UpDownRatio] = ratioText(record.UpDownRatio());
    // One column serves both views; setUpGrid changes its heading by the same flag, so the two
    // must be given the same value.
    if (rationalValue)
        cells[RelativeValue] = rational ? formatted(*rational, F1T) : QString();
    else
        cells[RelativeValue] = formatted(record.RelativeValue, F1);
    cells[Value] = value ? formatted(*value, F2T) : QString();
    cells[PlainValue] = value ? rt::NumberText(*value) : QString();
    grid.addCells(cells);

    // Colours and row data need the row's index, so they can be set only after addCells has
    // appended it.
    const int row = grid.Rows() - 1;
    grid.setRowData(row, record.HoldingID);
    if (priceIsOld(record, rules))
        grid.setCellForeColor(row, PriceDate, draw::Red);
    if (dataIsOld(record, rules))
        grid.setCellForeColor(row, DataDate, draw::Red);
    if (!record.judgmentCompleted)
        grid.setCellForeColor(row, Name, draw::Red);
}

HoldingsOverview::ReportCard HoldingsOverview::reportCard(const Sums& sums)
{
    const double total = sums.totalValue;
    // Guards the divisions below; a portfolio with no records, or none with a value, ends here
    // too.
    if (total == 0)
        return {NotAvailable, NotAvailable, NotAvailable, NotAvailable, NotAvailable, NotAvailable};
    ReportCard card;
    card.totalReturn = formatted(sums.totalReturn / total, F1) + QStringLiteral(" %");
    card.projectedReturn = formatted(sums.par / total, F1) + QStringLiteral(" %");
    const double risk = sums.risk / total;
    // The weighted risk is turned into odds: 0.2 gives 0.8 / 0.2, shown as "4.0 To 1". A risk of 0
    // would divide by zero and is shown as not available.
    card.upDownRatio = risk == 0 ? NotAvailable : formatted((1 - risk) / risk, F1) + QStringLiteral(" To 1");
    card.relativeValue = formatted(sums.relativeValue / total, F1);
    // An amount already summed over the holdings, so unlike the averages above it is not divided
    // by the total.
    card.rationalValue = QStringLiteral("$ ") + formatted(sums.rationalValue, F2T);
    card.totalValue = QStringLiteral("$ ") + formatted(total, F2T);
    return card;
}
