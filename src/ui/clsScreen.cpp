/*
 * Copies the screen area of one of the program's own windows, frame included, onto a painter. An
 * unknown handle or a failed grab draws nothing.
 */
#include "clsScreen.h"

#include "frame/WindowHandle.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

namespace {

QWindow* windowWithHandle(std::int32_t handle)
{
    if (handle == 0)
        return nullptr;
    const QList<QWindow*> windows = QGuiApplication::allWindows();
    for (QWindow* window : windows) {
        // handle() is tested first because winId() would create a native window for one that has
        // none yet.
        if (window->handle() && WindowHandleFromId(window->winId()) == handle)
            return window;
    }
    return nullptr;
}

} // namespace

void clsScreen::Capture(std::int32_t control_hWnd, QPainter& picSourceHdc)
{
    QWindow* window = windowWithHandle(control_hWnd);
    if (!window)
        return;
    QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect area = window->frameGeometry();
    // Window 0 means the whole screen, so anything covering the window appears in the picture too.
    const QPixmap shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (!shot.isNull())
        picSourceHdc.drawPixmap(0, 1, shot);
}
