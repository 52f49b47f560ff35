#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// One button of a light menu bar, or a spacer of fixed width.
struct LightMenuButton {
    QString caption;
    bool visible = true;
    bool enabled = true;
    bool fixedWidthFlag = false;
    std::int16_t fixedWidth = 0;
    bool italic = false;
    bool bold = false;
    // On the bar, in pixels, edges included.
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;
    QString key;
    QString tooltip;

    bool contains(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
    // A hidden button keeps its one-pixel slot but is no button to hit; a spacer is.
    bool hittable() const { return visible || fixedWidthFlag; }
};

// The width of a button's caption in the button's own style, in pixels.
using CaptionWidth = std::function<double(const LightMenuButton&)>;

// Lays the buttons out from left to right, one pixel apart: a visible button is its
// caption's width plus the margins on both sides, a spacer its fixed width, a hidden
// button no width. Slot 0 of the table stands for no button and is left alone.
void LayOutLightMenu(std::vector<LightMenuButton>& buttons, int barHeight, int margins,
                     const CaptionWidth& captionWidth);
