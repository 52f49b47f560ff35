#pragma once

#include "platform/runtime/Date.h"

#include <QString>

// Free-form dates and the arithmetic of fiscal quarters.

// True when the date lies after 1900-01-01 and before 2999-12-01 (whole days,
// both ends excluded); rejects rt::NoDate().
bool IsPlausibleDate(rt::Date date);

// The years a date of a company's figures can have. A date outside them is no date:
// day zero (12/30/1899) that empty date fields of other programs hold, and the
// 1000-01-01 of a failed conversion. It stays as stored, nothing is filed under its
// month, and it shows empty wherever dates are shown or printed.
constexpr int FirstDateYear = 1900;
constexpr int LastDateYear = 2999;
bool IsDateYear(int year);
bool IsDateToShow(rt::Date date);
// The date in the display pattern, or "" when there is no date to show.
QString ShownDate(rt::Date date, const QString& pattern);

// A date typed month first (1/5/99, 01/05/1999, 010599, 12-31-01, 1/5) as
// "mm/dd/yyyy". No year means this year; a year not written with four digits
// that lands more than three years after today goes back a century. Parts that
// do not convert count as 0; when no date can be formed, "12/30/1899".
QString NormalizeDateText(const QString& text);

// The fiscal quarter (1-4) that ended most recently at or before the month.
int FiscalQuarterOfMonth(int yearEndMonth, int month);
// The calendar month (1-12) that ends the fiscal quarter.
int MonthOfFiscalQuarter(int yearEndMonth, int quarter);
// quarter + step (1 or -1), carrying into the year counter past 4 and below 1.
void StepQuarter(int& year, int& quarter, int step);
// "1st" to "4th", or "First" to "Fourth" in the long form; "" for other numbers.
QString QuarterName(int quarter, bool longForm = false);
