/*
 * Derives the window's parts from its inner size by fixed gaps; the canvas is as wide as the
 * scroll bar's left offset, and a width of 8500 gives a height of 11000.
 */
#include "QuennetLayout.h"

namespace checklist {

QuennetLayout LayOutQuennet(double innerWidth, double innerHeight, double formTop, double panelWidth,
                            double scrollWidth)
{
    QuennetLayout l;
    l.formWidth = innerWidth - 60;
    l.instructionsLeft = 60 + panelWidth + 60;
    l.instructionsWidth = innerWidth - l.instructionsLeft - 120;
    l.scrollLeft = l.formWidth - scrollWidth - 60;
    l.formHeight = innerHeight - formTop - 60;
    l.canvasWidth = l.formWidth - scrollWidth - 60;
    l.canvasHeight = l.canvasWidth * 11 / 8.5;
    return l;
}

} // namespace checklist
