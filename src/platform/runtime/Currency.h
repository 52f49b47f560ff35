#pragma once

#include <QString>

#include <compare>
#include <cstdint>

namespace rt {

// Fixed-point currency: a 64-bit count of ten-thousandths, exact in storage and
// in addition and subtraction. Range +-922,337,203,685,477.5807.
class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t tenThousandths)
    {
        Currency c;
        c.m_raw = tenThousandths;
        return c;
    }
    // As CCur: rounds to four decimals with halves to even; Error::overflow() out of range.
    static Currency fromDouble(double value);
    static Currency fromUnits(std::int64_t units); // whole units; overflow checked

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / Scale; }

    // Overflow raises Error::overflow(); a product is rounded to four decimals, halves to even.
    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency operator-() const;
    Currency operator*(Currency other) const;
    // Currency divided by currency is a double, as in the original; Error::divisionByZero() on 0.
    double operator/(Currency other) const;

    constexpr auto operator<=>(const Currency&) const = default;

private:
    std::int64_t m_raw = 0;
};

} // namespace rt
