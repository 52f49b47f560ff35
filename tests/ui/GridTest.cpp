/*
 * Checks how a chart grid turns data values into plot coordinates and which lines it draws from
 * them. A grid is given its area, then its data ranges, then its ticks; CalcGrid fills the
 * coordinate tables and draw sends the lines to a canvas. A recording canvas keeps its calls as
 * text, which segments() parses back into numbers. The bottom edge has the larger y, so the
 * vertical ratio is negative.
 */
#include "ui/clsGrid.h"

#include "platform/draw/RecordingCanvas.h"
#include "platform/runtime/Error.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Segment {
    double x1, y1, x2, y2;
    bool operator==(const Segment&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Segment& s)
{
    return os << "(" << s.x1 << ", " << s.y1 << ")-(" << s.x2 << ", " << s.y2 << ")";
}

std::vector<Segment> segments(const draw::RecordingCanvas& canvas)
{
    // The pattern is tied to the start of the call but not to its end, so the colour and whatever
    // else follows the two points is ignored.
    static const QRegularExpression pattern(QStringLiteral(R"(^Line \(([-\d.e+]+), ([-\d.e+]+)\)-\(([-\d.e+]+), ([-\d.e+]+)\))"));
    std::vector<Segment> out;
    for (const QString& call : canvas.calls(QStringLiteral("Line "))) {
        const QRegularExpressionMatch m = pattern.match(call);
        if (m.hasMatch())
            out.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                           m.captured(4).toDouble()});
    }
    return out;
}

// The stock study's chart: 3 decades (1 to 2000) over a plot whose bottom edge is at
// 10000 and top edge at 1000, fourteen years across.
void studyChart(clsGrid& grid, draw::Canvas* canvas)
{
    // The horizontal scale is 14000 units over 14 years, so 15 ticks give a line every 1000 units.
    // The extension of -300 moves the start of the main horizontal lines from 1000 to 700.
    grid.SetGraphArea(canvas, 1000, 10000, 15000, 1000);
    grid.SetExtends(-300, 0);
    grid.SetDataRangeX(1995, 2009);
    grid.SetMajorTickX(15, 0);
    grid.SetDataRangeY(1, 2000, clsGrid::Logarithmic);
    grid.SetMajorTickY(32, 1);
}

// y of 1, 2, ..., 9, 10, ..., 1000, 2000 with ratioy = -9000 / log10(2000) in single precision.
const std::int32_t StudyLines[29] = {10000, 9179, 8699, 8359, 8094, 7878, 7696, 7538, 7398, 7274,
                                     6453,  5973, 5632, 5368, 5152, 4969, 4811, 4672, 4547, 3726,
                                     3246,  2906, 2641, 2426, 2243, 2085, 1945, 1821, 1000};

TEST(Grid, StudyChartHasNineLinesPerDecadeUpToTheTopEdge)
{
    clsGrid grid;
    studyChart(grid, nullptr);
    EXPECT_FLOAT_EQ(grid.ratioy, -2726.421875f);
    EXPECT_EQ(grid.MajorNumTicksY, 29);
    grid.CalcGrid();
    for (std::int16_t i = 0; i < 29; ++i)
        EXPECT_EQ(grid.YCoord(i), StudyLines[i]) << i;
    EXPECT_EQ(grid.YCoord(28), grid.y2);
    // On the logarithmic axis MajorNumTicksY counts lines, so the last one is at index 28 and
    // index 29 stays 0. The horizontal count of 14 below is one of intervals, which makes index 14
    // a line too.
    EXPECT_EQ(grid.YCoord(29), 0);
    EXPECT_EQ(grid.YCoord(30), 0);
    EXPECT_EQ(grid.MajorNumTicksX, 14);
    for (std::int16_t i = 0; i <= 14; ++i)
        EXPECT_EQ(grid.XCoord(i), 1000 + 1000 * i) << i;
    EXPECT_EQ(grid.XCoord(15), 0);
}

TEST(Grid, LogarithmicMappingAtTheDecadesAndAtTheClamp)
{
    clsGrid grid;
    grid.SetGraphArea(nullptr, 0, 30000, 1000, 21000);
    grid.SetDataRangeY(1, 1000, clsGrid::Logarithmic); // 3000 units a decade, upward
    struct Case {
        float value;
        bool alreadyLog;
        std::int32_t y;
    };
    // With the flag set the value is taken as a logarithm: 2 gives 30000 - 2 * 3000 = 24000. Far
    // above the range, 1e12 gives -6000 and is kept, while 1e30 would give -60000 and stops at
    // -32767.
    const Case cases[] = {
        {1, false, 30000},     {10, false, 27000}, {100, false, 24000}, {1000, false, 21000},
        {2, true, 24000},      {0.5f, true, 28500},
        {0, false, 32767},     // 0.001: three decades below, past 16 bits
        {-4, false, 32767},
        {1e12f, false, -6000}, {1e30f, false, -32767},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.GetPlotPointY(c.value, c.alreadyLog), c.y) << c.value;
    EXPECT_NEAR(grid.PointToValueY(27000), 10, 1e-4);
    // One unit is 1/3000 of a decade, about 0.19 at a value of 250. Rounding 22806.2 to 22806
    // loses less than half of that, so the way back ends within 0.2.
    EXPECT_NEAR(grid.PointToValueY(grid.GetPlotPointY(250)), 250, 0.2);
}

