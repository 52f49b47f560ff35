/*
 * Converts doubles, singles, integers and currency amounts to decimal digits with a power of ten,
 * rounds those digits, and converts them back. Binary values are rounded in 128-bit integer
 * arithmetic where the products fit and through std::to_chars otherwise; both paths round the
 * exact binary value, so they give the same digits. On the way back to a double, a short number
 * takes one floating-point operation and a longer one goes through std::from_chars. The results
 * carry no leading or trailing zero digits, and a zero has neither digits nor sign.
 */
#include "Decimal.h"

#include "Error.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>

namespace rt::detail {

namespace {

// Reads the output of std::to_chars in scientific form: "d.dddde+XX".
Decimal fromScientific(const char* first, const char* last, bool negative)
{
    // Every figure shown goes through here: the digits are gathered into a buffer, with
    // their leading and trailing zeros left out, and the text is built once.
    char digits[64];
    std::size_t count = 0;
    int leadingZeros = 0;
    const char* p = first;
    for (; p != last && *p != 'e'; ++p) {
        if (*p < '0' || *p > '9')
            continue;
        if (count == 0 && *p == '0')
            ++leadingZeros;
        else if (count < sizeof digits)
            digits[count++] = *p;
    }
    while (count > 0 && digits[count - 1] == '0')
        --count;
    Decimal d;
    if (count == 0)
        return d;
    // from_chars accepts a minus sign but no plus, so the plus is stepped over.
    int exponent = 0;
    if (p != last)
        std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, exponent);
    d.negative = negative;
    d.digits.assign(digits, count);
    // The scientific form has one digit before the point and Decimal has none, hence the extra
    // one: 1.5e+02 gives digits 15 and point 3, that is 0.15 x 10^3.
    d.point = exponent + 1 - leadingZeros;
    return d;
}

__extension__ using Wide = unsigned __int128;

constexpr int WideBits = 128;
constexpr int MostExactDigits = 17; // the rounded digits fit 64 bits

// 10^38 is the largest power of ten below 2^128, which sets the table at 39 entries.
struct PowersOfTen {
    std::array<Wide, 39> values{};
    constexpr PowersOfTen()
    {
        values[0] = 1;
        for (std::size_t i = 1; i < values.size(); ++i)
            values[i] = values[i - 1] * 10;
    }
};
constexpr PowersOfTen TenTo;

int bitWidth(Wide x)
{
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high != 0 ? 64 + static_cast<int>(std::bit_width(high))
                     : static_cast<int>(std::bit_width(static_cast<std::uint64_t>(x)));
}

// mantissa x 2^exponent, exactly, rounded to `significant` digits with halves to even,
// as the conversion with a precision rounds: integer arithmetic instead of that
// conversion, which costs more than the rest of formatting a figure. nullopt where the
// products would not fit 128 bits.
std::optional<Decimal> roundedExactly(std::uint64_t mantissa, int exponent, int significant, bool negative)
{
    // The mantissa must not be zero, as its logarithm would be minus infinity; the zero tests in
    // decimalOf see to that.
    int decade = static_cast<int>(std::floor(std::log10(std::ldexp(static_cast<double>(mantissa), exponent))));
    const Wide lowest = TenTo.values[static_cast<std::size_t>(significant - 1)];
    const Wide limit = TenTo.values[static_cast<std::size_t>(significant)];
    // The decade is an estimate: a step either way corrects it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Scaling by this power of ten brings the wanted digits before the point: 9.96 to two
        // digits has decade 0 and scale 1, giving 99.6.
        const int scale = significant - 1 - decade;
        if (std::abs(scale) >= static_cast<int>(TenTo.values.size()))
            return std::nullopt;
        Wide numerator = mantissa;
        Wide denominator = 1;
        const Wide power = TenTo.values[static_cast<std::size_t>(std::abs(scale))];
        if (scale >= 0) {
            if (bitWidth(numerator) + bitWidth(power) >= WideBits)
                return std::nullopt;
            numerator *= power;
        } else {
            denominator = power;
        }
        // A negative binary exponent is a division, so its power of two goes to the denominator
        // and no bits are lost. The width test keeps the shift within 128 bits and leaves room to
        // double the remainder further down.
        Wide& shifted = exponent >= 0 ? numerator : denominator;
        if (bitWidth(shifted) + std::abs(exponent) >= WideBits - 1)
            return std::nullopt;
        shifted <<= std::abs(exponent);
        Wide rounded = numerator / denominator;
        const Wide rest = numerator % denominator;
        // Too few digits in the truncated quotient mean that the decade was guessed too high, too
        // many that it was too low.
        if (rounded < lowest) {
            --decade;
            continue;
        }
        if (rounded >= limit) {
            ++decade;
            continue;
        }
        // Comparing the doubled remainder with the denominator finds the half without loss: to one
        // digit, 2.5 stays 2 and 3.5 becomes 4.
        if (2 * rest > denominator || (2 * rest == denominator && (rounded & 1) != 0))
            ++rounded;
        int point = decade + 1;
        // A carry can add a digit: 99.6 rounds to 100, which is kept as 10 with the point one
        // further, so 9.96 becomes 10.
        if (rounded == limit) {
            rounded = lowest;
            ++point;
        }
        char buffer[24];
        const char* end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint64_t>(rounded)).ptr;
        while (end > buffer + 1 && end[-1] == '0')
            --end;
        Decimal d;
        d.negative = negative;
        d.digits.assign(buffer, static_cast<std::size_t>(end - buffer));
        d.point = point;
        return d;
    }
    return std::nullopt;
}

