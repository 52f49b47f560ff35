/*
 * Reads loosely typed dates, tests whether dates are usable and does fiscal quarter arithmetic.
 * For typed text, readTypedDate cuts out month, day and year, dateOf builds a real date and
 * settles the century, and NormalizeDateText formats it. Text that forms no date becomes day zero,
 * whose year IsDateToShow rejects, so ShownDate gives empty text for it.
 */
#include "DateProcedures.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <QDate>

#include <cmath>
#include <cstdint>

namespace {

// A part of a typed date as a 16-bit whole number; one that does not fit counts as 0.
int datePart(const QString& text)
{
    const double value = rt::RoundHalfEven(rt::ValOrInfinity(text));
    // The range test must come before the cast, because converting an infinite or too large double
    // to int is undefined.
    if (!std::isfinite(value) || std::fabs(value) > INT16_MAX)
        return 0;
    return static_cast<int>(value);
}

// Days of the month in the year 2000 (February has 29); other month numbers roll over.
int daysInMonth2000(int month)
{
    // Adding 12 after the first remainder keeps it from being negative: month 0 becomes 12 and
    // month 13 becomes 1. QDate needs a month from 1 to 12.
    const int calendarMonth = ((month - 1) % 12 + 12) % 12 + 1;
    return QDate(2000, calendarMonth, 1).daysInMonth();
}

bool isDigitAt(const QString& text, qsizetype at)
{
    return at < text.size() && text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9');
}

// The parts of a typed date, before they roll over into a real date.
struct TypedDate {
    int month = 0;
    int day = 0;
    int year = 0;
    bool fourDigitYear = true;
};

TypedDate readTypedDate(const QString& text)
{
    TypedDate typed;
    qsizetype pos = 0;
    const int twoDigitMonth = datePart(text.mid(pos, 2));
    // Two characters above 12 cannot be a month, so only the first is taken: "13199" reads as
    // month 1, day 31, year 99. In "1/5/99" the two characters are "1/", so the separator is
    // consumed with the month.
    const qsizetype monthWidth = twoDigitMonth > 12 ? 1 : 2;
    typed.month = datePart(text.mid(pos, monthWidth));
    pos += monthWidth;
    if (pos < text.size() && !isDigitAt(text, pos))
        ++pos;
    // The month must be known by now, as its length decides the width of the day. In "2305", 30 is
    // too long for February, leaving day 3 and year "05".
    const qsizetype dayWidth = datePart(text.mid(pos, 2)) <= daysInMonth2000(typed.month) ? 2 : 1;
    typed.day = datePart(text.mid(pos, dayWidth));
    pos += dayWidth;
    if (pos < text.size() && !isDigitAt(text, pos))
        ++pos;
    // For "1/5" the position is now 4, past the 3 characters; mid() then gives empty text, which
    // means this year.
    const QString yearText = text.mid(pos);
    if (yearText.isEmpty()) {
        typed.year = rt::Year(rt::Today());
    } else {
        typed.year = datePart(yearText);
        typed.fourDigitYear = yearText.trimmed().size() == 4;
    }
    return typed;
}

rt::Date dateOf(const TypedDate& typed)
{
    rt::Date date = rt::DateSerial(typed.year, typed.month, typed.day);
    // With today in 2025, a date that DateSerial places in 2029 becomes one in 1929. Four typed
    // digits are taken literally.
    if (!typed.fourDigitYear && date > rt::DateAdd(QStringLiteral("yyyy"), 3, rt::Today()))
        date = rt::DateAdd(QStringLiteral("yyyy"), -100, date);
    return date;
}

} // namespace

bool IsPlausibleDate(rt::Date date)
{
    const rt::Date first = rt::DateSerial(1900, 1, 1);
    const rt::Date last = rt::DateSerial(2999, 12, 1);
    // A date the runtime cannot count with raises an error and is treated as implausible.
    try {
        return rt::DateDiff(QStringLiteral("d"), first, date) > 0 && rt::DateDiff(QStringLiteral("d"), date, last) > 0;
    } catch (const rt::Error&) {
        return false;
    }
}

bool IsDateYear(int year)
{
    return year >= FirstDateYear && year <= LastDateYear;
}

bool IsDateToShow(rt::Date date)
{
    try {
        return IsDateYear(rt::Year(date));
    } catch (const rt::Error&) {
        return false;
    }
}

QString ShownDate(rt::Date date, const QString& pattern)
{
    return IsDateToShow(date) ? rt::Format(rt::Variant(date), pattern) : QString();
}

QString NormalizeDateText(const QString& text)
{
    rt::Date date = rt::ZeroDate();
    try {
        date = dateOf(readTypedDate(text));
    } catch (const rt::Error&) {
        date = rt::ZeroDate();
    }
    return rt::Format(rt::Variant(date), QStringLiteral("mm/dd/yyyy"));
}

int FiscalQuarterOfMonth(int yearEndMonth, int month)
{
    // With a year end in month 12, month 5 is 5 months on and gives quarter 1. Month 2 is only 2
    // months on, so the last quarter to end was the fourth.
    const int monthsSinceYearEnd = ((month - yearEndMonth) % 12 + 12) % 12;
    const int quarter = monthsSinceYearEnd / 3;
    return quarter == 0 ? 4 : quarter;
}

int MonthOfFiscalQuarter(int yearEndMonth, int quarter)
{
    // With a year end in month 6, quarter 1 gives 9, while quarter 2 gives remainder 0, which
    // stands for December.
    const int month = ((yearEndMonth + 3 * quarter) % 12 + 12) % 12;
    return month == 0 ? 12 : month;
}

void StepQuarter(int& year, int& quarter, int step)
{
    // The carry resets to 1 or 4 and keeps no remainder, so it holds for steps of one only.
    quarter += step;
    if (quarter > 4) {
        quarter = 1;
        ++year;
    } else if (quarter <= 0) {
        quarter = 4;
        --year;
    }
}

QString QuarterName(int quarter, bool longForm)
{
    static const char* const shortNames[] = {"1st", "2nd", "3rd", "4th"};
    static const char* const longNames[] = {"First", "Second", "Third", "Fourth"};
    if (quarter < 1 || quarter > 4)
        return QString();
    const char* const* names = longForm ? longNames : shortNames;
    return QString::fromLatin1(names[quarter - 1]);
}
