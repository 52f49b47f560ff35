#pragma once

// Small helpers shared by the log chart's drawing files.

#include "clsTRS.h"

#include "ui/clsGrid.h"

#include "platform/draw/Canvas.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <algorithm>
#include <cstdint>

namespace logchart {

inline rt::Variant position(int p)
{
    return rt::Variant(static_cast<std::int16_t>(p));
}

// Canvas x of vertical grid line p (year LastFiscalYearofData - 9 + p).
inline double xAt(const clsTRS& trs, int p)
{
    return trs.grid->XCoord(static_cast<std::int16_t>(p));
}

inline double chartTop(const clsTRS& trs)
{
    return trs.grid->y2;
}
inline double chartBottom(const clsTRS& trs)
{
    return trs.grid->y1;
}
inline bool insideChart(const clsTRS& trs, double y)
{
    return chartTop(trs) < y && y < chartBottom(trs);
}

// Section 1 keeps a year off the lines and out of the regressions.
inline bool isOutlierYear(clsTRS& trs, int p)
{
    return trs.AnnualData.GetOutlier(position(p), 1);
}

inline bool hasFigure(clsTRS& trs, int index, int p)
{
    return !trs.AnnualData.getData(index, position(p)).isNull();
}

// Arial at Int(points x font scale), never below 1 point.
inline void setArial(draw::Canvas& canvas, double points, float fontScale)
{
    canvas.setFontName(QStringLiteral("Arial"));
    canvas.setFontSize(static_cast<float>(std::max(1.0, rt::Int(points * double{fontScale}))));
}

// Pen widths are device pixels: printed lines need more of them to look alike.
inline void setPenWidth(draw::Canvas& canvas, int printer, int screen)
{
    canvas.setDrawWidth(canvas.isPrinter() ? printer : screen);
}

inline double rounded(double v)
{
    return rt::RoundHalfEven(v);
}

// A drawing step that fails is left out and the chart goes on.
template <typename Step> void ignoringErrors(Step&& step)
{
    try {
        step();
    } catch (const rt::Error&) {
    }
}

} // namespace logchart
