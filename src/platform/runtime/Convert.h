#pragma once

#include "Variant.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace rt {

// The original's conversions, with United States conventions whatever the machine's
// locale: "." decimal point, "," grouping, month-first dates.

// Val: the leading numeric value of a text. Blanks, tabs and line feeds are skipped
// anywhere; an optional sign, digits, one ".", an exponent (E or D, optional sign);
// scanning stops at the first other character. "&H" (hex) and "&O" (octal) prefixes:
// up to four hex digits read as a 16-bit value ("&H8000" is -32768, "&HFFFF" is -1),
// more as 32-bit. Val("12abc") = 12, Val(" 1 2 3") = 123, Val("&H10") = 16, Val("") = 0.
double Val(const QString& text);
// Val for texts from outside, where a number past a double's range is no error but
// +/- infinity, for the caller to take as too large.
double ValOrInfinity(const QString& text);

// IsNumeric of a text: blanks around, an optional sign ("+", "-", leading or trailing),
// an optional "$", digits with "," grouping, one ".", an optional exponent, or a
// negative in parentheses; "&H"/"&O" forms too. The empty text is not numeric.
bool IsNumeric(const QString& text);
// IsNumeric of a variant: numbers, Booleans and Empty are numeric; texts as above;
// Null, dates, objects and arrays are not.
bool IsNumeric(const Variant& value);

// IsNumeric and CDbl of a text, read once: nullopt when IsNumeric is False, else the
// value CDbl gives.
std::optional<double> NumericValue(const QString& text);
// IsNumeric and CSng of a text, read once: nullopt when IsNumeric is False, else the
// value CSng gives, with its Error::overflow() past the single range.
std::optional<float> NumericSingle(const QString& text);

// IsDate of a text: whether CDate would accept it.
bool IsDate(const QString& text);

// Conversions. A text goes through the IsNumeric grammar (CDate through the date
// grammar); a text that does not convert raises Error::typeMismatch(); a value out of
// range raises Error::overflow(); Null raises Error::invalidUseOfNull().
std::int16_t CInt(const Variant& v);   // halves to even: 2.5 -> 2, 3.5 -> 4
std::int32_t CLng(const Variant& v);   // halves to even
float CSng(const Variant& v);          // rounded to single; overflow past the single range
double CDbl(const Variant& v);
Currency CCur(const Variant& v);       // four decimals, halves to even
std::uint8_t CByte(const Variant& v);  // halves to even, 0 to 255
bool CBool(const Variant& v);          // numbers: not 0; texts "True"/"False" (any case) or numbers
Date CDate(const Variant& v);          // numbers are serials; texts as the date grammar
// CStr: singles with up to 7 significant digits, doubles up to 15, exponent form past
// the limits ("1.234568E+07", "1E-05"); currency up to four decimals; Booleans
// "True"/"False"; dates as the general date form ("1/5/2001", "1/5/2001 3:04:05 PM",
// "3:04:05 PM"). Null raises Error::invalidUseOfNull().
QString CStr(const Variant& v);
// Str: as CStr for numbers, with a leading blank for values that are not negative.
QString Str(const Variant& v);
// Hex of a 32-bit value (negative values in two's complement), upper case.
QString Hex(std::int32_t v);

// Number to text as the original's default conversion.
QString NumberText(float v);
QString NumberText(double v);
// Currency to text: up to four decimals, never the exponent form ("1234.5", "-0.0001").
QString CurrencyText(Currency v);

// The original's "/" on numbers: Error::divisionByZero() for x / 0, Error::overflow()
// for 0 / 0 and for a result past the type's range. Singles divide as singles.
double Divide(double a, double b);
float Divide(float a, float b);

// Int (floor) and Fix (truncation): Int(-2.5) = -3, Fix(-2.5) = -2.
double Int(double v);
double Fix(double v);
// Round to the nearest integer, halves to even.
double RoundHalfEven(double v);
// Round(value, digits): halves to even at the given number of decimals.
double Round(double v, int digits = 0);

// Case rules: upper and lower case without regard to the machine's locale.
QString UCase(const QString& s);
QString LCase(const QString& s);
// StrComp with text comparison (without regard to case): -1, 0 or 1.
int CompareText(const QString& a, const QString& b);

} // namespace rt
