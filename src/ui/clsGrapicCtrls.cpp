/*
 * Builds the four state images of a check box or radio button from the background, the wrapped
 * caption and a glyph cell. InitializeTypeAndScheme supplies the sheet and cell size, which every
 * later position depends on. buildImages first fits the canvas height, then works out one text box
 * and glyph position shared by all states, and buildImage paints each one. A change of value only
 * marks the images for rebuilding.
 */
#include "clsGrapicCtrls.h"

#include "CaptionContrast.h"
#include "FontStuff.h"
#include "SpriteCells.h"
#include "TextOnImage.h"
#include "clsCtrlBitmaps.h"

#include "platform/draw/Fonts.h"
#include "platform/runtime/Convert.h"

namespace {

// Measuring and drawing share these flags so that the caption wraps alike in both.
constexpr int TextFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
// Tall enough for any caption a dialog gives.
constexpr int MeasureHeight = 10000;

} // namespace

// How one state's image shows the caption.
struct clsGrapicCtrls::TextLook {
    QFont font;
    draw::Colour colour;
    int shift; // of the text box, right and down
};

clsGrapicCtrls::clsGrapicCtrls() : LabelPainter(draw::Black)
{
}

void clsGrapicCtrls::InitializeTypeAndScheme(int iType, int iScheme)
{
    // Without program-wide pictures the sheet stays null and buildImage paints the caption alone.
    if (const clsCtrlBitmaps* bitmaps = CtrlBitmaps())
        InitializeTypeAndScheme(*bitmaps, iType, iScheme);
}

void clsGrapicCtrls::InitializeTypeAndScheme(const clsCtrlBitmaps& bitmaps, int iType, int iScheme)
{
    m_sheet = bitmaps.getbitmap(iType, iScheme);
    m_glyphWidth = bitmaps.Width(iType, iScheme);
    m_glyphHeight = bitmaps.Height(iType, iScheme);
}

void clsGrapicCtrls::setValue(bool on)
{
    m_value = on;
    markForRebuild();
}

void clsGrapicCtrls::click()
{
    setValue(!m_value);
}

int clsGrapicCtrls::spritexFromState(std::int32_t state, int which) const
{
    // Each state has two neighbouring cells, picture then mask. For state index 2, the mask and a
    // glyph width of 13, x is (2 * 2 + 1) * 13 = 65.
    return (2 * StateIndex(state) + which) * m_glyphWidth;
}

// The caption's wrapped height plus one; the canvas is fitted to it on the first
// build only.
int clsGrapicCtrls::fitHeight(const QFont& font)
{
    const int width = canvas()->size().width();
    const QRect area(m_glyphWidth, 0, width - m_glyphWidth, MeasureHeight);
    const int h = MeasureTextBox(font, area, TextFlags, label().caption()).height() + 1;
    // Later builds still return the height of the current caption, but the canvas keeps its first
    // height.
    if (!m_sized) {
        m_sized = true;
        canvas()->resize(QSize(width, std::max(m_glyphHeight, h)));
    }
    return h;
}

StateImages clsGrapicCtrls::buildImages()
{
    const LabelFonts fonts = CreateLabelFonts(draw::ScreenDpi, label().font());
    // May resize the canvas, so the size is read only afterwards.
    const int h = fitHeight(fonts.plain);
    const QSize size = canvas()->size();
    // The two centrings round halves differently: with 5 pixels to spare the text starts at 3 (2.5
    // + 0.5), the glyph at 2 (2.5 to the even number).
    const auto t = static_cast<int>(rt::Int((size.height() - h) / 2.0 + 0.5));
    const auto g = static_cast<int>(rt::RoundHalfEven((size.height() - m_glyphHeight) / 2.0));
    const QRect textBox(m_glyphWidth, t, size.width() - m_glyphWidth, h);
    // The caption stands on whatever lies under the control: cream panels and the form's
    // gradient alike.
    const QColor under = MeanColour(backgroundImage(), textBox);
    const draw::Colour normal = ReadableCaptionColour(normalTextColor(), under);
    const draw::Colour over = ReadableCaptionColour(overTextColor(), under);
    const draw::Colour disabled = DisabledCaptionColour(ReadableCaptionColour(disabledTextColor(), under), under);
    // Over and pressed share font and colour; pressed moves the text by one pixel, while the glyph
    // stays put and changes only its cell.
    return {buildImage(ButtonNormal, {fonts.plain, normal, 0}, textBox, g),
            buildImage(ButtonOver, {fonts.underlined, over, 0}, textBox, g),
            buildImage(ButtonPressed, {fonts.underlined, over, 1}, textBox, g),
            buildImage(ButtonDisabled, {fonts.plain, disabled, 0}, textBox, g)};
}

QImage clsGrapicCtrls::buildImage(std::int32_t state, const TextLook& look, const QRect& textBox,
                                  int glyphTop) const
{
    QImage image = backgroundImage();
    DrawTextBox(image, look.font, look.colour, textBox.translated(look.shift, look.shift), TextFlags,
                label().caption());
    if (!m_sheet.isNull()) {
        // The sheet's second row holds the glyphs for the value on.
        const int row = m_value ? m_glyphHeight : 0;
        PaintSprite(image, QPoint(0, glyphTop), m_sheet, QPoint(spritexFromState(state, 0), row),
                    QPoint(spritexFromState(state, 1), row), QSize(m_glyphWidth, m_glyphHeight));
    }
    return image;
}
