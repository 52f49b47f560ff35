#include "Convert.h"

#include "Error.h"

// Placeholder: replaced by the full conversions.
namespace rt {
std::int16_t CInt(const Variant&) { throw Error::invalidCall(); }
std::int32_t CLng(const Variant&) { throw Error::invalidCall(); }
float CSng(const Variant&) { throw Error::invalidCall(); }
double CDbl(const Variant&) { throw Error::invalidCall(); }
Currency CCur(const Variant&) { throw Error::invalidCall(); }
std::uint8_t CByte(const Variant&) { throw Error::invalidCall(); }
bool CBool(const Variant&) { throw Error::invalidCall(); }
Date CDate(const Variant&) { throw Error::invalidCall(); }
QString CStr(const Variant&) { throw Error::invalidCall(); }
} // namespace rt
