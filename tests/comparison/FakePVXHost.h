/*
 * Answers the drawing's questions from plain public fields that a test sets, and hands out the two
 * strip canvases it was given. The strips are held by pointer and belong to the test, so they must
 * outlive the host or be exchanged through setStrips. Clearing a strip raises a counter and erases
 * nothing, so a test that wants an empty recording clears the canvas itself.
 */
#pragma once

#include "comparison/PVXHost.h"
#include "comparison/PVXSettings.h"

#include "platform/draw/Canvas.h"

#include <array>

// The comparison window as the drawing sees it: options, row circle statuses and two
// strips that the test supplies (recording canvases, or pictures cut from the sheet).
class FakePVXHost : public PVXHost {
public:
    FakePVXHost(draw::Canvas& heading, draw::Canvas& rowTitles) : m_heading(&heading), m_rowTitles(&rowTitles)
    {
        // Rows start circled; value initialisation alone would leave them false.
        circled.fill(true);
    }

    std::int16_t line23() const override { return options[0]; }
    std::int16_t Line27() const override { return options[1]; }
    std::int16_t Line28() const override { return options[2]; }
    bool getRowCircleStatus(int row) const override { return circled.at(static_cast<std::size_t>(row)); }
    bool useWeights() const override { return weighting; }
    QString weights() const override { return weightDigits; }

    draw::Canvas& headingStrip() override { return *m_heading; }
    void clearHeadingStrip() override { ++headingClears; }
    draw::Canvas& rowTitleStrip() override { return *m_rowTitles; }
    double rowTitleStripTop() const override { return rowTitleTop; }
    void clearRowTitleStrip() override { ++rowTitleClears; }

    void setStrips(draw::Canvas& heading, draw::Canvas& rowTitles)
    {
        m_heading = &heading;
        m_rowTitles = &rowTitles;
    }

    // Index 0 is line (23), 1 is line (27), 2 is line (28).
    std::array<std::int16_t, 3> options{};
    std::array<bool, PVXRowCount> circled{};
    bool weighting = false;
    QString weightDigits;
    double rowTitleTop = 0;
    int headingClears = 0;
    int rowTitleClears = 0;

private:
    draw::Canvas* m_heading;
    draw::Canvas* m_rowTitles;
};
