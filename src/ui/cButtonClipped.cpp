/*
 * Keeps a picture and a mask cell for each state in one strip and composes the button anew at each
 * paint. Loading a picture fills its own state's cells and refreshes those of states that have
 * none. Painting copies what lies behind the canvas, lays the sprite and then the caption over it,
 * and hands the finished image to the canvas. Pictures and caption may be set before the canvas is
 * attached; painting does nothing until then.
 */
#include "cButtonClipped.h"

#include "CaptionContrast.h"

#include "ResToPicture.h"
#include "SpriteCells.h"
#include "TextOnImage.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace {

constexpr int InvalidPicture = 481;
constexpr int DisabledIndex = ButtonDisabled - 1;

draw::Colour sampleTransparent(const QImage& picture)
{
    // Pixel (1, 1) exists only from 2 by 2 up; a smaller picture yields 0, which loadPicture takes
    // as no colour chosen yet.
    if (picture.width() < 2 || picture.height() < 2)
        return 0;
    return draw::FromQColor(picture.pixelColor(1, 1));
}

QImage cellImage(const QImage& strip, QPoint at, QSize cell)
{
    return strip.copy(QRect(at, cell));
}

} // namespace

cButtonClipped::cButtonClipped() = default;

void cButtonClipped::setCanvas(ButtonCanvas* pic)
{
    attach(pic);
    if (pic)
        refreshPlace();
}

void cButtonClipped::loadPicture(const QString& picType, const QString& picName, std::int32_t state)
{
    const QImage picture = ResDataToPicture(picType, picName);
    // Checked before the other overload runs, so data that is no picture changes neither the strip
    // nor the transparent colour.
    if (picture.isNull())
        throw rt::Error(InvalidPicture, QStringLiteral("Invalid picture"));
    loadPicture(picture, state);
}

void cButtonClipped::loadPicture(const QImage& picture, std::int32_t state)
{
    // Must precede storeCells, which cuts the cells with this colour.
    if (m_transparent == 0)
        m_transparent = sampleTransparent(picture);
    if (m_strip.isNull()) {
        m_cell = picture.size();
        m_strip = MakeSpriteStrip(m_cell, StripCells);
    }
    storeCells(picture, StateIndex(state));
}

void cButtonClipped::storeCells(const QImage& picture, int stateIndex)
{
    const SpriteCellPair cells = MakeSpriteCells(picture, draw::ToQColor(m_transparent).rgb(), m_cell);
    PutCell(m_strip, cells.picture, cellAt(stateIndex, 0).x());
    PutCell(m_strip, cells.mask, cellAt(stateIndex, 1).x());
    // Set before the fill below, which would otherwise overwrite the cells just stored with the
    // normal ones.
    m_loaded[static_cast<std::size_t>(stateIndex)] = true;
    // Done after every load, so a normal picture that arrives late still reaches the states
    // without their own.
    fillMissingCells();
}

// A state without a picture of its own shows the normal one, greyed when disabled.
void cButtonClipped::fillMissingCells()
{
    const QImage normal = cellImage(m_strip, cellAt(0, 0), m_cell);
    const QImage mask = cellImage(m_strip, cellAt(0, 1), m_cell);
    // Starts at 1 because the normal cell is the source of the copies.
    for (int k = 1; k < ButtonStateCount; ++k) {
        if (m_loaded[static_cast<std::size_t>(k)])
            continue;
        PutCell(m_strip, k == DisabledIndex ? GreyedCell(normal, mask) : normal, cellAt(k, 0).x());
        PutCell(m_strip, mask, cellAt(k, 1).x());
    }
}

void cButtonClipped::setHDCParent(const BackgroundSource* hdc)
{
    m_parent = hdc;
    // A null source gives the choice back to the canvas's container at the next refreshPlace.
    m_parentGiven = hdc != nullptr;
}

void cButtonClipped::setLeft(int l)
{
    m_left = l;
    m_leftGiven = true;
}

void cButtonClipped::setTop(int t)
{
    m_top = t;
    m_topGiven = true;
}

int cButtonClipped::spritexFromState(std::int32_t state, int which) const
{
    return cellAt(StateIndex(state), which).x();
}

