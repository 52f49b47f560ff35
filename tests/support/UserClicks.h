#pragma once

#include <QApplication>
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
