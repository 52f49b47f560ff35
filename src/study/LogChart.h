#pragma once

#include "platform/draw/Colour.h"

#include <QRegion>
#include <QString>

#include <optional>

class clsTRS;
class clsGrid;
namespace draw {
class Canvas;
}

// The study's semi-logarithmic chart: ten years of sales, EPS and pre-tax profit, each
// times a scale factor of its own, with price bars, trend lines, quarterly points,
// projections and outlier marks. Everything draws on the study's FrontCanvas through
// its grid; the caller has registered the canvas and set the grid's plot area.
//
// The front page draws, in this order: SetBestGraphScale, the grid and the form,
// DrawGrowthGuideLines, PrintYearLabelsWithOutliers, DrawHighLowPriceBars, PlotAllData,
// its growth figures, DrawAllDataPoints. The quick graph: the grid,
// DrawHighLowPriceBars, PlotAllData(quickGraph), DrawAllDataPoints.
//
// Optional flags act by their presence, as the callers pass them.

// ---- axes and scale factors ----
// The horizontal axis, LastFiscalYearofData - 9 to + 5 in 15 lines; once per study.
void GridSetup(clsTRS& trs);
// Initial factors; rounds them to powers of ten when asked, or for a study loaded from
// a file when the lines are placed "On Values".
void SetBestGraphScale(clsTRS& trs, bool useDecades = false);
void resetLinesToActualNumbers(clsTRS& trs);
// Every one of the four factors is a whole power of ten.
bool allLinesOnValues(clsTRS& trs);
// The factor that puts the largest figure of the data index (0, 1, 2 or 4) at top.
void setAbsoluteScale(clsTRS& trs, int index, float top, bool snap);
// A factor as a slider position in [min, max], and back.
float getPorportionalScale(clsTRS& trs, int index, float min, float max);
void setPorportionalScale(clsTRS& trs, int index, float min, float max, float value, bool byDecade = false);

// ---- drawing ----
// The three series, trend lines, quarterly points, value labels and projections; writes
// HistSalesGrowth, HistEPSGrowth, HighEPSEstimate and the projection working data.
void PlotAllData(clsTRS& trs, bool quickGraph = false);
void PlotQtrPoints(clsTRS& trs, int series);
void PlotGrowth(clsTRS& trs, bool quickGraph = false);
void DrawHighLowPriceBars(clsTRS& trs);
void DrawDataPoints(clsTRS& trs, int series);
void DrawAllDataPoints(clsTRS& trs);
// The 5 % to 30 % guide lines, the history/projection divider and the axis labels.
void DrawGrowthGuideLines(draw::Canvas& canvas, clsGrid& grid, float fontScale, bool noValueLabels = false);

// ---- year labels and outliers ----
void PrintYearLabelsWithOutliers(clsTRS& trs);
void PrintYearLabels(clsTRS& trs, bool enlarged = false);
void printOutliersAroundYears(clsTRS& trs, bool enlarged = false);
// "98 01 " for the years marked in the section, "None" when there is none.
QString GetOutlierString(clsTRS& trs, int section);
// A red stroke over a label; without a canvas, on the study's back page.
void drawOutlierMark(clsTRS& trs, double x, double y, double width, double height,
                     draw::Canvas* canvas = nullptr);

// ---- colours and hit regions ----
// The settings' colour of series 0-2; none for any other series.
std::optional<draw::Colour> seriesColor(int series);
// In screen pixels: the band around a series' line (0-2), or the price bars (3).
QRegion createPlotRegion(clsTRS& trs, int series);
QRegion CreateHighLowPriceBarsRgn(clsTRS& trs);
