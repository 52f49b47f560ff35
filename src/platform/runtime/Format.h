#pragma once

#include "Variant.h"

#include <QString>

namespace rt {

// Format$ as the original: number patterns with "0", "#", ",", ".", "%", "E+"/"E-",
// literals (quoted, after "\" and plain characters), up to four ";" sections
// (positive; negative; zero; Null); date and time patterns (d dd ddd dddd m mm mmm
// mmmm yy yyyy h hh n nn s ss AM/PM am/pm A/P, "/" and ":"); the named formats
// "General Number", "Currency", "Fixed", "Standard", "Percent", "Scientific",
// "Yes/No", "True/False", "On/Off", "General Date", "Long Date", "Medium Date",
// "Short Date", "Long Time", "Medium Time", "Short Time". Numbers round halves away
// from zero. "100." keeps its point where the pattern has no digit after it
// (5 with "#.##" gives "5."). An empty pattern gives CStr. A numeric text formats as
// its number; a text that is no number is returned as it is. Null and Empty give the
// empty text unless a pattern section says otherwise.
QString Format(const Variant& value, const QString& pattern = QString());

} // namespace rt
