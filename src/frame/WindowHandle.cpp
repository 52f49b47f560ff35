/*
 * Turns a window's address into decimal text, and a window id into a positive 32-bit number.
 */
#include "WindowHandle.h"

#include <cstdint>

QString WindowHandleText(const QObject* window)
{
    return QString::number(reinterpret_cast<std::uintptr_t>(window));
}

std::int32_t WindowHandleFromId(std::uintptr_t windowId)
{
    // Masking to 31 bits keeps the result from going negative; 0x80000000 leaves 0 and so becomes
    // 1.
    const auto handle = static_cast<std::int32_t>(windowId & 0x7fffffff);
    return handle != 0 ? handle : 1;
}
