/*
 * Turns user and file text into numbers, currency and dates, beside a few small numeric helpers.
 * The Safe functions hand a runtime conversion and a fallback to convertOr, which absorbs the
 * runtime's error. ParseFraction takes another path: it reads its parts with Val and lets an
 * overflow reach the caller.
 */
#include "Conversions.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <cmath>

namespace {

// Runs one runtime conversion, answering the fallback when it raises an error.
template <class T, class Conversion>
T convertOr(const QString& text, Conversion convert, T fallback)
{
    // Only runtime errors become the fallback; any other exception still leaves the function.
    try {
        return convert(rt::Variant(text));
    } catch (const rt::Error&) {
        return fallback;
    }
}

// A value past the single range overflows rather than becoming infinite (also a
// division that passed the double range already).
float single(double value)
{
    if (!std::isfinite(value))
        throw rt::Error::overflow();
    return rt::CSng(rt::Variant(value));
}

} // namespace

std::int16_t SafeCInt(const QString& text)
{
    return convertOr<std::int16_t>(text, rt::CInt, 0);
}

float SafeCSng(const QString& text)
{
    return convertOr<float>(text, rt::CSng, 0.0f);
}

double SafeCDbl(const QString& text)
{
    return convertOr<double>(text, rt::CDbl, 0.0);
}

rt::Currency SafeCCur(const QString& text)
{
    return convertOr<rt::Currency>(text, rt::CCur, rt::Currency());
}

rt::Date SafeCDate(const QString& text)
{
    return convertOr<rt::Date>(text, rt::CDate, rt::NoDate());
}

rt::Variant ParseCurrencyOrNull(const QString& text)
{
    // Null keeps an empty entry apart from a typed 0 and from text that fails to convert, which
    // both give currency 0.
    if (text.isEmpty())
        return rt::Variant::null();
    return rt::Variant(SafeCCur(text));
}

float ParseFraction(const QString& text)
{
    const QString trimmed = text.trimmed();
    const qsizetype slash = trimmed.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return single(rt::Val(trimmed));
    // Only a blank before the "/" separates the whole part: "3/8 x" is a plain fraction.
    qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    if (blank > slash)
        blank = -1;
    const double whole = blank < 0 ? 0.0 : rt::Val(trimmed.left(blank));
    // In "12 3/8" the blank is at 2 and the slash at 4, so the numerator is the one character at
    // 3. Without a blank, the -1 makes it start at 0.
    const double numerator = rt::Val(trimmed.mid(blank + 1, slash - blank - 1));
    const double denominator = rt::Val(trimmed.mid(slash + 1));
    // A denominator that is not above 0 drops the fraction instead of dividing: "12 3/0" gives 12.
    if (denominator > 0)
        return single(whole + numerator / denominator);
    return single(whole);
}

QString FormatOrEmpty(const rt::Variant& value, const QString& format)
{
    if (value.isNull())
        return QString();
    try {
        return rt::Format(value, format);
    } catch (const rt::Error&) {
        return QString();
    }
}

double Log10Safe(double value)
{
    return std::log10(value > 0 ? value : 0.001);
}

float PointDistance(float x1, float y1, float x2, float y2)
{
    // Widening before the subtraction keeps the squares of large coordinates from passing the
    // float range.
    const double dx = double{x2} - double{x1};
    const double dy = double{y2} - double{y1};
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

void InitTriple(IntTriple& record, std::int32_t a, std::int32_t b, std::int32_t c)
{
    record = IntTriple{a, b, c};
}
