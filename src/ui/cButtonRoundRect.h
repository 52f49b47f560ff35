#pragma once

#include "ButtonPainter.h"

// A rounded text button with an anti-aliased outline and a soft shadow. Its text and
// font come from the hidden label inside its canvas.
class cButtonRoundRect : public ButtonPainter {
public:
    static constexpr draw::Colour FaceColour = draw::Rgb(240, 238, 224);

    cButtonRoundRect();

    // Finds and hides the label and builds the images; without a label it says so and
    // the button stays blank.
    void setCanvas(ButtonCanvas* pic) override;
    void terminate() override;
    void createBitmaps();
    void show() override;
    QString Caption() const override;
    // Sets the label's caption and builds the images again.
    void setCaption(const QString& newCaption) override;
    // The face colour of the images built from now on.
    draw::Colour backColor() const override { return m_backColor; }
    void setBackColor(draw::Colour colour) override { m_backColor = colour; }

    const StateImages& images() const { return m_images; }
    // The caption, wrapped as drawn, shows whole on the face: no word is cut at its
    // sides and no line falls off its foot.
    bool captionFits() const;

private:
    QRect textBox() const;
    // The background with the button's shadow and face, raised or pressed.
    QImage buildFace(const QImage& background, bool pressed) const;
    QImage buildImage(const QImage& face, std::int32_t state) const;

    ButtonLabel* m_label = nullptr;
    draw::Colour m_backColor = FaceColour;
    StateImages m_images;
};
