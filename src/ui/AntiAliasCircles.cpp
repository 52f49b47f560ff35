/*
 * Draws smooth outlines in two passes. AddQuarterArcs first walks the top-left quarter of each
 * ring and sums sample weights into a CoverageTable; a painter then mirrors that quarter and
 * blends its non-zero cells into the image. The sums have to be complete before painting, because
 * each blend mixes with what the pixel already holds. OutlineInk is the fast path for many pixels
 * and hands over to BlendPixel where it cannot write directly.
 */
#include "AntiAliasCircles.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// From pi to 3/2 pi cosine and sine are both negative or zero, which is the top-left quarter when
// y grows downwards.
constexpr double ArcStart = 3.14159265358979;
constexpr double ArcEnd = 4.712388980384685;
constexpr double FullWeightPerDistance = 180.312; // 255 / sqrt(2)
constexpr std::int32_t FullCoverage = 255;

// The runtime's conversion to an integer type (halves to even, Overflow outside the
// type), without a Variant built for each channel of each of the many pixels.
template <class T> T roundedTo(double value)
{
    // 2.5 becomes 2 and 3.5 becomes 4.
    const double r = rt::RoundHalfEven(value);
    // The test is negated so that NaN, which fails both comparisons, throws as well.
    if (!(r >= static_cast<double>(std::numeric_limits<T>::min()) &&
          r <= static_cast<double>(std::numeric_limits<T>::max())))
        throw rt::Error::overflow();
    return static_cast<T>(r);
}

} // namespace

// Two more than the maximum makes room for index -1 and index 0: maxX 3 gives the 5 columns -1 to
// 3. A maximum below -1 is raised to -1, so the size cannot go negative. m_cells is sized from the
// two maxima and must stay declared after them.
CoverageTable::CoverageTable(int maxX, int maxY)
    : m_maxX(std::max(maxX, -1)), m_maxY(std::max(maxY, -1)),
      m_cells(static_cast<std::size_t>(m_maxX + 2) * static_cast<std::size_t>(m_maxY + 2), 0)
{
}

bool CoverageTable::inside(int x, int y) const
{
    return x >= -1 && x <= m_maxX && y >= -1 && y <= m_maxY;
}

// Cells lie row by row, with (-1, -1) at 0; with maxX 3, (0, 0) is at 1 * 5 + 1 = 6. There is no
// range check here, so callers test inside() first.
std::size_t CoverageTable::indexOf(int x, int y) const
{
    return static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(m_maxX + 2) +
           static_cast<std::size_t>(x + 1);
}

std::int32_t CoverageTable::at(int x, int y) const
{
    return inside(x, y) ? m_cells[indexOf(x, y)] : 0;
}

void CoverageTable::add(int x, int y, double weight)
{
    if (!inside(x, y))
        return;
    std::int32_t& cell = m_cells[indexOf(x, y)];
    // The sum is rounded at each step, not once at the end: adding 0.5 twice to an empty cell
    // leaves 0.
    cell = roundedTo<std::int32_t>(cell + weight);
}

namespace {



// 32-bit pixels without premultiplied alpha are read and written in place; other
// formats, and a channel outside 0 to 255 (which QColor refuses), go through QColor.
bool writesInPlace(const QImage& dc)
{
    return dc.format() == QImage::Format_RGB32 || dc.format() == QImage::Format_ARGB32;
}

bool isChannel(int value)
{
    return value >= 0 && value <= 255;
}

float blendAlpha(std::int32_t coverage, float opacity)
{
    // Coverage is capped but opacity is not: coverage 510 at opacity 0.5 gives 0.5, and an opacity
    // above 1 can give an alpha above 1.
    return static_cast<float>(std::min(coverage, FullCoverage) / 255.0 * opacity);
}

// The ink part comes in already scaled and rounded: old 200 with ink 100 at alpha 0.5 is 100 + 50
// = 150. The 16-bit range lets results outside 0 to 255 through, so callers check them with
// isChannel.
int blendPart(int oldPart, int inkPartAtAlpha, float a)
{
    const float mixed = static_cast<float>(oldPart) * (1.0F - a) + static_cast<float>(inkPartAtAlpha);
    return static_cast<int>(roundedTo<std::int16_t>(mixed));
}

int inkAtAlpha(int inkPart, float a)
{
    // Throws Overflow when the scaled ink leaves a byte, such as 200 at alpha 1.5, which is 300.
    return roundedTo<std::uint8_t>(static_cast<float>(inkPart) * a);
}

// One colour blended into the many pixels of an outline: the ink, the pixel rows and
// the ink at full coverage are worked out once instead of for every pixel. A pixel
// BlendPixel would not write in place goes to BlendPixel, so both give the same picture.
class OutlineInk {
public:
    // Keeps a reference to the image and a raw pointer into its pixels, so the image must outlive
    // this object and keep its size and format meanwhile.
    OutlineInk(QImage& dc, draw::Colour colour, float opacity)
        : m_dc(dc), m_colour(colour), m_opacity(opacity), m_inPlace(writesInPlace(dc)),
          m_width(dc.width()), m_height(dc.height())
    {
        const QColor ink = draw::ToQColor(colour);
        m_ink = {ink.red(), ink.green(), ink.blue()};
        if (m_inPlace) {
            m_bits = dc.bits();
            m_stride = dc.bytesPerLine();
        }
        m_fullAlpha = blendAlpha(FullCoverage, opacity);
        // Above full opacity the ink overflows a channel: each pixel finds that out.
        m_fullKnown = opacity >= 0 && opacity <= 1;
        // Scaling the ink here at other opacities could throw even for an outline that has no
        // pixel inside the image.
        if (m_fullKnown) {
            for (std::size_t c = 0; c < m_ink.size(); ++c) {
                m_fullInk[c] = inkAtAlpha(m_ink[c], m_fullAlpha);
                m_fullBlends[c].fill(Unknown);
            }
        }
    }

