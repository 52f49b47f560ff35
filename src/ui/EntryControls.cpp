/*
 * Converts between stored values and the text of an entry box, and judges what is typed there.
 * EntryText makes the text to show. EntryCharacters names the characters a format allows, and
 * EntryTypingFilter holds each change against such a set. IsEnteredNumber tests the form of a
 * whole text, which ParseEnteredFraction does not do itself.
 */
#include "EntryControls.h"

#include "frame/Conversions.h"
#include "frame/MessageService.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <QRegularExpression>

namespace {

bool isCasePattern(const QString& format)
{
    // A lone ">" or "<" is no case pattern and goes on to the general formatter.
    if (format.size() < 2 || (format.front() != QLatin1Char('>') && format.front() != QLatin1Char('<')))
        return false;
    for (qsizetype i = 1; i < format.size(); ++i)
        if (format.at(i) != QLatin1Char('&'))
            return false;
    return true;
}

} // namespace

QString EntryText(const rt::Variant& value, const QString& format)
{
    if (value.isNull() || value.isEmpty())
        return QString();
    try {
        if (format.isEmpty() || format == QLatin1String("URL"))
            return rt::CStr(value);
        if (isCasePattern(format)) {
            const QString text = rt::CStr(value);
            return format.front() == QLatin1Char('>') ? text.toUpper() : text.toLower();
        }
        return rt::Format(value, format);
    } catch (const rt::Error&) {
        // A value that the pattern cannot format is shown as plain text instead of failing.
        return rt::CStr(value);
    }
}

float ParseEnteredFraction(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char(','));
    return ParseFraction(plain);
}

bool IsEnteredNumber(const QString& text)
{
    // The whole part may be missing, so ".5" passes; once a comma is used, groups must have three
    // digits, so "1,23" does not.
    static const QRegularExpression decimal(QStringLiteral(R"(^[-+]?(\d+|\d{1,3}(,\d{3})+)?(\.\d*)?$)"));
    // The denominator needs a digit other than 0, which keeps "3/0" out.
    static const QRegularExpression fraction(QStringLiteral(R"(^(\d+ +)?\d+/\d*[1-9]\d*$)"));
    const QString trimmed = text.trimmed();
    if (fraction.match(trimmed).hasMatch())
        return true;
    bool digit = false;
    for (QChar c : trimmed)
        digit = digit || c.isDigit();
    // The decimal pattern alone would also accept an empty text, "-" or ".", hence the demand for
    // a digit.
    return digit && decimal.match(trimmed).hasMatch();
}

void RefuseEnteredText(EntryBox& box, const QString& storedText)
{
    ShowMessage(QStringLiteral("Invalid Data Format!"), MessageButtons::OKCancel, MessageIcon::None,
                QStringLiteral("Invalid Format"));
    box.setText(storedText);
    box.selectAll();
}

QString EntryCharacters(const QString& format, bool percent)
{
    if (format.startsWith(QLatin1Char('m')))
        return QStringLiteral("1234567890/");
    if (format.startsWith(QLatin1Char('#')))
        return percent ? QStringLiteral("-%0123456789.,/ ") : QStringLiteral("-0123456789.,/ ");
    return QString();
}

bool EntryTypingFilter::textChanged(EntryBox& box, const QString& allowed)
{
    const QString text = box.text();
    bool fits = true;
    if (!allowed.isEmpty())
        for (QChar c : text)
            fits = fits && allowed.contains(c);
    if (fits) {
        m_lastText = text;
        return false;
    }
    // The remembered text stays unchanged here, so several bad changes in a row all lead back to
    // the last one that fitted.
    box.setText(m_lastText);
    return true;
}
