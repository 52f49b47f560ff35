#pragma once

#include "platform/runtime/Currency.h"

#include <cmath>
#include <cstdint>

// The study's rounding: halves up, to one decimal (prices, P/E ratios, percentages)
// or to cents (EPS). Negative halves go up as well: -0.25 gives -0.2.
inline double RoundTenth(double value)
{
    return std::floor(10 * value + 0.5) / 10;
}

inline double RoundCents(double value)
{
    return std::floor(100 * value + 0.5) / 100;
}

namespace study_detail {

// Halves up at 1 / unitsPerOne, exactly in the fixed point's own ten-thousandths.
inline double RoundFixed(rt::Currency value, std::int64_t unitsPerOne)
{
    const std::int64_t perUnit = rt::Currency::Scale / unitsPerOne;
    const std::int64_t shifted = value.raw() + perUnit / 2;
    std::int64_t units = shifted / perUnit;
    if (shifted % perUnit < 0)
        --units;
    return static_cast<double>(units) / static_cast<double>(unitsPerOne);
}

} // namespace study_detail

// A fixed-point figure rounds exactly, as its own arithmetic does: 1.255 gives 1.26.
inline double RoundCents(rt::Currency value)
{
    return study_detail::RoundFixed(value, 100);
}

inline double RoundTenth(rt::Currency value)
{
    return study_detail::RoundFixed(value, 10);
}
