#pragma once

#include "ButtonPainter.h"

// What the hover label and the graphic check box share: text, font, colour and place
// from the hidden label inside the canvas, and four state images built again at the
// next show once anything they show has changed.
class LabelPainter : public ButtonPainter {
public:
    // Finds and hides the label and takes its text colour as the normal one; without
    // a label it says so and the control stays blank.
    void setCanvas(ButtonCanvas* pic) override;
    void terminate() override;
    void show() override;
    QString Caption() const override;
    void setCaption(const QString& newCaption) override;
    // Disabled, it also stops hearing from the tracker, so that no later exit
    // changes its state.
    void setEnabled(bool on) override;

    draw::Colour normalTextColor() const { return m_normalText; }
    void setNormalTextColor(draw::Colour colour);
    draw::Colour overTextColor() const { return m_overText; }
    void setOverTextColor(draw::Colour colour);
    draw::Colour disabledTextColor() const { return m_disabledText; }
    void setDisabledTextColor(draw::Colour colour);

protected:
    // With a tracker of its own, or one it shares.
    explicit LabelPainter(draw::Colour disabledText);
    LabelPainter(clsMouseTracker& sharedTracker, draw::Colour disabledText);

    void markForRebuild() { m_rebuild = true; }
    const ButtonLabel& label() const { return *m_label; }
    // Called with a canvas and a label.
    virtual StateImages buildImages() = 0;

private:
    ButtonLabel* m_label = nullptr;
    StateImages m_images;
    bool m_rebuild = true;
    draw::Colour m_normalText = draw::Black;
    draw::Colour m_overText = draw::Black;
    draw::Colour m_disabledText;
};
