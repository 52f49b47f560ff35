#pragma once

#include "platform/draw/Colour.h"

#include <QColor>
#include <QImage>
#include <QRect>

// Owner-drawn captions stand on pictures and backgrounds of any brightness: their colour
// is chosen so that it reads on what lies under it.

// The contrast ratio of two colours (1 to 21) by their relative luminance.
double ContrastRatio(const QColor& a, const QColor& b);
// The mean colour of the image within the area (clipped to the image); white when empty.
QColor MeanColour(const QImage& image, const QRect& area);

// A caption reads when it has this contrast with its background; a disabled one at least
// the lower one, so that it reads too and still looks different.
constexpr double ReadableContrast = 4.5;
constexpr double DisabledContrast = 3.0;

// The colour of an enabled caption: the preferred one when it reads on the background,
// else black or white, whichever stands out more.
draw::Colour ReadableCaptionColour(draw::Colour preferred, const QColor& background);
// The colour of a disabled caption: the enabled caption's colour faded towards the
// background as far as it still reads.
draw::Colour DisabledCaptionColour(draw::Colour enabled, const QColor& background);
