/*
 * Draws a slider on a picture and turns mouse places into values. Values and pixels meet in
 * positionOf and valueAt, which share the margin and the track length. During a drag just an
 * outline moves; the value changes on release, through setValue, which clamps and redraws, and
 * then changed is raised. Calling setValue from code redraws without the signal. Without a picture
 * the drawing is skipped and the track has length 0.
 */
#include "clsSliderCtrl.h"

#include "PictureCanvas.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"

#include <algorithm>

namespace {

// The platform's three-dimensional edge colours.
constexpr draw::Colour EdgeHighlight = draw::White;
constexpr draw::Colour EdgeLight = draw::Rgb(227, 227, 227);
constexpr draw::Colour EdgeShadow = draw::Rgb(160, 160, 160);
constexpr draw::Colour EdgeDarkShadow = draw::Rgb(105, 105, 105);
constexpr draw::Colour EdgeFace = draw::Rgb(240, 240, 240);
// The system scroll-bar colour.
constexpr draw::Colour MarkerColour = static_cast<draw::Colour>(0x80000000);

// One ring of an edge round the rectangle (right and bottom outside it); the right and
// bottom lines take the corners they share with the others.
void edgeRing(draw::Canvas& canvas, const QRect& area, draw::Colour topLeft, draw::Colour bottomRight)
{
    const int l = area.left();
    const int t = area.top();
    const int r = area.left() + area.width();
    const int b = area.top() + area.height();
    // The boxes include their end pixels. For an area 14 wide at 0, the top line covers 0 to 12
    // and leaves pixel 13 to the right line.
    canvas.filledBox(l, t, r - 2, t, topLeft);
    canvas.filledBox(l, t, l, b - 2, topLeft);
    canvas.filledBox(l, b - 1, r - 1, b - 1, bottomRight);
    canvas.filledBox(r - 1, t, r - 1, b - 1, bottomRight);
}

// Two rings take two pixels from each side, so they fill the groove of draw, four pixels wide,
// across its whole width.
void sunkenEdge(draw::Canvas& canvas, const QRect& area)
{
    edgeRing(canvas, area, EdgeShadow, EdgeHighlight);
    edgeRing(canvas, area.adjusted(1, 1, -1, -1), EdgeDarkShadow, EdgeLight);
}

void raisedEdgeFilled(draw::Canvas& canvas, const QRect& area)
{
    edgeRing(canvas, area, EdgeLight, EdgeDarkShadow);
    edgeRing(canvas, area.adjusted(1, 1, -1, -1), EdgeHighlight, EdgeShadow);
    // What the two rings leave: for the thumb's 14 by 8 pixels, 10 by 4.
    const QRect middle = area.adjusted(2, 2, -2, -2);
    if (!middle.isEmpty())
        canvas.filledBox(middle.left(), middle.top(), middle.right(), middle.bottom(), EdgeFace);
}

// From (x1, y1) to (x2, y2), the right and bottom outside.
QRect between(int x1, int y1, int x2, int y2)
{
    return {x1, y1, x2 - x1, y2 - y1};
}

} // namespace

void clsSliderCtrl::Register(PictureCanvas* slider)
{
    m_slider = slider;
    if (m_slider)
        m_slider->surface().setScaleMode(draw::ScaleMode::Pixels);
    m_margin = Margin;
}

void clsSliderCtrl::setEnabled(bool on)
{
    m_enabled = on;
}

// The margin is left free at both ends. In a picture lower than two margins the result is
// negative.
int clsSliderCtrl::trackLength() const
{
    return m_slider ? m_slider->pixelSize().height() - 2 * m_margin : 0;
}

int clsSliderCtrl::centreX() const
{
    return m_slider ? rt::CLng(rt::Variant(m_slider->pixelSize().width() / 2.0)) : 0;
}

int clsSliderCtrl::positionOf(float value) const
{
    // A slider without a range keeps its thumb at the top of the track.
    if (m_max == m_min)
        return m_margin;
    const float share = (value - m_min) / (m_max - m_min);
    // In a picture 220 high the track is 200 long, so value 5 in the range 0 to 10 sits at 10 +
    // 0.5 * 200 = 110.
    return rt::CLng(rt::Variant(m_margin + static_cast<double>(share) * trackLength()));
}

