/*
 * Converts Variant values and texts to numbers, dates and text, and supplies the division,
 * rounding and comparison rules that go with them. Most numeric conversions meet in numberOf,
 * which turns a variant into a double; the caller then rounds, narrows or range-checks that double
 * for its own type. Numeric texts are first parsed into a detail::Decimal. A failed conversion is
 * thrown as an Error, which NumericValue and ValOrInfinity catch to answer with nullopt or an
 * infinity. No state is kept between calls.
 */
#include "Convert.h"

#include "DateText.h"
#include "Error.h"
#include "NumericText.h"

#include <cmath>
#include <limits>

namespace rt {

namespace {

// Null has an error of its own; the other types that hold no number are a type mismatch.
[[noreturn]] void raiseForNonNumber(const Variant& v)
{
    if (v.isNull())
        throw Error::invalidUseOfNull();
    throw Error::typeMismatch();
}

detail::Decimal parsedOrMismatch(const QString& text)
{
    auto d = detail::parseNumber(text);
    if (!d)
        throw Error::typeMismatch();
    return *d;
}

float singleOf(double value)
{
    // Only a finite value that turns infinite on narrowing is an overflow, such as 1e39; an
    // infinity or NaN passed in goes through unchanged.
    const auto f = static_cast<float>(value);
    if (std::isinf(f) && std::isfinite(value))
        throw Error::overflow();
    return f;
}

// The value of any numeric variant as a double (texts through the IsNumeric grammar).
double numberOf(const Variant& v)
{
    switch (v.type()) {
    case VarType::Empty:
        return 0.0;
    // True counts as -1, so CInt of True is -1 and CByte of True overflows.
    case VarType::Boolean:
        return v.rawBoolean() ? -1.0 : 0.0;
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte:
        return static_cast<double>(v.rawInteger());
    case VarType::Single:
    case VarType::Double:
    case VarType::Decimal:
        return v.rawDouble();
    case VarType::Currency:
        return v.rawCurrency().toDouble();
    case VarType::Date:
        return v.rawDate().serial;
    case VarType::String:
        return detail::toDouble(parsedOrMismatch(v.rawString()));
    default:
        raiseForNonNumber(v);
    }
}

// Halves to even, then the range check of the target type.
template <class T> T roundedInRange(double value)
{
    // Rounding comes before the range check, so for a 16-bit target 32767.4 becomes 32767 and
    // fits, while 32767.5 goes to the even 32768 and overflows.
    const double r = RoundHalfEven(value);
    // Written as a negated "in range" so that NaN, which fails each comparison, also raises
    // instead of reaching the cast.
    if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
          r <= static_cast<double>(std::numeric_limits<T>::max())))
        throw Error::overflow();
    return static_cast<T>(r);
}

} // namespace

double Val(const QString& text)
{
    return detail::toDouble(detail::leadingNumber(text));
}

double ValOrInfinity(const QString& text)
{
    try {
        return Val(text);
    } catch (const Error&) {
        const double infinity = std::numeric_limits<double>::infinity();
        // The thrown error carries no sign, so it is taken from the first character that is not
        // blank.
        return text.trimmed().startsWith(u'-') ? -infinity : infinity;
    }
}

bool IsNumeric(const QString& text)
{
    return NumericValue(text).has_value();
}

