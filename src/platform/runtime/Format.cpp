/*
 * Formats a value as text by a named format or a pattern. Format first rejects objects, arrays and
 * missing values, then tries the names that yield text directly, then those that stand for a
 * pattern, and last takes the pattern as written. A pattern is split at its semicolons into
 * sections, chosen by the value's sign or by its being zero, null or empty. Date patterns read the
 * value as a date and the others as decimal digits; a value that cannot be read that way falls
 * back to CStr.
 */
#include "Format.h"

#include "Convert.h"
#include "DateText.h"
#include "Error.h"
#include "FormatParts.h"
#include "NumericText.h"

#include <optional>

namespace rt {

namespace detail {

// Expects i on the opening quote and leaves it on the closing one, or at the end of the string
// when none follows, in which case all the rest is the text.
QString takeQuoted(const QString& s, qsizetype& i)
{
    qsizetype end = s.indexOf(u'"', i + 1);
    if (end < 0)
        end = s.size();
    const QString text = s.mid(i + 1, end - i - 1);
    i = end;
    return text;
}

QStringList splitSections(const QString& pattern)
{
    // Most patterns are one plain section; lists and prices format thousands of values with them.
    if (!pattern.contains(u';') && !pattern.contains(u'"') && !pattern.contains(u'\\'))
        return {pattern};
    QStringList sections(1);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u';') {
            sections.append(QString());
            continue;
        }
        // Quotes and backslashes stay in the section for the code that formats it; here they only
        // keep a semicolon from splitting, so 0";"0;0 gives the two sections 0";"0 and 0.
        sections.back() += c;
        if (c == u'\\' && i + 1 < pattern.size()) {
            sections.back() += pattern[++i];
        } else if (c == u'"') {
            sections.back() += takeQuoted(pattern, i);
            if (i < pattern.size())
                sections.back() += u'"';
        }
    }
    return sections;
}
} // namespace detail

