/*
 * Finds quarters by position and does the sums that quarterly editor cells share.
 * RowOffsetAfterMoves gives the base to which a table row is added, QuarterAt turns that sum into
 * a quarter or nullptr, and RecomputeTotals takes the same kind of position after a figure is
 * stored. Positions count from 1.
 */
#include "QuarterEditorCells.h"

#include "study/clsTRS.h"

#include "records/QuarterTotals.h"
#include "records/clsQuarter.h"

#include "platform/runtime/Convert.h"


#include <algorithm>

namespace quarter_editor {

float PickBestFontSize(const std::function<double(float size)>& measure, double area)
{
    constexpr float Largest = 30.0f;
    constexpr float Step = 0.25f;
    float size = Largest;
    while (size > 1 && measure(size) > area)
        size -= Step;
    const double smallest = measure(size);
    // If the measure is 40 from size 1 to 2.5 and the area is 30, the size ends at 2.5, since
    // shrinking further gained nothing.
    if (smallest > area) {
        // A measure that never changes would climb for ever without the cap.
        while (size < Largest && measure(size + Step) == smallest)
            size += Step;
    }
    return size;
}

int RowOffsetAfterMoves(clsTRS& trs, std::initializer_list<int> years)
{
    const rt::Date remembered = trs.LastQuarterDate();
    const std::int16_t source = trs.TRSDataLoadSource();
    // A new study would relabel its quarters instead of sliding over them.
    trs.setTRSDataLoadSource(clsTRS::SpanSelection);
    for (int year : years)
        trs.setLastQuarterDate(trs.GetDateFromYearAndQuarter(year, 4));
    // Read before the date is put back, while the study still stands at the last year of the list.
    const int offset = trs.FirstQuarterPos + 3;
    trs.setLastQuarterDate(remembered);
    // Comes after the date, so that the move back also runs under SpanSelection.
    trs.restoreTRSDataLoadSource(source);
    return offset;
}

clsQuarter* QuarterAt(clsTRS& trs, int position)
{
    if (position < 1 || position > trs.quarters.Count())
        return nullptr;
    return &trs.quarters.item(position);
}

int PositionOf(clsTRS& trs, const clsQuarter& quarter)
{
    for (int p = 1; p <= trs.quarters.Count(); ++p) {
        // Compares addresses, so a copy with equal figures is not found.
        if (&trs.quarters.item(p) == &quarter)
            return p;
    }
    return 0;
}

void RecomputeTotals(clsTRS& trs, int position, int index)
{
    const std::vector<clsQuarter*> all = trs.quarters.all();
    // Of 40 quarters, position 38 renews 38 to 40; position 41 renews nothing.
    const int last = std::min(position + 4, static_cast<int>(all.size()));
    if (position >= 1 && position <= last)
        Calc4QtrTotals(QuarterSpan(all), position, last, index);
}

rt::Variant PercentChange(const rt::Variant& now, const rt::Variant& base)
{
    if (now.isNull() || base.isNull())
        return rt::Variant::null();
    const double b = rt::CDbl(base);
    // The answer is then text, so callers must not calculate with it unchecked. From 50 to 60
    // gives 20.
    if (b <= 0)
        return rt::Variant(QStringLiteral("NMF"));
    return rt::Variant(100.0 * (rt::CDbl(now) / b - 1));
}

} // namespace quarter_editor
