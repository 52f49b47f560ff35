#pragma once

// Where a study page lies on its canvas: the page is taken as 8 by 11 inches upright,
// and positions are fractions of the drawing rectangle inside the margins.
struct PageGeometry {
    // Inches, as registered.
    float leftMargin = 0;
    float topMargin = 0;
    float rightMargin = 0;
    float bottomMargin = 0;
    // Canvas units (twips).
    float canvasWidth = 0;
    float canvasHeight = 0;
    float L = 0; // left edge of the drawing rectangle
    float T = 0; // top edge
    float W = 0; // width
    float H = 0; // height

    double x(double fraction) const { return L + fraction * W; }
    double y(double fraction) const { return T + fraction * H; }
};
