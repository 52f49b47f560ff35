#pragma once

#include <QString>

#include <cstdint>

class QObject;

// A window's handle as the event bus carries it (the tag of "MouseWheelEvent"): a
// number, as decimal text, that stays the same for the window's whole life.
QString WindowHandleText(const QObject* window);

// A window id as a 32-bit handle, as clients are given it: never 0, which reads as
// "no window".
std::int32_t WindowHandleFromId(std::uintptr_t windowId);
