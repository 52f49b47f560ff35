#pragma once

#include "study/clsTRS.h"

#include "platform/runtime/Date.h"

#include <QDateTime>
#include <QStringList>

inline rt::Date day(int year, int month, int dayOfMonth)
{
    return rt::DateSerial(year, month, dayOfMonth);
}

// A stored study without a library: fiscal years named after the calendar year they end
// in, the quarter window ending with the last quarter given.
inline void OpenStoredStudy(clsTRS& trs, std::int16_t yearEndMonth, rt::Date lastQuarter)
{
    trs.FiscalYearEndMonth = yearEndMonth;
    trs.FiscalYearStartsInFiscalYear = true;
    trs.setTRSDataLoadSource(clsTRS::StockLibrary);
    trs.setLastQuarterDate(lastQuarter);
}

// A stored company set up as the library loader does: stored years kept, fiscal years
// ending in December and named after their calendar year, the quarter window built from
// the last quarter.
inline void LoadStoredCompany(clsTRS& trs, std::int32_t id, std::int16_t lastFiscalYear,
                              std::int16_t lastQuarterYear, std::int16_t lastQuarter)
{
    trs.setTRSDataLoadSource(clsTRS::StockLibrary);
    trs.lockAnnualData();
    trs.companyID = id;
    trs.FiscalYearEndMonth = 12;
    trs.FiscalYearStartsInFiscalYear = true;
    trs.AnnualData.setCompanyID(id);
    trs.setLastFiscalYearofData(lastFiscalYear);
    trs.setLastQuarterDate(trs.GetDateFromYearAndQuarter(lastQuarterYear, lastQuarter));
}

// The keys of the whole quarter collection, oldest first.
inline QStringList KeysOf(const clsTRS& trs)
{
    QStringList keys;
    for (int p = 1; p <= trs.quarters.Count(); ++p)
        keys << trs.quarters.keyAt(p);
    return keys;
}

// Fixes "now" for the lifetime of the object.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& now)
    {
        rt::setClockForTesting([now] { return now; });
    }
    ~FixedClock() { rt::setClockForTesting({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};
