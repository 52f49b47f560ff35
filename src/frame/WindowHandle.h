#pragma once

#include <QString>

class QObject;

// A window's handle as the event bus carries it (the tag of "MouseWheelEvent"): a
// number, as decimal text, that stays the same for the window's whole life.
QString WindowHandleText(const QObject* window);