TEST(Grid, LinearMappingRoundsHalvesToEvenAndClampsSymmetrically)
{
    clsGrid grid;
    grid.SetGraphArea(nullptr, 0, 0, 100, -100);
    grid.SetDataRangeY(0, 100, clsGrid::Linear); // ratioy -1
    struct Case {
        float value;
        std::int32_t y;
    };
    // The ratio of -1 makes y the negated value. 32766.5 goes to the even 32766, and 32767.5 ends
    // at 32767. At the other end -32768 is kept, but one unit further gives -32767.
    const Case cases[] = {
        {50, -50}, {32768, -32768}, {32769, -32767}, {-32767.5f, 32767}, {-32766.5f, 32766}, {-40000, 32767},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.GetPlotPointY(c.value), c.y) << c.value;
}

TEST(Grid, RatioChangesAreReportedBySettingTheAreaOrTheVerticalRange)
{
    clsGrid grid;
    std::vector<std::pair<std::int32_t, float>> reports;
    QObject::connect(&grid, &clsGrid::graphRatioChanged,
                     [&reports](std::int32_t bottom, float ratio) { reports.emplace_back(bottom, ratio); });
    grid.SetGraphArea(nullptr, 0, 10000, 1000, 1000);
    grid.SetDataRangeX(0, 10);
    grid.SetDataRangeY(1, 1000, clsGrid::Logarithmic);
    grid.SetGraphArea(nullptr, 0, 7000, 1000, 1000);
    // Four calls give three reports, as the horizontal range leaves the vertical ratio alone. The
    // ratios are -9000 / 3 decades = -3000 and, for the shorter plot, -6000 / 3 = -2000.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0], std::make_pair(10000, 0.0f)); // no vertical range yet
    EXPECT_EQ(reports[1], std::make_pair(10000, -3000.0f));
    EXPECT_EQ(reports[2], std::make_pair(7000, -2000.0f));
    EXPECT_FLOAT_EQ(grid.Ratiox, 100);
}

TEST(Grid, CountedTicksOfOneDivideByZero)
{
    clsGrid grid;
    grid.SetGraphArea(nullptr, 0, 1000, 1000, 0);
    grid.SetDataRangeX(0, 10);
    grid.SetDataRangeY(0, 10, clsGrid::Linear);
    // A count of n ticks stands for n - 1 intervals, which is the divisor. With one tick it is
    // zero, and the error comes from the setter, before any CalcGrid.
    EXPECT_THROW(grid.SetMajorTickX(1, 0), rt::Error);
    EXPECT_THROW(grid.SetMajorTickY(1, 0), rt::Error);
}

TEST(Grid, DrawsFrameAndLinesAndMinorLinesOnlyOnThePrinter)
{
    draw::RecordingCanvas screen(QSize(1200, 800));
    draw::RecordingCanvas printer{draw::RecordingCanvas::PrinterPage{}};
    for (draw::RecordingCanvas* canvas : {&screen, &printer}) {
        clsGrid grid;
        studyChart(grid, canvas);
        canvas->clearCalls();
        grid.draw();
    }
    ASSERT_EQ(screen.calls(QStringLiteral("Box")).size(), 1);
    EXPECT_TRUE(screen.calls(QStringLiteral("Box")).front().contains(QStringLiteral("colour=&H8000")));
    EXPECT_TRUE(screen.calls(QStringLiteral("Box")).front().endsWith(QStringLiteral("/1"))); // unfilled

    const std::vector<Segment> onScreen = segments(screen);
    // Horizontal lines come first, from the bottom up, at indexes 0 to 28; the 15 vertical ones
    // follow from left to right.
    ASSERT_EQ(onScreen.size(), 29u + 15u);
    EXPECT_EQ(onScreen[1], (Segment{700, 9179, 15000, 9179})); // reaches left into the scale column
    EXPECT_EQ(onScreen[29], (Segment{1000, 10000, 1000, 1000}));
    EXPECT_EQ(onScreen[43], (Segment{15000, 10000, 15000, 1000}));

    // Gaps wider than 500 (above 1, 9, 90 and 1000) get four minor lines each.
    const std::vector<Segment> printed = segments(printer);
    ASSERT_EQ(printed.size(), onScreen.size() + 16);
    // The gap from 10000 to 9179 is 821, cut into five steps of 164.2. The four lines between are
    // recorded from index 2 on, uppermost first, and begin at the plot edge 1000, not at 700.
    const Segment firstMinor[4] = {{1000, 9343, 15000, 9343}, {1000, 9507, 15000, 9507},
                                   {1000, 9672, 15000, 9672}, {1000, 9836, 15000, 9836}};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(printed[2 + k], firstMinor[k]) << k;
}

