#pragma once

#include "platform/runtime/Currency.h"

#include <QPointF>
#include <QRegion>
#include <QString>

#include <array>
#include <optional>

class clsTRS;
namespace draw {
class Canvas;
}

// The enlarged chart of the visual analysis window, without the window: its geometry,
// its drawing, and what the pointer does on it. The study draws on the canvas given to
// layOut (it becomes the study's front canvas). Every change goes straight into the study.

// Where the plot lies on a canvas of the given size (twips).
struct VisualAnalysisGeometry {
    double width = 0;
    double height = 0;
    double x1 = 0; // left
    double x2 = 0; // right
    double y1 = 0; // bottom
    double y2 = 0; // top
    double extension = 0;
    double columnWidth = 0;
    static VisualAnalysisGeometry forCanvas(double width, double height);
    // Year column 1-15 under x (1-10 the history years); 0 above or below the plot.
    int yearColumn(double x, double y) const;
};

// A projection's end dragged to a value: the growth stored (none when the value or
// the start is 0) and the two texts shown.
struct DraggedGrowth {
    std::optional<float> growth;
    QString estimateText;
    QString projectedText;
};
DraggedGrowth GrowthFromLineEnd(double value, double start, float offset);

// The handle at the end of a projection line; a line leaving the canvas at the top
// gets it where the line crosses the top edge.
QPointF ProjectionHandlePoint(double startX, double startY, double endX, double endY);

class VisualAnalysisChart {
public:
    static constexpr int SalesSeries = 0;
    static constexpr int EPSSeries = 1;
    static constexpr int PriceBars = 3;
    static constexpr int NoRegion = -1;
    static constexpr double HandleReach = 140;
    static constexpr int MinimumCycles = 2;
    static constexpr int MaximumCycles = 4;

    explicit VisualAnalysisChart(clsTRS& trs);

    clsTRS& study() { return m_trs; }
    const VisualAnalysisGeometry& geometry() const { return m_geometry; }

    // Makes the canvas the study's front canvas and fits the grid to its size.
    void layOut(draw::Canvas& canvas);
    // The whole chart, the hit regions and the handles (Drawgraph).
    void draw();
    void readStartingData();

    // ---- what the labels show ----
    QString histSalesText() const;
    QString histEPSText() const;
    QString estimateText(int series) const;
    QString rogueGrowthText(int series);

    // ---- the pointer ----
    // The series of the drawn handle within reach of the point (sales first), or none.
    std::optional<int> handleNear(double x, double y) const;
    std::optional<QPointF> handle(int series) const { return m_handles[static_cast<std::size_t>(series)]; }
    // The first hit region (sales, EPS, pre-tax profit, price bars) holding the point.
    int regionAt(double x, double y) const;
    const QRegion& region(int index) const { return m_regions[static_cast<std::size_t>(index)]; }
    // The tooltip of year column k (1-10) at the point; empty when nothing is near.
    QString toolTip(int k, double x, double y);
    bool isOutlierColumn(int k);

    // ---- judging ----
    // Projection drag: the mark drawn in exclusive-or mode, moved, and erased.
    void startProjectionDrag(int series, double y);
    DraggedGrowth moveProjectionEnd(double y);
    DraggedGrowth endProjectionDrag();
    std::optional<int> draggedProjection() const { return m_dragged; }
    // A series released with the top of its band at the canvas y; snap rounds the
    // factor to a power of ten.
    void dropSeries(int region, double top, bool snap);
    // Toggles the chart outlier mark of history year k; false for other columns.
    bool toggleOutlier(int k);
    bool addScale();
    bool removeScale();
    bool canAddScale() const;
    bool canRemoveScale() const;
    void resetScales();

private:
    DraggedGrowth growthAt(int series, double y);
    void drawMark(double y);
    void drawHandles();
    void drawStartNote();
    double clampedY(double y) const;

    clsTRS& m_trs;
    draw::Canvas* m_canvas = nullptr;
    VisualAnalysisGeometry m_geometry;
    std::array<rt::Currency, 2> m_start{};
    std::array<float, 2> m_offset{};
    std::array<std::optional<QPointF>, 2> m_handles{};
    std::array<QRegion, 4> m_regions{};
    std::optional<int> m_dragged;
    double m_markY = 0;
};
