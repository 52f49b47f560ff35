#pragma once

#include <QFont>

struct LabelFonts {
    QFont plain;
    QFont underlined;
};

// The two fonts that a painter derives from a label's font for a device of that
// vertical resolution: the label's face (at most 31 characters), its size rounded to
// whole points (halves to even) in pixels, bold or normal weight, and its italic,
// underline and strike-through; the second font is underlined as well.
LabelFonts CreateLabelFonts(int pixelsPerInchY, const QFont& label);
