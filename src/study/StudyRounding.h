#pragma once

#include <cmath>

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
