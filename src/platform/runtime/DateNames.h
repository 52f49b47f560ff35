#pragma once

#include <QString>

namespace rt::detail {

// English month and weekday names, whatever the machine's locale.
QString monthName(int month, bool abbreviated);     // 1..12
QString weekdayName(int weekday, bool abbreviated); // 1 Sunday .. 7 Saturday
// The month of a full or three-letter name ("Sept" too), without regard to case; 0 if none.
int monthOfName(const QString& word);
// Whether the word is a full or three-letter weekday name.
bool isWeekdayName(const QString& word);

} // namespace rt::detail
