/*
 * Computes trailing totals over a company's quarters, finds its earliest key and checks entered
 * figures against a range. Positions count from 1, so each access to the span subtracts 1.
 */
#include "QuarterTotals.h"

#include "clsQuarter.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int QuartersInTotal = 4;

// Needs position to be at least 4 and within the span. Position 6 adds positions 3 to 6, elements
// 2 to 5, and the first absent figure ends the sum with no total.
std::optional<rt::Currency> trailingTotal(QuarterSpan quarters, int position, int index)
{
    rt::Currency total;
    for (int p = position - QuartersInTotal + 1; p <= position; ++p) {
        const clsQuarter& quarter = *quarters[static_cast<std::size_t>(p - 1)];
        if (!quarter.notNull(index))
            return std::nullopt;
        total = total + quarter.GetValue(index);
    }
    return total;
}

} // namespace

void Calc4QtrTotals(QuarterSpan quarters, int first, int last, int index)
{
    const int count = static_cast<int>(quarters.size());
    // Clipping lets a caller run past the end: a figure changed at position 6 enters the totals of
    // 6 to 9, even if only 7 quarters exist.
    last = std::min(last, count);
    for (int position = std::max(first, 1); position <= last; ++position) {
        clsQuarter& quarter = *quarters[static_cast<std::size_t>(position - 1)];
        const std::optional<rt::Currency> total =
            position < QuartersInTotal ? std::nullopt : trailingTotal(quarters, position, index);
        quarter.Set4QtrData(index, total ? rt::Variant(*total) : rt::Variant::null());
    }
}

void Reset4QtrTotals(QuarterSpan quarters, int index)
{
    Calc4QtrTotals(quarters, 1, static_cast<int>(quarters.size()), index);
}

QString EarliestQuarterKey(QuarterSpan quarters)
{
    std::optional<QString> earliest;
    for (const clsQuarter* quarter : quarters) {
        if (quarter->hasData() && (!earliest || quarter->key() < *earliest))
            earliest = quarter->key();
    }
    return earliest.value_or(QStringLiteral("20201"));
}

QString RangeErrorText(float value, float min, double max)
{
    // Both bounds are inclusive. max is narrowed to float because an entered 0.1 is slightly above
    // the double 0.1 once held as a float, and would be refused at a max of 0.1.
    if (!(value < min || value > static_cast<float>(max)))
        return QString();
    return QStringLiteral("Data must be in range: ") + rt::CStr(rt::Variant(min)) + QStringLiteral(" - ") +
           rt::Format(rt::Variant(max), QStringLiteral("###,###.###"));
}
