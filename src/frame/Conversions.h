#pragma once

#include "platform/runtime/Currency.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Variant.h"

#include <QString>

#include <cstdint>

// Tolerant conversions of user and file text: each returns its fallback instead
// of failing, since the program reports no conversion errors.

std::int16_t SafeCInt(const QString& text);  // 0 when no number or out of range
float SafeCSng(const QString& text);         // 0 on failure
double SafeCDbl(const QString& text);        // 0 on failure
rt::Currency SafeCCur(const QString& text);  // 0 on failure
rt::Date SafeCDate(const QString& text);     // rt::NoDate() on failure
// Null for the empty text; otherwise a currency, 0 on failure.
rt::Variant ParseCurrencyOrNull(const QString& text);
// A price typed as a whole number, a blank and a fraction: "12 3/8" gives 12.375.
// Error::overflow() for a value past the single range, as Val past the double range.
float ParseFraction(const QString& text);
// The empty text for Null; otherwise the value in the given format.
QString FormatOrEmpty(const rt::Variant& value, const QString& format);
// Values of 0 or less are taken as 0.001 (result -3).
double Log10Safe(double value);
float PointDistance(float x1, float y1, float x2, float y2);

// Three integers kept together (a pen width, a style and a colour, for instance).
struct IntTriple {
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
};
void InitTriple(IntTriple& record, std::int32_t a, std::int32_t b, std::int32_t c);
