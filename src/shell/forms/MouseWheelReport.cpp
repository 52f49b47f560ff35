/*
 * Writes an object's address as a decimal tag and looks for a tag among a window and its
 * descendants, so a tag has meaning just within this process while the object lives.
 */
#include "MouseWheelReport.h"

#include <QWidget>

QString WheelWindowTag(const QObject& under)
{
    return QString::number(reinterpret_cast<quintptr>(&under));
}

bool WheelTagIsWithin(const QString& tag, const QWidget& window)
{
    if (WheelWindowTag(window) == tag)
        return true;
    const auto children = window.findChildren<const QWidget*>();
    for (const QWidget* child : children) {
        if (WheelWindowTag(*child) == tag)
            return true;
    }
    return false;
}
