#pragma once

#include "platform/runtime/Currency.h"
#include "platform/runtime/Decimal.h"

#include <cmath>
#include <cstdint>

namespace study_detail {

// Halves up at `decimals` places of the value as written: the double's decimal digits
// (15, as the runtime shows a double) are shifted before the rounding, so that the
// 1.25499999999999989 that stands for 1.255 still rounds up.
inline double RoundHalfUpAsWritten(double value, int decimals)
{
    rt::detail::Decimal d = rt::detail::decimalOf(value, 15);
    d.point += decimals;
    return std::floor(rt::detail::toDouble(d) + 0.5) / std::pow(10.0, decimals);
}

// The same, cheaper where the value is not near a half: there the double's error, below
// 10^-7 for these magnitudes, cannot move it across one, and every price and ratio of a
// list of thousands rounds without the decimal digits.
inline double RoundHalfUp(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double shifted = value * scale;
    if (std::fabs(shifted) < 1e8) {
        if (std::fabs(shifted - std::floor(shifted) - 0.5) > 1e-6)
            return std::floor(shifted + 0.5) / scale;
    }
    return RoundHalfUpAsWritten(value, decimals);
}

// Halves up at 1 / unitsPerOne, exactly in the fixed point's own ten-thousandths.
inline double RoundFixed(rt::Currency value, std::int64_t unitsPerOne)
{
    const std::int64_t perUnit = rt::Currency::Scale / unitsPerOne;
    // Split before adding the half, so that the largest amounts cannot overflow.
    std::int64_t units = value.raw() / perUnit;
    std::int64_t rest = value.raw() % perUnit;
    if (rest < 0) {
        rest += perUnit;
        --units;
    }
    if (rest + perUnit / 2 >= perUnit)
        ++units;
    return static_cast<double>(units) / static_cast<double>(unitsPerOne);
}

} // namespace study_detail

// The study's rounding: halves up, to one decimal (prices, P/E ratios, percentages)
// or to cents (EPS). Negative halves go up as well: -0.25 gives -0.2.
inline double RoundTenth(double value)
{
    return study_detail::RoundHalfUp(value, 1);
}

inline double RoundCents(double value)
{
    return study_detail::RoundHalfUp(value, 2);
}

// A fixed-point figure rounds exactly, as its own arithmetic does: 1.255 gives 1.26.
inline double RoundCents(rt::Currency value)
{
    return study_detail::RoundFixed(value, 100);
}

inline double RoundTenth(rt::Currency value)
{
    return study_detail::RoundFixed(value, 10);
}
