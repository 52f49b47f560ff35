#pragma once

#include "Date.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace rt::detail {

// The date grammar of CDate and IsDate (US month-first forms, month names, an
// optional time); nullopt for a text that is no date.
std::optional<Date> parseDateText(QStringView text);
// The general date form: "1/5/2001", "1/5/2001 3:04:05 PM" or "3:04:05 PM".
QString generalDateText(Date d);
QString shortDateText(Date d); // "1/5/2001"
QString longTimeText(Date d);  // "3:04:05 PM"
// A number as a date serial; Error::overflow() outside the years 100 to 9999.
Date checkedDate(double serial);

} // namespace rt::detail