QPoint cButtonClipped::cellAt(int stateIndex, int which) const
{
    // Each state takes two cells, picture then mask: with cells 40 wide, the mask of the pressed
    // state (index 2) lies at (2 * 2 + 1) * 40 = 200.
    return {(2 * stateIndex + which) * m_cell.width(), 0};
}

void cButtonClipped::show()
{
    paint(buttonState());
}

void cButtonClipped::showstate(std::optional<std::int32_t> state)
{
    paint(state.value_or(buttonState()));
}

void cButtonClipped::setCaption(const QString& newCaption)
{
    m_caption = newCaption;
    // The present width is the minimum, so a longer caption widens the canvas but a shorter one
    // does not narrow it. Without a canvas the caption is only kept, and the first paint makes
    // room for it.
    if (ButtonCanvas* pic = canvas())
        pic->resize(fittedSize(pic->size().width()));
}

// One cell high plus the caption's line, and at least as wide as the caption.
QSize cButtonClipped::fittedSize(int width) const
{
    QSize size(width, m_cell.height());
    if (!m_caption.isEmpty()) {
        // Needs an attached canvas, whose font decides the caption's size.
        const QFont font = canvas()->font();
        size.rheight() += TextHeightOnImage(font, m_caption);
        size.setWidth(std::max(width, TextWidthOnImage(font, m_caption)));
    }
    return size;
}

// The canvas may have moved since it was attached; what lies behind it is read again
// unless the holder gave it.
void cButtonClipped::refreshPlace()
{
    ButtonCanvas& pic = *canvas();
    if (!m_parentGiven)
        m_parent = &pic.container();
    if (!m_leftGiven)
        m_left = pic.position().x();
    if (!m_topGiven)
        m_top = pic.position().y();
}

void cButtonClipped::sizeToCell()
{
    // Sizing happens once, at the first paint with a canvas; later paints take the size the canvas
    // then has.
    m_sized = true;
    canvas()->resize(fittedSize(m_cell.width()));
}

void cButtonClipped::paint(std::int32_t state)
{
    if (!canvas())
        return;
    refreshPlace();
    if (!m_sized)
        sizeToCell();
    // Read after sizeToCell, so that the background copied below covers the final size.
    const QSize size = canvas()->size();
    QImage image = m_parent->pixels(QRect(QPoint(m_left, m_top), size)).convertToFormat(QImage::Format_RGB32);
    if (!m_strip.isNull()) {
        const int k = StateIndex(state);
        // Centres the cell across the canvas; halves go to the even pixel, so a spare width of 5
        // gives 2 and one of 7 gives 4.
        const int x = static_cast<int>(rt::RoundHalfEven((size.width() - m_cell.width()) / 2.0));
        PaintSprite(image, QPoint(x, 0), m_strip, cellAt(k, 0), cellAt(k, 1), m_cell);
    }
    if (!m_caption.isEmpty())
        paintCaption(image, state);
    canvas()->display(image);
}

void cButtonClipped::paintCaption(QImage& image, std::int32_t state) const
{
    // A copy, so the underline for hover and press does not reach the canvas's own font.
    QFont font = canvas()->font();
    font.setUnderline(state == ButtonOver || state == ButtonPressed);
    // The caption rests one pixel up and to the left, and moves down and right when pressed.
    const int shift = state == ButtonPressed ? 0 : 1;
    const double x = image.width() / 2.0 - TextWidthOnImage(font, m_caption) / 2.0;
    // One line's height above the foot, the room that fittedSize adds below the cell.
    const int y = image.height() - TextHeightOnImage(font, QStringLiteral(" "));
    const QPoint at(static_cast<int>(rt::RoundHalfEven(x)) - shift, y - shift);
    // What lies under the caption's line (below the picture) decides which colour reads on it.
    const QColor under = MeanColour(image, QRect(0, at.y(), image.width(), TextHeightOnImage(font, m_caption)));
    const draw::Colour enabled = ReadableCaptionColour(CaptionColor, under);
    const draw::Colour colour =
        state == ButtonDisabled ? DisabledCaptionColour(ReadableCaptionColour(DisabledCaptionColor, under), under)
                                : enabled;
    DrawTextAt(image, font, colour, at, m_caption);
}
