#pragma once

#include "Date.h"

namespace rt::detail {

// Calendar arithmetic on day numbers (day 0 = 1899-12-30), proleptic Gregorian.
struct Civil {
    long long year;
    int month;
    int day;
};
long long daysFromCivil(long long year, int month, int day);
Civil civilFromDays(long long dayNumber);
bool isLeapYear(long long year);
int daysInMonth(long long year, int month);
long long floorDiv(long long a, long long b);

// A serial read as a point on one time line: day number plus the fraction of the
// day, also for negative serials (where the stored fraction counts forward).
double toLinear(double serial);
double fromLinear(double linear);
// Whether a time-line value lies within the years 100 to 9999.
bool inDateRange(double linear);

// A date split into its fields, the time rounded to the second (23:59:59.7 is the next day).
struct DateTimeParts {
    long long dayNumber = 0;
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
    int secondOfDay() const { return hour * 3600 + minute * 60 + second; }
};
DateTimeParts splitDate(Date d);
int weekdayOf(long long dayNumber); // 1 Sunday .. 7 Saturday

} // namespace rt::detail
