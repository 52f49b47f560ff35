/*
 * Turns month and weekday numbers into English names and reads such names back. Both directions
 * share the two tables: the lookups walk the numbers in order and compare the word with the name
 * each one yields, so a changed table entry changes output and parsing together.
 */
#include "DateNames.h"

#include <array>

namespace rt::detail {

namespace {

constexpr std::array<const char*, 12> Months = {"January",   "February", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> Weekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};

bool namesMatch(const QString& word, const QString& full)
{
    return word.compare(full, Qt::CaseInsensitive) == 0 ||
           word.compare(full.left(3), Qt::CaseInsensitive) == 0;
}

} // namespace

QString monthName(int month, bool abbreviated)
{
    const QString full = QString::fromLatin1(Months.at(month - 1));
    return abbreviated ? full.left(3) : full;
}

QString weekdayName(int weekday, bool abbreviated)
{
    const QString full = QString::fromLatin1(Weekdays.at(weekday - 1));
    return abbreviated ? full.left(3) : full;
}

int monthOfName(const QString& word)
{
    for (int m = 1; m <= 12; ++m)
        if (namesMatch(word, monthName(m, false)))
            return m;
    // "Sept" is neither the full name nor its first three letters, so it needs its own test; 0
    // tells the caller that no month matched.
    return word.compare(u"Sept", Qt::CaseInsensitive) == 0 ? 9 : 0;
}

bool isWeekdayName(const QString& word)
{
    for (int d = 1; d <= 7; ++d)
        if (namesMatch(word, weekdayName(d, false)))
            return true;
    return false;
}

} // namespace rt::detail
