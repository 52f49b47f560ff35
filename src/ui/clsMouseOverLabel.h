#pragma once

#include "LabelPainter.h"

// A text label that behaves as a button: underlined (or boxed) and in the hover
// colour under the mouse, with an optional drop shadow. It shares the program-wide
// mouse tracker.
class clsMouseOverLabel : public LabelPainter {
public:
    static constexpr draw::Colour DefaultBorderColor = draw::Rgb(161, 174, 64);
    static constexpr draw::Colour DefaultDisabledText = 0x444444;

    // The tracker must outlive the label.
    explicit clsMouseOverLabel(clsMouseTracker& programTracker);

    draw::Colour BorderColor() const { return m_borderColor; }
    void setBorderColor(draw::Colour colour);
    // A box in the border colour instead of the underline under the mouse.
    bool highlightBox() const { return m_highlightBox; }
    void setHighlightBox(bool on);
    bool hasDropShadow() const { return m_hasDropShadow; }
    void setHasDropShadow(bool on);

protected:
    StateImages buildImages() override;

private:
    struct TextLook;
    QImage buildImage(const TextLook& look) const;

    draw::Colour m_borderColor = DefaultBorderColor;
    bool m_highlightBox = false;
    bool m_hasDropShadow = true;
};
