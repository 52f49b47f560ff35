/*
 * Lays out, paints and hit-tests a row of text buttons drawn straight onto a picture, and turns
 * mouse events into clicks. Slot 0 of the button list stands for no button, so hover and pressed
 * indices of 0 need no special handling. Adding a button or changing its visibility clears the
 * layout flag, and the next refresh lays out again before painting. mousemove sets the hover
 * index, mousedown copies it to the pressed index, and click goes through only when the two agree.
 * mousemove also registers with the mouse tracker, whose mouseExit call puts the button back in
 * its resting look.
 */
#include "clsLightMenu.h"

#include "CaptionContrast.h"

#include "PictureCanvas.h"
#include "clsMouseTracker.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace {

const QString TrackerKey = QStringLiteral("BB");

constexpr draw::Colour HoverFill = draw::Rgb(45, 75, 118);
constexpr draw::Colour HoverSideLines = draw::Rgb(255, 255, 0);
constexpr draw::Colour HoverText = draw::Rgb(255, 234, 0);
constexpr draw::Colour DisabledText = draw::Rgb(128, 155, 192);
constexpr draw::Colour DisabledShadow = draw::Rgb(66, 96, 136);

// The caption in one colour, with its top left at (x, y).
void printAt(draw::Canvas& surface, const QString& text, double x, double y, draw::Colour colour)
{
    surface.setCurrentX(x);
    surface.setCurrentY(y);
    surface.setForeColor(colour);
    surface.printInline(text);
}

void setStyle(draw::Canvas& surface, const LightMenuButton& button)
{
    surface.setFontItalic(button.italic);
    surface.setFontBold(button.bold);
}

} // namespace

clsLightMenu::clsLightMenu(clsMouseTracker& programTracker) : m_tracker(programTracker)
{
}

clsLightMenu::~clsLightMenu()
{
    stopTracking();
}

void clsLightMenu::Register(PictureCanvas* pbuttonbar)
{
    // Registering the same picture again keeps the tracking. Another picture or nullptr ends it,
    // since the tracker still holds the old picture's window.
    if (!pbuttonbar || pbuttonbar != m_bar)
        stopTracking();
    m_bar = pbuttonbar;
    if (!m_bar)
        return;
    m_bar->surface().setScaleMode(draw::ScaleMode::Pixels);
    // Another picture may be of another height.
    m_layoutValid = false;
}

void clsLightMenu::setMargins(std::int16_t pixels)
{
    m_margins = pixels;
}

// The spacer is invisible but takes a position of its own: after one button and one spacer, the
// next button added has index 3.
void clsLightMenu::addPlaceholder(std::int16_t width)
{
    LightMenuButton spacer;
    spacer.visible = false;
    spacer.fixedWidthFlag = true;
    spacer.fixedWidth = width;
    m_buttons.push_back(spacer);
    m_layoutValid = false;
}

void clsLightMenu::add(const QString& key, const QString& bcaption)
{
    LightMenuButton button;
    button.key = key;
    button.caption = bcaption;
    m_buttons.push_back(button);
    m_layoutValid = false;
}

const LightMenuButton& clsLightMenu::button(int index) const
{
    return m_buttons.at(static_cast<std::size_t>(index));
}

int clsLightMenu::checkedButton(const IndexOrKey& buttonindexorkey) const
{
    const int index = buttonindexorkey.resolve(m_buttons, &LightMenuButton::key, 1);
    if (index < 0 || index > buttonCount())
        throw rt::Error::subscript();
    return index;
}

void clsLightMenu::setEnabled(const IndexOrKey& buttonindexorkey, bool on)
{
    const int index = checkedButton(buttonindexorkey);
    entry(index).enabled = on;
    // Without this, the next mousemove over a button just disabled would get hit 0, see it differ
    // from m_hover and repaint the button as Normal. For a button just enabled, it lets that
    // mousemove show the hover.
    if (m_hover == index)
        m_hover = 0;
    paintResting(index);
}

void clsLightMenu::setVisible(const IndexOrKey& buttonindexorkey, bool on)
{
    entry(checkedButton(buttonindexorkey)).visible = on;
    m_layoutValid = false;
}

