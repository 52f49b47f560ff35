#pragma once

#include "platform/draw/Colour.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QObject;

// What the button painters need of the windows they paint on. The widgets of
// ui/forms implement these; tests drive fakes. Every size and position is in pixels.

// Pixels of a window's background, whatever the controls on it show.
class BackgroundSource {
public:
    virtual ~BackgroundSource() = default;
    // The area in the source's own coordinates; parts outside the source are black.
    virtual QImage pixels(const QRect& area) const = 0;
};

// The hidden label placed inside a canvas that gives a painter its text.
class ButtonLabel {
public:
    virtual ~ButtonLabel() = default;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;
    // Sized in points.
    virtual QFont font() const = 0;
    virtual draw::Colour textColor() const = 0;
    // Inside the canvas.
    virtual QRect geometry() const = 0;
    virtual Qt::Alignment alignment() const = 0;
    virtual void hide() = 0;
};

// The borderless picture box that a painter paints its state images on.
class ButtonCanvas {
public:
    virtual ~ButtonCanvas() = default;
    // The window that the mouse trackers compare; only compared, never used.
    virtual const QObject* hWnd() const = 0;
    virtual QString name() const = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool on) = 0;
    virtual QSize size() const = 0;
    virtual void resize(const QSize& size) = 0;
    virtual QFont font() const = 0;
    // What lies behind the canvas, and the canvas's place in it.
    virtual const BackgroundSource& container() const = 0;
    virtual QPoint position() const = 0;
    // The label search; nullptr when the canvas holds no label. Owned by the canvas.
    virtual ButtonLabel* findLabel() = 0;
    // Shows the image (at the canvas's size) as the canvas's picture.
    virtual void display(const QImage& image) = 0;
};
