#include "EntryControls.h"

#include "frame/Conversions.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

namespace {

bool isCasePattern(const QString& format)
{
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
        return rt::CStr(value);
    }
}

float ParseEnteredFraction(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char(','));
    return ParseFraction(plain);
}
