#pragma once

#include "records/clsSeries.h"

#include <QString>

#include <optional>

class clsGrid;
class clsTRS;
namespace draw {
class Canvas;
}

// The historical growth graph and the ten-year margin and price-earnings graphs: what
// they plot, worked out from the study, and one drawing routine each over any canvas
// (screen, image, printer). Canvas units are twips.

// A linear value axis: whole steps of a power of ten around the data.
struct LinearAxis {
    double step = 1;
    double minimum = 0;
    double maximum = 0;
    int lines = 0; // horizontal grid lines, both ends included
};
// The growth graph's axis. The step comes from the larger of |max| and |min|, so that
// negative growths get a step of their own size; 5 lines when the rule gives 3 or fewer.
LinearAxis GrowthAxis(double min, double max);
// The margin and P/E axis over positive values: 5 lines when the rule gives exactly 2.
LinearAxis RatioAxis(double min, double max);

// "Historical Growth Rate Change Graph": the growth from year i + 1 to the last year,
// for i from first - 1 on, as the oldest years are dropped one by one.
struct GrowthRatePlot {
    int first = 0; // the first year position plotted, 1-10; 0 when no year has data
    int last = 0;  // the last growth index plotted + 1
    clsSeries sales;
    clsSeries eps;
    QString table; // the table beside the graph
    std::optional<LinearAxis> axis;
    // Columns from first - 1 to last - 1; at least two are needed for a graph.
    int columns() const { return last - first + 1; }
};
GrowthRatePlot PlotGrowthRates(clsTRS& trs);
// Lays the grid over the canvas (600 twips inside each edge) and draws; nothing but
// the cleared canvas without an axis.
void DrawGrowthRateGraph(draw::Canvas& canvas, clsGrid& grid, const GrowthRatePlot& plot);

// The ten-year graph of kind 2 (pre-tax profit margin) or 10 (high and low P/E).
struct RatioPlot {
    static constexpr int Margin = 2;
    static constexpr int PriceEarnings = 10;
    int kind = Margin;
    QString caption;
    int helpContext = 0;
    int lastYear = 0;
    clsSeries first;                 // margin, or high P/E
    std::optional<clsSeries> second; // low P/E
    float firstAverage = 0;
    float secondAverage = 0;
    bool tenYearAverage = false; // the P/E legend names a ten-year average
    std::optional<LinearAxis> axis; // none when no value is above 0
};
RatioPlot PlotRatios(clsTRS& trs, int kind);
void DrawRatioGraph(draw::Canvas& canvas, clsGrid& grid, const RatioPlot& plot);
