/*
 * Checks how dates and fiscal quarters translate into each other, first through the free functions
 * and then through a study object. A quarter depends on the year-end month and on whether the
 * fiscal year takes its name from the calendar year it ends in or the one it starts in. The two
 * directions are tested apart and then against each other, since a study stores year and quarter
 * and rebuilds the date from them. The last tests read quarters through the study, whose visible
 * positions run from 1, the oldest, to 8, the newest, and whose setter counts from 0.
 */
#include "study/FiscalCalendar.h"

#include "StudyTestSupport.h"

#include "FakeMessageService.h"
#include "QtPrinters.h"

#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <gtest/gtest.h>

namespace {

// ISO order keeps the expected dates readable in the tables and in failure messages.
QString text(rt::Date d)
{
    return rt::Format(rt::Variant(d), QStringLiteral("yyyy-mm-dd"));
}

TEST(FiscalCalendar, QuarterOfADate)
{
    struct Case {
        rt::Date date;
        int yearEndMonth;
        bool namedAfterEnd;
        int year;
        int quarter;
    };
    // A year ending in March 2006 is fiscal 2005 when named after its start, so March 31, 2006
    // closes its fourth quarter and June 30, 2005 its first. A date up to seven days into a new
    // quarter still belongs to the one before, and a year-end month of 0 works as December, grace
    // days included.
    const Case cases[] = {
        {day(2006, 3, 31), 12, true, 2006, 1},  {day(2006, 3, 31), 3, false, 2005, 4},
        {day(2006, 4, 5), 3, false, 2005, 4}, // a report date in the grace days
        {day(2006, 4, 7), 3, false, 2005, 4}, // the last grace day
        {day(2005, 6, 30), 3, false, 2005, 1},  {day(2005, 6, 30), 6, true, 2005, 4},
        {day(2005, 9, 30), 6, true, 2006, 1},   // into the next fiscal year
        {day(2006, 12, 31), 0, false, 2006, 4}, // a study without a year-end month
        {day(2007, 1, 5), 0, false, 2006, 4},
    };
    for (const Case& c : cases) {
        const FiscalQuarter q = FiscalQuarterOfDate(c.date, c.yearEndMonth, c.namedAfterEnd);
        EXPECT_EQ(q.year, c.year) << text(c.date).toStdString() << " " << c.yearEndMonth;
        EXPECT_EQ(q.quarter, c.quarter) << text(c.date).toStdString() << " " << c.yearEndMonth;
        // The month is that of the date passed in, not of the quarter's end: April 5 gives 4
        // although its quarter ended in March.
        EXPECT_EQ(q.month, rt::Month(c.date));
    }
}

TEST(FiscalCalendar, EndDateOfAQuarter)
{
    struct Case {
        int year;
        int quarter;
        int yearEndMonth;
        bool namedAfterEnd;
        const char* end;
    };
    // Fiscal 2005 ending in June 2005 has its second quarter end in December 2004, so early
    // quarters can fall in the calendar year before the name. The last case checks that month ends
    // follow leap years.
    const Case cases[] = {
        {2005, 4, 3, false, "2006-03-31"}, {2005, 1, 3, false, "2005-06-30"},
        {2006, 1, 12, true, "2006-03-31"}, {2005, 2, 6, true, "2004-12-31"},
        {2004, 1, 2, true, "2003-05-31"},  {2006, 4, 0, false, "2006-12-31"},
        {2004, 4, 2, true, "2004-02-29"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(FiscalQuarterEndDate(c.year, c.quarter, c.yearEndMonth, c.namedAfterEnd)), c.end)
            << c.year << " Q" << c.quarter << " " << c.yearEndMonth;
}

// Loaders rebuild the last quarter's date from its stored year and quarter.
TEST(FiscalCalendar, EndDatesGiveTheirQuarterBack)
{
    // Month 0 is included, as a study may lack a year end. The loops cover 13 months, two namings
    // and four quarters, 104 round trips in all.
    for (int month = 0; month <= 12; ++month) {
        for (const bool named : {false, true}) {
            for (int quarter = 1; quarter <= 4; ++quarter) {
                const FiscalQuarter q =
                    FiscalQuarterOfDate(FiscalQuarterEndDate(2005, quarter, month, named), month, named);
                EXPECT_EQ(q.year, 2005) << month << named << quarter;
                EXPECT_EQ(q.quarter, quarter) << month << named << quarter;
            }
        }
    }
}

// The end of fiscal 2024's fourth quarter, for a company in the library with the naming
// it was saved with and for one typed in by hand that has just been given its year end.
TEST(FiscalYearNaming, DecemberIsNamedAfterItsYearAndOtherYearEndsKeepTheirChoice)
{
    struct Case {
        const char* name;
        int yearEndMonth;
        bool stored; // the naming saved with the company; unused for a new one
        bool isNew;
        const char* fourthQuarterEnd;
        int yearOfMarch2025; // the fiscal year that the quarter ending 3/31/2025 belongs to
    };
    // The names for January differ by a year: the year from February 2025 to January 2026 is 2026
    // when named after its end and 2025 after its start. For typed companies November picks the
    // end and May the start.
    const Case cases[] = {
        {"December saved with False", 12, false, false, "2024-12-31", 2025},
        {"December saved with True", 12, true, false, "2024-12-31", 2025},
        {"December typed in", 12, false, true, "2024-12-31", 2025},
        {"November saved after its start", 11, false, false, "2025-11-30", 2024},
        {"November saved after its end", 11, true, false, "2024-11-30", 2025},
        {"November typed in", 11, false, true, "2024-11-30", 2025},
        {"May saved after its end", 5, true, false, "2024-05-31", 2025},
        {"May typed in", 5, false, true, "2025-05-31", 2024},
        {"January saved after its end", 1, true, false, "2024-01-31", 2026},
        {"January typed in", 1, false, true, "2025-01-31", 2025},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsTRS trs;
        if (c.isNew) {
            // Entering the year end through this setter also chooses the naming.
            trs.SetCompanyData(10, rt::Variant(static_cast<std::int16_t>(c.yearEndMonth)));
        } else {
            // Here the fields are assigned directly, so the saved naming stands instead of one
            // chosen by the setter.
            trs.FiscalYearEndMonth = static_cast<std::int16_t>(c.yearEndMonth);
            trs.FiscalYearStartsInFiscalYear = c.stored;
            trs.setTRSDataLoadSource(clsTRS::StockLibrary);
        }
        EXPECT_EQ(text(trs.GetDateFromYearAndQuarter(2024, 4)), c.fourthQuarterEnd);
        trs.setLastQuarterDate(day(2025, 3, 31));
        EXPECT_EQ(trs.LastQuarterYear(), c.yearOfMarch2025);
    }
    EXPECT_TRUE(FiscalYearNamedAfterEnd(12, false));
    EXPECT_FALSE(FiscalYearNamedAfterEnd(11, false));
    // The flag comes back unchanged for month 0, although the quarter functions count such a year
    // as ending in December.
    EXPECT_FALSE(FiscalYearNamedAfterEnd(0, false)) << "a study not yet given a year end";
}

TEST(QuarterAccess, CaptionYearAndQuarterOfVisiblePositions)
{
    clsTRS trs;
    // With a June year end, December 2004 is the second quarter of fiscal 2005. It takes visible
    // position 8, and position 1 lies seven quarters earlier, in March 2003.
    OpenStoredStudy(trs, 6, day(2004, 12, 31));

    EXPECT_EQ(trs.GetQtrData(18, 8).toString(), QStringLiteral("2nd Quarter FY 2005 (Dec 04)   "));
    EXPECT_EQ(trs.GetQtrData(18, 1).toString(), QStringLiteral("3rd Quarter FY 2003 (Mar 03)   "));
    EXPECT_EQ(trs.GetQtrData(13, 8), rt::Variant(std::int16_t{2005}));
    EXPECT_EQ(trs.GetQtrData(14, 8), rt::Variant(std::int16_t{2}));
    // A figure not entered reads as Null, a position past 8 throws, and an unknown data type
    // returns Empty and shows a message.
    EXPECT_TRUE(trs.GetQtrData(0, 8).isNull());
    EXPECT_THROW(trs.GetQtrData(0, 9), rt::Error);

    FakeMessageService messages;
    EXPECT_TRUE(trs.GetQtrData(7, 8).isEmpty());
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("TRS.GetDataValue with unknown type"));
}

TEST(QuarterAccess, SetCountsFromZeroAndKeepsTheFollowingTotals)
{
    clsTRS trs;
    OpenStoredStudy(trs, 12, day(2004, 12, 31));
    for (int p = 0; p < 8; ++p)
        trs.SetQtrData(0, p, rt::Variant(10.0 * (p + 1)));
    // Reading counts from 1, so the value written at 2 comes back at 3.
    EXPECT_EQ(trs.GetQtrData(0, 3), rt::Variant(rt::Currency::fromUnits(30)));

    // A total covers a quarter and the three before it: 10 + 20 + 30 + 40 = 100 at position 4, up
    // to 50 + 60 + 70 + 80 = 260 at position 8. The leading zeros are padding, since position 3
    // has too few quarters for a total.
    const double expected[] = {0, 0, 0, 100, 140, 180, 220, 260};
    for (int k = 4; k <= 8; ++k)
        EXPECT_EQ(trs.visibleQuarter(k).Get4QtrValue(0), rt::Currency::fromDouble(expected[k - 1])) << k;
    EXPECT_FALSE(trs.visibleQuarter(3).NotNull4qtr(0));

    // Position 4 (visible 5) changes the totals of visible 5 to 8 only.
    trs.SetQtrData(0, 4, rt::Variant::null());
    EXPECT_EQ(trs.visibleQuarter(4).Get4QtrValue(0), rt::Currency::fromUnits(100));
    // Each of these four totals includes visible 5, so a single missing quarter leaves them
    // without a value.
    for (int k = 5; k <= 8; ++k)
        EXPECT_FALSE(trs.visibleQuarter(k).NotNull4qtr(0)) << k;
}

} // namespace
