// The Rova-A worksheet's quarter span and the walk over its quarters, without drawing.

#include "clsRovaa.h"

#include "study/PretaxEstimate.h"
#include "study/clsTRS.h"

#include "platform/runtime/Convert.h"
#include "records/clsQuarter.h"
#include "records/clsYear.h"

#include <algorithm>
#include <cmath>

namespace {

float single(const rt::Currency& value)
{
    return static_cast<float>(value.toDouble());
}

// The % operator keeps the sign of a negative row, so 4 is added before the second %: row -1 gives
// slot 3 and row -4 slot 0, and the warm-up rows share the ring with rows 0 to 3.
int slotOf(int r)
{
    return ((r % 4) + 4) % 4;
}

bool isNumber(double v)
{
    return std::isfinite(v);
}

// A missing annual figure counts as 0 here, as the worksheet's fields do.
PretaxBasis estimateBasis(clsTRS& trs, int quarterYear)
{
    const int lastFiscalYear = trs.LastFiscalYearofData();
    PretaxBasis yearFigures;
    // For a quarter past the last fiscal year no annual record is looked up and yearFigures keeps
    // its defaults; PretaxBasisFor gets both years and chooses between the sources.
    if (quarterYear <= lastFiscalYear) {
        clsYear& year = trs.AnnualData.getYear(rt::Variant(QString::number(quarterYear)));
        yearFigures = {double{single(year.GetValue(AnnualIndex::Shares))},
                       double{single(year.GetValue(AnnualIndex::TaxRate))}};
    }
    const PretaxBasis company{double{rt::CSng(clsTRS::nullToZero(trs.getCompanyData(19)))}, double{trs.EstTaxRate}};
    std::optional<double> lastYearRate;
    const clsYear& last = trs.AnnualData.getLastYear();
    // lastYearRate stays empty when the last year has no tax rate, which keeps a missing rate
    // distinct from a rate of 0.
    if (last.notNull(AnnualIndex::TaxRate))
        lastYearRate = double{single(last.GetValue(AnnualIndex::TaxRate))};
    return PretaxBasisFor(quarterYear, lastFiscalYear, yearFigures, company, lastYearRate);
}

} // namespace

RovaAQuarterInputs ReadRovaAQuarter(clsTRS& trs, const clsQuarter& quarter)
{
    using namespace RovaAField;
    RovaAQuarterInputs in;
    // EPS has to be read before the profit branch below, which feeds it to the estimate.
    for (const int k : {Sales, EPS}) {
        in.value[static_cast<std::size_t>(k)] = single(quarter.GetValue(k));
        in.present[static_cast<std::size_t>(k)] = quarter.notNull(k);
    }
    const PretaxBasis basis = estimateBasis(trs, quarter.QtrYear);
    const float taxRate = static_cast<float>(basis.taxRate.value_or(0.0));
    float profit = 0;
    if (quarter.notNull(PreTaxProfit)) {
        profit = single(quarter.GetValue(PreTaxProfit));
        in.present[PreTaxProfit] = true;
    } else {
        in.estimatedProfit = true;
        profit = EstimatedPretaxProfit(basis, double{in.value[EPS]}).value_or(0.0F);
        // An estimate of exactly 0 counts as absent, because value_or also gives 0 when no
        // estimate could be made.
        in.present[PreTaxProfit] = profit != 0.0F;
    }
    in.value[PreTaxProfit] = profit;
    constexpr int TaxDollars = 3;
    if (quarter.notNull(TaxDollars)) {
        const float dollars = single(quarter.GetValue(TaxDollars));
        // The rate is a percentage of the profit chosen above, reported or estimated: 30 of tax on
        // 120 of profit gives 25. A zero profit gives 0 instead of a division by zero, and the
        // rate still counts as present.
        in.value[TaxRate] = profit == 0.0F ? 0.0F : 100.0F * dollars / profit;
        in.present[TaxRate] = true;
    } else {
        in.value[TaxRate] = taxRate;
        in.estimatedTaxRate = true;
        in.present[TaxRate] = taxRate != 0.0F;
    }
    return in;
}

