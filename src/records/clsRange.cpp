/*
 * Tracks the smallest and largest value seen; after initRange with NoDataMin and NoDataMax, the
 * first value included becomes both ends.
 */
#include "clsRange.h"

#include "platform/runtime/Convert.h"

#include <algorithm>

void clsRange::initRange(double aMin, double aMax)
{
    min = aMin;
    Max = aMax;
}

double clsRange::range() const
{
    return Max - min;
}

double clsRange::Growth() const
{
    return rt::Divide(Max - min, min);
}

void clsRange::intersect(const clsRange& r)
{
    Max = std::max(Max, r.Max);
    min = std::min(min, r.min);
}

void clsRange::include(double value)
{
    min = std::min(min, value);
    Max = std::max(Max, value);
}
