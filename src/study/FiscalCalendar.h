#pragma once

#include "platform/runtime/Date.h"

#include <QString>

#include <cstdint>

// A study's fiscal calendar. yearEndMonth is 1-12 (0 reads as 12 in the quarter
// arithmetic but keeps its own value in the year comparisons, as a new study has it);
// namedAfterEnd: a fiscal year bears the number of the calendar year in which it ends.

struct FiscalQuarter {
    std::int16_t year = 0;
    std::int16_t quarter = 0;
    std::int16_t month = 0; // calendar month of the date
};

// Whether the company's fiscal year bears the number of the year it ends in, from its
// year end month and the naming stored with it. A year ending in December starts and
// ends in the same calendar year, so it is named after that year whatever was stored:
// a study typed in by hand, or a row saved earlier with the other naming, would
// otherwise date every quarter a year late.
bool FiscalYearNamedAfterEnd(int yearEndMonth, bool storedNaming);

// The naming a company starts with before anyone chooses it, as the company files give
// it: after the year's end when it ends after May, else after its start; a May year end
// of the "V" data source is named after its end too.
bool DefaultFiscalYearNaming(int yearEndMonth, const QString& source = QString());

// The fiscal quarter that a quarter-end date closes. Years named after their start
// allow a report date up to seven days into the month after the year end.
FiscalQuarter FiscalQuarterOfDate(rt::Date date, int yearEndMonth, bool namedAfterEnd);

// The last day of the calendar month that ends the fiscal quarter.
rt::Date FiscalQuarterEndDate(int year, int quarter, int yearEndMonth, bool namedAfterEnd);
