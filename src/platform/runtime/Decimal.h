#pragma once

#include "Currency.h"

#include <cstdint>
#include <string>

namespace rt::detail {

// A number as decimal digits: value = 0.d1d2d3... x 10^point, so `point` is the
// count of digits before the decimal point (negative for values below 0.1).
// Formatting and exact text conversions work on these, never on the C locale.
struct Decimal {
    bool negative = false;
    std::string digits; // no leading zeros; empty for zero
    int point = 0;

    bool isZero() const { return digits.empty(); }
};

// The double's value rounded to `significant` digits (15 for doubles, 7 for singles).
Decimal decimalOf(double value, int significant);
Decimal decimalOf(float value);
Decimal decimalOf(Currency value);
Decimal decimalOf(std::int64_t value);

// Drops leading and trailing zero digits (the value stays the same).
void normalize(Decimal& d);
// Rounds to `decimals` digits after the point, halves away from zero.
void roundAwayFromZero(Decimal& d, int decimals);
// The digit at position i counted from the first digit (0 past the end).
inline char digitAt(const Decimal& d, int i)
{
    return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
}

// Exact conversions; Error::overflow() out of range. Currency rounds halves to even.
double toDouble(const Decimal& d);
Currency toCurrency(const Decimal& d);

} // namespace rt::detail
