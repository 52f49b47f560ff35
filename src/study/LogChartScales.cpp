// The log chart's axes and scale factors, and the growth guide lines with the axis labels.

#include "LogChart.h"

#include "LogChartSupport.h"

#include "frame/Conversions.h"
#include "frame/Settings.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <cmath>

using namespace logchart;

namespace {

constexpr int FirstCycleLines = 15; // the ten years and five projected ones

// Rounding happens on the logarithm, so the change-over lies near 3.16 and not at 5: a factor of 3
// becomes 1, a factor of 4 becomes 10.
double powerOfTenNear(double factor)
{
    return std::pow(10.0, rounded(Log10Safe(factor)));
}

// The largest positive figure of the data index over the ten years; none without one.
std::optional<double> largestFigure(clsTRS& trs, int index)
{
    // Zero or negative maxima count as no figure, which keeps the divisions and logarithms of the
    // callers defined.
    const clsRange range = trs.AnnualData.getDataRange(index);
    return range.Max > 0 ? std::optional<double>(range.Max) : std::nullopt;
}

// The logarithms of the factors that put the largest figure at 1.5 and at the top line.
struct SliderSpan {
    double lo;
    double hi;
};
std::optional<SliderSpan> sliderSpan(clsTRS& trs, int index)
{
    const std::optional<double> largest = largestFigure(trs, index);
    if (!largest)
        return std::nullopt;
    // With a GraphScale of 2 the top line is 200. A largest figure of 50 then gives factors from
    // 0.03 to 4, or logarithms from about -1.52 to 0.60.
    return SliderSpan{std::log10(1.5 / *largest), std::log10(2 * std::pow(10.0, trs.GraphScale) / *largest)};
}

// Axis label text: whole numbers, thousands as "K" once the decade passes 100.
QString axisLabel(long long value, long long decade)
{
    return decade > 100 ? QString::number(value / 1000) + QStringLiteral("K") : QString::number(value);
}

void printAxisLabels(draw::Canvas& canvas, const clsGrid& grid)
{
    const double t = canvas.textHeight(QStringLiteral("200"));
    const double centre = grid.x1 + grid.ExtendMajorGridLinesX / 2.0;
    long long value = 1;
    long long decade = 1;
    for (int i = 0; i < grid.MajorNumTicksY; ++i) {
        const double y = grid.YCoord(static_cast<std::int16_t>(i));
        const double next = grid.YCoord(static_cast<std::int16_t>(i + 1)); // 0 past the last line
        // Labels are left out where the lines stand closer than the text is high, as happens near
        // the top of a decade.
        if (y - next > t) {
            const QString label = axisLabel(value, decade);
            canvas.setCurrentX(centre - canvas.textWidth(label) / 2);
            // The top label hangs below its line to stay within the chart; the others sit above
            // theirs.
            canvas.setCurrentY(i == grid.MajorNumTicksY - 1 ? y : y - t);
            canvas.print(label);
        }
        // The value runs 1, 2 to 9, 10, 20 to 90, 100 and so on. The decade rises as soon as the
        // value reaches its tenfold, so 900 prints in full and 1000, already in decade 1000,
        // prints as "1K".
        value += decade;
        if (value >= 10 * decade)
            decade *= 10;
    }
}

} // namespace

void GridSetup(clsTRS& trs)
{
    const int lastYear = trs.LastFiscalYearofData();
    // A last fiscal year of 2020 gives 2011 to 2025, which is 15 lines one year apart.
    trs.grid->SetDataRangeX(static_cast<float>(lastYear - 9), static_cast<float>(lastYear + 5));
    trs.grid->SetMajorTickX(FirstCycleLines, clsGrid::Linear);
    // A new study has its cycles but no vertical axis yet.
    if (trs.grid->MaxValueRangeY == 0)
        trs.setGridScale(trs.GraphScale);
    trs.Grid_Initialized = true;
}

void SetBestGraphScale(clsTRS& trs, bool useDecades)
{
    trs.AnnualData.setInitialScaleFactors(trs.GraphScale);
    if (useDecades || (trs.TRSDataLoadSource() == clsTRS::LoadedFromFile && PlacementOption == 1))
        resetLinesToActualNumbers(trs);
}

