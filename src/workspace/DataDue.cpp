/*
 * Computes when a company's data fall due from its last reported quarter.
 */
#include "DataDue.h"

#include "platform/runtime/Error.h"

std::optional<rt::Date> DataDueDate(const ReportingPeriod& period, int fiscalYearDelay, int quarterDelay)
{
    try {
        const int year = period.lastQuarterYear - (period.fiscalYearStartsInFiscalYear ? 1 : 0);
        // Day -1 lies two days before the month's first: year 2019 with end month 12 gives 30
        // December 2019.
        const rt::Date base = rt::DateSerial(year, period.fiscalYearEndMonth + 1, -1);
        const int delay = period.lastQuarterQtr == 3 ? fiscalYearDelay : quarterDelay;
        const double days = 91.0 * (period.lastQuarterQtr + 1) + delay;
        return rt::DateAdd(QStringLiteral("d"), days, base);
    } catch (const rt::Error&) {
        return std::nullopt;
    }
}
