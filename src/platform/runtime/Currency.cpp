/*
 * Does the checked arithmetic of the fixed-point Currency type. Sums, differences, products and
 * whole units are computed in 128 bits, where they cannot overflow, and then pass through checked,
 * which raises if the result no longer fits 64 bits. Doubles enter through fromDouble, which has
 * its own range test.
 */
#include "Currency.h"

#include "Convert.h"
#include "Error.h"

#include <cmath>
#include <limits>

namespace rt {

namespace {

__extension__ using Int128 = __int128;

constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();

Currency checked(Int128 raw)
{
    if (raw > Max || raw < Min)
        throw Error::overflow();
    return Currency::fromRaw(static_cast<std::int64_t>(raw));
}

// Division of a 128-bit product by the scale, halves to even.
Int128 divideHalfEven(Int128 value, Int128 divisor)
{
    // Division truncates toward zero, so the rounding step moves away from zero: 15000 by 10000
    // gives 1 with half left over and becomes the even 2, and -15000 becomes -2.
    Int128 quotient = value / divisor;
    Int128 remainder = value % divisor;
    if (remainder < 0)
        remainder = -remainder;
    const Int128 twice = remainder * 2;
    if (twice > divisor || (twice == divisor && (quotient % 2 != 0)))
        quotient += value < 0 ? -1 : 1;
    return quotient;
}

} // namespace

Currency Currency::fromDouble(double value)
{
    // The original scales the double first, then rounds: 1.00005 becomes 10000.5 and so 1.0000.
    const double scaled = RoundHalfEven(value * Scale);
    // The upper bound is exclusive because 2^63 itself does not fit; NaN fails the test as well.
    if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0))
        throw Error::overflow();
    return fromRaw(static_cast<std::int64_t>(scaled));
}

Currency Currency::fromUnits(std::int64_t units)
{
    return checked(Int128{units} * Scale);
}

Currency Currency::operator+(Currency other) const
{
    return checked(Int128{m_raw} + other.m_raw);
}
Currency Currency::operator-(Currency other) const
{
    return checked(Int128{m_raw} - other.m_raw);
}
Currency Currency::operator-() const
{
    // Widening comes before the negation, since the lowest raw value has no positive counterpart
    // in 64 bits.
    return checked(-Int128{m_raw});
}

Currency Currency::operator*(Currency other) const
{
    return checked(divideHalfEven(Int128{m_raw} * other.m_raw, Scale));
}

double Currency::operator/(Currency other) const
{
    if (other.m_raw == 0)
        throw Error::divisionByZero();
    return static_cast<double>(m_raw) / static_cast<double>(other.m_raw);
}

} // namespace rt
