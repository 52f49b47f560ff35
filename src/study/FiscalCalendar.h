#pragma once

#include "platform/runtime/Date.h"

#include <cstdint>

// A study's fiscal calendar. yearEndMonth is 1-12 (0 reads as 12 in the quarter
// arithmetic but keeps its own value in the year comparisons, as a new study has it);
// namedAfterEnd: a fiscal year bears the number of the calendar year in which it ends.

struct FiscalQuarter {
    std::int16_t year = 0;
    std::int16_t quarter = 0;
    std::int16_t month = 0; // calendar month of the date
};

// The fiscal quarter that a quarter-end date closes. Years named after their start
// allow a report date up to seven days into the month after the year end.
FiscalQuarter FiscalQuarterOfDate(rt::Date date, int yearEndMonth, bool namedAfterEnd);

// The last day of the calendar month that ends the fiscal quarter.
rt::Date FiscalQuarterEndDate(int year, int quarter, int yearEndMonth, bool namedAfterEnd);
