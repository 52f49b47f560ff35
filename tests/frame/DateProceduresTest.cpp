/*
 * Checks how typed dates are completed and how months map to fiscal quarters. Completing a date
 * depends on today, so those cases run with the clock fixed and restored afterwards; the others
 * need no clock. The two quarter functions are also tested against each other over every year end
 * and month, and StepQuarter changes its year and quarter arguments in place.
 */
#include "frame/DateProcedures.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <string>

namespace {

class FixedToday : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::setClockForTesting([] { return QDateTime(QDate(2024, 6, 15), QTime(10, 30)); });
    }
    // An empty function removes the fixed clock, so later tests in the same process do not inherit
    // it.
    void TearDown() override { rt::setClockForTesting({}); }
};

TEST_F(FixedToday, NormalizeDateText)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // Without separators the digits are split by their number: 1399 is month 1, day 3, year 99,
    // and 010599 is 01, 05, 99. A missing year comes from the clock. With today at June 15, 2024,
    // the limit for two-digit years lies in June 2027, so 1/5/27 stays in 2027 and 12/31/27 falls
    // back to 1927. Month 0 is December of the year before.
    const Case cases[] = {
        {"2/29/00", "02/29/2000"},
        {"1399", "01/03/1999"},
        {"1/5", "01/05/2024"},
        {"010599", "01/05/1999"},
        {"12-31-01", "12/31/2001"},
        {"01/05/1999", "01/05/1999"},
        {"1/5/27", "01/05/2027"},    // within three years of today
        {"12/31/27", "12/31/1927"},  // more than three years ahead
        {"1/5/2028", "01/05/2028"},  // four digits are taken as written
        {"00/15/2001", "12/15/2000"}, // months roll over
        {"1/1/12345", "12/30/1899"},  // no date can be formed
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeDateText(c.text).toStdString(), c.expected) << c.text;
}

TEST(DateProcedures, IsPlausibleDateExcludesBothEndsInWholeDays)
{
    struct Case {
        rt::Date date;
        bool expected;
    };
    // Three quarters of a day, or 18:00. Adding it must not change a verdict: the evening of
    // January 1, 1900 is still excluded and that of November 30, 2999 still accepted.
    const double evening = 0.75;
    const Case cases[] = {
        {rt::DateSerial(1900, 1, 1), false},
        {rt::Date{rt::DateSerial(1900, 1, 1).serial + evening}, false},
        {rt::DateSerial(1900, 1, 2), true},
        {rt::DateSerial(2024, 6, 15), true},
        {rt::Date{rt::DateSerial(2999, 11, 30).serial + evening}, true},
        {rt::DateSerial(2999, 12, 1), false},
        {rt::NoDate(), false},
        {rt::ZeroDate(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPlausibleDate(c.date), c.expected) << c.date.serial;
}

TEST(DateProcedures, FiscalQuarterExamples)
{
    // The result is the last quarter completed by that month. With a December year end, March
    // closes quarter 1, but in February the latest completed one is still quarter 4, which ended
    // in December.
    EXPECT_EQ(FiscalQuarterOfMonth(12, 3), 1);
    EXPECT_EQ(FiscalQuarterOfMonth(12, 12), 4);
    EXPECT_EQ(FiscalQuarterOfMonth(12, 2), 4);
    EXPECT_EQ(FiscalQuarterOfMonth(6, 9), 1);
    EXPECT_EQ(MonthOfFiscalQuarter(9, 1), 12);
    EXPECT_EQ(MonthOfFiscalQuarter(9, 4), 9);
    EXPECT_EQ(MonthOfFiscalQuarter(12, 2), 6);
}

// For every year end and month, the quarter found ended at or before the month
// and within the last three months.
TEST(DateProcedures, FiscalQuarterEndsAtOrBeforeTheMonth)
{
    for (int yearEnd = 1; yearEnd <= 12; ++yearEnd) {
        for (int month = 1; month <= 12; ++month) {
            const int quarter = FiscalQuarterOfMonth(yearEnd, month);
            ASSERT_GE(quarter, 1);
            ASSERT_LE(quarter, 4);
            const int endMonth = MonthOfFiscalQuarter(yearEnd, quarter);
            // Adding 12 before the remainder handles a quarter that ended in the previous calendar
            // year: month 2 and end month 12 give (2 - 12 + 12) % 12 = 2.
            const int monthsSince = (month - endMonth + 12) % 12;
            EXPECT_LE(monthsSince, 2) << "year end " << yearEnd << " month " << month;
        }
    }
}

TEST(DateProcedures, StepQuarterCarriesIntoTheYear)
{
    int year = 2005;
    int quarter = 4;
    StepQuarter(year, quarter, 1);
    EXPECT_EQ(year, 2006);
    EXPECT_EQ(quarter, 1);
    StepQuarter(year, quarter, -1);
    EXPECT_EQ(year, 2005);
    EXPECT_EQ(quarter, 4);

    // Nine quarters are two years and one quarter, so going back from the fourth of 2005 ends at
    // the third of 2003. The same number forward must return to the start.
    for (int i = 0; i < 9; ++i)
        StepQuarter(year, quarter, -1);
    EXPECT_EQ(year, 2003);
    EXPECT_EQ(quarter, 3);
    for (int i = 0; i < 9; ++i)
        StepQuarter(year, quarter, 1);
    EXPECT_EQ(year, 2005);
    EXPECT_EQ(quarter, 4);
}

TEST(DateProcedures, QuarterName)
{
    struct Case {
        int quarter;
        bool longForm;
        const char* expected;
    };
    // Quarters outside 1 to 4 give empty text, in the short form (0) as in the long one (5).
    const Case cases[] = {
        {1, false, "1st"}, {2, false, "2nd"},    {3, false, "3rd"},   {4, false, "4th"}, {1, true, "First"},
        {2, true, "Second"}, {3, true, "Third"}, {4, true, "Fourth"}, {0, false, ""},    {5, true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuarterName(c.quarter, c.longForm).toStdString(), c.expected) << c.quarter;
}

} // namespace
