#pragma once

#include "platform/runtime/OneLineText.h"

#include <QString>

// Filling, cutting, filtering and replacing texts. Character positions count
// from 1 in the descriptions; searches are case-sensitive unless named NoCase.

// Right-aligned in n characters; a longer text keeps its last n characters.
QString PadLeft(const QString& text, int n);
// Left-aligned in n characters; a longer text keeps its first n characters.
QString PadRight(const QString& text, int n);
// The trimmed text centred in exactly n characters (the odd blank goes to the
// side that rounds the left margin to even); a longer text keeps its first n.
QString CenterText(const QString& text, int n);
// The text up to its first NUL character.
QString TrimAtNull(const QString& text);
// A one-line text read from a file (a name, a ticker) without its control characters.
using rt::OneLineText;

// The ticker with its first "." replaced by "_" (BRK.A gives BRK_A).
QString TickerToFileName(const QString& ticker);
QString StripTrailingDigits(const QString& ticker);
// Replaces every blank by "%20" in place and returns the result.
QString EncodeSpaces(QString& text);
// Removes one pair of enclosing double quotes.
QString StripQuotes(const QString& text);
// A double quote when the text holds none, else an apostrophe when it holds
// none, else the empty text.
QString QuoteCharFor(const QString& text);
QString RemovePercentSigns(const QString& text);
// The characters of text that occur in allowed, in order.
QString KeepOnlyChars(const QString& allowed, const QString& text);

// Character classes of FilterChars, combined with "|".
enum FilterClass : int {
    FilterLetters = 1, // a to z and "_"
    FilterNumbers = 2, // digits and "."
    FilterBlank = 4,
    FilterPoint = 8,
    FilterPath = 16, // "/", "\", ":", ".", digits, letters and "_"
};
// The text lower-cased, keeping only the characters of the chosen classes.
QString FilterChars(const QString& text, int classFlags);

// Every occurrence of find replaced, left to right; inserted text is not searched again.
QString ReplaceText(const QString& find, const QString& replacement, const QString& text);
// The same without regard to case, in place; returns the result.
QString ReplaceTextNoCase(QString& text, const QString& find, const QString& replacement);
// Every apostrophe replaced by "%", in place; returns the result.
QString SqlSafeCompanyName(QString& companyName);

// The address with "$*" replaced by the ticker and "$1" by its first character,
// both percent-encoded. Any other character after "$" shows "Invalid Ticker
// substitution symbol: " and the character, and gives the empty text.
QString ExpandTickerUrl(const QString& address, const QString& ticker);

QString CopyText(const QString& text);
// "Untitled - " and a program-wide number raised on every call (1 first);
// after 32767 the numbering starts again at 1.
QString NextUntitledName();
