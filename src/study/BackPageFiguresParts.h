#pragma once

// Helpers shared by the files of the back page's figures.

#include "BackPageForm.h"
#include "BackPageResults.h"

#include <QString>

class clsTRS;
namespace draw {
class Canvas;
}

namespace back_page {

// Prints figures on the back canvas at design-grid positions, in the figure font.
class FigurePrinter {
public:
    // raisedBy lifts the grid's top by that many canvas units.
    FigurePrinter(clsTRS& trs, draw::Canvas& canvas, double raisedBy = 0);

    clsTRS& trs;
    draw::Canvas& canvas;
    BackPageGrid grid;
    float fontScale = 0;

    // Courier New bold at Int(points x font scale).
    void setFigureSize(double points = 9);
    // The text's centre, left end or right end at X, its top at Y.
    void centred(const QString& text, double X, double Y);
    void centredAt(const QString& text, double canvasX, double Y);
    void leftAt(const QString& text, double X, double Y);
    void rightAt(const QString& text, double X, double Y);
    // The red exclusion stroke over the figure centred at X with its top at Y; w and h
    // in canvas units.
    void mark(double X, double Y, double w, double h);
    void markAt(double canvasX, double Y, double w, double h);
    // Design units of width or height as canvas units.
    double across(double designUnits) const { return grid.width * designUnits / BackPageGrid::DesignWidth; }
    double down(double designUnits) const { return grid.height * designUnits / BackPageGrid::DesignHeight; }
};

QString formatted(double value, const QString& pattern);

// Steps 1 to 10: company line, sections 2 and 3 and the P/E lines. Answers the
// price-earnings history that sections 4 and 5 go on with.
PriceEarningsHistory PrintHistoryFigures(clsTRS& trs, draw::Canvas& canvas, bool Permanent,
                                         const QString& priceText);
// Steps 11 to 26: the zones, sections 4 and 5, the footer and the study-complete flag.
void PrintRiskRewardFigures(clsTRS& trs, draw::Canvas& canvas, bool Permanent, const PriceEarningsHistory& history,
                            const QString& priceText);

} // namespace back_page
