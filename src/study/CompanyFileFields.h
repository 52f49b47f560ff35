#pragma once

#include "platform/runtime/Convert.h"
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

inline QString optional(const rt::Variant& value)
{
    if (value.isNull() || value.isEmpty())
        return {};
    return rt::CStr(value);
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
