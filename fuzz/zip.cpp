// The zip listing and the masked read on any bytes: a listed archive must read its
// last study entry, or refuse it, without crashing or reading past the cap.

#include "platform/zip/ZipReading.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QStringList> names = zipfile::ListEntries(bytes);
    if (!names)
        return 0;
    constexpr qsizetype cap = 1 << 16;
    const std::optional<QByteArray> study = zipfile::ReadLastMatch(bytes, QStringLiteral("*.trs"), cap);
    if (study && study->size() > cap)
        std::abort();
    return 0;
}