// Rows must arrive in ascending order without gaps, since each slot is taken to hold the quarter
// exactly four rows back until this call overwrites it.
void RovaAQuarterWalk::visit(int r, const RovaAQuarterInputs& inputs)
{
    const int s = slotOf(r);
    // Row r + 3 shares its slot with row r - 1, so this finds the previous quarter's trailing sum
    // without a negative step.
    const int before = slotOf(r + 3);
    const int b = 1 << s;
    for (int k = 0; k < m_fields; ++k) {
        const auto sk = static_cast<std::size_t>(k);
        auto& V = m_V[static_cast<std::size_t>(s)];
        auto& T = m_T[static_cast<std::size_t>(s)];
        RovaAFieldStep& f = m_step[sk];
        // The old slot contents are copied out before they are overwritten below; they are the
        // year-ago figures the change functions divide by.
        f.prevV = V[sk];
        f.prevT = T[sk];
        f.prevPresent = (m_P[sk] & b) != 0;
        f.prevComplete = (m_C[sk] & b) != 0;
        const float v = inputs.value[sk];
        // With values 1, 2, 3, 4, 5 from row 0, row 4 takes the sum 10 from slot 3, drops the 1
        // and adds 5, giving 14. Before four visits the zeroed ring makes this a partial sum,
        // which the completeness flag marks.
        const float sum = m_T[static_cast<std::size_t>(before)][sk] - f.prevV;
        T[sk] = sum + v;
        V[sk] = v;
        m_P[sk] = inputs.present[sk] ? (m_P[sk] | b) : (m_P[sk] & ~b);
        // 15 is all four slot bits set, so one absent quarter keeps the sum incomplete until that
        // slot is refilled four rows later.
        f.complete = m_P[sk] == 15;
        m_C[sk] = f.complete ? (m_C[sk] | b) : (m_C[sk] & ~b);
        f.v = v;
        f.T = T[sk];
        f.present = inputs.present[sk];
    }
    // Read before the mask is updated, while its bits still describe the four earlier quarters.
    m_estimatedBefore = m_estimatedMask != 0;
    m_estimatedMask = inputs.estimatedProfit ? (m_estimatedMask | b) : (m_estimatedMask & ~b);
}

RovaAChange QuarterChange(const RovaAFieldStep& f)
{
    if (!f.present || !f.prevPresent)
        return {};
    // A zero or negative base would give an infinite or wrongly signed percentage. With a base of
    // 1.00, a value of 1.25 gives 25.
    if (!(f.prevV > 0))
        return {RovaAChange::NotMeaningful, 0};
    return {RovaAChange::Value, (f.v / f.prevV - 1.0F) * 100.0F};
}

RovaAChange TrailingChange(const RovaAFieldStep& f)
{
    // Both sums must be complete, so a trailing change needs eight consecutive quarters with the
    // field present.
    if (!f.complete || !f.prevComplete)
        return {};
    if (!(f.prevT > 0))
        return {RovaAChange::NotMeaningful, 0};
    return {RovaAChange::Value, (f.T / f.prevT - 1.0F) * 100.0F};
}

