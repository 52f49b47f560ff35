#pragma once

#include "WorksheetPage.h"

#include "ui/clsRectangle.h"

#include <QString>

#include <array>
#include <cstdint>

class clsTRS;

// The figures of the Rova-B page that follow the outlier marks, as the page prints them:
// per year position 1-10 the five-year averages (empty before the fifth year with data or
// without a countable figure), and the ten-year averages of row 11.
struct RovaBYearAverages {
    bool handled = false; // on or after the first year with data
    QString highPE;       // column G
    QString meanPE;       // column H
    QString lowPE;        // column I
    QString payout;       // column L
};
struct RovaBAverages {
    std::array<RovaBYearAverages, 10> years{};
    QString tenYearHigh;
    QString tenYearLow;
    QString tenYearMean;
};
RovaBAverages CalcRovaBAverages(clsTRS& trs);

// The Rova-B worksheet of one company window: one yearly page in two layers, the form and
// the figures that do not follow the marks (cached by the window), and the strike lines
// and averages that do, drawn on every paint.
class clsRovaB : public WorksheetPage {
public:
    clsRovaB();

    void register_(WorksheetHost* host, clsTRS* study) { WorksheetPage::register_(host, study); }
    void DrawRovaB();
    // True the cached layer, False the layer drawn on every paint.
    void PutDataIntoRovaB(bool Permanent);
    // Nothing asks it; it answers True.
    bool SetHighlighterForOutlier(int /*first*/, int /*second*/) const { return true; }

    clsRectangle headerRect;

    static constexpr std::int32_t FontScaleFactor = 15195;

private:
    // Edges of columns A to M and the heading and table rows, as fractions of the page.
    static const std::array<double, 14> ColPos;
    static const std::array<double, 5> RowPos;

    void drawHeading();
    void drawRules();
    void drawColumnHeadings();
    void putYearFigures(int position, double top);
    void putAverages(const RovaBAverages& averages, double rowPitch);
    void DrawStrikeLine(int column, double textTop, double rowPitch);
    double rowTextTop(int dataRow) const;
};