    void blend(int x, int y, std::int32_t coverage)
    {
        // Clips the outline to the image; the direct write below has no other bounds check.
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return;
        if (!m_inPlace) {
            BlendPixel(m_dc, x, y, m_colour, coverage, m_opacity);
            return;
        }
        // Coverage above 255 is capped by blendAlpha, so it can share the values kept for 255.
        const bool full = coverage >= FullCoverage && m_fullKnown;
        const float a = full ? m_fullAlpha : blendAlpha(coverage, m_opacity);
        QRgb& pixel = reinterpret_cast<QRgb*>(m_bits + static_cast<qsizetype>(y) * m_stride)[x];
        const int old[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
        int mixed[3];
        for (std::size_t c = 0; c < 3; ++c) {
            mixed[c] = full ? fullBlend(c, old[c]) : blendPart(old[c], inkAtAlpha(m_ink[c], a), a);
            // Two roundings can carry a sum past 255: old 255 with ink 255 at alpha 0.5 is 127.5 +
            // 128, rounded to 256. The pixel has not been written yet, so BlendPixel starts from
            // the same old colour.
            if (!isChannel(mixed[c])) {
                BlendPixel(m_dc, x, y, m_colour, coverage, m_opacity);
                return;
            }
        }
        // qRgb sets alpha to 255, so a blended ARGB32 pixel becomes opaque.
        pixel = qRgb(mixed[0], mixed[1], mixed[2]);
    }

private:
    // Cannot be mistaken for a result, since blendPart stays within 16 bits.
    static constexpr int Unknown = std::numeric_limits<int>::min();

    // The straight edges blend at full coverage: one channel value gives one result,
    // kept once found.
    int fullBlend(std::size_t channel, int oldPart)
    {
        // oldPart comes out of one byte of a pixel, so it fits the 256 entries.
        int& known = m_fullBlends[channel][static_cast<std::size_t>(oldPart)];
        if (known == Unknown)
            known = blendPart(oldPart, m_fullInk[channel], m_fullAlpha);
        return known;
    }

    QImage& m_dc;
    draw::Colour m_colour;
    float m_opacity;
    bool m_inPlace;
    int m_width;
    int m_height;
    uchar* m_bits = nullptr;
    qsizetype m_stride = 0;
    std::array<int, 3> m_ink{};
    float m_fullAlpha = 0;
    bool m_fullKnown = false;
    std::array<int, 3> m_fullInk{};
    std::array<std::array<int, 256>, 3> m_fullBlends{};
};

} // namespace

void BlendPixel(QImage& dc, double x, double y, draw::Colour colour, std::int32_t coverage, float opacity)
{
    // Halves go to the even pixel, so x 2.5 hits column 2 and x 3.5 column 4. A coordinate beyond
    // 32 bits throws before the bounds test.
    const std::int32_t px = roundedTo<std::int32_t>(x);
    const std::int32_t py = roundedTo<std::int32_t>(y);
    if (px < 0 || py < 0 || px >= dc.width() || py >= dc.height())
        return;
    const float a = blendAlpha(coverage, opacity);
    const QColor ink = draw::ToQColor(colour);
    const auto blend = [a](int oldPart, int inkPart) { return blendPart(oldPart, inkAtAlpha(inkPart, a), a); };
    if (writesInPlace(dc)) {
        QRgb& pixel = reinterpret_cast<QRgb*>(dc.scanLine(py))[px];
        const int red = blend(qRed(pixel), ink.red());
        const int green = blend(qGreen(pixel), ink.green());
        const int blue = blend(qBlue(pixel), ink.blue());
        // All three channels are checked before the write; if one is out of range, control drops
        // to the QColor route below.
        if (isChannel(red) && isChannel(green) && isChannel(blue)) {
            pixel = qRgb(red, green, blue);
            return;
        }
    }
    const QColor old = dc.pixelColor(px, py);
    dc.setPixelColor(
        px, py,
        QColor(blend(old.red(), ink.red()), blend(old.green(), ink.green()), blend(old.blue(), ink.blue())));
}

void AddCoverageSample(CoverageTable& table, double sampleX, double sampleY, int ringOffset)
{
    // The nearest pixel for samples from 0 up: 3.7 becomes 4.
    const int baseX = static_cast<int>(std::trunc(sampleX + 0.5));
    const int baseY = static_cast<int>(std::trunc(sampleY + 0.5));
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const int px = baseX + dx;
            const int py = baseY + dy;
            const double offX = px - sampleX;
            const double offY = py - sampleY;
            const auto d = static_cast<float>(std::sqrt(offX * offX + offY * offY));
            // A sample on a pixel's centre adds 127.5 there, about 37 to the four side neighbours
            // and almost nothing to the diagonal ones. Farther cells are skipped, as their weight
            // would be negative.
            if (d <= std::sqrt(2.0))
                table.add(px + ringOffset, py + ringOffset, (255 - d * FullWeightPerDistance) / 2);
        }
    }
}

