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

// A fixed-point figure rounds exactly, as its own arithmetic does: 1.255 gives 1.26.
inline double RoundCents(rt::Currency value)
{
    constexpr std::int64_t perCent = rt::Currency::Scale / 100;
    const std::int64_t shifted = value.raw() + perCent / 2;
    std::int64_t cents = shifted / perCent;
    if (shifted % perCent < 0)
        --cents;
    return static_cast<double>(cents) / 100;
}
