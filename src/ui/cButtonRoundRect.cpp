/*
 * Draws a button's four state images ahead of time, so that show only has to display one.
 * Attaching a canvas finds its label, hides it and builds the images; the label goes on holding
 * the caption and font. Each build starts from the background, adds shadow and face, then outline
 * and text. Changing the face colour does not rebuild anything: it shows after the next
 * createBitmaps or setCaption.
 */
#include "cButtonRoundRect.h"

#include "CaptionContrast.h"

#include "AntiAliasCircles.h"
#include "CanvasLabel.h"
#include "FontStuff.h"
#include "TextOnImage.h"

#include "platform/draw/Fonts.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr draw::Colour DisabledGrey = 0xC0C0C0;
constexpr draw::Colour HoverOutline = 0xC0C000;
constexpr int PressedShift = 3;
// Shared by measuring and drawing, so that the lines break at the same words in both.
constexpr int TextFlags = Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop;

struct FaceLook {
    draw::Colour outline;
    draw::Colour text;
};

// The caption reads on the face in every state; a disabled one is faded but readable.
FaceLook lookOf(std::int32_t state, draw::Colour face)
{
    const QColor faceColour = draw::ToQColor(face);
    const draw::Colour text = ReadableCaptionColour(draw::Black, faceColour);
    if (state == ButtonDisabled)
        return {DisabledGrey, DisabledCaptionColour(text, faceColour)};
    if (state == ButtonOver)
        return {HoverOutline, text};
    // Normal and pressed share these colours; the pressed image differs by its shift and its
    // missing shadow.
    return {draw::Black, text};
}

void fillFace(QImage& image, const QRect& face, draw::Colour colour)
{
    // Filled without anti-aliasing; buildImage draws the smooth outline over it afterwards.
    QPainter painter(&image);
    QPainterPath path;
    path.addRoundedRect(QRectF(face.topLeft(), face.size()), 5, 5);
    painter.fillPath(path, draw::ToQColor(colour));
}

// The wrapped text centred across the box and, by its height, down it.
void drawCentredText(QImage& image, const QFont& font, draw::Colour colour, const QRect& box,
                     const QString& text)
{
    const QRect measured = MeasureTextBox(font, box, TextFlags, text);
    // A text 16 high in a box 40 high starts 12 below its top. A text taller than the box gives a
    // negative offset and sticks out above and below alike.
    const int top = box.top() + (box.height() - measured.height()) / 2;
    DrawTextBox(image, font, colour, QRect(box.left(), top, box.width(), measured.height()), TextFlags, text);
}

} // namespace

cButtonRoundRect::cButtonRoundRect() = default;

void cButtonRoundRect::setCanvas(ButtonCanvas* pic)
{
    attach(pic);
    m_label = pic ? FindCanvasLabel(*pic) : nullptr;
    if (!m_label)
        return;
    // The painter draws the caption itself, so the label must not show as well.
    m_label->hide();
    createBitmaps();
}

void cButtonRoundRect::terminate()
{
    ButtonPainter::terminate();
    // The label belongs to the canvas being let go. From here on Caption is empty and setCaption
    // does nothing.
    m_label = nullptr;
}

void cButtonRoundRect::createBitmaps()
{
    // Both are needed: textBox reads the canvas's size, buildImage the label's font and caption.
    if (!canvas() || !m_label)
        return;
    const QImage background = backgroundImage();
    // The states that are not pressed share their shadow and face: they are drawn once.
    const QImage raised = buildFace(background, false);
    const QImage pressed = buildFace(background, true);
    for (int k = 0; k < ButtonStateCount; ++k) {
        const std::int32_t state = k + 1;
        m_images[static_cast<std::size_t>(k)] = buildImage(state == ButtonPressed ? pressed : raised, state);
    }
}

QImage cButtonRoundRect::buildFace(const QImage& background, bool pressed) const
{
    QImage image = background;
    const int cx = image.width();
    const int cy = image.height();
    const int shift = pressed ? PressedShift : 0;
    // Drawn before the face, which then covers the inner part and leaves the rim. A pressed button
    // has no shadow and sits where it would fall.
    if (!pressed)
        DrawAARoundRect(image, 4, 4, cx - 5, cy - 5, 7, 4, 0.2F, draw::Black);
    // The face region ends one pixel inside its right and bottom edges.
    const QRect face = QRect(QPoint(1, 1), QPoint(cx - 6, cy - 6)).translated(shift, shift);
    // On a 100 by 40 image the raised face runs from (1, 1) to (94, 34), the pressed one from (4,
    // 4) to (97, 37).
    fillFace(image, face, m_backColor);
    return image;
}

QImage cButtonRoundRect::buildImage(const QImage& face, std::int32_t state) const
{
    QImage image = face;
    const int cx = image.width();
    const int cy = image.height();
    const int shift = state == ButtonPressed ? PressedShift : 0;
    const FaceLook look = lookOf(state, m_backColor);
    DrawAARoundRect(image, 1 + shift, 1 + shift, cx - 5, cy - 5, 7, 2, 1.0F, look.outline);
    // Taken from the label at each build, so a changed label font needs createBitmaps to show.
    const QFont font = CreateLabelFonts(draw::ScreenDpi, m_label->font()).plain;
    drawCentredText(image, font, look.text, textBox().translated(shift, shift), m_label->caption());
    return image;
}

QRect cButtonRoundRect::textBox() const
{
    const QSize size = canvas()->size();
    // The raised face less 2 pixels on each side: a 100 by 40 canvas gives (3, 3) to (92, 32), 90
    // by 30 pixels. It follows the canvas's present size, so the images have to be built again
    // after a resize.
    return QRect(QPoint(1, 1), QPoint(size.width() - 6, size.height() - 6)).adjusted(2, 2, -2, -2);
}

bool cButtonRoundRect::captionFits() const
{
    if (!canvas() || !m_label)
        return false;
    const QFont font = CreateLabelFonts(draw::ScreenDpi, m_label->font()).plain;
    const QRect box = textBox();
    const QString caption = m_label->caption();
    const QRect wrapped = MeasureTextBox(font, box, TextFlags, caption);
    const QFontMetrics metrics(font);
    // Word wrap does not break inside a word, so one that is too long runs past the sides without
    // adding height; each word is therefore measured by itself. An empty caption has no words and
    // passes this part.
    bool wordsFit = true;
    for (const QString& word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        wordsFit = wordsFit && metrics.horizontalAdvance(word) <= box.width();
    return wordsFit && wrapped.height() <= box.height();
}

void cButtonRoundRect::show()
{
    // The four images are built together, so the first stands for all; before a build there is
    // nothing to display.
    if (!m_images[0].isNull())
        display(m_images);
}

QString cButtonRoundRect::Caption() const
{
    return m_label ? m_label->caption() : QString();
}

void cButtonRoundRect::setCaption(const QString& newCaption)
{
    if (!m_label)
        return;
    // The label is the only store of the caption, so it must change before the images are built
    // from it. The rebuild does not display them; that takes a show.
    m_label->setCaption(newCaption);
    createBitmaps();
}