TEST(Grid, DrawsInBlackWhenAsked)
{
    draw::RecordingCanvas canvas(QSize(800, 600));
    clsGrid grid;
    studyChart(grid, &canvas);
    grid.draw(true);
    for (const QString& call : canvas.calls(QStringLiteral("Line ")))
        EXPECT_TRUE(call.contains(QStringLiteral("colour=&H0 "))) << call.toStdString();
}

TEST(Grid, SegmentsAreClippedAtTopAndBottomOnly)
{
    draw::RecordingCanvas canvas(QSize(800, 600));
    clsGrid grid;
    grid.SetGraphArea(&canvas, 0, 10000, 20000, 1000);
    struct Case {
        const char* what;
        Segment asked;
        std::vector<Segment> drawn;
        double penX, penY;
    };
    // The edges are y = 1000 and y = 10000. The line from (2000, 5000) to (3000, -3000) crosses
    // 1000 halfway, at x = 2500, yet the pen goes on to the end asked for. A sloping line wholly
    // outside shrinks to the point where its extension meets the edge: from (1000, 12000) with a
    // slope of 1, y = 10000 lies at x = -1000. A vertical line draws nothing and leaves the pen at
    // its start.
    const Case cases[] = {
        {"inside", {2000, 5000, 3000, 6000}, {{2000, 5000, 3000, 6000}}, 3000, 6000},
        {"up and out", {2000, 5000, 3000, -3000}, {{2000, 5000, 2500, 1000}}, 3000, -3000},
        {"back in", {3000, -3000, 4000, 5000}, {{3500, 1000, 4000, 5000}}, 4000, 5000},
        {"wholly above", {1000, 0, 2000, -1000}, {{0, 1000, 0, 1000}}, 2000, -1000},
        {"level above", {1000, 500, 2000, 500}, {{1000, 1000, 2000, 1000}}, 2000, 1000},
        {"wholly below", {1000, 12000, 2000, 13000}, {{-1000, 10000, -1000, 10000}}, 2000, 13000},
        {"past the right edge", {19000, 5000, 25000, 5000}, {{19000, 5000, 25000, 5000}}, 25000, 5000},
        {"vertical", {1000, 2000, 1000, 3000}, {}, 1000, 2000},
        {"no length", {1000, 2000, 1000, 2000}, {{1000, 2000, 1000, 2000}}, 1000, 2000},
    };
    for (const Case& c : cases) {
        canvas.clearCalls();
        grid.PlotLine(static_cast<float>(c.asked.x1), static_cast<float>(c.asked.y1), static_cast<float>(c.asked.x2),
                      static_cast<float>(c.asked.y2), 0xFF);
        EXPECT_EQ(segments(canvas), c.drawn) << c.what;
        EXPECT_EQ(canvas.currentX(), c.penX) << c.what;
        EXPECT_EQ(canvas.currentY(), c.penY) << c.what;
    }
}

TEST(Grid, LinearGridIsFilledEvenlyFromTheBottom)
{
    clsGrid grid;
    grid.SetGraphArea(nullptr, 0, 10000, 1000, 1000);
    grid.SetDataRangeY(0, 100, clsGrid::Linear);
    grid.SetMajorTickY(11, 0);
    grid.CalcGrid();
    EXPECT_EQ(grid.MajorNumTicksY, 10);
    for (std::int16_t i = 0; i <= 10; ++i)
        EXPECT_EQ(grid.YCoord(i), 10000 - 900 * i) << i;

    // A spacing of 35: the table holds 100 \ 35 = 2 intervals, the fill rounds 2.86 up to 3.
    grid.SetMajorTickY(35, clsGrid::BySpacing);
    EXPECT_EQ(grid.MajorNumTicksY, 2);
    // The setter accepts the spacing; the error comes only from the fill, which needs an entry for
    // a third interval.
    EXPECT_THROW(grid.CalcGrid(), rt::Error);
}

} // namespace
