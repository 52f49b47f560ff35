/*
 * Mirrors one flag into Qt's stack of override cursors.
 */
#include "BusyCursor.h"

#include <QApplication>
#include <QCursor>

namespace forms {

namespace {

bool busyShown = false;

} // namespace

void SetBusyCursor(bool on)
{
    // Without this, a second on would push another cursor that a single off could not remove.
    if (on == busyShown)
        return;
    busyShown = on;
    if (on)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

bool BusyCursorShown()
{
    return busyShown;
}

} // namespace forms
