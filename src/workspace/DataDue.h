#pragma once

#include "platform/runtime/Date.h"

#include <cstdint>
#include <optional>

// The company columns that say when a company's next figures are due.
struct ReportingPeriod {
    std::int32_t lastQuarterYear = 0;
    std::int32_t lastQuarterQtr = 0;
    std::int32_t fiscalYearEndMonth = 0;
    bool fiscalYearStartsInFiscalYear = false;
};

// The last day on which a company's data are still current: from the day before the
// last day of the fiscal-year-end month of LastQuarterYear (a year earlier when the
// fiscal year starts in its own year), plus 91 days times (LastQuarterQtr + 1),
// plus the reporting delay: fiscalYearDelay after the third
// quarter, quarterDelay otherwise (days). nullopt when the date cannot be built.
std::optional<rt::Date> DataDueDate(const ReportingPeriod& period, int fiscalYearDelay, int quarterDelay);
