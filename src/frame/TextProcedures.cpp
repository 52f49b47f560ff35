/*
 * Pads, cuts, filters and rewrites short texts, and builds web addresses from tickers. Functions
 * that take a non-const reference change the caller's text as well as returning it; the others
 * leave their input alone. The only state kept between calls is the counter behind the untitled
 * names.
 */
#include "TextProcedures.h"

#include "MessageService.h"

#include "platform/runtime/Convert.h"

#include <QUrl>

#include <cstdint>

QString PadLeft(const QString& text, int n)
{
    if (n <= 0)
        return QString();
    // The cut is made here because rightJustified, when told to truncate, would keep the first
    // characters: "12345" in 3 must give "345".
    if (text.size() >= n)
        return text.right(n);
    return text.rightJustified(n, QLatin1Char(' '));
}

QString PadRight(const QString& text, int n)
{
    if (n <= 0)
        return QString();
    // The last argument allows truncation, so "abcde" in 3 gives "abc"; without it a longer text
    // would come back whole.
    return text.leftJustified(n, QLatin1Char(' '), true);
}

QString CenterText(const QString& text, int n)
{
    const QString trimmed = text.trimmed();
    const qsizetype spare = n - trimmed.size();
    // With 5 spare blanks 2.5 rounds to 2 on the left and leaves 3 on the right; with 3 spare, 1.5
    // rounds to 2 and leaves 1. PadRight fills the right side and also cuts a text that is too
    // long.
    const auto leftMargin = spare > 0 ? static_cast<int>(rt::RoundHalfEven(static_cast<double>(spare) / 2.0)) : 0;
    return PadRight(QString(leftMargin, QLatin1Char(' ')) + trimmed, n);
}

QString TrimAtNull(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString TickerToFileName(const QString& ticker)
{
    QString name = ticker;
    const qsizetype point = name.indexOf(QLatin1Char('.'));
    if (point >= 0)
        name[point] = QLatin1Char('_');
    return name;
}

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isAsciiLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

// Expects lower-cased input: a capital letter fails every class, which is why FilterChars
// lower-cases the text first. A character passes when any chosen class accepts it, so
// FilterNumbers alone keeps "3.5" whole, and FilterLetters or FilterNumbers adds nothing to
// FilterPath.
bool inFilterClasses(QChar c, int classFlags)
{
    const bool letter = isAsciiLower(c) || c == QLatin1Char('_');
    const bool point = c == QLatin1Char('.');
    if ((classFlags & FilterLetters) && letter)
        return true;
    if ((classFlags & FilterNumbers) && (isAsciiDigit(c) || point))
        return true;
    if ((classFlags & FilterBlank) && c == QLatin1Char(' '))
        return true;
    if ((classFlags & FilterPoint) && point)
        return true;
    const bool pathMark = c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':');
    return (classFlags & FilterPath) && (letter || point || isAsciiDigit(c) || pathMark);
}

} // namespace

QString StripTrailingDigits(const QString& ticker)
{
    qsizetype end = ticker.size();
    // The test on end comes first, so a ticker made only of digits ends as the empty text instead
    // of being read before its start.
    while (end > 0 && isAsciiDigit(ticker[end - 1]))
        --end;
    return ticker.left(end);
}

QString EncodeSpaces(QString& text)
{
    text.replace(QLatin1Char(' '), QLatin1String("%20"));
    return text;
}

QString StripQuotes(const QString& text)
{
    const QChar quote(QLatin1Char('"'));
    // Two characters are required, so that a single quote mark is not taken for both the opening
    // and the closing one.
    if (text.size() >= 2 && text.front() == quote && text.back() == quote)
        return text.mid(1, text.size() - 2);
    return text;
}

QString QuoteCharFor(const QString& text)
{
    if (!text.contains(QLatin1Char('"')))
        return QStringLiteral("\"");
    if (!text.contains(QLatin1Char('\'')))
        return QStringLiteral("'");
    return QString();
}

QString RemovePercentSigns(const QString& text)
{
    return QString(text).remove(QLatin1Char('%'));
}

QString KeepOnlyChars(const QString& allowed, const QString& text)
{
    QString kept;
    for (const QChar c : text) {
        if (allowed.contains(c))
            kept += c;
    }
    return kept;
}

QString FilterChars(const QString& text, int classFlags)
{
    QString kept;
    for (const QChar c : rt::LCase(text)) {
        if (inFilterClasses(c, classFlags))
            kept += c;
    }
    return kept;
}

QString ReplaceText(const QString& find, const QString& replacement, const QString& text)
{
    // Qt treats an empty search text as matching at every position and would insert the
    // replacement between all characters.
    if (find.isEmpty())
        return text;
    return QString(text).replace(find, replacement, Qt::CaseSensitive);
}

QString ReplaceTextNoCase(QString& text, const QString& find, const QString& replacement)
{
    if (!find.isEmpty())
        text.replace(find, replacement, Qt::CaseInsensitive);
    return text;
}

QString SqlSafeCompanyName(QString& companyName)
{
    // "O'Neil" becomes "O%Neil" in the caller's variable too, so a caller that still needs the
    // original name must copy it first.
    companyName.replace(QLatin1Char('\''), QLatin1Char('%'));
    return companyName;
}

namespace {

// A ticker from a company file must not change the request it is put into.
QString urlEncoded(const QString& value)
{
    // Percent-encoding gives only ASCII bytes, so reading them as Latin-1 loses nothing: "BF/B"
    // becomes "BF%2FB".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString ExpandTickerUrl(const QString& address, const QString& ticker)
{
    QString result = address;
    qsizetype dollar = result.indexOf(QLatin1Char('$'));
    while (dollar >= 0) {
        // A "$" at the very end has no symbol after it; the null character matches neither case
        // and leads to the message with nothing appended.
        const QChar symbol = dollar + 1 < result.size() ? result[dollar + 1] : QChar();
        QString inserted;
        if (symbol == QLatin1Char('*')) {
            inserted = urlEncoded(ticker);
        } else if (symbol == QLatin1Char('1')) {
            inserted = urlEncoded(ticker.left(1));
        } else {
            const QString shown = symbol.isNull() ? QString() : QString(symbol);
            ShowMessage(QStringLiteral("Invalid Ticker substitution symbol: ") + shown);
            return QString();
        }
        result.replace(dollar, 2, inserted);
        // The search goes on behind the inserted text. For "q/$1/$*" and the ticker IBM, "$1" at 2
        // becomes "I", the search resumes at 3, and "$*" at 4 becomes "IBM", giving "q/I/IBM".
        dollar = result.indexOf(QLatin1Char('$'), dollar + inserted.size());
    }
    return result;
}

QString CopyText(const QString& text)
{
    return text;
}

QString NextUntitledName()
{
    static std::int16_t untitledCount = 0;
    // The limit is tested before adding, so the cast back to 16 bits never receives 32768.
    untitledCount = untitledCount == INT16_MAX ? std::int16_t{1} : static_cast<std::int16_t>(untitledCount + 1);
    return QStringLiteral("Untitled - ") + QString::number(untitledCount);
}
