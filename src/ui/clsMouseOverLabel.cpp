/*
 * Builds the four images of a text label that acts as a button: normal, under the mouse, pressed
 * and disabled. buildImages describes each state as a TextLook, and buildImage draws that look
 * over a fresh background image. The setters only store a value and mark the images for
 * rebuilding.
 */
#include "clsMouseOverLabel.h"

#include "FontStuff.h"
#include "TextOnImage.h"

#include "platform/draw/Fonts.h"

#include <QPainter>

#include <optional>

namespace {

constexpr int BoxLine = 2;

// A frame of two-pixel lines just inside the rectangle (corners included).
void drawBox(QImage& image, const QRect& outer, draw::Colour colour)
{
    QPainter painter(&image);
    const QColor ink = draw::ToQColor(colour);
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), BoxLine), ink);
    // bottom() is the last row inside the rectangle, so with a bottom of 19 the line covers rows
    // 18 and 19.
    painter.fillRect(QRect(outer.left(), outer.bottom() - BoxLine + 1, outer.width(), BoxLine), ink);
    painter.fillRect(QRect(outer.left(), outer.top(), BoxLine, outer.height()), ink);
    painter.fillRect(QRect(outer.right() - BoxLine + 1, outer.top(), BoxLine, outer.height()), ink);
}

} // namespace

// How one state's image shows the text.
struct clsMouseOverLabel::TextLook {
    draw::Colour colour;
    bool underlined;
    bool shadow;
    int shift;                // of the text box, right and down
    std::optional<QRect> box; // the highlight box
};

clsMouseOverLabel::clsMouseOverLabel(clsMouseTracker& programTracker)
    : LabelPainter(programTracker, DefaultDisabledText)
{
}

void clsMouseOverLabel::setBorderColor(draw::Colour colour)
{
    m_borderColor = colour;
    markForRebuild();
}

void clsMouseOverLabel::setHighlightBox(bool on)
{
    m_highlightBox = on;
    markForRebuild();
}

void clsMouseOverLabel::setHasDropShadow(bool on)
{
    m_hasDropShadow = on;
    markForRebuild();
}

StateImages clsMouseOverLabel::buildImages()
{
    const QSize size = canvas()->size();
    // With the highlight box off this gives no box, and the underline marks the hover and pressed
    // states instead.
    const auto boxed = [this](QRect area) { return m_highlightBox ? std::optional(area) : std::nullopt; };
    const TextLook normal{normalTextColor(), false, m_hasDropShadow, 0, std::nullopt};
    const TextLook over{overTextColor(), !m_highlightBox, m_hasDropShadow, 0,
                        boxed(QRect(QPoint(1, 1), QPoint(size.width() - 2, size.height() - 2)))};
    // On a canvas of 100 by 20 the hover box runs from (1, 1) to (98, 18) and this one from (2, 2)
    // to (99, 19). The box keeps its size and moves one pixel along with the text.
    const TextLook pressed{overTextColor(), !m_highlightBox, false, 1,
                           boxed(QRect(QPoint(2, 2), QPoint(size.width() - 1, size.height() - 1)))};
    const TextLook disabled{disabledTextColor(), false, false, 0, std::nullopt};
    return {buildImage(normal), buildImage(over), buildImage(pressed), buildImage(disabled)};
}

QImage clsMouseOverLabel::buildImage(const TextLook& look) const
{
    QImage image = backgroundImage();
    const LabelFonts fonts = CreateLabelFonts(draw::ScreenDpi, label().font());
    const QString text = label().caption();
    // Only the horizontal alignment is taken from the label; the text starts at the top of its box
    // and wraps at words.
    const int flags =
        static_cast<int>(label().alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextWordWrap;
    const QRect textBox = label().geometry().translated(look.shift, look.shift);
    if (look.shadow) {
        // The choice rests on the normal text colour even for the hover image, so the shadow does
        // not change colour under the mouse.
        const draw::Colour shadow = normalTextColor() == draw::Black ? draw::White : draw::Black;
        DrawTextBox(image, fonts.plain, shadow, textBox.translated(0, 1), flags, text);
    }
    if (look.box)
        drawBox(image, *look.box, m_borderColor);
    // Drawn last, so that the text lies over both the shadow and the box.
    DrawTextBox(image, look.underlined ? fonts.underlined : fonts.plain, look.colour, textBox, flags, text);
    return image;
}
