#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

// The controls that a clsScrollControl moves, as it sees them: positions and sizes in
// pixels of their containers. The widgets of ui/forms implement these; tests drive fakes.

class ScrollPart {
public:
    virtual ~ScrollPart() = default;
    virtual QRect geometry() const = 0;
    virtual void setGeometry(const QRect& area) = 0;
    virtual void setVisible(bool on) = 0;
    // In front of its siblings.
    virtual void raise() = 0;
};

class ScrollBarPart : public ScrollPart {
public:
    virtual int value() const = 0;
    // A new value raises the bar's change, from which the host calls vs1change or hs1change.
    virtual void setValue(int value) = 0;
    virtual int maximum() const = 0;
    // A bar whose range follows the page takes the scrollable length and the visible
    // length (the page step) here, in pixels; a bar of a fixed range ignores it.
    virtual void setRange(int maximum, int pageStep)
    {
        (void)maximum;
        (void)pageStep;
    }
};

// The page picture, inside the viewport.
class SheetPart : public ScrollPart {
public:
    virtual QSize viewportSize() const = 0;
    virtual QImage image() const = 0;
};

// A frozen header picture on the sheet.
class HeaderPart : public ScrollPart {
public:
    // Shows the picture, sized to it.
    virtual void setPicture(const QImage& picture) = 0;
};
