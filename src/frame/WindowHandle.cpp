#include "WindowHandle.h"

#include <cstdint>

QString WindowHandleText(const QObject* window)
{
    return QString::number(reinterpret_cast<std::uintptr_t>(window));
}
