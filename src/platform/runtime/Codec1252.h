#pragma once

#include <QByteArray>
#include <QString>

namespace rt {

// The Windows-1252 code page, used for every 8-bit file and settings value.
// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, undefined in the code page, map to the
// control characters of the same number and back, so every byte round-trips.
QString fromCp1252(const QByteArray& bytes);
// Characters outside the code page become "?".
QByteArray toCp1252(const QString& text);

} // namespace rt