void resetLinesToActualNumbers(clsTRS& trs)
{
    // Starts again from the initial factors, so earlier settings of the lines do not influence
    // which power of ten is chosen.
    trs.AnnualData.setInitialScaleFactors(trs.GraphScale, true);
    for (int slot = 0; slot < clsYears::NumScales; ++slot)
        trs.AnnualData.setScaleFactor(slot,
                                      static_cast<float>(powerOfTenNear(trs.AnnualData.ScaleFactor(slot))));
}

bool allLinesOnValues(clsTRS& trs)
{
    for (int slot = 0; slot < clsYears::NumScales; ++slot) {
        const double factor = trs.AnnualData.ScaleFactor(slot);
        // The factor went through a single-precision logarithm: compare to its precision.
        if (std::abs(factor - powerOfTenNear(factor)) > 1e-5 * powerOfTenNear(factor))
            return false;
    }
    return true;
}

void setAbsoluteScale(clsTRS& trs, int index, float top, bool snap)
{
    const std::optional<double> largest = largestFigure(trs, index);
    if (!largest)
        return; // no figure to place
    const double factor = double{top} / *largest;
    // For a top of 100 and a largest figure of 37 the factor is about 2.7; snapped, it becomes 1,
    // and the figure lands at 37 and not at the top.
    trs.AnnualData.setScaleFactor(index, static_cast<float>(snap ? powerOfTenNear(factor) : factor));
}

float getPorportionalScale(clsTRS& trs, int index, float min, float max)
{
    const std::optional<SliderSpan> span = sliderSpan(trs, index);
    if (!span || span->hi == span->lo)
        return min;
    // The slider runs against the factor. With min 0 and max 100, the lowest factor of the span
    // gives 100 and the highest gives 0. A factor outside the span gives a position beyond these
    // ends, since nothing is clamped.
    const double position = double{max} + min -
                            (Log10Safe(trs.AnnualData.ScaleFactor(index)) - span->lo) /
                                (span->hi - span->lo) * (double{max} - min);
    return static_cast<float>(position);
}

void setPorportionalScale(clsTRS& trs, int index, float min, float max, float value, bool byDecade)
{
    const std::optional<SliderSpan> span = sliderSpan(trs, index);
    if (!span || max == min)
        return;
    // The inverse of getPorportionalScale; both must keep the same reversal, or the slider would
    // jump when read back.
    const double t = (double{min} + max - value) / (double{max} - min);
    double exponent = t * (span->hi - span->lo) + span->lo;
    if (byDecade)
        exponent = rounded(exponent);
    trs.AnnualData.setScaleFactor(index, static_cast<float>(std::pow(10.0, exponent)));
}

void DrawGrowthGuideLines(draw::Canvas& canvas, clsGrid& grid, float fontScale, bool noValueLabels)
{
    const double years = rounded((double{grid.MaxValueRangeX} - grid.MinValueRangeX) / grid.MajorTicksX);
    setArial(canvas, 7.5, fontScale);
    const double hm = canvas.textWidth(QStringLiteral("M")) / 2;
    const double hh = canvas.textHeight(QStringLiteral("20")) / 2;
    for (int p = 5; p <= 30; p += 5) {
        // Compound growth from 1 over the width of the chart, straight on a logarithmic axis. Over
        // 14 years 5 % ends near 1.98 and 15 % near 7.08.
        const double end = std::pow(1 + p / 100.0, years);
        canvas.line(grid.x1, grid.y1, grid.x2, grid.GetPlotPointY(static_cast<float>(end)));
        // Works from the current position at the end of the line just drawn, so nothing may be
        // drawn between the line and its label.
        canvas.setCurrentX(canvas.currentX() + hm);
        canvas.setCurrentY(canvas.currentY() - hh);
        canvas.print(rt::Format(rt::Variant(p / 100.0), QStringLiteral("##%")));
    }
    setPenWidth(canvas, 4, 2);
    const double divider = grid.XCoord(9);
    canvas.line(divider, grid.XAxisYPointStart, divider, grid.XAxisYPointEnd);
    if (!noValueLabels)
        printAxisLabels(canvas, grid);
}
