/*
 * Keeps the text of each entry box beside the study record and moves values between the two. fill
 * loads the texts from the record; edit then changes the text but not the record, apart from the
 * growth reason; leave parses a figure, stores the number and rewrites the text in its display
 * form. The EPS of the two latest years appear in two boxes each, which leave keeps equal by
 * copying. Options and ticks have no text and go straight into the record. The record is held by
 * reference, so it must outlive this object.
 */
#include "QuennetEntries.h"

#include "study/clsQNTData.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Format.h"

#include <limits>

namespace checklist {

namespace {

constexpr int SalesRow = 1;
constexpr int EpsRow = 2;
constexpr int HighRow = 3;
constexpr int LowRow = 4;
constexpr int GridBoxes = 15;
// The grid boxes that show the EPS of the two most recent years, as steps 4 does.
constexpr int GridEps1 = 14;
constexpr int GridEps2 = 13;

struct Cell {
    int row;
    int column;
};

// Box 0 to 4 the high prices, 5 to 9 the low prices, 10 to 14 the EPS; each row of the
// grid is one year, the oldest at the top.
Cell gridCell(int box)
{
    // Columns count back from the current year, so the subtraction puts the oldest first: box 0 is
    // the high price in column 5, box 4 that in column 1, and box 13 the EPS in column 2.
    if (box < 5)
        return {HighRow, 5 - box};
    if (box < 10)
        return {LowRow, 10 - box};
    return {EpsRow, 15 - box};
}

QString formatted(double value, const char* pattern)
{
    return rt::Format(rt::Variant(value), QString::fromLatin1(pattern));
}

// A figure as a box shows it after filling: nothing for 0.
QString figureText(float value, const char* pattern = "#0.000")
{
    return value == 0 ? QString() : formatted(value, pattern);
}

std::size_t at(int index)
{
    return static_cast<std::size_t>(index);
}

} // namespace

std::optional<double> NumberIn(const QString& text)
{
    if (!rt::IsNumeric(text))
        return std::nullopt;
    return rt::CDbl(rt::Variant(text));
}

int NextGridBox(int box, bool shift)
{
    if (shift)
        return box == 0 ? GridBoxes - 1 : box - 1;
    return box == GridBoxes - 1 ? 0 : box + 1;
}

QuennetEntries::QuennetEntries(clsQNTData& record) : m_record(record)
{
}

void QuennetEntries::fill()
{
    m_name = m_record.Company;
    m_preparedby = m_record.Preparedby;
    m_ticker = m_record.ticker;
    m_year = QString::number(m_record.CurrentYear);
    // Column 1 is the current year, 2 the year before, 6 and 7 five and six years before; the
    // other slots of these arrays are not filled.
    for (int column : {1, 2, 6, 7}) {
        m_sales[at(column)] = figureText(m_record.Data(SalesRow, column));
        m_eps[at(column)] = figureText(m_record.Data(EpsRow, column));
    }
    for (int i = 0; i < GridBoxes; ++i) {
        const Cell cell = gridCell(i);
        m_grid[at(i)] = figureText(m_record.Data(cell.row, cell.column));
    }
    m_growthDiff = m_record.txtGrowth;
    m_price = formatted(m_record.Currentprice, "#0.000");
    m_presentEPS = formatted(m_record.CurrentEPS, "#0.000");
    m_estHighPE = figureText(m_record.EstHighPE, "#0.00");
    m_estLowPE = figureText(m_record.EstLowPE, "#0.00");
    m_dirty = false;
}

QString QuennetEntries::text(BoxId id) const
{
    return const_cast<QuennetEntries*>(this)->box(id);
}

QString& QuennetEntries::box(BoxId id)
{
    switch (id.kind) {
    case Box::Name:
        return m_name;
    case Box::Ticker:
        return m_ticker;
    case Box::Year:
        return m_year;
    case Box::Preparedby:
        return m_preparedby;
    case Box::GrowthDiff:
        return m_growthDiff;
    case Box::Sales:
        return m_sales.at(at(id.index));
    case Box::Eps:
        return m_eps.at(at(id.index));
    case Box::Grid:
        return m_grid.at(at(id.index));
    case Box::Price:
        return m_price;
    case Box::PresentEPS:
        return m_presentEPS;
    case Box::EstHighPE:
        return m_estHighPE;
    case Box::EstLowPE:
        return m_estLowPE;
    }
    return m_name;
}

void QuennetEntries::edit(BoxId id, const QString& text)
{
    box(id) = text;
    m_dirty = true;
    // leave stores nothing for this box, so the record must take the text here.
    if (id.kind == Box::GrowthDiff)
        m_record.txtGrowth = text;
}

// Works in two stages. The first switch handles the boxes that are processed on each departure,
// where changed merely decides the repaint. The second handles figures that are left alone unless
// edited, because storing them again could lose digits: a price stored as 12.3456 but shown as
// 12.346 keeps its stored value when the user just passes through.
LeaveResult QuennetEntries::leave(BoxId id, bool changed)
{
    switch (id.kind) {
    case Box::Name:
        m_record.Company = m_name;
        return {changed};
    case Box::Ticker:
        m_record.ticker = m_ticker;
        return {changed};
    case Box::Preparedby:
        m_record.Preparedby = m_preparedby;
        return {changed};
    case Box::GrowthDiff:
        return {changed};
    case Box::Year: {
        LeaveResult result = leaveYear();
        result.repaint = changed;
        return result;
    }
    case Box::Sales: {
        LeaveResult result = leaveFigure(id, SalesRow);
        result.repaint = changed;
        result.instructions = true;
        return result;
    }
    default:
        break;
    }
    if (!changed)
        return {};
    switch (id.kind) {
    case Box::Eps: {
        LeaveResult result = leaveFigure(id, EpsRow);
        copyEpsToGrid();
        result.instructions = true;
        result.linkedBoxes = true;
        return result;
    }
    case Box::Grid:
        return leaveGrid(id.index);
    case Box::Price: {
        const auto n = NumberIn(m_price);
        // The record takes the typed value in single precision while the box shows three decimals:
        // 12.3456 is displayed as 12.346.
        m_record.Currentprice = n ? static_cast<float>(*n) : 0;
        m_price = n ? formatted(*n, "#0.000") : QString();
        return {true};
    }
    case Box::PresentEPS: {
        // The record takes the figure as the box shows it, to three decimals.
        const auto n = NumberIn(m_presentEPS);
        m_presentEPS = n ? formatted(*n, "#0.000") : QString();
        m_record.CurrentEPS = n ? rt::CSng(rt::Variant(m_presentEPS)) : 0;
        return {true};
    }
    case Box::EstHighPE:
    case Box::EstLowPE: {
        QString& text = box(id);
        float& field = id.kind == Box::EstHighPE ? m_record.EstHighPE : m_record.EstLowPE;
        const auto n = NumberIn(text);
        field = n ? static_cast<float>(*n) : 0;
        text = n ? formatted(*n, "#0.00") : QString();
        return {true};
    }
    default:
        return {};
    }
}

// A year that is no number, or one past what the record holds, is this year.
LeaveResult QuennetEntries::leaveYear()
{
    const auto n = NumberIn(m_year);
    // The bounds admit what rounds into 16 bits. With halves going to the even number, -32768.5
    // becomes -32768 and fits, while 32767.5 would become 32768 and not fit; hence the lower bound
    // is inclusive and the upper one exclusive.
    constexpr double Lowest = std::numeric_limits<std::int16_t>::min() - 0.5;
    constexpr double Highest = std::numeric_limits<std::int16_t>::max() + 0.5;
    if (n && *n >= Lowest && *n < Highest) {
        m_record.CurrentYear = rt::CInt(rt::Variant(*n));
    } else {
        m_record.CurrentYear = static_cast<std::int16_t>(rt::toQDate(rt::Today()).year());
        m_year = QString::number(m_record.CurrentYear);
    }
    LeaveResult result;
    result.labels = true;
    return result;
}

LeaveResult QuennetEntries::leaveFigure(BoxId id, int row)
{
    QString& text = box(id);
    const auto n = NumberIn(text);
    // Text that is no number stores 0 and blanks the box, whereas a typed 0 stays as 0.000 and so
    // still counts as entered in frontEntries.
    setCell(row, id.index, n ? static_cast<float>(*n) : 0);
    text = n ? formatted(*n, "#0.000") : QString();
    return {true};
}

LeaveResult QuennetEntries::leaveGrid(int index)
{
    const Cell cell = gridCell(index);
    QString& text = m_grid.at(at(index));
    const auto n = NumberIn(text);
    setCell(cell.row, cell.column, n ? static_cast<float>(*n) : 0);
    text = n ? formatted(*n, "#0.000") : QStringLiteral("0.000");
    copyGridToEps();
    LeaveResult result{true};
    result.linkedBoxes = true;
    return result;
}

void QuennetEntries::setCell(int row, int column, float value)
{
    m_record.setData(row, column, value);
}

void QuennetEntries::copyEpsToGrid()
{
    // Copying the texts is enough: both boxes stand for the same cell of the record's EPS row, so
    // the record needs no second write.
    m_grid[GridEps1] = m_eps[1];
    m_grid[GridEps2] = m_eps[2];
}

void QuennetEntries::copyGridToEps()
{
    m_eps[1] = m_grid[GridEps1];
    m_eps[2] = m_grid[GridEps2];
}

// Gives the record field behind a group as a reference, for reading and writing alike. The price
// comparison is stored as a float and cannot be returned here, so chosen and choose handle it
// before calling.
std::int16_t& QuennetEntries::answer(OptionGroup group)
{
    switch (group) {
    case OptionGroup::rGrowth:
        return m_record.optGrowthFactors;
    case OptionGroup::rStockSales:
        return m_record.optSoldStock;
    case OptionGroup::rPriceOpt:
        return m_record.optSoldratio;
    case OptionGroup::rRatio:
        return m_record.optSellRatio;
    case OptionGroup::rAvg:
        return m_record.optExpected;
    case OptionGroup::rSalesObj:
        return m_record.optSalesObj;
    case OptionGroup::rEPSobj:
        return m_record.optEPSObj;
    case OptionGroup::rConc:
        return m_record.OptConclusion;
    case OptionGroup::rPrice:
    case OptionGroup::rPriceCompare:
        break;
    }
    return m_record.optPriceConclusion;
}

int QuennetEntries::chosen(OptionGroup group) const
{
    if (group == OptionGroup::rPriceCompare)
        return ChosenOption(m_record.optPricetoEarningsGrowth);
    const int value = const_cast<QuennetEntries*>(this)->answer(group);
    return value < 1 ? 0 : value;
}

void QuennetEntries::choose(OptionGroup group, int index)
{
    if (group == OptionGroup::rPriceCompare)
        m_record.optPricetoEarningsGrowth = static_cast<float>(index);
    else
        answer(group) = static_cast<std::int16_t>(index);
    m_dirty = true;
}

bool QuennetEntries::adjustedPEShown() const
{
    // ComputeBackFigures fills in the adjusted P/E figures by the same test, so the two must
    // change together.
    return m_record.optExpected == 2;
}

void QuennetEntries::tick(int reason, bool ticked)
{
    m_record.setPastGrowth(reason, ticked);
    m_dirty = true;
}

FrontEntries QuennetEntries::frontEntries() const
{
    FrontEntries entries;
    for (int column : {1, 2, 6, 7}) {
        // Looks at the text and not the value, so a typed zero counts, which the record alone
        // could not tell from a blank.
        entries.sales[at(column)] = !m_sales[at(column)].isEmpty();
        entries.eps[at(column)] = !m_eps[at(column)].isEmpty();
    }
    return entries;
}

StepLabels QuennetEntries::stepLabels() const
{
    const int Y = m_record.CurrentYear;
    const auto sales = [](int year) { return QStringLiteral("Sales ($mil) for %1 were:").arg(year); };
    const auto eps = [](int year) { return QStringLiteral("Earnings for %1 were:").arg(year); };
    // The order must match the members of StepLabels. For 1999 the sales captions name 1999, 1998,
    // 1994 and 1993, and lblYears runs from 1995 to 1999.
    StepLabels labels{
        sales(Y), sales(Y - 1), sales(Y - 5), sales(Y - 6), eps(Y), eps(Y - 1), eps(Y - 5), eps(Y - 6), {}};
    for (int i = 0; i <= 4; ++i)
        labels.lblYears[at(4 - i)] = QString::number(m_record.CurrentYear - i);
    return labels;
}

} // namespace checklist
