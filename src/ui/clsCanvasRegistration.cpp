/*
 * Converts page margins from inches to canvas units and derives the drawing rectangle and font
 * scale from them. Margins, orientation and FontScaleFactor are inputs that recompute reads, so
 * they must be in place before a canvas is set. The results stay fixed until the next
 * registration, even if an input changes meanwhile.
 */
#include "clsCanvasRegistration.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <limits>

namespace {

// The page is taken as 8 by 11 inches, not 8.5 by 11.
constexpr float PageShortInches = 8;
constexpr float PageLongInches = 11;

std::int16_t sixteenBits(float value)
{
    return rt::CInt(rt::Variant(value));
}

// 16-bit arithmetic as the original did it: a result past 16 bits is an overflow.
std::int16_t checked(std::int32_t value)
{
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        throw rt::Error::overflow();
    return static_cast<std::int16_t>(value);
}

} // namespace

void clsCanvasRegistration::RegisterCanvasScaleAndMargins(draw::Canvas* thecanvas, float left, float top,
                                                          float right, float bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    // Last, because it recomputes from the margins stored above.
    setCanvas(thecanvas);
}

void clsCanvasRegistration::setCanvas(draw::Canvas* thecanvas)
{
    m_canvas = thecanvas;
    // Without a canvas the last results stay readable.
    if (m_canvas)
        recompute();
}

void clsCanvasRegistration::recompute()
{
    m_canvas->setScaleMode(draw::ScaleMode::Twips);
    m_canvas->setScaleWidth(m_canvas->width());
    m_canvas->setScaleHeight(m_canvas->height());

    const auto width = static_cast<float>(m_canvas->width());
    const auto height = static_cast<float>(m_canvas->height());
    const bool portrait = m_orientation == 1;
    // A portrait canvas 12240 wide gives 12240 / 8 = 1530 units per inch, so a half-inch margin
    // takes 765.
    const float unitsPerInchX = width / (portrait ? PageShortInches : PageLongInches);
    const float unitsPerInchY = height / (portrait ? PageLongInches : PageShortInches);

    m_canvasWidth = sixteenBits(width);
    m_canvasHeight = sixteenBits(height);
    m_topUnits = sixteenBits(m_top * unitsPerInchY);
    m_leftUnits = sixteenBits(m_left * unitsPerInchX);
    m_bottomUnits = sixteenBits(m_bottom * unitsPerInchY);
    m_rightUnits = sixteenBits(m_right * unitsPerInchX);
    // Each step is checked by itself: 32000 with a left margin of -1000 overflows at 33000, even
    // if the right margin would bring it back into range.
    m_drawingWidth = checked(checked(m_canvasWidth - m_leftUnits) - m_rightUnits);
    m_drawingHeight = checked(checked(m_canvasHeight - m_topUnits) - m_bottomUnits);

    // Tested explicitly, since the floating-point division below would give infinity instead of an
    // error.
    if (FontScaleFactor == 0)
        throw rt::Error::divisionByZero();
    // A drawing width of 10710 with a factor of 7140 gives 1.5.
    FontScale = static_cast<float>(static_cast<double>(m_drawingWidth) / FontScaleFactor);
}

clsRectangle clsCanvasRegistration::getCanvasRect() const
{
    clsRectangle rect;
    rect.x1 = m_leftUnits;
    rect.y1 = m_topUnits;
    // Equals the canvas width less the right margin: 765 + 10710 = 11475 = 12240 - 765. A negative
    // left margin puts x1 below 0.
    rect.x2 = checked(rect.x1 + m_drawingWidth);
    rect.y2 = checked(rect.y1 + m_drawingHeight);
    return rect;
}
