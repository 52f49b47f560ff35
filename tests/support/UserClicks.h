#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

// The mouse as a user moves and clicks it on a widget: moves without a button, presses and
// releases with the left one.
inline void mouseAt(QWidget& widget, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// The mouse comes onto the point (owner-drawn controls take their hover look at the second
// move), then the button goes down and up.
inline void clickAt(QWidget& widget, QPoint at)
{
    for (const QEvent::Type type :
         {QEvent::MouseMove, QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        mouseAt(widget, type, at);
    QApplication::processEvents();
}

// A key as the keyboard types it: pressed and released where the window's focus is (the
// window itself when nothing in it has the focus), with the text it gives. Backtab comes
// with Shift.
inline void typeKey(QWidget& window, int key)
{
    const QString text = key == Qt::Key_Space                             ? QStringLiteral(" ")
                         : key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r")
                         : key == Qt::Key_Escape                          ? QStringLiteral("\x1b")
                                                                          : QString();
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QWidget* focus = window.focusWidget();
        QKeyEvent event(type, key, modifiers, text);
        QApplication::sendEvent(focus ? focus : &window, &event);
    }
    QApplication::processEvents();
}
