/*
 * Turns bar values into positions of the sheet and back, and lays out the bars, the corner between
 * them and the header pictures. Register hands over the parts and must come before any call that
 * touches them. resize runs the whole layout in a fixed order: which bars are needed, their
 * ranges, the places, and last the bar values. The steps are not stored but worked out from the
 * sheet's size, the visible size and the bar's maximum, so they follow the latest layout. A bar's
 * change event moves the sheet and then the headers.
 */
#include "clsScrollControl.h"

#include "ScrollParts.h"
#include "frmCommonDialog.h"

#include "platform/runtime/Convert.h"

#include <algorithm>

namespace {

void moveTo(ScrollPart& part, QPoint position)
{
    part.setGeometry(QRect(position, part.geometry().size()));
}

constexpr int TwipsPerPixel = 15;

// -(page - visible) / maximum in twips, rounded; a bar of one value cannot scroll.
std::int32_t stepFor(int page, int visible, int maximum)
{
    if (maximum <= 0)
        return 0;
    // A maximum equal to the hidden pixels gives -15, one pixel for one value. With 300 hidden
    // pixels and a maximum of 100 it is -(300 * 15) / 100 = -45, three pixels for one value.
    return rt::CLng(rt::Variant(-static_cast<double>((page - visible) * TwipsPerPixel) / maximum));
}

clsRectangle rectangle(int x1, int y1, int x2, int y2)
{
    clsRectangle rect;
    rect.init(x1, y1, x2, y2);
    return rect;
}

} // namespace

void clsScrollControl::Register(SheetPart* sheet, ScrollBarPart* vs, ScrollBarPart* hs, ScrollPart* corner,
                                HeaderPart* rowHeader, HeaderPart* colHeader, HeaderPart* headerCorner)
{
    m_sheet = sheet;
    m_vs = vs;
    m_hs = hs;
    m_corner = corner;
    m_rowHeader = rowHeader;
    m_colHeader = colHeader;
    m_headerCorner = headerCorner;
    // setLeftInset counts from an inset of 0, and placeVerticalBar keeps the top it finds, so the
    // bars must start at left 0 and top 0.
    moveTo(*m_hs, QPoint(0, m_hs->geometry().y()));
    moveTo(*m_vs, QPoint(m_vs->geometry().x(), 0));
}

std::int16_t clsScrollControl::PreferedClientAreaWidth() const
{
    return rt::CInt(rt::Variant(m_sheet->geometry().width() + FrameAllowance));
}

std::int16_t clsScrollControl::DesiredFormHeight() const
{
    return rt::CInt(rt::Variant(m_sheet->geometry().height() + FrameAllowance));
}

void clsScrollControl::setLeftInset(std::int16_t value)
{
    if (value == m_leftInset)
        return;
    // Before Register there is no bar to move; the inset is kept for placeHorizontalBar.
    if (m_hs) {
        QRect bar = m_hs->geometry();
        // The width gives up what the left edge gains, so the right end stays: from inset 0 to 40,
        // a bar 500 wide becomes 460 wide.
        bar.setWidth(bar.width() - (value - m_leftInset));
        bar.moveLeft(value);
        m_hs->setGeometry(bar);
    }
    m_leftInset = value;
}

// Value 20 at step -45 gives 20 * -45 / 15 = -60, the sheet's top 60 pixels above the viewport's.
int clsScrollControl::positionAt(int value, std::int32_t step)
{
    return rt::CLng(rt::Variant(static_cast<double>(value) * step / TwipsPerPixel));
}

// The inverse of positionAt: -60 at step -45 gives 20 again. The step is the divisor and must not
// be 0, which synchroniseBars checks first.
int clsScrollControl::valueAt(int position, std::int32_t step)
{
    return rt::CInt(rt::Variant(static_cast<double>(position) * TwipsPerPixel / step));
}

QPoint clsScrollControl::sheetPosition() const
{
    return m_sheet->geometry().topLeft();
}

void clsScrollControl::moveSheet(QPoint position)
{
    moveTo(*m_sheet, position);
}

// Goes by the flags of decideBars and not by what is on the screen, so they must be up to date
// before a range or step is worked out.
QSize clsScrollControl::visibleSize() const
{
    const QSize viewport = m_sheet->viewportSize();
    return {viewport.width() - (m_vsNeeded ? m_vs->geometry().width() : 0),
            viewport.height() - (m_hsNeeded ? m_hs->geometry().height() : 0)};
}

