/*
 * Checks date arithmetic, date parts, Qt conversions and text parsing on a Date whose serial
 * counts days from 30 December 1899, with the time of day as the fraction. Most tests walk a table
 * of cases and build or read dates through the helpers civil and at, so a fault in the conversions
 * behind these can show up in several tests. Failures are compared by error number: 5 for an
 * invalid argument or a date out of range, 6 for a number too large as a serial, 13 for text that
 * is no date and 94 for null. Tests that depend on the current time hold a FixedClock.
 */
#include "RuntimeTestSupport.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Date.h"

#include <gtest/gtest.h>

using rt::Date;
using rt::Variant;

namespace {

// Reads the day back through Year, Month and Day, so a mismatch can come from these as well as
// from the function that made the date.
QDate civil(Date d)
{
    return QDate(rt::Year(d), rt::Month(d), rt::Day(d));
}

// Expected values pass through fromQDateTime, which the QtConversions test checks on its own.
Date at(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return rt::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, mi, s)));
}

TEST(DateSerial, TwoDigitYearsAndRollOver)
{
    struct Case {
        int y, m, d;
        QDate expected;
    };
    // Years 0 to 29 mean 2000 to 2029 and 30 to 99 mean 1930 to 1999, while 100 is taken
    // literally. The short year is widened before months roll over, so 99 with month 13 is January
    // 2000. Day 0 is the last day of the month before: month 25 of 2000 is January 2002, and its
    // day 0 is 31 December 2001.
    const Case cases[] = {
        {2000, 2, 30, {2000, 3, 1}},    {99, 1, 1, {1999, 1, 1}},      {29, 1, 1, {2029, 1, 1}},
        {30, 1, 1, {1930, 1, 1}},       {0, 1, 1, {2000, 1, 1}},       {2000, 13, 1, {2001, 1, 1}},
        {2000, 0, 1, {1999, 12, 1}},    {2000, -1, 1, {1999, 11, 1}},  {2000, 3, 0, {2000, 2, 29}},
        {2001, 3, 0, {2001, 2, 28}},    {2000, 1, -1, {1999, 12, 30}}, {2000, 1, 366, {2000, 12, 31}},
        {99, 13, 1, {2000, 1, 1}},      {1900, 2, 29, {1900, 3, 1}},   {100, 1, 1, {100, 1, 1}},
        {9999, 12, 31, {9999, 12, 31}}, {1000, 1, 1, {1000, 1, 1}},    {2000, 25, 0, {2001, 12, 31}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(civil(rt::DateSerial(c.y, c.m, c.d)), c.expected) << c.y << "-" << c.m << "-" << c.d;
}

TEST(DateSerial, SerialsOfKnownDays)
{
    EXPECT_EQ(rt::DateSerial(1899, 12, 30).serial, 0.0);
    EXPECT_EQ(rt::DateSerial(1900, 1, 1).serial, 2.0);
    EXPECT_EQ(rt::DateSerial(2000, 1, 1).serial, 36526.0);
    // The years 100 and 9999 bound the supported range; these two serials are its first and last
    // day.
    EXPECT_EQ(rt::DateSerial(100, 1, 1).serial, -657434.0);
    EXPECT_EQ(rt::DateSerial(9999, 12, 31).serial, 2958465.0);
    EXPECT_EQ(rt::NoDate().serial, -328716.0);
    EXPECT_EQ(rt::NoDate(), rt::DateSerial(1000, 1, 1));
    EXPECT_EQ(rt::ZeroDate().serial, 0.0);
}

TEST(DateSerial, OutOfRangeIsAnInvalidCall)
{
    EXPECT_EQ(errorNumberOf([] { rt::DateSerial(10000, 1, 1); }), 5);
    // The range applies to the date after rolling over: this one lands on 1 January 10000, and the
    // next on 31 December 99.
    EXPECT_EQ(errorNumberOf([] { rt::DateSerial(9999, 12, 32); }), 5);
    EXPECT_EQ(errorNumberOf([] { rt::DateSerial(100, 1, 0); }), 5);
    EXPECT_EQ(errorNumberOf([] { rt::DateSerial(-5, 1, 1); }), 5);
}

TEST(TimeSerial, FractionsOfADayRollingOver)
{
    EXPECT_EQ(rt::TimeSerial(12, 0, 0).serial, 0.5);
    // A twenty-fourth has no exact binary form, so this comparison allows a few units in the last
    // place.
    EXPECT_DOUBLE_EQ(rt::TimeSerial(25, 0, 0).serial, 1.0 + 1.0 / 24);
    EXPECT_DOUBLE_EQ(rt::TimeSerial(0, 90, 0).serial, 1.5 / 24);
    EXPECT_EQ(rt::Second(rt::TimeSerial(0, 0, 59)), 59);
    // An hour before the zero date is 11 PM of the day before.
    const Date before = rt::TimeSerial(-1, 0, 0);
    EXPECT_EQ(civil(before), QDate(1899, 12, 29));
    EXPECT_EQ(rt::Hour(before), 23);
}

TEST(DateParts, NegativeSerialsCountTheTimeForward)
{
    struct Case {
        double serial;
        QDate date;
        int hour, minute, second, weekday;
    };
    // The whole part of a negative serial picks the day and its fraction still counts forward from
    // midnight: -1.25 is 29 December at 6:00, and -0.5 is noon on the zero date, just as 0.5 is.
    // 2.99999999 lies less than a millisecond before midnight, so date and weekday must both move
    // to the next day. Weekdays run from 1 for Sunday to 7 for Saturday.
    const Case cases[] = {
        {36526.75, {2000, 1, 1}, 18, 0, 0, 7},  {-1.25, {1899, 12, 29}, 6, 0, 0, 6},
        {-0.5, {1899, 12, 30}, 12, 0, 0, 7},    {0.0, {1899, 12, 30}, 0, 0, 0, 7},
        {1.0, {1899, 12, 31}, 0, 0, 0, 1},      {2.0, {1900, 1, 1}, 0, 0, 0, 2},
        {2.99999999, {1900, 1, 2}, 0, 0, 0, 3}, {-328716.0, {1000, 1, 1}, 0, 0, 0, 4},
        {45445.5, {2024, 6, 2}, 12, 0, 0, 1},   {45451.0 + 3723.0 / 86400, {2024, 6, 8}, 1, 2, 3, 7},
    };
    for (const auto& c : cases) {
        const Date d{c.serial};
        EXPECT_EQ(civil(d), c.date) << c.serial;
        EXPECT_EQ(rt::Hour(d), c.hour) << c.serial;
        EXPECT_EQ(rt::Minute(d), c.minute) << c.serial;
        EXPECT_EQ(rt::Second(d), c.second) << c.serial;
        EXPECT_EQ(rt::Weekday(d), c.weekday) << c.serial;
    }
}

TEST(DateAdd, MonthsClampAndTimesCarry)
{
    struct Case {
        const char* interval;
        double number;
        Date from, expected;
    };
    // Months, quarters and years keep the day where they can and otherwise take the last day of
    // the target month. The intervals "d", "y" and "w" all add single days. The last two rows
    // cross the zero date, where plain subtraction fails: 0.25 - 1 is -0.75, which means 18:00 on
    // 30 December, while 6:00 on the 29th is -1.25.
    const Case cases[] = {
        {"m", 1, at(2001, 1, 31), at(2001, 2, 28)},
        {"m", 1, at(2000, 1, 31), at(2000, 2, 29)},
        {"M", -1, at(2001, 3, 31), at(2001, 2, 28)},
        {"m", 13, at(2001, 1, 15, 6), at(2002, 2, 15, 6)},
        {"yyyy", 1, at(2000, 2, 29), at(2001, 2, 28)},
        {"q", 1, at(2001, 11, 30), at(2002, 2, 28)},
        {"d", 1, at(2001, 12, 31, 12), at(2002, 1, 1, 12)},
        {"y", -1, at(2001, 1, 1), at(2000, 12, 31)},
        {"w", 2, at(2001, 1, 1), at(2001, 1, 3)},
        {"ww", 1, at(2001, 1, 1), at(2001, 1, 8)},
        {"h", 25, at(2001, 1, 1), at(2001, 1, 2, 1)},
        {"n", 90, at(2001, 1, 1), at(2001, 1, 1, 1, 30)},
        {"s", -1, at(2001, 1, 1), at(2000, 12, 31, 23, 59, 59)},
        {"d", -1, Date{0.25}, Date{-1.25}},
        {"h", -30, Date{0.25}, Date{-1.0}},
    };
    for (const auto& c : cases) {
        const Date got = rt::DateAdd(QString::fromLatin1(c.interval), c.number, c.from);
        // The tolerance of 1e-9 days is under a tenth of a millisecond, enough for rounding in the
        // fractions but far less than a second.
        EXPECT_NEAR(got.serial, c.expected.serial, 1e-9)
            << c.interval << " " << c.number << " " << rt::CStr(Variant(got)).toStdString();
    }
    EXPECT_EQ(errorNumberOf([] { rt::DateAdd(QStringLiteral("x"), 1, rt::ZeroDate()); }), 5);
    EXPECT_EQ(errorNumberOf([] { rt::DateAdd(QStringLiteral("yyyy"), 8000, at(2000, 1, 1)); }), 5);
    EXPECT_EQ(errorNumberOf([] { rt::DateAdd(QStringLiteral("d"), -1, rt::DateSerial(100, 1, 1)); }), 5);
}

TEST(DateDiff, CountsBoundariesCrossed)
{
    struct Case {
        const char* interval;
        Date a, b;
        long long expected;
    };
    // What counts is the calendar boundaries passed, not the time elapsed, so one day from 31
    // December to 1 January is a whole year. "ww" counts the Sundays after the first date: 9 June
    // 2024 is one, while a start on Sunday 2 June adds nothing. "w" counts full weeks instead, so
    // 13 days give 1, unlike in DateAdd, where "w" adds days. From -1.25 to 0.25 the serials
    // differ by 1.5, yet only one day boundary lies between.
    const Case cases[] = {
        {"yyyy", at(2000, 12, 31), at(2001, 1, 1), 1},
        {"yyyy", at(2001, 1, 1), at(2001, 12, 31), 0},
        {"q", at(2001, 3, 31), at(2001, 4, 1), 1},
        {"m", at(2001, 1, 31), at(2001, 2, 1), 1},
        {"m", at(2001, 3, 1), at(2000, 1, 31), -14},
        {"d", at(2001, 1, 1, 23), at(2001, 1, 2, 1), 1},
        {"y", at(2001, 1, 2), at(2001, 1, 1), -1},
        {"h", at(2001, 1, 1, 10, 59), at(2001, 1, 1, 11), 1},
        {"n", at(2001, 1, 1, 10, 59, 59), at(2001, 1, 1, 11), 1},
        {"s", at(2001, 1, 1), at(2001, 1, 2), 86400},
        {"ww", at(2024, 6, 8), at(2024, 6, 9), 1},
        {"ww", at(2024, 6, 2), at(2024, 6, 8), 0},
        {"w", at(2024, 6, 2), at(2024, 6, 15), 1},
        {"w", at(2024, 6, 15), at(2024, 6, 2), -1},
        {"d", Date{-1.25}, Date{0.25}, 1},
        {"h", Date{-1.25}, Date{-0.25}, 24},
        {"D", rt::NoDate(), rt::ZeroDate(), 328716},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::DateDiff(QString::fromLatin1(c.interval), c.a, c.b), c.expected) << c.interval;
    EXPECT_EQ(errorNumberOf([] { rt::DateDiff(QStringLiteral("days"), rt::ZeroDate(), rt::ZeroDate()); }), 5);
}

TEST(Clock, TestsFixNowAndToday)
{
    {
        FixedClock clock(QDateTime(QDate(2024, 6, 15), QTime(10, 30, 15, 600)));
        // The 600 milliseconds are cut off, not rounded up to second 16.
        EXPECT_EQ(rt::Now(), at(2024, 6, 15, 10, 30, 15));
        EXPECT_EQ(rt::Today(), at(2024, 6, 15));
    }
    EXPECT_GE(rt::Year(rt::Today()), 2024);
}

TEST(QtConversions, RoundTripAndInvalidInput)
{
    EXPECT_EQ(rt::toQDate(rt::DateSerial(2001, 1, 5)), QDate(2001, 1, 5));
    EXPECT_EQ(rt::toQDateTime(Date{-1.25}), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(rt::fromQDate(QDate(1000, 1, 1)).serial, -328716.0);
    const QDateTime dt(QDate(2001, 1, 5), QTime(15, 4, 5));
    EXPECT_EQ(rt::toQDateTime(rt::fromQDateTime(dt)), dt);
    EXPECT_EQ(errorNumberOf([] { rt::fromQDate(QDate()); }), 5);
    // A QDate year of 99 is literal and lies before the first supported year, 100; it is not
    // widened to 1999.
    EXPECT_EQ(errorNumberOf([] { rt::fromQDate(QDate(99, 1, 1)); }), 5);
}

// Pairs a text with its expected moment. A date given without a time gets midnight from QDateTime.
struct TextCase {
    const char* text;
    QDateTime expected; // a null date: time of day only
};

TEST(CDate, ReadsUnitedStatesForms)
{
    // Texts without a year, such as "1/5" and "Jan 5", take it from the clock, so the expected
    // 2024 holds only while the clock is fixed.
    FixedClock clock(QDateTime(QDate(2024, 6, 15), QTime(10, 0)));
    const QDate jan5(2001, 1, 5);
    // Numbers are read month first, unless the first is too large for a month, as in "13/1/2001",
    // or is a four-digit year. A month with only a year means its first day.
    const TextCase cases[] = {
        {"1/5/2001", {jan5, {}}},
        {"01/05/2001", {jan5, {}}},
        {"1/5/01", {jan5, {}}},
        {"1/5/99", {{1999, 1, 5}, {}}},
        {"1/5/29", {{2029, 1, 5}, {}}},
        {"1/5/30", {{1930, 1, 5}, {}}},
        {"1-5-2001", {jan5, {}}},
        {"2001-01-05", {jan5, {}}},
        {"2001/1/5", {jan5, {}}},
        {"1/5", {{2024, 1, 5}, {}}},
        {"Jan 5, 2001", {jan5, {}}},
        {"January 5, 2001", {jan5, {}}},
        {"5 January 2001", {jan5, {}}},
        {"5-Jan-2001", {jan5, {}}},
        {"Jan. 5, 2001", {jan5, {}}},
        {"sept 5, 2001", {{2001, 9, 5}, {}}},
        {"Friday, January 5, 2001", {jan5, {}}},
        {"Jan 2001", {{2001, 1, 1}, {}}},
        {"Jan 5", {{2024, 1, 5}, {}}},
        {"1/2001", {{2001, 1, 1}, {}}},
        {"13/1/2001", {{2001, 1, 13}, {}}},
        {" 1/5/2001 ", {jan5, {}}},
        {"2/29/2000", {{2000, 2, 29}, {}}},
        {"12/30/1899", {{1899, 12, 30}, {}}},
        {"1/1/1000", {{1000, 1, 1}, {}}},
        {"1/5/2001 3:04 PM", {jan5, {15, 4}}},
        {"1/5/2001 15:04:05", {jan5, {15, 4, 5}}},
        {"3:04:05 pm", {{}, {15, 4, 5}}},
        {"12:00 AM", {{}, {0, 0}}},
        {"12:30 PM", {{}, {12, 30}}},
        {"3 PM", {{}, {15, 0}}},
        {"1/5/2001 12:15:30 am", {jan5, {0, 15, 30}}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        ASSERT_TRUE(rt::IsDate(text)) << c.text;
        const Date got = rt::CDate(Variant(text));
        // A time alone is a serial from 0 up to 1 on the zero date: 3:04:05 pm is 54245 seconds of
        // 86400, about 0.628.
        const Date expected = c.expected.date().isNull()
                                  ? Date{c.expected.time().msecsSinceStartOfDay() / 86400000.0}
                                  : rt::fromQDateTime(c.expected);
        EXPECT_NEAR(got.serial, expected.serial, 1e-9) << c.text;
    }
}

TEST(CDate, RejectsTextsThatAreNoDate)
{
    // Text is stricter than DateSerial: 30 February is refused instead of rolling into March.
    // Plain numbers such as "12" are refused as text, although numeric variants convert as
    // serials.
    const char* cases[] = {
        "abc",     "",   "2/30/2000", "13/13/2001", "0/5/2001", "1/5/2001 25:00", "1/5/2001 3:60",
        "1.5",     "12", "1/5/2001x", "1/5/10000",  "13 PM",    "Jan Feb 5",      "1/5/2001 3:04 XM",
        "1;5;2001"};
    for (const char* text : cases) {
        EXPECT_FALSE(rt::IsDate(QString::fromLatin1(text))) << text;
        // IsDate and CDate must agree on each text, so both are asked.
        EXPECT_EQ(errorNumberOf([&] { rt::CDate(Variant(text)); }), 13) << text;
    }
}

TEST(CDate, NumbersAreSerials)
{
    EXPECT_EQ(rt::CDate(Variant(36526.5)).serial, 36526.5);
    EXPECT_EQ(rt::CDate(Variant(std::int16_t{2})), rt::DateSerial(1900, 1, 1));
    // True converts as -1, which is the day before the zero date.
    EXPECT_EQ(rt::CDate(Variant(true)).serial, -1.0);
    EXPECT_EQ(rt::CDate(Variant()).serial, 0.0);
    // The last valid day, 31 December 9999, has serial 2958465, so three million is out of range.
    EXPECT_EQ(errorNumberOf([] { rt::CDate(Variant(3e6)); }), 6);
    EXPECT_EQ(errorNumberOf([] { rt::CDate(Variant::null()); }), 94);
}

} // namespace
