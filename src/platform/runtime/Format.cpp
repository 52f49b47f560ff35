#include "Format.h"

#include "Convert.h"

namespace rt {

// First cut: the general conversion until the pattern engine lands.
QString Format(const Variant& value, const QString&)
{
    if (value.isNull() || value.isEmpty())
        return {};
    return CStr(value);
}

} // namespace rt
