/*
 * Holds the high and low P/E values of ten years with a strike mark on each, and averages what is
 * not struck. fromStudy copies values and marks out of the study, and later changes touch the copy
 * alone. The two automatic selections first clear the marks, then strike one extreme per pass, so
 * they replace marks set by toggle.
 */
#include "PETable.h"

#include "StudyNumbers.h"
#include "clsTRS.h"

#include "platform/runtime/Format.h"
#include "records/clsYear.h"

#include <cmath>

namespace {

// Only values below this take part in the passes for the smallest.
constexpr double SmallestPassLimit = 1000;

} // namespace

PETable PETable::fromStudy(clsTRS& trs)
{
    PETable table;
    static constexpr int indexes[2] = {AnnualIndex::HighPE, AnnualIndex::LowPE};
    // Outlier sections of the high and the low column, in the order of indexes; section 3, tested
    // below, strikes both.
    static constexpr int sections[2] = {9, 10};
    for (int y = 0; y < Years; ++y) {
        const rt::Variant position(static_cast<std::int16_t>(y + 1));
        attempt([&] {
            clsYear& year = trs.AnnualData.getYear(position);
            if (y == 0)
                table.m_firstYear = rt::CInt(year.getData(AnnualIndex::FiscalYear));
            for (int c = 0; c < 2; ++c) {
                Cell& cell = table.cell(y, c);
                const std::optional<double> pe = numberOf(year.getData(indexes[c]));
                cell.present = pe && *pe > 0;
                // The rounded value is what averages and comparisons use: 12.25 becomes 122.5,
                // then 123, then 12.3.
                cell.value = cell.present ? std::floor(*pe * 10 + 0.5) / 10 : 0.0;
                cell.struck = trs.AnnualData.GetOutlier(position, sections[c]) ||
                              trs.AnnualData.GetOutlier(position, 3);
            }
        });
    }
    return table;
}

// Years count from 0 here; an index out of range throws from cell.
bool PETable::toggle(int year, int column)
{
    Cell& c = cell(year, column);
    if (!c.present)
        return false;
    c.struck = !c.struck;
    return true;
}

std::optional<double> PETable::average(int column) const
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < Years; ++y) {
        const Cell& c = cell(y, column);
        if (c.present && !c.struck) {
            sum += c.value;
            ++count;
        }
    }
    if (count == 0)
        return std::nullopt;
    return sum / count;
}

void PETable::clearOutliers()
{
    for (auto& year : m_cells)
        for (Cell& c : year)
            c.struck = false;
}

int PETable::presentCount(int column) const
{
    int n = 0;
    for (int y = 0; y < Years; ++y)
        n += cell(y, column).present ? 1 : 0;
    return n;
}

// One pass: the largest (or smallest) present value not yet struck, the earliest year
// winning ties.
void PETable::strikeExtreme(int column, bool largest)
{
    Cell* found = nullptr;
    for (int y = 0; y < Years; ++y) {
        Cell& c = cell(y, column);
        if (!c.present || c.struck || (!largest && c.value >= SmallestPassLimit))
            continue;
        // Strict comparison leaves the earlier year in place on a tie.
        if (!found || (largest ? c.value > found->value : c.value < found->value))
            found = &c;
    }
    if (found)
        found->struck = true;
}

void PETable::useMedian()
{
    clearOutliers();
    for (int column = 0; column < 2; ++column) {
        const int n = presentCount(column);
        // Nine values take 4 passes from each end and leave one. Ten also take 4 and leave the
        // middle two, whose mean average returns. No values give -1, and the loops do not run.
        const int passes = n % 2 == 1 ? (n - 1) / 2 : n / 2 - 1;
        for (int i = 0; i < passes; ++i)
            strikeExtreme(column, true);
        for (int i = 0; i < passes; ++i)
            strikeExtreme(column, false);
    }
}

void PETable::strikeLargestHalf()
{
    clearOutliers();
    for (int column = 0; column < 2; ++column) {
        // Of five values the two largest are struck and three remain.
        const int passes = presentCount(column) / 2;
        for (int i = 0; i < passes; ++i)
            strikeExtreme(column, true);
    }
}

QString PETable::valueText(const Cell& cell)
{
    return cell.present ? rt::Format(rt::Variant(cell.value), QStringLiteral("##.0")) : QString();
}
