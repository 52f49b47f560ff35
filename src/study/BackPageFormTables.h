#pragma once

#include <vector>

// The printed form of the back page as data, in design units (BackPageGrid).
namespace backform {

enum class Anchor {
    TopLeft,  // the text's top-left corner at (x, y)
    RightEnd, // the text ends at x
    Centre    // the text is centred on x
};

struct Caption {
    int style; // 1 to 11, see TextStyles
    double x;
    double y;
    const char* text;               // UTF-8
    const char* debtText = nullptr; // in place of text when the debt row is shown
    Anchor anchor = Anchor::TopLeft;
};

struct TextStyle {
    const char* font;
    float size; // nominal points
    bool bold;
    bool italic;
};

// The order of the passes is the drawing order: the hatching lies under the row rules
// of section 3 and the heavy rules come last.
enum class RulePass {
    HatchedBoxes,    // width 1, downward diagonal fill
    ThinRules,       // width 1, transparent fill: sections 2 to 4 and the frame of 3
    DottedRule,      // section 5
    Section5Rules,   // width 1, solid
    FractionBars,    // width 2
    HeavyRules       // width 3, under the section titles
};

struct Rule {
    RulePass pass;
    double x1;
    double y1;
    double x2;
    double y2;
    bool box = false;
};

constexpr int TextStyleCount = 11;
// Index 0 is style 1.
const std::vector<TextStyle>& TextStyles();
const std::vector<Caption>& Captions();
const std::vector<Rule>& Rules();

} // namespace backform