std::int32_t clsScrollControl::verticalStep() const
{
    return stepFor(m_sheet->geometry().height(), visibleSize().height(), m_vs->maximum());
}

std::int32_t clsScrollControl::horizontalStep() const
{
    return stepFor(m_sheet->geometry().width(), visibleSize().width(), m_hs->maximum());
}

// The headers lie on the sheet and move with it, so each move has to be followed by placing them
// at the viewport's edges again.
void clsScrollControl::vs1change()
{
    moveSheet(QPoint(sheetPosition().x(), positionAt(m_vs->value(), verticalStep())));
    if (m_headersVisible)
        placeHeaders();
}

void clsScrollControl::hs1change()
{
    moveSheet(QPoint(positionAt(m_hs->value(), horizontalStep()), sheetPosition().y()));
    if (m_headersVisible)
        placeHeaders();
}

void clsScrollControl::setHeadersvisible(bool on)
{
    m_rowHeader->setVisible(on);
    m_colHeader->setVisible(on);
    m_headerCorner->setVisible(on);
    m_headersVisible = on;
}

void clsScrollControl::setHeaders(const clsRectangle& headerRect)
{
    m_headerRect = headerRect;
    const QImage page = m_sheet->image();
    const QSize sheet = m_sheet->geometry().size();
    m_headerCorner->setPicture(GetImageRect(page, headerRect));
    // This strip has the sheet's full width and the next one reaches down to the sheet's end, so
    // scrolling moves them without cutting them anew.
    m_colHeader->setPicture(GetImageRect(page, rectangle(0, headerRect.y1, sheet.width(), headerRect.y2)));
    m_rowHeader->setPicture(GetImageRect(page, rectangle(0, headerRect.y1, headerRect.x2, sheet.height())));
    // Must come before resize, as stack places and raises the headers only while the flag is set.
    setHeadersvisible(true);
    resize();
}

void clsScrollControl::resize()
{
    decideBars();
    fitBarRanges();
    stack();
    placeHorizontalBar();
    placeVerticalBar();
    placeCorner();
    synchroniseBars();
}

void clsScrollControl::decideBars()
{
    const QSize viewport = m_sheet->viewportSize();
    const QSize sheet = m_sheet->geometry().size();
    // Each direction is first measured against the whole viewport. For a viewport of 400 by 300, a
    // sheet of 390 by 500 and a bar 16 wide, the vertical bar is needed, and then 390 + 16 > 400
    // calls for the horizontal one too.
    m_vsNeeded = sheet.height() > viewport.height();
    m_hsNeeded = sheet.width() > viewport.width();
    // One bar takes room from the other direction.
    if (m_vsNeeded && !m_hsNeeded)
        m_hsNeeded = sheet.width() + m_vs->geometry().width() > viewport.width();
    else if (m_hsNeeded && !m_vsNeeded)
        m_vsNeeded = sheet.height() + m_hs->geometry().height() > viewport.height();
}

void clsScrollControl::fitBarRanges()
{
    const QSize visible = visibleSize();
    const QSize sheet = m_sheet->geometry().size();
    // A page that fits gets the maximum 0, and with it the step 0; the page step stays at least 1
    // in a tiny window.
    m_vs->setRange(std::max(0, sheet.height() - visible.height()), std::max(1, visible.height()));
    m_hs->setRange(std::max(0, sheet.width() - visible.width()), std::max(1, visible.width()));
}

void clsScrollControl::stack()
{
    // The last part raised lies on top, so the order runs from the sheet up to the corner.
    m_sheet->raise();
    if (m_headersVisible) {
        placeHeaders();
        m_rowHeader->raise();
        m_colHeader->raise();
        m_headerCorner->raise();
    }
    m_hs->raise();
    m_vs->raise();
    m_corner->raise();
}

void clsScrollControl::placeHorizontalBar()
{
    if (!m_hsNeeded) {
        m_hs->setVisible(false);
        return;
    }
    const QSize viewport = m_sheet->viewportSize();
    // A negative inset counts as 0.
    const int inset = std::max<int>(m_leftInset, 0);
    const int height = m_hs->geometry().height();
    const int width = viewport.width() - (m_vsNeeded ? m_vs->geometry().width() : 0) - inset;
    m_hs->setGeometry(QRect(inset, viewport.height() - height, width, height));
    m_hs->setVisible(true);
}

