#pragma once

#include "cButton.h"

#include <QImage>

#include <array>
#include <memory>

class clsMouseTracker;

// One image per state, normal first.
using StateImages = std::array<QImage, ButtonStateCount>;

// What every button painter shares: the canvas, the state and the pressed flag, and
// the state machine that the canvas's mouse events and the tracker drive. Painters
// add their images and paint them in show().
class ButtonPainter : public cButton {
public:
    ~ButtonPainter() override;
    ButtonPainter(const ButtonPainter&) = delete;
    ButtonPainter& operator=(const ButtonPainter&) = delete;

    void terminate() override;
    ButtonCanvas* canvas() const override { return m_canvas; }
    // Nothing by default.
    draw::Colour TransparentColor() const override { return 0; }
    void setTransparentColor(draw::Colour colour) override;
    void mousemove(double x, double y) override;
    void mousedown() override;
    void mouseup() override;
    std::int32_t buttonState() const override { return m_state; }
    void setButtonState(std::int32_t state) override;
    // The canvas's size by default.
    int Height() const override;
    int Width() const override;
    bool enabled() const override;
    void setEnabled(bool on) override;
    // Nothing by default.
    draw::Colour backColor() const override { return 0; }
    void setBackColor(draw::Colour colour) override;
    // The tracker's call once the cursor has left: normal again, unless disabled.
    void mouseExit(const QString& key, const QObject* window) override;

    bool pressedFlag() const { return m_pressed; }
    // The tracker that tells the painter when the cursor has left; nullptr after terminate.
    clsMouseTracker* tracker() const { return m_tracker; }

protected:
    // With a tracker of its own.
    ButtonPainter();
    // With a tracker it shares, which must outlive the painter.
    explicit ButtonPainter(clsMouseTracker& sharedTracker);

    // Keeps the canvas (nullptr lets it go).
    void attach(ButtonCanvas* pic);
    // The painter no longer hears when the cursor leaves.
    void stopTracking();
    // What lies behind the canvas, at its size.
    QImage backgroundImage() const;
    // Shows the image of the current state.
    void display(const StateImages& images);

private:
    std::unique_ptr<clsMouseTracker> m_ownTracker;
    clsMouseTracker* m_tracker = nullptr;
    ButtonCanvas* m_canvas = nullptr;
    // The window registered with the tracker, kept to unregister after the canvas went.
    const QObject* m_window = nullptr;
    std::int32_t m_state = ButtonNormal;
    bool m_pressed = false;
};
