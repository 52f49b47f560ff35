#pragma once

// Where the parts of a check-list window go at a size, in twips: the page frame below
// the panel and the instructions, the scroll bar at its right, and the page image as
// wide as the frame leaves it, in the proportions of a letter page.

namespace checklist {

constexpr double QuennetMinimumWidth = 9915;

struct QuennetLayout {
    double formWidth = 0;
    double formHeight = 0;
    double instructionsLeft = 0;
    double instructionsWidth = 0;
    double scrollLeft = 0;
    double canvasWidth = 0;
    double canvasHeight = 0;
};

// innerWidth and innerHeight: the window's inside; formTop: the page frame's top;
// panelWidth: a step panel's; scrollWidth: the scroll bar's. The frame has no border.
QuennetLayout LayOutQuennet(double innerWidth, double innerHeight, double formTop, double panelWidth,
                            double scrollWidth);

} // namespace checklist
