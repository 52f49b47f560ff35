/*
 * Builds, splits, shifts and compares dates held as day serials. A stored serial before day 0 has
 * a fraction that counts forward while its whole part is negative, so arithmetic first goes
 * through toLinear to a plain time line, and checkedCall tests the range there and converts back.
 * Reading goes through splitDate, which rounds to whole seconds and derives the calendar fields.
 * The one piece of shared state is the replaceable clock behind Now and Today.
 */
#include "Date.h"

#include "Convert.h"
#include "DateParts.h"
#include "Error.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace detail {

namespace {
constexpr long long UnixEpochSerial = 25569; // 1970-01-01
constexpr double SecondsPerDay = 86400.0;
} // namespace

// Rounds toward minus infinity, where "/" rounds toward zero: floorDiv(-1, 12) is -1, not 0. Days
// and months before their zero point land in the right period only this way.
long long floorDiv(long long a, long long b)
{
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Howard Hinnant's days-from-civil, shifted to day 0 = 1899-12-30.
long long daysFromCivil(long long year, int month, int day)
{
    // The year is counted from March, which puts the leap day at its very end, so month lengths
    // need no leap-year case.
    const long long y = year - (month <= 2 ? 1 : 0);
    const long long era = floorDiv(y, 400);
    const long long yoe = y - era * 400;
    const long long doy = (153LL * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the steps give era 4, yoe 369 and doy 306, so 584388 + 135080 = 719468; the
    // subtraction cancels that and leaves serial 25569.
    return era * 146097 + doe - 719468 + UnixEpochSerial;
}

// The inverse of daysFromCivil, with the same March-based year; the two must change together.
Civil civilFromDays(long long dayNumber)
{
    const long long z = dayNumber - UnixEpochSerial + 719468;
    const long long era = floorDiv(z, 146097);
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

bool isLeapYear(long long year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table directly.
int daysInMonth(long long year, int month)
{
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

// The serial -1.25 means 06:00 on day -1 and becomes -0.75 here; fromLinear turns -0.75 back into
// -1.25.
double toLinear(double serial)
{
    const double day = std::trunc(serial);
    return day + std::fabs(serial - day);
}

double fromLinear(double linear)
{
    const double day = std::floor(linear);
    const double fraction = linear - day;
    return day < 0 ? day - fraction : day + fraction;
}

// Takes a linear value, not a stored serial. The end is exclusive, so each time of day on
// 9999-12-31 is still in range.
bool inDateRange(double linear)
{
    static const double first = static_cast<double>(daysFromCivil(100, 1, 1));
    static const double end = static_cast<double>(daysFromCivil(10000, 1, 1));
    return linear >= first && linear < end;
}

DateTimeParts splitDate(Date d)
{
    const double linear = toLinear(d.serial);
    DateTimeParts p;
    p.dayNumber = static_cast<long long>(std::floor(linear));
    // A time such as 1/3 of a day has no exact binary form, so the seconds are rounded, not cut. A
    // time within half a second of midnight rounds to 86400 and must carry into the next day, or
    // the hour would be 24.
    auto seconds = std::llround((linear - std::floor(linear)) * SecondsPerDay);
    if (seconds >= 86400) {
        ++p.dayNumber;
        seconds = 0;
    }
    const Civil c = civilFromDays(p.dayNumber);
    p.year = static_cast<int>(c.year);
    p.month = c.month;
    p.day = c.day;
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    return p;
}

// The floored remainder keeps the result within 1 to 7 for negative days: day 0 gives 7 and day -1
// gives 6, a Friday.
int weekdayOf(long long dayNumber)
{
    // Day 0 was a Saturday.
    return static_cast<int>(dayNumber + 6 - floorDiv(dayNumber + 6, 7) * 7) + 1;
}

} // namespace detail

using namespace detail;

namespace {

// An empty function stands for the system clock.
std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> fixed;
    return fixed;
}

Date checkedCall(double linear)
{
    if (!inDateRange(linear))
        throw Error::invalidCall();
    return Date{fromLinear(linear)};
}

double timeFractionOf(double linear)
{
    return linear - std::floor(linear);
}

Date addMonths(Date d, long long months)
{
    const double linear = toLinear(d.serial);
    const Civil c = civilFromDays(static_cast<long long>(std::floor(linear)));
    // Year and month become one month count, so that any shift carries over years: 2001-01-31 plus
    // one month is 24013, which splits into 2001 and month 2, and the day is clamped to 28.
    const long long total = c.year * 12 + (c.month - 1) + months;
    const long long year = floorDiv(total, 12);
    const int month = static_cast<int>(total - year * 12) + 1;
    if (year < 100 || year > 9999)
        throw Error::invalidCall();
    const int day = std::min(c.day, daysInMonth(year, month));
    return checkedCall(static_cast<double>(daysFromCivil(year, month, day)) + timeFractionOf(linear));
}

long long secondsOf(const DateTimeParts& p)
{
    return p.dayNumber * 86400 + p.secondOfDay();
}

} // namespace

Date DateSerial(int year, int month, int day)
{
    long long y = year;
    if (year >= 0 && year <= 29)
        y += 2000;
    else if (year >= 30 && year <= 99)
        y += 1900;
    // Months are rolled over first and days then counted from the first of that month: (2001, 3,
    // 0) is March 1 less one day, February 28. The 64-bit sums keep extreme arguments from
    // overflowing an int, and only the final date is range-checked.
    const long long months = y * 12 + (static_cast<long long>(month) - 1);
    const long long fullYear = floorDiv(months, 12);
    const int monthOfYear = static_cast<int>(months - fullYear * 12) + 1;
    const long long dayNumber = daysFromCivil(fullYear, monthOfYear, 1) + (static_cast<long long>(day) - 1);
    return checkedCall(static_cast<double>(dayNumber));
}

Date TimeSerial(int hour, int minute, int second)
{
    const long long total =
        static_cast<long long>(hour) * 3600 + static_cast<long long>(minute) * 60 + second;
    // A negative total falls on the day before: -6 hours is -0.25 on the time line, stored as
    // -1.75, which reads as 18:00 on day -1.
    return checkedCall(static_cast<double>(total) / 86400.0);
}

int Year(Date d)
{
    return splitDate(d).year;
}
int Month(Date d)
{
    return splitDate(d).month;
}
int Day(Date d)
{
    return splitDate(d).day;
}
int Weekday(Date d)
{
    return weekdayOf(splitDate(d).dayNumber);
}
int Hour(Date d)
{
    return splitDate(d).hour;
}
int Minute(Date d)
{
    return splitDate(d).minute;
}
int Second(Date d)
{
    return splitDate(d).second;
}

Date NoDate()
{
    return Date{static_cast<double>(daysFromCivil(1000, 1, 1))};
}

void setClockForTesting(std::function<QDateTime()> c)
{
    clock() = std::move(c);
}

Date Now()
{
    const QDateTime now = clock() ? clock()() : QDateTime::currentDateTime();
    // The original's clock has whole seconds.
    const QDate date = now.date();
    const QTime time = now.time();
    return fromQDateTime(QDateTime(date, QTime(time.hour(), time.minute(), time.second())));
}

Date Today()
{
    // A whole day number is the same in linear and stored form, so it needs no fromLinear.
    return Date{static_cast<double>(splitDate(Now()).dayNumber)};
}

Date DateAdd(const QString& interval, double number, Date d)
{
    const QString unit = interval.toLower();
    const double n = RoundHalfEven(number);
    // Must precede the cast below, which is undefined for NaN and for values too large for the
    // integer.
    if (!std::isfinite(n) || std::fabs(n) > 1e9)
        throw Error::invalidCall();
    const auto count = static_cast<long long>(n);
    if (unit == u"yyyy")
        return addMonths(d, count * 12);
    if (unit == u"q")
        return addMonths(d, count * 3);
    if (unit == u"m")
        return addMonths(d, count);
    const double linear = toLinear(d.serial);
    // "w" adds single days here, although in DateDiff it counts whole weeks.
    if (unit == u"y" || unit == u"d" || unit == u"w")
        return checkedCall(linear + n);
    if (unit == u"ww")
        return checkedCall(linear + 7 * n);
    double seconds = 0;
    if (unit == u"h")
        seconds = 3600;
    else if (unit == u"n")
        seconds = 60;
    else if (unit == u"s")
        seconds = 1;
    else
        throw Error::invalidCall();
    // Whole seconds on the time line, so that repeated steps do not drift.
    const double total = std::round(linear * 86400.0) + n * seconds;
    return checkedCall(total / 86400.0);
}

long long DateDiff(const QString& interval, Date d1, Date d2)
{
    const QString unit = interval.toLower();
    // Both dates are rounded to whole seconds first, so the units below count from the same fields
    // that Year or Hour would report.
    const DateTimeParts a = splitDate(d1), b = splitDate(d2);
    // Boundaries count, not elapsed time: December 31 to January 1 is already one year.
    if (unit == u"yyyy")
        return b.year - a.year;
    if (unit == u"q")
        return (b.year * 4LL + (b.month - 1) / 3) - (a.year * 4LL + (a.month - 1) / 3);
    if (unit == u"m")
        return (b.year * 12LL + b.month) - (a.year * 12LL + a.month);
    if (unit == u"y" || unit == u"d")
        return b.dayNumber - a.dayNumber;
    // Whole weeks elapsed, cut toward zero: 13 days give 1 and -13 days give -1.
    if (unit == u"w")
        return (b.dayNumber - a.dayNumber) / 7;
    if (unit == u"ww") // Sundays crossed; day 1 is a Sunday
        return floorDiv(b.dayNumber - 1, 7) - floorDiv(a.dayNumber - 1, 7);
    // Flooring each side before subtracting counts the hours crossed, so 1:59 to 2:00 gives 1,
    // also before day 0.
    if (unit == u"h")
        return floorDiv(secondsOf(b), 3600) - floorDiv(secondsOf(a), 3600);
    if (unit == u"n")
        return floorDiv(secondsOf(b), 60) - floorDiv(secondsOf(a), 60);
    if (unit == u"s")
        return secondsOf(b) - secondsOf(a);
    throw Error::invalidCall();
}

QDate toQDate(Date d)
{
    const DateTimeParts p = splitDate(d);
    return QDate(p.year, p.month, p.day);
}

QDateTime toQDateTime(Date d)
{
    const DateTimeParts p = splitDate(d);
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second));
}

Date fromQDate(const QDate& d)
{
    if (!d.isValid())
        throw Error::invalidCall();
    return checkedCall(static_cast<double>(daysFromCivil(d.year(), d.month(), d.day())));
}

Date fromQDateTime(const QDateTime& dt)
{
    if (!dt.isValid())
        throw Error::invalidCall();
    const QDate date = dt.date();
    const double day = static_cast<double>(daysFromCivil(date.year(), date.month(), date.day()));
    // The time is the wall-clock reading over a fixed 24-hour day, so a daylight saving change
    // does not shift the fraction.
    return checkedCall(day + dt.time().msecsSinceStartOfDay() / 86400000.0);
}

} // namespace rt