// The inverse of positionOf: 110 gives 0 + 100 / 200 * 10 = 5. A place outside the track gives a
// value outside the range, which setValue clamps.
float clsSliderCtrl::valueAt(int y) const
{
    const int length = trackLength();
    if (length == 0)
        return m_min;
    return m_min + static_cast<float>(y - m_margin) / static_cast<float>(length) * (m_max - m_min);
}

QRect clsSliderCtrl::thumbAt(int y) const
{
    const int cx = centreX();
    // A QRect made from two points includes both, so this is 15 by 9 pixels round the centre.
    return {QPoint(cx - 7, y - 4), QPoint(cx + 7, y + 4)};
}

void clsSliderCtrl::draw()
{
    if (!m_slider)
        return;
    draw::Canvas& surface = m_slider->surface();
    const int cx = centreX();
    // Wipes the old thumb before the groove and then the new thumb are drawn over it.
    ClearToPicture(*m_slider);
    sunkenEdge(surface, between(cx - 3, m_margin, cx + 1, m_margin + trackLength()));
    const int t = positionOf(m_value);
    raisedEdgeFilled(surface, between(cx - 7, t - 4, cx + 7, t + 4));
    m_slider->refresh();
}

void clsSliderCtrl::setValue(float value)
{
    if (value < m_min)
        value = m_min;
    if (value > m_max)
        value = m_max;
    m_value = value;
    draw();
}

// Neither bound clamps the value again or redraws; the next setValue does both.
void clsSliderCtrl::setMax(float bound)
{
    m_max = bound;
}

void clsSliderCtrl::setMin(float bound)
{
    m_min = bound;
}

void clsSliderCtrl::setValueFromPosition(int y)
{
    setValue(valueAt(y));
    // Passes on the clamped value, and does so even when it is the same as before.
    Q_EMIT changed(m_value);
}

// Drawn twice, the marker is gone again.
void clsSliderCtrl::drawMarker()
{
    if (!m_slider)
        return;
    draw::Canvas& surface = m_slider->surface();
    const QRect thumb = thumbAt(m_markerY);
    surface.setFillStyle(draw::FillStyle::Transparent);
    // The same outline drawn a second time with the exclusive-or pen restores the pixels, so
    // m_markerY must not change between drawing and erasing.
    surface.setDrawMode(draw::DrawMode::XorPen);
    surface.box(thumb.left(), thumb.top(), thumb.right(), thumb.bottom(), MarkerColour);
    // draw uses the same surface and needs the plain pen back.
    surface.setDrawMode(draw::DrawMode::CopyPen);
    m_slider->refresh();
}

void clsSliderCtrl::mousemove(Qt::MouseButtons button, Qt::KeyboardModifiers /*shift*/, double x, double y)
{
    if (!m_enabled)
        return;
    const QPoint point = MousePixel(x, y);
    if (!m_dragging) {
        // A drag starts with the first move over the thumb while the left button is down; the
        // press itself is not handled.
        if (button.testFlag(Qt::LeftButton) && thumbAt(positionOf(m_value)).contains(point)) {
            m_dragging = true;
            m_markerY = point.y();
            drawMarker();
        }
        return;
    }
    // Erases the outline at the old place before m_markerY changes.
    drawMarker();
    // In a very low picture the track length is negative; max keeps the upper bound from falling
    // below the lower one, as std::clamp requires.
    m_markerY = std::clamp(point.y(), m_margin, std::max(m_margin, m_margin + trackLength()));
    drawMarker();
}

void clsSliderCtrl::mouseup(Qt::MouseButtons button, Qt::KeyboardModifiers /*shift*/, double x, double y)
{
    if (!m_enabled)
        return;
    if (button.testFlag(Qt::LeftButton) && m_dragging) {
        m_dragging = false;
        // Takes the outline away before setValueFromPosition redraws the slider; drawn afterwards,
        // it would leave a new one.
        drawMarker();
        setValueFromPosition(m_markerY);
    }
    // Kept for click, which gets no coordinates of its own.
    m_releaseY = MousePixel(x, y).y();
}

void clsSliderCtrl::click()
{
    if (m_enabled)
        setValueFromPosition(m_releaseY);
}