void clsLightMenu::setItalic(const IndexOrKey& buttonindexorkey, bool on)
{
    const int index = checkedButton(buttonindexorkey);
    entry(index).italic = on;
    paintResting(index);
}

void clsLightMenu::setBold(const IndexOrKey& buttonindexorkey, bool on)
{
    const int index = checkedButton(buttonindexorkey);
    entry(index).bold = on;
    paintResting(index);
}

void clsLightMenu::setToolTipText(const IndexOrKey& buttonindexorkey, const QString& text)
{
    entry(checkedButton(buttonindexorkey)).tooltip = text;
}

void clsLightMenu::setCaption(const IndexOrKey& buttonindexorkey, const QString& text)
{
    entry(checkedButton(buttonindexorkey)).caption = text;
}

void clsLightMenu::layOut()
{
    draw::Canvas& surface = m_bar->surface();
    // Each caption is measured in the style it is painted in.
    LayOutLightMenu(m_buttons, m_bar->pixelSize().height(), m_margins, [&surface](const LightMenuButton& b) {
        setStyle(surface, b);
        return surface.textWidth(b.caption);
    });
    m_layoutValid = true;
}

void clsLightMenu::refresh()
{
    if (!m_bar)
        return;
    if (!m_layoutValid)
        layOut();
    ClearToPicture(*m_bar);
    for (int i = 1; i <= buttonCount(); ++i)
        paintResting(i);
    m_bar->refresh();
}

void clsLightMenu::paintResting(int index)
{
    paintButton(index, entry(index).enabled ? Normal : Disabled);
}

void clsLightMenu::paintButton(int index, Look look)
{
    const LightMenuButton& b = entry(index);
    // Index 0 and placeholders end here, so callers can pass m_hover or m_pressed untested.
    if (index == 0 || !b.visible || !m_bar)
        return;
    if (look == Normal || look == Disabled) {
        paintBackground(b);
    } else {
        draw::Canvas& surface = m_bar->surface();
        // A button from (10, 0) to (60, 30) is filled from (11, 1) to (58, 25). Its side lines
        // stand at x = 11 and x = 58 and reach y = 26.
        surface.filledBox(b.left + 1, b.top + 1, b.right - 2, b.bottom - 5, HoverFill);
        // Down to the pixel above bottom - 3, as a line leaves out its end point.
        surface.filledBox(b.left + 1, b.top + 1, b.left + 1, b.bottom - 4, HoverSideLines);
        surface.filledBox(b.right - 2, b.top + 1, b.right - 2, b.bottom - 4, HoverSideLines);
    }
    paintCaption(b, look);
    m_bar->refresh();
}

void clsLightMenu::paintBackground(const LightMenuButton& b)
{
    const QImage picture = m_bar->picture();
    const int height = b.bottom - b.top;
    // The picture's column at x = 1, stretched over the button.
    const QRect column = QRect(1, 0, 1, height).intersected(picture.rect());
    // A height of 40 over a picture 30 high leaves 30 rows to paint. A missing picture, or one
    // only a pixel wide, has no column at x = 1 and leaves nothing.
    if (column.isEmpty())
        return;
    m_bar->surface().paintPicture(picture.copy(column), b.left, b.top, b.right - b.left, column.height());
}

void clsLightMenu::paintCaption(const LightMenuButton& b, Look look)
{
    draw::Canvas& surface = m_bar->surface();
    setStyle(surface, b);
    const double x = b.left + m_margins;
    // Centres the text vertically: a bar 25 high and text 16 high give y = 4.
    const double y = rt::RoundHalfEven((m_bar->pixelSize().height() - surface.textHeight(b.caption)) / 2);
    switch (look) {
    case Normal:
        // The black copy one pixel lower is the shadow, so it must be printed before the caption
        // that covers it.
        printAt(surface, b.caption, x, y + 1, draw::Black);
        printAt(surface, b.caption, x, y, draw::White);
        break;
    case Hover:
        printAt(surface, b.caption, x, y + 1, draw::Black);
        printAt(surface, b.caption, x, y, HoverText);
        break;
    case Pressed:
        // One pixel right and down and without a shadow, the caption looks pushed in.
        printAt(surface, b.caption, x + 1, y + 1, HoverText);
        break;
    case Disabled: {
        // The engraved grey reads on the dark bars; on a lighter bar a faded readable colour.
        const QImage picture = m_bar->picture();
        // Samples the same picture column that paintBackground stretches over the button, so the
        // contrast is measured against what lies behind the caption.
        const QColor under = MeanColour(picture, QRect(1, b.top, 1, std::max(1, b.bottom - b.top)));
        if (ContrastRatio(draw::ToQColor(DisabledText), under) >= DisabledContrast) {
            printAt(surface, b.caption, x, y + 1, DisabledShadow);
            printAt(surface, b.caption, x, y, DisabledText);
        } else {
            printAt(surface, b.caption, x, y, DisabledCaptionColour(ReadableCaptionColour(DisabledText, under), under));
        }
        break;
    }
    }
}

