#pragma once

#include "clsRectangle.h"

#include <QPoint>
#include <QSize>

#include <cstdint>

class HeaderPart;
class ScrollBarPart;
class ScrollPart;
class SheetPart;

// Scrolls a page picture (the sheet) under its smaller container (the viewport) with a
// vertical and a horizontal bar, and keeps the page's column headings at the top and
// its row headings at the left: three pictures cut from the page lie on the sheet and
// move as it scrolls. Bar value v puts the sheet's top (left) at v times the step.
// Positions and sizes are in pixels; the steps are whole twips, the worksheet windows'
// own units, so that the last position shows the page's end to the pixel. A bar that
// takes its range from the page (ScrollBarPart::setRange) gets the scrollable pixels as
// its range and the visible pixels as its page step: one value is one pixel.
class clsScrollControl {
public:
    // The room the viewport takes beyond the sheet to show all of it: 60 twips.
    static constexpr int FrameAllowance = 4;

    // The viewport size that shows the whole page.
    std::int16_t PreferedClientAreaWidth() const;
    // Room kept free at the left of the horizontal bar.
    void setLeftInset(std::int16_t value);
    std::int16_t DesiredFormHeight() const;
    // The parts are not owned and must outlive the control. (`register` is a reserved word.)
    void Register(SheetPart* sheet, ScrollBarPart* vs, ScrollBarPart* hs, ScrollPart* corner,
                  HeaderPart* rowHeader, HeaderPart* colHeader, HeaderPart* headerCorner);
    // From the bars' change events.
    void vs1change();
    void hs1change();
    void setHeadersvisible(bool on);
    bool Headersvisible() const { return m_headersVisible; }
    // Cuts the header pictures from the sheet's image at the header rectangle; after
    // each redraw of the page.
    void setHeaders(const clsRectangle& headerRect);
    // Which bars are needed, and where everything goes.
    void resize();
    // The part of the sheet in view, in sheet coordinates.
    clsRectangle getVisibleRect() const;
    bool rectVisible(const clsRectangle& rect) const;
    // Brings the rectangle into view vertically.
    void scrollto(const clsRectangle& rect);

    bool verticalBarNeeded() const { return m_vsNeeded; }
    bool horizontalBarNeeded() const { return m_hsNeeded; }
    // In twips; negative while the page is larger than the visible area.
    std::int32_t verticalStep() const;
    std::int32_t horizontalStep() const;

private:
    QSize visibleSize() const;
    QPoint sheetPosition() const;
    void moveSheet(QPoint position);
    // The sheet's left or top at bar value v.
    static int positionAt(int value, std::int32_t step);
    // The bar value for the sheet at that left or top.
    static int valueAt(int position, std::int32_t step);
    void decideBars();
    void fitBarRanges();
    void stack();
    void placeHorizontalBar();
    void placeVerticalBar();
    void placeCorner();
    void placeHeaders();
    void synchroniseBars();

    SheetPart* m_sheet = nullptr;
    ScrollBarPart* m_vs = nullptr;
    ScrollBarPart* m_hs = nullptr;
    ScrollPart* m_corner = nullptr;
    HeaderPart* m_rowHeader = nullptr;
    HeaderPart* m_colHeader = nullptr;
    HeaderPart* m_headerCorner = nullptr;
    clsRectangle m_headerRect;
    std::int16_t m_leftInset = 0;
    bool m_vsNeeded = false;
    bool m_hsNeeded = false;
    bool m_headersVisible = false;
};
