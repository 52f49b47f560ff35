/*
 * Looks up the application's widget at the global cursor position, or null.
 */
#include "QtCursorProbe.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

const QObject* QtCursorProbe::windowUnderCursor() const
{
    return QApplication::widgetAt(QCursor::pos());
}
