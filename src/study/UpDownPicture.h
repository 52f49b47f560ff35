#pragma once

#include "platform/draw/Colour.h"

#include <QString>

#include <vector>

namespace draw {
class Canvas;
}

// The picture of the upside/downside window, in pixels: the price-ranges bar with its
// buy/hold/sell zones, the 3-to-1 bar, and the high, low and current prices between
// them. Laid out without drawing so that the geometry can be checked.
struct UpDownPicture {
    struct Block {
        double x1, y1, x2, y2;
        draw::Colour colour;
    };
    struct Frame { // a raised frame
        double x1, y1, x2, y2;
    };
    struct Line {
        double x1, y1, x2, y2;
    };
    struct Text {
        QString text;
        double x, y;
        bool centred; // x is the middle of the text
    };
    struct Bracket { // a zone's extent beside a bar, with its name and share
        double x, top, bottom;
        QString name;
        QString share;
    };
    std::vector<Frame> frames;
    std::vector<Block> blocks;
    std::vector<Line> lines;
    std::vector<Text> texts;
    std::vector<Bracket> brackets;
    bool currentShown = false;
    double currentY = 0;
};

// zoningFactor: the factor in use (3 or 4).
UpDownPicture LayOutUpDown(int width, int height, int zoningFactor, float high, float low, float current);
void DrawUpDown(draw::Canvas& canvas, const UpDownPicture& picture);