std::optional<double> NumericValue(const QString& text)
{
    // A text is numeric only when its value also fits a double (not "1e400").
    try {
        const auto d = detail::parseNumber(text);
        if (!d)
            return std::nullopt;
        return detail::toDouble(*d); // raises Error::overflow() past the range
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::optional<float> NumericSingle(const QString& text)
{
    const std::optional<double> value = NumericValue(text);
    if (!value)
        return std::nullopt;
    // Past the single range this throws instead of returning nullopt: "1e39" fits a double and
    // raises here, whereas "1e400" was already turned away as not numeric.
    return singleOf(*value);
}

bool IsNumeric(const Variant& value)
{
    switch (value.type()) {
    case VarType::Null:
    case VarType::Date:
    case VarType::Object:
    case VarType::Array:
    case VarType::Error:
        return false;
    case VarType::String:
        return IsNumeric(value.rawString());
    default:
        return true;
    }
}

bool IsDate(const QString& text)
{
    return detail::parseDateText(text).has_value();
}

std::int16_t CInt(const Variant& v)
{
    return roundedInRange<std::int16_t>(numberOf(v));
}
std::int32_t CLng(const Variant& v)
{
    return roundedInRange<std::int32_t>(numberOf(v));
}
std::uint8_t CByte(const Variant& v)
{
    return roundedInRange<std::uint8_t>(numberOf(v));
}

float CSng(const Variant& v)
{
    if (v.type() == VarType::Single)
        return static_cast<float>(v.rawDouble());
    return singleOf(numberOf(v));
}

double CDbl(const Variant& v)
{
    return numberOf(v);
}

Currency CCur(const Variant& v)
{
    switch (v.type()) {
    case VarType::Currency:
        return v.rawCurrency();
    // A text skips numberOf because a double holds only 15 to 17 significant digits, while the
    // largest Currency amounts need 19.
    case VarType::String:
        return detail::toCurrency(parsedOrMismatch(v.rawString()));
    default:
        return Currency::fromDouble(numberOf(v));
    }
}

bool CBool(const Variant& v)
{
    if (v.type() == VarType::Boolean)
        return v.rawBoolean();
    // The two words are tried before the number grammar, which would raise a mismatch for them; a
    // text that is neither word falls through to numberOf, so "0" is False and "abc" raises.
    if (v.type() == VarType::String) {
        const QString t = v.rawString().trimmed();
        if (t.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(u"False", Qt::CaseInsensitive) == 0)
            return false;
    }
    return numberOf(v) != 0.0;
}

Date CDate(const Variant& v)
{
    if (v.type() == VarType::Date)
        return v.rawDate();
    // A text is read by the date grammar alone and is not retried as a serial number.
    if (v.type() == VarType::String) {
        auto d = detail::parseDateText(v.rawString());
        if (!d)
            throw Error::typeMismatch();
        return *d;
    }
    return detail::checkedDate(numberOf(v));
}

QString CStr(const Variant& v)
{
    switch (v.type()) {
    case VarType::Empty:
        return {};
    case VarType::String:
        return v.rawString();
    case VarType::Boolean:
        return v.rawBoolean() ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte:
        return QString::number(v.rawInteger());
    // Narrowing back to float selects the NumberText overload with 7 digits; as a double, a single
    // 0.1 would show as 0.100000001490116.
    case VarType::Single:
        return NumberText(static_cast<float>(v.rawDouble()));
    case VarType::Double:
    case VarType::Decimal:
        return NumberText(v.rawDouble());
    case VarType::Currency:
        return CurrencyText(v.rawCurrency());
    case VarType::Date:
        return detail::generalDateText(v.rawDate());
    default:
        raiseForNonNumber(v);
    }
}

QString Str(const Variant& v)
{
    // Dates and Booleans return before the blank is added, since it belongs to numbers only.
    if (v.type() == VarType::Date || v.type() == VarType::Boolean)
        return CStr(v);
    // Texts and Empty become numbers first, so "1.50" gives " 1.5" and Empty gives " 0", where
    // CStr would give an empty text.
    QString text = CStr(v.isString() || v.isEmpty() ? Variant(CDbl(v)) : v);
    if (!text.startsWith(u'-'))
        text.prepend(u' ');
    return text;
}

QString Hex(std::int32_t v)
{
    return QString::number(static_cast<std::uint32_t>(v), 16).toUpper();
}

double Divide(double a, double b)
{
    // A NaN divided by zero is grouped with 0 / 0 as an overflow.
    if (b == 0.0)
        throw a == 0.0 || std::isnan(a) ? Error::overflow() : Error::divisionByZero();
    const double q = a / b;
    if (std::isinf(q) && std::isfinite(a))
        throw Error::overflow();
    return q;
}

float Divide(float a, float b)
{
    const double q = Divide(static_cast<double>(a), static_cast<double>(b));
    // The quotient may fit a double and still not a single: 1e30 / 1e-30 is about 1e60, which
    // turns infinite here and raises.
    const auto f = static_cast<float>(q);
    if (std::isinf(f) && std::isfinite(q))
        throw Error::overflow();
    return f;
}

double Int(double v)
{
    return std::floor(v);
}
double Fix(double v)
{
    return std::trunc(v);
}

double RoundHalfEven(double v)
{
    // The floor makes diff run from 0 to 1 for negative values too: -2.5 gives lower -3 and diff
    // 0.5, and as -3 is odd the result is -2. An infinity or NaN falls through to the last line
    // and comes back as it was, for callers to reject.
    const double lower = std::floor(v);
    const double diff = v - lower;
    if (diff < 0.5)
        return lower;
    if (diff > 0.5)
        return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

double Round(double v, int digits)
{
    if (digits < 0)
        throw Error::invalidCall();
    if (digits == 0)
        return RoundHalfEven(v);
    // Scale through the decimal digits so that 2.675 rounds as written.
    detail::Decimal d = detail::decimalOf(v, 15);
    // Moving the decimal point scales the value without a binary multiplication: 2.675 with 2
    // digits becomes 267.5, goes to the even 268 and returns as 2.68.
    const double scale = std::pow(10.0, digits);
    return RoundHalfEven(detail::toDouble({d.negative, d.digits, d.point + digits})) / scale;
}

QString UCase(const QString& s)
{
    return s.toUpper();
}
QString LCase(const QString& s)
{
    return s.toLower();
}

int CompareText(const QString& a, const QString& b)
{
    // compare promises only the sign of its result, so the next line folds it to -1, 0 or 1.
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return (c > 0) - (c < 0);
}

} // namespace rt
