/*
 * Reads and stores the figures behind the nine-year quarterly table. A row becomes a position in
 * the study's quarters by adding m_rowOffset, so SetRowOffset has to run first, and again when the
 * last quarter changes. getData works out the derived columns afresh on each call; SetData writes
 * the quarter, renews its totals and lists the derived cells to redraw.
 */
#include "RovaAEditorCells.h"

#include "study/clsTRS.h"

#include "records/clsQuarter.h"

#include "platform/runtime/Convert.h"

using namespace quarter_editor;

namespace {
// The quarter field each typed key holds.
int fieldOfKey(int key)
{
    switch (key) {
    case 2:
        return QuarterIndex::EPS;
    case 4:
        return QuarterIndex::PreTaxProfit;
    case 7:
        return QuarterIndex::Sales;
    default:
        // Also the answer for keys that are not typed, so callers check editable first.
        return QuarterIndex::TaxDollars;
    }
}
} // namespace

void RovaAEditorCells::SetRowOffset()
{
    m_rowOffset = RowOffsetAfterMoves(m_trs, {m_trs.LastQuarterYear() - 8});
    // Eight full years fill rows 1 to 32, so data ending in quarter 3 has its last row at 35.
    m_lastEditRow = m_trs.LastQuarterNumber() + 32;
}

rt::Variant RovaAEditorCells::figure(int row, int index) const
{
    const clsQuarter* q = QuarterAt(m_trs, m_rowOffset + row);
    return q ? q->getData(index) : rt::Variant::null();
}

rt::Variant RovaAEditorCells::getData(int key, int row) const
{
    const clsQuarter* q = QuarterAt(m_trs, m_rowOffset + row);
    if (!q)
        return rt::Variant::null();
    switch (key) {
    case 1:
        return rt::Variant(m_trs.GetDateFromYearAndQuarter(q->QtrYear, q->QuarterNum));
    case 3:
        // Four rows up is the same quarter a year earlier. Row 1 asks for row -3, which still
        // works when the study holds that older quarter; otherwise the result is null.
        return PercentChange(figure(row, QuarterIndex::EPS), figure(row - 4, QuarterIndex::EPS));
    case 5: {
        const rt::Variant sales = figure(row, QuarterIndex::Sales);
        const rt::Variant profit = figure(row, QuarterIndex::PreTaxProfit);
        // Zero sales would divide by zero. A profit of 15 on sales of 120 gives 12.5.
        if (sales.isNull() || profit.isNull() || rt::CDbl(sales) == 0)
            return rt::Variant::null();
        return rt::Variant(100.0 * rt::CDbl(profit) / rt::CDbl(sales));
    }
    case 6:
        return PercentChange(figure(row, QuarterIndex::PreTaxProfit), figure(row - 4, QuarterIndex::PreTaxProfit));
    case 8:
        return PercentChange(figure(row, QuarterIndex::Sales), figure(row - 4, QuarterIndex::Sales));
    default:
        break;
    }
    return editable(key) ? q->getData(fieldOfKey(key)) : rt::Variant::null();
}

EditorChange RovaAEditorCells::SetData(int key, int row, const rt::Variant& value)
{
    EditorChange change;
    clsQuarter* q = QuarterAt(m_trs, m_rowOffset + row);
    if (!q || !editable(key))
        return change;
    const int field = fieldOfKey(key);
    q->SetData(field, value);
    RecomputeTotals(m_trs, m_rowOffset + row, field);
    std::vector<int> dependents;
    if (key == 2)
        dependents = {3};
    else if (key == 4 || key == 7)
        dependents = {5, 6, 8};
    for (int r : {row, row + 4}) {
        // The figure is also the base of the change four rows down. Row 32 redraws rows 32 and 36;
        // from row 33 on, the later row would pass the table's end.
        if (r > row && row >= 33)
            break;
        for (int k : dependents)
            change.redraw.push_back({k, r});
    }
    return change;
}
