/*
 * Compares two grid cells under a chosen sort order. MakeCellKey parses a cell's text once into
 * the parts its order needs, and CompareCellKeys compares two such keys as ascending, then flips
 * the sign for a descending order. Both keys must be made with the order that later compares them,
 * because the numeric orders leave kind at 0 and the text orders fill in text alone.
 */
#include "CellOrder.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace grid {

namespace {

enum Kind { Empty = 0, Number = 1, Text = 2 };

double numberOf(const QString& cell)
{
    try {
        return rt::CDbl(rt::Variant(cell));
    } catch (const rt::Error&) {
        // Reached when CDbl raises an rt::Error for the cell; Val then supplies the number.
        return rt::Val(cell);
    }
}

int sign(double difference)
{
    // The difference is not cast to int, since 0.4 would become 0 and look equal.
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

bool isGeneric(SortOrder order)
{
    return order == SortOrder::GenericAscending || order == SortOrder::GenericDescending;
}

bool isNumeric(SortOrder order)
{
    return order == SortOrder::NumericAscending || order == SortOrder::NumericDescending;
}

bool isDescending(SortOrder order)
{
    // Relies on the enum's numbering: ascending orders are odd and descending ones even, so
    // NumericDescending, 4, gives true.
    return static_cast<int>(order) % 2 == 0;
}

// Empty cells, then numbers by value, then texts without regard to case.
int compareGeneric(const CellKey& a, const CellKey& b)
{
    if (a.kind != b.kind)
        return a.kind - b.kind;
    if (a.kind == Number)
        return sign(a.number - b.number);
    return rt::CompareText(a.text, b.text);
}

int compareAscending(const CellKey& a, const CellKey& b, SortOrder order)
{
    if (isGeneric(order))
        return compareGeneric(a, b);
    if (isNumeric(order))
        return sign(a.number - b.number);
    if (order == SortOrder::TextNoCaseAscending || order == SortOrder::TextNoCaseDescending)
        return rt::CompareText(a.text, b.text);
    const int c = a.text.compare(b.text);
    return (c > 0) - (c < 0);
}

} // namespace

CellKey MakeCellKey(const QString& cell, SortOrder order)
{
    CellKey key;
    key.text = cell;
    if (isNumeric(order)) {
        key.number = rt::Val(cell);
    } else if (isGeneric(order)) {
        key.kind = cell.isEmpty() ? Empty : (rt::IsNumeric(cell) ? Number : Text);
        if (key.kind == Number)
            key.number = numberOf(cell);
    }
    return key;
}

int CompareCellKeys(const CellKey& a, const CellKey& b, SortOrder order)
{
    const int ascending = compareAscending(a, b, order);
    return isDescending(order) ? -ascending : ascending;
}

int CompareCells(const QString& a, const QString& b, SortOrder order)
{
    return CompareCellKeys(MakeCellKey(a, order), MakeCellKey(b, order), order);
}

} // namespace grid
