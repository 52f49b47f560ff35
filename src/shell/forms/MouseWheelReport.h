#pragma once

#include <QString>

class QObject;
class QWidget;

// MouseWheelEvent's tag names the widget under the wheel by a number of its own: the
// widgets of our windows have no window-system handles.
QString WheelWindowTag(const QObject& under);
// True when the tag names the window or one of its children.
bool WheelTagIsWithin(const QString& tag, const QWidget& window);
