/*
 * Converts between calendar dates and fiscal quarters; the naming of the fiscal year decides which
 * calendar year a quarter falls in.
 */
#include "FiscalCalendar.h"

#include "frame/DateProcedures.h"
#include "platform/runtime/Convert.h"

#include <cmath>

bool FiscalYearNamedAfterEnd(int yearEndMonth, bool storedNaming)
{
    return yearEndMonth == 12 || storedNaming;
}

bool DefaultFiscalYearNaming(int yearEndMonth, const QString& source)
{
    return yearEndMonth > 5 || (source == QLatin1String("V") && yearEndMonth == 5);
}

FiscalQuarter FiscalQuarterOfDate(rt::Date date, int yearEndMonth, bool namedAfterEnd)
{
    int year = rt::Year(date);
    const int month = rt::Month(date);
    if (!namedAfterEnd) {
        // With a June year end, 30 June 2020 is not past the grace end of 7 July 2020, so it
        // belongs to fiscal 2019.
        const rt::Date graceEnd = rt::DateSerial(year, yearEndMonth + 1, 7);
        if (std::floor(date.serial) <= graceEnd.serial)
            --year;
    } else if (yearEndMonth < month) {
        ++year;
    }
    FiscalQuarter q;
    q.year = rt::CInt(rt::Variant(year));
    q.quarter = static_cast<std::int16_t>(FiscalQuarterOfMonth(yearEndMonth, month));
    q.month = static_cast<std::int16_t>(month);
    return q;
}

rt::Date FiscalQuarterEndDate(int year, int quarter, int yearEndMonth, bool namedAfterEnd)
{
    const int month = MonthOfFiscalQuarter(yearEndMonth, quarter);
    int calendarYear = year;
    if (namedAfterEnd) {
        if (month > yearEndMonth)
            --calendarYear;
    } else if (month <= yearEndMonth) {
        ++calendarYear;
    }
    // Day 0 is the last day of the month before, so month + 1 yields the end of the month itself;
    // December goes through month 13.
    return rt::DateSerial(calendarYear, month + 1, 0);
}