void clsScrollControl::placeVerticalBar()
{
    if (!m_vsNeeded) {
        m_vs->setVisible(false);
        return;
    }
    m_vs->setVisible(true);
    const QSize viewport = m_sheet->viewportSize();
    QRect bar = m_vs->geometry();
    const int hsHeight = m_hs->geometry().height();
    // In a viewport lower than the horizontal bar the old height stays, since the subtraction
    // could go below zero.
    if (hsHeight <= viewport.height())
        bar.setHeight(viewport.height() - (m_hsNeeded ? hsHeight : 0));
    bar.moveLeft(viewport.width() - bar.width());
    m_vs->setGeometry(bar);
}

// Takes its place from both bars, so they must be placed first.
void clsScrollControl::placeCorner()
{
    const bool both = m_vsNeeded && m_hsNeeded;
    if (both)
        moveTo(*m_corner, QPoint(m_vs->geometry().x(), m_hs->geometry().y()));
    m_corner->setVisible(both);
}

void clsScrollControl::placeHeaders()
{
    // -sheet.x() and -sheet.y() are the viewport's left and top in sheet coordinates. With y1 at
    // 20, a sheet at -50 puts the column headings at 50, and a sheet at -10 leaves them at 20.
    const QPoint sheet = sheetPosition();
    const int y1 = m_headerRect.y1;
    // Pinned to the viewport's top once the sheet has scrolled up past the header rows.
    const int columnTop = -sheet.y() >= y1 ? -sheet.y() : y1;
    moveTo(*m_colHeader, QPoint(0, columnTop));
    moveTo(*m_rowHeader, QPoint(-sheet.x(), y1));
    moveTo(*m_headerCorner, QPoint(-sheet.x(), columnTop));
}

// Sets the bars from where the sheet lies, the reverse of the change events. A step of 0 means
// nothing to scroll, and the bar goes to 0.
void clsScrollControl::synchroniseBars()
{
    const std::int32_t hStep = horizontalStep();
    if (hStep < 0) {
        const int v = valueAt(sheetPosition().x(), hStep);
        // The sheet lies further out than the new range reaches, as it can after the window has
        // grown.
        if (v > m_hs->maximum()) {
            moveSheet(QPoint(positionAt(m_hs->value(), hStep), sheetPosition().y()));
            m_hs->setValue(m_hs->maximum());
        } else {
            m_hs->setValue(v < 1 ? 0 : v);
        }
    } else {
        m_hs->setValue(0);
    }
    const std::int32_t vStep = verticalStep();
    if (vStep != 0) {
        const int v = valueAt(sheetPosition().y(), vStep);
        if (v > m_vs->maximum()) {
            moveSheet(QPoint(sheetPosition().x(), positionAt(m_vs->value(), vStep)));
            m_vs->setValue(m_vs->maximum());
        } else {
            m_vs->setValue(v < 1 ? 0 : v);
        }
    } else {
        m_vs->setValue(0);
    }
}

// A sheet at (-30, -200) with 400 by 300 visible gives (30, 200) to (430, 500). The room the
// headers cover is not taken off.
clsRectangle clsScrollControl::getVisibleRect() const
{
    const QSize visible = visibleSize();
    const QPoint sheet = sheetPosition();
    return rectangle(-sheet.x(), -sheet.y(), visible.width() - sheet.x(), visible.height() - sheet.y());
}

bool clsScrollControl::rectVisible(const clsRectangle& rect) const
{
    const clsRectangle visible = getVisibleRect();
    return visible.pointInRect(rect.x1, rect.y1) && visible.pointInRect(rect.x2, rect.y2);
}

void clsScrollControl::scrollto(const clsRectangle& rect)
{
    if (rectVisible(rect))
        return;
    // Puts the rectangle's top at the viewport's top; synchroniseBars then fits the bar to it and
    // draws back a sheet that went past the range.
    moveSheet(QPoint(sheetPosition().x(), -rect.y1));
    synchroniseBars();
    // The top still lies above the viewport, as a rounded step can leave it, so the bar goes back
    // by one value.
    if (rect.y1 + sheetPosition().y() < 0)
        m_vs->setValue(m_vs->value() - 1);
}
