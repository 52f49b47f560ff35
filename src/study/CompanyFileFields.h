#pragma once

#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Variant.h"

#include <QString>

// The field texts the .TRS and .SDF writers share: numbers in the general form, a
// missing value as the empty field.
namespace companyfields {

inline QString single(float value)
{
    return rt::NumberText(value);
}

inline QString dbl(double value)
{
    return rt::NumberText(value);
}

inline QString integer(int value)
{
    return QString::number(value);
}

// A fixed-point figure; the empty field when missing.
inline QString fixedOrEmpty(const rt::Variant& value)
{
    if (value.isNull() || value.isEmpty())
        return {};
    return rt::CurrencyText(rt::CCur(value));
}

inline QString optional(const rt::Variant& value)
{
    if (value.isNull() || value.isEmpty())
        return {};
    return rt::CStr(value);
}

// A date as month, day and year: "03-20-2005".
inline QString dashedDate(rt::Date date)
{
    return rt::Format(rt::Variant(date), QStringLiteral("mm-dd-yyyy"));
}

// A text on its one line: a line break inside it would shift every later field.
inline QString oneLine(const QString& text)
{
    QString out = text;
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    return out;
}

} // namespace companyfields