bool ClipToBand(double x0, double y0, double x1, double y1, double top, double bottom, ClippedSegment& out)
{
    if (x1 == x0)
        return false;
    if ((y0 < top && y1 < top) || (y0 > bottom && y1 > bottom))
        return false;
    // Slope and intercept come from the unclipped ends, so both cuts below use the same line. With
    // a band of 100 to 200, (0, 50)-(10, 150) has m = 10 and b = 50, and its start moves to (5,
    // 100).
    const double m = (y1 - y0) / (x1 - x0);
    const double b = y1 - m * x1;
    if (!isNumber(m) || !isNumber(b))
        return false;
    auto onLine = [&](double y) { return (y - b) / m; };
    // A level line that passed the test above lies wholly inside the band, and onLine would divide
    // by zero for it.
    if (m != 0) {
        if (y0 < top) {
            x0 = onLine(top);
            y0 = top;
        } else if (y0 > bottom) {
            x0 = onLine(bottom);
            y0 = bottom;
        }
        if (y1 < top) {
            x1 = onLine(top);
            y1 = top;
        } else if (y1 > bottom) {
            x1 = onLine(bottom);
            y1 = bottom;
        }
    }
    if (!isNumber(x0) || !isNumber(x1))
        return false;
    out = {x0, y0, x1, y1};
    return true;
}

// Both ends start at 0, so the scale takes in the zero line even when the chosen items are all
// positive or all negative.
RovaAGraphRange GraphRangeOf(const std::array<float, 4>& itemHigh, const std::array<float, 4>& itemLow,
                             const std::array<bool, 4>& itemsToGraph, const std::array<bool, 4>& toShow,
                             const std::array<float, 3>& guideValues)
{
    RovaAGraphRange range;
    for (std::size_t i = 0; i < 4; ++i) {
        if (!itemsToGraph[i])
            continue;
        range.drawable = true;
        range.high = std::max(range.high, itemHigh[i]);
        range.low = std::min(range.low, itemLow[i]);
    }
    for (std::size_t i = 0; i < 3; ++i)
        if (toShow[i])
            range.high = std::max(range.high, guideValues[i]);
    // The cap comes last and so also limits the guide values: a range of -10 to 80 becomes -10 to
    // 50.
    if (toShow[3]) {
        range.high = std::min(range.high, 50.0F);
        range.low = std::max(range.low, -50.0F);
    }
    return range;
}

clsRovaa::clsRovaa() : WorksheetPage(FontScaleFactor, FontScaleFactor, 1) {}

clsRovaa::~clsRovaa()
{
    UnloadForm();
}

void clsRovaa::SetFirstandLastQtrs()
{
    if (!trs)
        return;
    clsTRS& t = *trs;
    // The code below moves the study's last-quarter date to find positions, so date and load
    // source are kept here and put back at the end.
    const rt::Date rememberedDate = t.LastQuarterDate();
    const std::int16_t rememberedSource = t.TRSDataLoadSource();
    t.setTRSDataLoadSource(clsTRS::SpanSelection);
    const int y = t.LastQuarterYear();
    t.setLastQuarterDate(t.GetDateFromYearAndQuarter(y - 8, 4));
    t.setLastQuarterDate(t.GetDateFromYearAndQuarter(y, 4));
    // FirstQuarterPos is read after the date is moved to quarter 4 of year y; the eight-quarter
    // window starting there ends seven positions on.
    LastQuarterForDisplay = static_cast<std::int16_t>(t.FirstQuarterPos + 7);
    t.setLastQuarterDate(t.GetDateFromYearAndQuarter(y - 7, 4));
    const int p = t.FirstQuarterPos;
    // This eight-quarter span stands when the search below finds no quarter with data.
    FirstQuarterForDisplay = static_cast<std::int16_t>(LastQuarterForDisplay - 7);
    // The window now ends with year y - 7, so p + 3 is quarter 4 of year y - 8, the earliest year
    // that can be shown. Positions count from 1.
    for (int pos = std::max(p + 3, 1); pos <= LastQuarterForDisplay && pos <= t.quarters.Count(); ++pos) {
        const clsQuarter& quarter = t.quarters.item(pos);
        if (quarter.hasData()) {
            // Steps back to quarter 1 of the year found: a third quarter at position 10 starts the
            // span at 8.
            FirstQuarterForDisplay = static_cast<std::int16_t>(pos - quarter.QuarterNum + 1);
            break;
        }
    }
    t.setLastQuarterDate(rememberedDate);
    t.restoreTRSDataLoadSource(rememberedSource);
}

