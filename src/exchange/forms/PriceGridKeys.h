#pragma once

#include <QKeyEvent>

// The rows a key moves the price windows' grids by: Enter (Shift+Enter back), the arrows
// and the page keys of 14 rows; 0 for any other key.
inline int PriceGridStep(const QKeyEvent& event)
{
    constexpr int PageRows = 14;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return event.modifiers() & Qt::ShiftModifier ? -1 : 1;
    case Qt::Key_Down:
        return 1;
    case Qt::Key_Up:
        return -1;
    case Qt::Key_PageDown:
        return PageRows;
    case Qt::Key_PageUp:
        return -PageRows;
    default:
        return 0;
    }
}
