#include "Convert.h"

#include "Decimal.h"

#include <cmath>
#include <string>

namespace rt {

namespace {

// "%.<significant>G" without the C locale: fixed form while the decimal exponent
// lies in [-4, significant), else "d.dddE+XX" with at least two exponent digits.
QString generalText(const detail::Decimal& d, int significant)
{
    if (d.isZero())
        return QStringLiteral("0");
    std::string out = d.negative ? "-" : "";
    const int exponent = d.point - 1;
    const int count = static_cast<int>(d.digits.size());
    if (exponent < -4 || exponent >= significant) {
        out += d.digits[0];
        if (count > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10)
            out += '0';
        out += std::to_string(magnitude);
    } else if (d.point <= 0) {
        // Appended piece by piece: joined temporaries draw a false overlap warning at -O3.
        out += "0.";
        out.append(static_cast<std::size_t>(-d.point), '0');
        out += d.digits;
    } else if (d.point >= count) {
        out += d.digits;
        out.append(static_cast<std::size_t>(d.point - count), '0');
    } else {
        out.append(d.digits, 0, static_cast<std::size_t>(d.point));
        out += '.';
        out.append(d.digits, static_cast<std::size_t>(d.point));
    }
    return QString::fromLatin1(out);
}

QString nonFiniteText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    return v < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
}

} // namespace

QString NumberText(float v)
{
    if (!std::isfinite(v))
        return nonFiniteText(v);
    return generalText(detail::decimalOf(v), 7);
}

QString NumberText(double v)
{
    if (!std::isfinite(v))
        return nonFiniteText(v);
    return generalText(detail::decimalOf(v, 15), 15);
}

QString CurrencyText(Currency v)
{
    // Currency never takes the exponent form.
    return generalText(detail::decimalOf(v), 40);
}

} // namespace rt
