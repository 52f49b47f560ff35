#pragma once

#include "Date.h"
#include "Decimal.h"

#include <QString>
#include <QStringList>

namespace rt::detail {

// The text of the quote that opens at i; i moves to its closing quote, or to the end.
QString takeQuoted(const QString& s, qsizetype& i);
// The ";" sections of a pattern; quoted text and "\x" escapes are kept whole.
QStringList splitSections(const QString& pattern);
// Whether a pattern is a date pattern: date letters and no digit placeholder.
bool isDatePattern(const QString& pattern);

// One number section applied to a magnitude (the caller handles the sign).
// `isZero` tells whether the value rounded to the section's precision is zero.
struct NumberResult {
    QString text;
    bool isZero = true;
};
NumberResult formatNumberSection(const Decimal& magnitude, const QString& section);

// One date section.
QString formatDateSection(Date d, const QString& section);

} // namespace rt::detail