template <typename Real>
std::optional<Decimal> roundedExactly(Real magnitude, int significant, bool negative)
{
    if (significant < 1 || significant > MostExactDigits)
        return std::nullopt;
    int exponent = 0;
    // frexp gives a fraction from 0.5 up to 1, and scaling it by the type's mantissa width makes
    // it a whole number, so nothing is lost. For the double 1.5 that is 0.75 x 2^53 with exponent
    // -52.
    const Real fraction = std::frexp(magnitude, &exponent);
    constexpr int Bits = std::numeric_limits<Real>::digits;
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, Bits));
    return roundedExactly(mantissa, exponent - Bits, significant, negative);
}

} // namespace

Decimal decimalOf(double value, int significant)
{
    // Infinity and NaN come out as zero here, and negative zero loses its sign.
    if (value == 0.0 || !std::isfinite(value))
        return {};
    if (std::optional<Decimal> exact = roundedExactly(std::fabs(value), significant, value < 0))
        return std::move(*exact);
    char buffer[64];
    auto res = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                             significant - 1);
    return fromScientific(buffer, res.ptr, value < 0);
}

// Seven digits show the single nearest to 0.1 as 0.1; as a double with 15 digits it would show
// 0.100000001490116.
Decimal decimalOf(float value)
{
    if (value == 0.0f || !std::isfinite(value))
        return {};
    if (std::optional<Decimal> exact = roundedExactly(std::fabs(value), 7, value < 0))
        return std::move(*exact);
    char buffer[64];
    auto res =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 6);
    return fromScientific(buffer, res.ptr, value < 0);
}

Decimal decimalOf(std::int64_t value)
{
    Decimal d;
    d.negative = value < 0;
    // Through unsigned so that the smallest value has a magnitude.
    std::uint64_t magnitude =
        d.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
    normalize(d);
    return d;
}

Decimal decimalOf(Currency value)
{
    Decimal d = decimalOf(value.raw());
    // The raw count is in ten-thousandths: 1.5 is 15000, which gives digits 15 and point 5, and
    // taking 4 off leaves 0.15 x 10^1.
    if (!d.isZero())
        d.point -= 4;
    return d;
}

// Each leading zero dropped lowers the point, so "0015" with point 4 becomes "15" with point 2;
// dropping trailing ones leaves it alone. A number made of zeros only loses its sign too.
void normalize(Decimal& d)
{
    std::size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        d = Decimal{};
        return;
    }
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

void roundAwayFromZero(Decimal& d, int decimals)
{
    const int keep = d.point + decimals; // digits that stay
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    // Here the value is below a tenth of the last kept place and can only become zero. With keep
    // at exactly 0 the first digit still decides: 0.6 to no decimals becomes 1.
    if (keep < 0) {
        d = Decimal{};
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        // The kept digits were all nines, or none were kept, so the carry becomes a new first
        // digit: 9.96 to one decimal goes from 99 to 100, with point 2.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[i];
        }
    }
    normalize(d);
}

namespace {

// Up to 15 digits and a power of ten up to 1e22 are both exact doubles, so one
// multiplication or division rounds the exact value once, as the full conversion does.
std::optional<double> exactlyRounded(const Decimal& d)
{
    static constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int maxPower = static_cast<int>(std::size(powersOfTen)) - 1;
    const auto count = static_cast<int>(d.digits.size());
    const int scale = d.point - count;
    if (count > 15 || scale < -maxPower || scale > maxPower)
        return std::nullopt;
    double whole = 0;
    for (const char digit : d.digits)
        whole = whole * 10 + (digit - '0');
    const double value = scale >= 0 ? whole * powersOfTen[scale] : whole / powersOfTen[-scale];
    return d.negative ? -value : value;
}

} // namespace

double toDouble(const Decimal& d)
{
    if (d.isZero())
        return 0.0;
    if (const std::optional<double> quick = exactlyRounded(d))
        return *quick;
    std::string text = "0." + d.digits + "e" + std::to_string(d.point);
    double value = 0.0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports overflow and underflow with the same code, and the sign of the point
    // tells them apart: too large throws, too small becomes 0.
    if (res.ec == std::errc::result_out_of_range) {
        if (d.point > 0)
            throw Error::overflow();
        return 0.0;
    }
    return d.negative ? -value : value;
}

Currency toCurrency(const Decimal& value)
{
    Decimal d = value;
    normalize(d);
    const int whole = d.point + 4; // digits of the ten-thousandths count
    if (d.isZero() || whole < 0)
        return {};
    if (whole > 19)
        throw Error::overflow();
    std::uint64_t raw = 0;
    // digitAt supplies zeros past the stored digits: 1000 is the digit 1 with point 4, so eight
    // rounds build 10000000.
    for (int i = 0; i < whole; ++i) {
        const auto digit = static_cast<std::uint64_t>(digitAt(d, i) - '0');
        if (raw > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            throw Error::overflow();
        raw = raw * 10 + digit;
    }
    // Halves to even on the digits that fall away.
    const int rest = static_cast<int>(d.digits.size()) - whole;
    if (rest > 0) {
        const char first = digitAt(d, whole);
        const bool moreAfter = rest > 1; // normalized: a digit after the first is not all zeros
        // 1.23455 leaves raw at 12345, which is odd, and goes up to 1.2346; 1.23445 leaves 12344
        // and stays there.
        if (first > '5' || (first == '5' && (moreAfter || (raw & 1))))
            ++raw;
    }
    // The negative range reaches one further than the positive.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (d.negative ? 1 : 0);
    if (raw > limit)
        throw Error::overflow();
    return Currency::fromRaw(d.negative ? static_cast<std::int64_t>(0 - raw)
                                        : static_cast<std::int64_t>(raw));
}

} // namespace rt::detail
