#pragma once

// The printed forms of the two check-list pages, without any of the user's values.

namespace draw {
class Canvas;
}

namespace checklist {

// Where a page form was drawn on its target, in the target's twips, and the scale of its
// type. The values drawn over a form take the rectangle of that same drawing, so that a
// screen page never keeps a printer's scale.
struct PageRect {
    double left = 0; // offsets of the page's top left corner
    double top = 0;
    double W = 0;
    double H = 0;
    double fontScale = 0; // a font's size is its points times this, unrounded

    // A place given as fractions of the page.
    double x(double fraction) const { return left + fraction * W; }
    double y(double fraction) const { return top + fraction * H; }
};

// The page is width by height with its margins, all in one unit (inches for the
// printer, twips for the screen); it is scaled onto the whole target, in twips. The
// target is not cleared; the forms draw in its fore colour.
PageRect DrawFront(draw::Canvas& target, double width, double height, double top, double bottom, double left,
                   double right);
PageRect DrawBack(draw::Canvas& target, double width, double height, double top, double bottom, double left,
                  double right);

} // namespace checklist
