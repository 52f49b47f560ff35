#pragma once

#include <QDateTime>
#include <QString>

#include <compare>
#include <functional>

namespace rt {

// A date as the original kept it: a day serial counted from 1899-12-30 (day 0),
// the fraction being the time of day. Dates before 1899-12-30 are negative
// serials whose fraction still counts forward from midnight of that day (as the
// original's runtime stores them). Proleptic Gregorian calendar, years 100 to 9999.
struct Date {
    double serial = 0.0;

    constexpr auto operator<=>(const Date&) const = default;
};

// DateSerial as the original's date builder: a year 0 to 29 means 2000 to 2029 and
// 30 to 99 means 1930 to 1999; months and days out of range roll over into the
// neighbouring months and years (month 13 is January of the next year, day 0 the
// last day of the month before, negative values count further back).
// Error::invalidCall() when the result lies outside years 100 to 9999.
Date DateSerial(int year, int month, int day);
// TimeSerial: hours, minutes and seconds rolling over the same way; a fraction of a day.
Date TimeSerial(int hour, int minute, int second);

int Year(Date d);
int Month(Date d);
int Day(Date d);
int Weekday(Date d); // 1 Sunday .. 7 Saturday
int Hour(Date d);
int Minute(Date d);
int Second(Date d);

// The program's value for "no date": 1000-01-01.
Date NoDate();
// The zero date: 1899-12-30.
constexpr Date ZeroDate() { return Date{0.0}; }

// Today's date (no time) and the current date and time, from the clock below.
Date Today();
Date Now();
// Tests fix "now"; an empty function restores the system clock.
void setClockForTesting(std::function<QDateTime()> clock);

// DateAdd with the intervals "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s"
// (without regard to case). Adding months keeps the day, clamped to the month's last day.
// Error::invalidCall() for an unknown interval or a result out of range.
Date DateAdd(const QString& interval, double number, Date d);
// DateDiff: the number of interval boundaries crossed from d1 to d2 ("yyyy", "q", "m",
// "y", "d", "w", "ww", "h", "n", "s"); "ww" counts Sundays.
long long DateDiff(const QString& interval, Date d1, Date d2);

// Conversions to and from Qt for the platform layers.
QDate toQDate(Date d);
QDateTime toQDateTime(Date d);
Date fromQDate(const QDate& d);
Date fromQDateTime(const QDateTime& dt);

} // namespace rt
