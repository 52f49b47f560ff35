#pragma once

#include "platform/draw/Colour.h"

#include <QImage>

#include <cstdint>
#include <vector>

// Anti-aliased rings and rounded-rectangle outlines drawn pixel by pixel on an image,
// from a table of coverage sums over the shape's top-left quarter. Used for small
// shapes only (button outlines and shadows, the preferences dialog's circles).

// Coverage sums indexed from -1 to maxX and -1 to maxY, all 0 when made. 0 is no
// coverage, 255 full; sums above 255 count as 255.
class CoverageTable {
public:
    CoverageTable(int maxX, int maxY);

    // 0 outside the table.
    std::int32_t at(int x, int y) const;
    // A sample outside the table adds nothing.
    void add(int x, int y, double weight);
    int maxX() const { return m_maxX; }
    int maxY() const { return m_maxY; }

private:
    bool inside(int x, int y) const;
    std::size_t indexOf(int x, int y) const;

    int m_maxX;
    int m_maxY;
    std::vector<std::int32_t> m_cells;
};

// Black ring of the given outer radius and thickness (pixels) centred on (centreX, centreY).
void DrawAACircle(QImage& dc, int centreX, int centreY, int radius, int thickness, float opacity);
// Outline of the rounded rectangle from (x, y) to (x + width, y + height).
void DrawAARoundRect(QImage& dc, int x, int y, int width, int height, int radius, int thickness,
                     float opacity, draw::Colour colour);
// Blends the colour into one pixel by coverage (capped at 255) times opacity; a pixel
// outside the image is left alone.
void BlendPixel(QImage& dc, double x, double y, draw::Colour colour, std::int32_t coverage, float opacity);
// Adds one arc sample's weight to the nine cells around it, shifted by the ring offset.
void AddCoverageSample(CoverageTable& table, double sampleX, double sampleY, int ringOffset);
// The quarter arcs of every ring, ring k with radius - k; a ring without radius is skipped.
void AddQuarterArcs(CoverageTable& table, int radius, int thickness);
// Blends the table's quarter, mirrored into the four quadrants of a circle, in black.
void PaintCircleCoverage(QImage& dc, const CoverageTable& table, int centreX, int centreY, int radius,
                         float opacity);
// Blends the table's quarter into the four corners and draws the four straight edges.
void PaintRoundRectCoverage(QImage& dc, const CoverageTable& table, int x, int y, int width, int height,
                            int radius, float opacity, int thickness, draw::Colour colour);
