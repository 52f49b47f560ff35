#pragma once

#include <QObject>

#include <cstdint>
#include <vector>

namespace draw {
class Canvas;
}

// The coordinate system and grid of a chart: a plot rectangle in canvas units, a linear
// horizontal axis and a linear or base-10 logarithmic vertical axis. y1 is the bottom
// edge and y2 the top edge (canvas y grows downward). Real-to-integer conversions round
// halves to even. Errors are rt::Error.
class clsGrid : public QObject {
    Q_OBJECT

public:
    static constexpr std::int16_t Linear = 0;
    static constexpr std::int16_t Logarithmic = 1;
    // Scale type of SetMajorTickX/Y whose argument is a spacing in data units.
    static constexpr std::int16_t BySpacing = 2;

    explicit clsGrid(QObject* parent = nullptr);

    draw::Canvas* canvas = nullptr; // not owned
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
    // How far the major lines reach past the plot: a negative extension moves the
    // x1 (y1) end, a positive one the x2 (y2) end.
    std::int32_t ExtendMajorGridLinesX = 0;
    std::int32_t ExtendMajorGridLinesY = 0;
    float MinValueRangeX = 0;
    float MaxValueRangeX = 0;
    // On the logarithmic axis the minimum is always 1 and MinValueRangeY is not used.
    float MinValueRangeY = 0;
    float MaxValueRangeY = 0;
    std::int16_t Graphtype = Linear;
    float MajorTicksX = 0;
    float MajorTicksY = 0;
    std::int16_t MajorNumTicksX = 0;
    std::int16_t MajorNumTicksY = 0;
    float Ratiox = 0;
    // Canvas units per data unit (linear) or per decade (logarithmic).
    float ratioy = 0;
    std::int32_t XAxisYPointStart = 0;
    std::int32_t XAxisYPointEnd = 0;
    std::int32_t YAxisXPointStart = 0;
    std::int32_t YAxisXPointEnd = 0;

    void SetGraphArea(draw::Canvas* aCanvas, float ax1, float ay1, float ax2, float ay2);
    void SetExtends(float XExtend, float YExtend);
    void SetDataRangeX(float DataFrom, float DataTo, std::int16_t aGraphType = Linear);
    void SetDataRangeY(float DataFrom, float DataTo, std::int16_t aGraphType);
    void SetRatiox();
    void SetRatioY();
    // A count of lines, or with xscaletype BySpacing a spacing. A count of 1 divides by zero.
    void SetMajorTickX(float xMajor, std::int16_t xscaletype);
    // On the logarithmic axis yMajor = 10n + 2 gives the 9n + 2 lines of n decades.
    void SetMajorTickY(float yMajor, std::int16_t yscaletype);
    void CalcGrid();
    // Frame and grid in green, or black.
    void draw(bool withBlack = false);

    // Canvas y of a value, clamped to +-32767 when it does not fit 16 bits.
    std::int32_t GetPlotPointY(float y, bool alreadylog = false) const;
    // The value at a canvas y of the logarithmic axis.
    float PointToValueY(std::int32_t y) const;
    // Canvas position of a grid line; 0 past the table.
    std::int32_t XCoord(std::int16_t Index) const;
    std::int32_t YCoord(std::int16_t Index) const;
    void PlotLine(float px1, float py1, float px2, float py2, std::int32_t color);
    // A line from the canvas pen to (x, y), clipped at the top and bottom edges only.
    void PlotLineTo(float x, float y, std::int32_t color);

Q_SIGNALS:
    void graphRatioChanged(std::int32_t bottomEdge, float verticalRatio);

private:
    void calcLineExtents();
    void calcLogLines();
    static void fillEvenly(std::vector<std::int32_t>& table, std::int32_t from, std::int32_t span,
                           float stepUnits);
    void drawLines();
    void drawMinorLines(std::size_t slot);
    void clipVertically(float& x, float& y, float m, float b) const;
    void applyPen(std::int32_t colour);
    void raiseRatioChanged();

    std::vector<std::int32_t> m_xLines;
    std::vector<std::int32_t> m_yLines;
    bool m_calculated = false;
};
