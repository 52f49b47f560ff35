#pragma once

#include "ButtonCanvas.h"
#include "mouseTrackable.h"

#include "platform/draw/Colour.h"

#include <QString>

#include <cstdint>

// Button states.
constexpr std::int32_t ButtonNormal = 1;
constexpr std::int32_t ButtonOver = 2;
constexpr std::int32_t ButtonPressed = 3;
constexpr std::int32_t ButtonDisabled = 4;
constexpr int ButtonStateCount = 4;

// The position (0 to 3) of a state's image; a state outside 1 to 4 counts as normal.
int StateIndex(std::int32_t state);

// An owner-drawn button: a painter attached to a canvas. The host window forwards the
// canvas's mouse events and handles the canvas's click itself; a painter never clicks.
// Implemented by cButtonClipped, cButtonRoundRect, clsMouseOverLabel and clsGrapicCtrls.
class cButton : public mouseTrackable {
public:
    // Unregisters from the tracker and lets the canvas go; holders call it on unload.
    virtual void terminate() = 0;
    virtual ButtonCanvas* canvas() const = 0;
    // The canvas is not owned and must outlive the painter or its terminate.
    virtual void setCanvas(ButtonCanvas* pic) = 0;
    virtual draw::Colour TransparentColor() const = 0;
    virtual void setTransparentColor(draw::Colour colour) = 0;
    // The coordinates are not used.
    virtual void mousemove(double x, double y) = 0;
    virtual void mousedown() = 0;
    virtual void mouseup() = 0;
    // Paints the current state onto the canvas.
    virtual void show() = 0;
    virtual std::int32_t buttonState() const = 0;
    // Repaints only when the state changes.
    virtual void setButtonState(std::int32_t state) = 0;
    virtual int Height() const = 0;
    virtual int Width() const = 0;
    virtual QString Caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;
    // The canvas's own enabled flag; setting it gives state 1 or 4.
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool on) = 0;
    virtual draw::Colour backColor() const = 0;
    virtual void setBackColor(draw::Colour colour) = 0;
};