namespace {

using detail::Decimal;

// The value as the decimal digits that the original shows: a single with 7 digits,
// a double with 15, currency and integers exactly, a numeric text as written.
std::optional<Decimal> decimalValue(const Variant& v)
{
    switch (v.type()) {
    case VarType::Boolean:
        return detail::decimalOf(std::int64_t{v.rawBoolean() ? -1 : 0});
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte:
        return detail::decimalOf(v.rawInteger());
    case VarType::Single:
        // The cast picks the overload with seven digits.
        return detail::decimalOf(static_cast<float>(v.rawDouble()));
    case VarType::Double:
    case VarType::Decimal:
        return detail::decimalOf(v.rawDouble(), 15);
    case VarType::Currency:
        return detail::decimalOf(v.rawCurrency());
    case VarType::Date:
        return detail::decimalOf(v.rawDate().serial, 15);
    case VarType::String:
        try {
            return detail::parseNumber(v.rawString());
        } catch (const Error&) {
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

std::optional<Date> dateValue(const Variant& v)
{
    // Text is tried as a date first and as a serial number second, so "1/5/2001" and "1.5" both
    // give a date.
    if (v.type() == VarType::String) {
        if (auto d = detail::parseDateText(v.rawString()))
            return d;
    }
    const auto number = decimalValue(v);
    if (!number)
        return std::nullopt;
    try {
        return detail::checkedDate(detail::toDouble(*number));
    } catch (const Error&) {
        return std::nullopt;
    }
}

QString section(const QStringList& sections, int index)
{
    return index < sections.size() ? sections[index] : QString();
}

// The choice rests on the value before rounding, and an empty section falls back to the first. The
// negative section brings its own sign: -3 with "0.00;(0.00)" gives (3.00), while with "0.00"
// alone a minus is put in front.
QString formatNumber(const Decimal& value, const QStringList& sections)
{
    const QString negative = section(sections, 1), zero = section(sections, 2);
    if (value.isZero() && !zero.isEmpty())
        return detail::formatNumberSection(value, zero).text;
    if (value.negative && !negative.isEmpty())
        return detail::formatNumberSection(value, negative).text;
    const auto result = detail::formatNumberSection(value, sections[0]);
    // A value that rounds to zero shows no minus sign.
    return value.negative && !result.isZero ? u'-' + result.text : result.text;
}

QString formatDate(const Variant& value, const QStringList& sections)
{
    const auto date = dateValue(value);
    if (!date)
        return CStr(value);
    // Dates before the zero date are negative, so the sections apply as to numbers.
    QString s = sections[0];
    if (date->serial < 0 && !section(sections, 1).isEmpty())
        s = sections[1];
    else if (date->serial == 0 && !section(sections, 2).isEmpty())
        s = sections[2];
    return detail::formatDateSection(*date, s);
}

QString onOffText(const Variant& value, const char* yes, const char* no)
{
    const auto d = decimalValue(value);
    if (!d)
        return CStr(value);
    return QString::fromLatin1(d->isZero() ? no : yes);
}

// The named formats, with United States settings.
std::optional<QString> namedPattern(const QString& name)
{
    // Of the number patterns only Currency has a negative section: -3 shows as ($3.00) there and
    // as -3.00 in Fixed.
    static const QList<std::pair<QString, QString>> names = {
        {QStringLiteral("Currency"), QStringLiteral("$#,##0.00;($#,##0.00)")},
        {QStringLiteral("Fixed"), QStringLiteral("0.00")},
        {QStringLiteral("Standard"), QStringLiteral("#,##0.00")},
        {QStringLiteral("Percent"), QStringLiteral("0.00%")},
        {QStringLiteral("Scientific"), QStringLiteral("0.00E+00")},
        {QStringLiteral("Long Date"), QStringLiteral("dddd, mmmm d, yyyy")},
        {QStringLiteral("Medium Date"), QStringLiteral("dd-mmm-yy")},
        {QStringLiteral("Short Date"), QStringLiteral("m/d/yyyy")},
        {QStringLiteral("Long Time"), QStringLiteral("h:mm:ss AM/PM")},
        {QStringLiteral("Medium Time"), QStringLiteral("hh:mm AM/PM")},
        {QStringLiteral("Short Time"), QStringLiteral("hh:mm")},
    };
    for (const auto& [key, pattern] : names)
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return pattern;
    return std::nullopt;
}

std::optional<QString> namedText(const Variant& value, const QString& name)
{
    auto is = [&](const char* key) { return name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0; };
    if (is("General Number")) {
        const auto d = decimalValue(value);
        // Dates, Booleans and numeric text become a plain number, so True gives -1; the other
        // numeric types go to CStr as they are.
        const bool keepsItsType =
            value.isNumber() && value.type() != VarType::Date && value.type() != VarType::Boolean;
        return d && !keepsItsType ? NumberText(detail::toDouble(*d)) : CStr(value);
    }
    if (is("General Date")) {
        const auto date = dateValue(value);
        return date ? detail::generalDateText(*date) : CStr(value);
    }
    if (is("Yes/No"))
        return onOffText(value, "Yes", "No");
    if (is("True/False"))
        return onOffText(value, "True", "False");
    if (is("On/Off"))
        return onOffText(value, "On", "Off");
    return std::nullopt;
}

// A column of figures is formatted with one pattern: its sections are split once.
const QStringList& sectionsOf(const QString& pattern)
{
    thread_local QString lastPattern;
    thread_local QStringList lastSections;
    // A null lastPattern means that nothing is stored yet. A null pattern is therefore stored as
    // an empty one, or each later call with it would split again.
    if (lastPattern.isNull() || lastPattern != pattern) {
        lastSections = detail::splitSections(pattern);
        lastPattern = pattern.isNull() ? QStringLiteral("") : pattern;
    }
    return lastSections;
}

QString formatWithPattern(const Variant& value, const QString& pattern)
{
    // This is a copy, since the stored list is replaced as soon as the same thread asks for
    // another pattern.
    const QStringList sections = sectionsOf(pattern);
    // Null and empty values use only the fourth section, formatted as zero, and give an empty text
    // without one, so an empty value with "0.00" does not show 0.00.
    if (value.isNull() || value.isEmpty()) {
        const QString last = section(sections, 3);
        return last.isEmpty() ? QString() : detail::formatNumberSection({}, last).text;
    }
    if (detail::isDatePattern(pattern))
        return formatDate(value, sections);
    const auto number = decimalValue(value);
    return number ? formatNumber(*number, sections) : CStr(value);
}

} // namespace

QString Format(const Variant& value, const QString& pattern)
{
    if (value.isObject() || value.isArray() || value.isMissing())
        throw Error::typeMismatch();
    if (pattern.isEmpty())
        return value.isNull() ? QString() : CStr(value);
    // Every named format begins with a letter; patterns like "##0.00" skip the names.
    if (!pattern.front().isLetter())
        return formatWithPattern(value, pattern);
    // The trial with 0 only asks whether the pattern is a name that namedText knows. Null and
    // empty values then give an empty text instead of reaching CStr there. With the names in
    // namedPattern they end up empty as well, as none of those patterns has a fourth section.
    if ((value.isNull() || value.isEmpty()) && namedText(Variant(0), pattern))
        return {};
    if (auto text = namedText(value, pattern))
        return *text;
    if (auto named = namedPattern(pattern))
        return formatWithPattern(value, *named);
    return formatWithPattern(value, pattern);
}

} // namespace rt