bool clsLightMenu::pointinButton(double x, double y, int buttonindex) const
{
    const QPoint point = MousePixel(x, y);
    return button(buttonindex).contains(point.x(), point.y());
}

int clsLightMenu::hitTest(double x, double y) const
{
    for (int i = 1; i <= buttonCount(); ++i) {
        const LightMenuButton& b = button(i);
        // A disabled button ends the search with 0, so it gets neither a hover nor a click from
        // the mouse.
        if (b.hittable() && pointinButton(x, y, i))
            return b.enabled ? i : 0;
    }
    return 0;
}

void clsLightMenu::setBarToolTip(int index)
{
    if (m_bar)
        m_bar->setToolTipText(entry(index).tooltip);
}

void clsLightMenu::mousemove(double x, double y)
{
    if (!m_bar)
        return;
    const int hit = hitTest(x, y);
    if (m_mouseDown) {
        // While the mouse is held only the pressed button changes: it turns Normal when the mouse
        // is dragged off and Pressed again when it returns.
        paintButton(m_pressed, hit == m_pressed ? Pressed : Normal);
    } else if (hit != m_hover) {
        paintButton(m_hover, Normal);
        if (hit != 0)
            paintButton(hit, Hover);
    }
    // Kept up to date during a drag too, because click compares it with m_pressed.
    m_hover = hit;
    setBarToolTip(hit);
    if (!m_registered) {
        m_trackedWindow = m_bar->trackerWindow();
        m_tracker.Register(this, m_trackedWindow, TrackerKey);
        m_registered = true;
    }
}

void clsLightMenu::mousedown()
{
    // Relies on the last mousemove for the button under the mouse; over none, m_pressed becomes 0
    // and nothing is painted.
    m_pressed = m_hover;
    paintButton(m_pressed, Pressed);
    m_mouseDown = true;
}

void clsLightMenu::mouseup()
{
    // m_pressed is kept, so that a click arriving after the release can still be matched to it.
    m_mouseDown = false;
}

void clsLightMenu::click()
{
    // Pressing on button 2 and releasing over button 3 leaves m_pressed at 2 and m_hover at 3, so
    // no click is raised.
    if (m_hover == m_pressed && m_hover > 0)
        clickButton(m_hover);
}

void clsLightMenu::clickButton(const IndexOrKey& buttonindexorkey)
{
    const int index = checkedButton(buttonindexorkey);
    paintButton(index, Pressed);
    Q_EMIT clicked(entry(index).key);
}

void clsLightMenu::mouseExit(const QString& /*key*/, const QObject* /*window*/)
{
    paintResting(m_hover);
    // The mouse is over no button now, so coming back onto the same one shows its hover.
    m_hover = 0;
    setBarToolTip(0);
    // The tracker has already forgotten the window when it makes this call, so the next mousemove
    // must register again.
    m_registered = false;
}

// Uses the window kept at registration, so it also works after terminate has dropped the picture.
// The tracker ignores a window it no longer tracks.
void clsLightMenu::stopTracking()
{
    if (m_trackedWindow)
        m_tracker.unregister(this, m_trackedWindow);
    m_trackedWindow = nullptr;
    m_registered = false;
}

void clsLightMenu::terminate()
{
    // A mouseExit that comes after this finds no picture and paints nothing.
    m_bar = nullptr;
}
