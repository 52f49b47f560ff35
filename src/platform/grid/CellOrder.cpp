#include "CellOrder.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace grid {

namespace {

enum class Kind { Empty = 0, Number = 1, Text = 2 };

Kind kindOf(const QString& cell)
{
    if (cell.isEmpty())
        return Kind::Empty;
    return rt::IsNumeric(cell) ? Kind::Number : Kind::Text;
}

double numberOf(const QString& cell)
{
    try {
        return rt::CDbl(rt::Variant(cell));
    } catch (const rt::Error&) {
        return rt::Val(cell);
    }
}

int sign(double difference)
{
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

// Empty cells, then numbers by value, then texts without regard to case.
int compareGeneric(const QString& a, const QString& b)
{
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    if (ka != kb)
        return static_cast<int>(ka) - static_cast<int>(kb);
    if (ka == Kind::Number)
        return sign(numberOf(a) - numberOf(b));
    return rt::CompareText(a, b);
}

int compareAscending(const QString& a, const QString& b, SortOrder order)
{
    switch (order) {
    case SortOrder::GenericAscending:
    case SortOrder::GenericDescending:
        return compareGeneric(a, b);
    case SortOrder::NumericAscending:
    case SortOrder::NumericDescending:
        return sign(rt::Val(a) - rt::Val(b));
    case SortOrder::TextNoCaseAscending:
    case SortOrder::TextNoCaseDescending:
        return rt::CompareText(a, b);
    case SortOrder::TextAscending:
    case SortOrder::TextDescending:
        return a.compare(b);
    }
    return 0;
}

bool isDescending(SortOrder order)
{
    return static_cast<int>(order) % 2 == 0;
}

} // namespace

int CompareCells(const QString& a, const QString& b, SortOrder order)
{
    const int ascending = compareAscending(a, b, order);
    return isDescending(order) ? -ascending : ascending;
}

} // namespace grid
