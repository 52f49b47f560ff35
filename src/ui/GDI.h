#pragma once

#include "platform/draw/Colour.h"

namespace draw {
class Canvas;
}

struct RGBParts {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The components of a colour value; a negative one (a system colour) becomes 0.
RGBParts SplitRGB(draw::Colour colour);

// Fills the target with a vertical gradient, one line per pixel row. Each line steps
// first, so the first line is already one step past the top colour and the last, one
// row below the target, one step past the bottom colour. The target's scale is left
// as it was.
void FillVerticalGradient(draw::Canvas& target, draw::Colour topColour, draw::Colour bottomColour);
