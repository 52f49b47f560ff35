#pragma once

#include <QString>

#include <cstdint>

namespace draw {
class Canvas;
}

// What the comparison drawing asks of the window that shows it (the comparison window
// implements it; tests use a fake): the three option numbers, the circle status of each
// criteria row, the weighting, and on the screen the frozen strips that the marks and heading circles
// go to, so that they stay in view while the sheet scrolls.
class PVXHost {
public:
    virtual ~PVXHost() = default;

    virtual std::int16_t line23() const = 0;
    virtual std::int16_t Line27() const = 0;
    virtual std::int16_t Line28() const = 0;
    // Whether the winners of criteria row 0..20 are circled.
    virtual bool getRowCircleStatus(int row) const = 0;
    // The window's own weighting, which its marks and its scores both follow: whether
    // weights are used, and the weight digits of the rows.
    virtual bool useWeights() const = 0;
    virtual QString weights() const = 0;

    // The frozen company headings, a canvas in sheet twips whose y 0 is the heading
    // band's top.
    virtual draw::Canvas& headingStrip() = 0;
    // Takes the earlier circles off the heading strip.
    virtual void clearHeadingStrip() = 0;
    // The frozen row titles, a canvas in sheet twips whose y 0 is rowTitleStripTop().
    virtual draw::Canvas& rowTitleStrip() = 0;
    virtual double rowTitleStripTop() const = 0;
    // Takes the earlier marks off the row-title strip.
    virtual void clearRowTitleStrip() = 0;
};
