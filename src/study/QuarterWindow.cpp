/*
 * Keeps eight consecutive quarters lined up with the last quarter of data, by creating records, by
 * extending a stored run at either end, or by renaming the records in place. Quarters are turned
 * into running numbers so that distances can be subtracted across year ends, and StepQuarter walks
 * from one to the next.
 */
#include "QuarterWindow.h"

#include "frame/DateProcedures.h"
#include "platform/runtime/Convert.h"

#include <cstdlib>

namespace {

constexpr int VisibleQuarters = 8;

int ordinal(int year, int quarter)
{
    // The fourth quarter of 2005 is 8024 and the first of 2006 is 8025, so neighbours differ by 1.
    return 4 * year + quarter;
}
int ordinal(const clsQuarter& q)
{
    return ordinal(q.QtrYear, q.QuarterNum);
}

} // namespace

void BuildQuarterWindow(QuarterCollection& quarters, std::int32_t companyId, int lastYear, int lastQuarter)
{
    int year = lastYear;
    int quarter = lastQuarter;
    for (int i = 0; i < VisibleQuarters; ++i) {
        // Walking back in time and inserting in front leaves the oldest first.
        quarters.insert(1, quarters.newQuarter(companyId, year, quarter));
        StepQuarter(year, quarter, -1);
    }
}

// Needs at least one record, as it measures from the last or the first one held.
std::int16_t SlideQuarterWindow(QuarterCollection& quarters, std::int32_t companyId, int lastYear,
                                int lastQuarter, bool later)
{
    const int count = quarters.Count();
    if (later) {
        const clsQuarter& last = quarters.item(count);
        const int n = ordinal(lastYear, lastQuarter) - ordinal(last);
        // With 8 records ending at 2005/3 and data to 2006/1, n is 2 and the window starts at
        // position 3. A negative n adds nothing and moves the start back.
        const int first = count + n - (VisibleQuarters - 1);
        int year = last.QtrYear;
        int quarter = last.QuarterNum;
        for (int i = 0; i < n; ++i) {
            StepQuarter(year, quarter, 1);
            quarters.add(quarters.newQuarter(companyId, year, quarter));
        }
        return rt::CInt(rt::Variant(first));
    }
    const clsQuarter& oldest = quarters.item(1);
    const int n = ordinal(oldest) - ordinal(lastYear, lastQuarter) + (VisibleQuarters - 1);
    int year = oldest.QtrYear;
    int quarter = oldest.QuarterNum;
    for (int i = 0; i < n; ++i) {
        StepQuarter(year, quarter, -1);
        quarters.insert(1, quarters.newQuarter(companyId, year, quarter));
    }
    // A positive n has just put the window's first quarter at position 1. Otherwise the window
    // starts inside the records: n of -1 gives position 2.
    return rt::CInt(rt::Variant(n > 0 ? 1 : std::abs(n) + 1));
}

void RelabelQuarterWindow(QuarterCollection& quarters, int lastYear, int lastQuarter, bool later)
{
    int year = lastYear;
    int quarter = lastQuarter;
    if (later) {
        // Starting from the newest, each record takes a label that the one after it has already
        // given up.
        for (int position = VisibleQuarters; position >= 1; --position) {
            quarters.relabel(position, year, quarter);
            StepQuarter(year, quarter, -1);
        }
        return;
    }
    // Seven steps back lead from the last quarter to the label of position 1.
    for (int i = 1; i < VisibleQuarters; ++i)
        StepQuarter(year, quarter, -1);
    for (int position = 1; position <= VisibleQuarters; ++position) {
        quarters.relabel(position, year, quarter);
        StepQuarter(year, quarter, 1);
    }
}
