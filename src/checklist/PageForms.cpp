/*
 * Draws the blank front and back forms onto a screen or printer canvas. Both entry points first
 * let pageOn set up the canvas and scale the page, then give the rectangle to a painter and return
 * it to the caller.
 */
#include "PageForms.h"

#include "FormPainter.h"

#include "platform/draw/Canvas.h"

namespace checklist {

namespace {

PageRect pageOn(draw::Canvas& target, double width, double height, double top, double bottom, double left,
                double right, const Grid& grid)
{
    target.setScaleMode(draw::ScaleMode::Twips);
    target.setScaleWidth(target.width());
    target.setScaleHeight(target.height());
    // Each axis gets its own factor, in target twips per page unit: 12240 twips for a page 8.5
    // wide gives 1440, so a left margin of 0.5 becomes 720.
    const double kx = target.width() / width;
    const double ky = target.height() / height;
    PageRect page;
    page.W = (width - left - right) * kx;
    page.H = (height - top - bottom) * ky;
    page.left = left * kx;
    page.top = top * ky;
    // Type follows the width between the margins alone; the height does not affect it.
    page.fontScale = page.W / grid.fontDivisor;
    target.setDrawWidth(1);
    if (target.isPrinter())
        target.setFontTransparent(true);
    return page;
}

} // namespace

PageRect DrawFront(draw::Canvas& target, double width, double height, double top, double bottom, double left,
                   double right)
{
    const PageRect page = pageOn(target, width, height, top, bottom, left, right, FrontGrid);
    FormPainter form(target, page, FrontGrid);
    DrawFrontForm(form);
    return page;
}

PageRect DrawBack(draw::Canvas& target, double width, double height, double top, double bottom, double left,
                  double right)
{
    const PageRect page = pageOn(target, width, height, top, bottom, left, right, BackGrid);
    FormPainter form(target, page, BackGrid);
    DrawBackForm(form);
    return page;
}

} // namespace checklist