void clsRovaa::resetSeries()
{
    const int rows = std::max(0, LastQuarterForDisplay - FirstQuarterForDisplay + 1);
    SeriesValues.assign(static_cast<std::size_t>(rows), {});
    SeriesMissing.assign(static_cast<std::size_t>(rows), {});
    FirstSeriesRow = {};
    m_groupSeen = {};
}

// Columns fall into four groups: quarterly changes, trailing changes, quarterly profit share and
// trailing profit share. A FirstSeriesRow of 0 can mean row 0 or no value at all; m_groupSeen
// tells them apart.
void clsRovaa::noteFirstRow(int r, int column)
{
    static constexpr std::array<int, 8> GroupOfColumn = {0, 0, 0, 2, 1, 1, 1, 3};
    const auto group = static_cast<std::size_t>(GroupOfColumn[static_cast<std::size_t>(column)]);
    if (m_groupSeen[group])
        return;
    m_groupSeen[group] = true;
    FirstSeriesRow[group] = static_cast<std::int16_t>(r);
}

void clsRovaa::record(int r, int column, const RovaAChange& change)
{
    if (r < 0 || r >= static_cast<int>(SeriesValues.size()))
        return;
    const auto row = static_cast<std::size_t>(r);
    const auto c = static_cast<std::size_t>(column);
    // Missing and NotMeaningful are stored alike, as a flagged 0, and neither counts as a group's
    // first row.
    if (change.kind != RovaAChange::Value) {
        SeriesMissing[row][c] = true;
        SeriesValues[row][c] = 0;
        return;
    }
    SeriesValues[row][c] = change.value;
    noteFirstRow(r, column);
}

void clsRovaa::recordShare(int r, int column, bool present, float part, float whole)
{
    if (present && whole != 0.0F)
        record(r, column, {RovaAChange::Value, part / whole * 100.0F});
    else
        record(r, column, {});
}

// The caller must make sure trs is set. At least three fields are needed, as the steps of fields 0
// to 2 are read for each shown row.
void clsRovaa::walk(int firstRow, int fields, const RowDrawer& drawRow)
{
    resetSeries();
    using namespace RovaAField;
    RovaAQuarterWalk quarters(fields);
    clsTRS& t = *trs;
    const int lastRow = LastQuarterForDisplay - FirstQuarterForDisplay;
    for (int r = firstRow; r <= lastRow; ++r) {
        const int position = FirstQuarterForDisplay + r;
        if (position < 1 || position > t.quarters.Count())
            continue;
        const clsQuarter& quarter = t.quarters.item(position);
        const RovaAQuarterInputs inputs = ReadRovaAQuarter(t, quarter);
        quarters.visit(r, inputs);
        // Warm-up rows only fill the rings, giving row 0 its year-ago base.
        if (r < 0)
            continue;
        for (const int k : {Sales, EPS, PreTaxProfit})
            record(r, k, QuarterChange(quarters.step(k)));
        const RovaAFieldStep& sales = quarters.step(Sales);
        const RovaAFieldStep& profit = quarters.step(PreTaxProfit);
        recordShare(r, 3, sales.present && profit.present, profit.v, sales.v);
        for (const int k : {Sales, EPS, PreTaxProfit})
            record(r, 4 + k, TrailingChange(quarters.step(k)));
        recordShare(r, 7, sales.complete && profit.complete, profit.T, sales.T);
        // Called after the row's series are recorded, so the drawer can read them.
        drawRow(r, quarter, inputs, quarters);
    }
    SeriesComputed = true;
}

void clsRovaa::CalcDataInRovaA()
{
    if (!trs)
        return;
    // Without warm-up rows, quarterly changes can start at row 4 and trailing changes at row 7 at
    // the earliest.
    walk(0, 3, [](int, const clsQuarter&, const RovaAQuarterInputs&, const RovaAQuarterWalk&) {});
}