void AddQuarterArcs(CoverageTable& table, int radius, int thickness)
{
    // Ring k is smaller by k and shifted by k, so the rings share the centre (radius, radius).
    for (int k = 0; k < thickness; ++k) {
        const int r = radius - k;
        if (r <= 0)
            continue; // a ring without radius has no arc to walk
        // One step of 1/r radians is one pixel along the arc. With r 5 the steps are 0.2 and the
        // walk takes 8 samples, the last 1.4 past the start, short of the quarter's 1.57.
        const double step = 1.0 / r;
        for (double theta = ArcStart; theta <= ArcEnd; theta += step)
            AddCoverageSample(table, r * std::cos(theta) + r, r * std::sin(theta) + r, k);
        // Adds the arc's top end, (r, 0), which the steps above usually stop short of.
        AddCoverageSample(table, r, 0, k);
    }
}

void PaintCircleCoverage(QImage& dc, const CoverageTable& table, int centreX, int centreY, int radius,
                         float opacity)
{
    OutlineInk ink(dc, draw::Black, opacity);
    for (int i = -1; i <= radius; ++i) {
        for (int j = 0; j <= radius; ++j) {
            const std::int32_t coverage = table.at(i, j);
            // Skipping is more than a saving: a blend at alpha 0 would still turn an ARGB32 pixel
            // opaque.
            if (coverage == 0)
                continue;
            // Table cell (radius, radius) is the centre. With radius 10, cell (0, 10) lands 10
            // pixels to the left of it and, mirrored, 10 to the right.
            ink.blend(centreX + i - radius, centreY + j - radius, coverage);
            ink.blend(centreX - i + radius, centreY + j - radius, coverage);
            ink.blend(centreX + i - radius, centreY - j + radius, coverage);
            ink.blend(centreX - i + radius, centreY - j + radius, coverage);
        }
    }
}

void PaintRoundRectCoverage(QImage& dc, const CoverageTable& table, int x, int y, int width, int height,
                            int radius, float opacity, int thickness, draw::Colour colour)
{
    // Right and bottom belong to the shape: x 10 with width 20 covers the columns 10 to 30.
    const int right = x + width;
    const int bottom = y + height;
    OutlineInk ink(dc, colour, opacity);
    for (int i = -1; i <= radius; ++i) {
        for (int j = 0; j <= radius; ++j) {
            const std::int32_t coverage = table.at(i, j);
            if (coverage == 0)
                continue;
            ink.blend(x + i, y + j, coverage);
            ink.blend(right - i, y + j, coverage);
            ink.blend(x + i, bottom - j, coverage);
            ink.blend(right - i, bottom - j, coverage);
        }
    }
    // The edges run between the corners, and a shape narrower than two radii gets no top or bottom
    // edge. Thickness grows inwards: with 2, the bottom edge takes the rows bottom - 1 and bottom.
    for (int edgeX = x + radius; edgeX <= right - radius; ++edgeX) {
        for (int k = 0; k < thickness; ++k) {
            ink.blend(edgeX, y + k, FullCoverage);
            ink.blend(edgeX, bottom + k - thickness + 1, FullCoverage);
        }
    }
    for (int edgeY = y + radius; edgeY <= bottom - radius; ++edgeY) {
        for (int k = 0; k < thickness; ++k) {
            ink.blend(x + k, edgeY, FullCoverage);
            ink.blend(right + k - thickness + 1, edgeY, FullCoverage);
        }
    }
}

void DrawAACircle(QImage& dc, int centreX, int centreY, int radius, int thickness, float opacity)
{
    CoverageTable table(radius + 1, radius + 1);
    AddQuarterArcs(table, radius, thickness);
    PaintCircleCoverage(dc, table, centreX, centreY, radius, opacity);
}

void DrawAARoundRect(QImage& dc, int x, int y, int width, int height, int radius, int thickness,
                     float opacity, draw::Colour colour)
{
    // Only the corner's quarter is read back: a table of the whole shape would sum the
    // same samples into cells that are never read.
    CoverageTable table(std::min(width + 1, radius), std::min(height + 1, radius));
    // With radius 0 this adds nothing, and the outline is just the four straight edges.
    AddQuarterArcs(table, radius, thickness);
    PaintRoundRectCoverage(dc, table, x, y, width, height, radius, opacity, thickness, colour);
}
