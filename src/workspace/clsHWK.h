#pragma once

#include "WorksheetPage.h"

#include <array>
#include <cstdint>
#include <vector>

class clsTRS;

// The Holdwick guide's figures: row r stands for fiscal year FY - 3 + r, each row what a
// study with the five years before it would have said. Slot 5 stays 0.
struct HoldwickGuide {
    std::array<float, 5> AvgHighPE{};
    std::array<float, 5> AvgLowPE{};
    std::array<float, 6> PEGuide{};
    std::array<float, 6> BuyBelow{};
    std::array<float, 6> SellAbove{};
};
// From the study's annual window, its outlier marks and projected EPS growth; row 4 from
// the study's own judgement. zoningFactor 4 splits 25-50-25, anything else 33-33-33.
HoldwickGuide CalcHoldwickGuide(clsTRS& trs, std::int16_t zoningFactor);

// An axis of the back chart: its bottom value and the value of one of its eight bands.
struct ChartScale {
    double bottom = 0;
    double step = 0;
};
ChartScale GetPriceScale(const HoldwickGuide& guide, std::int16_t zoningFactor);
ChartScale GetPEScale(const HoldwickGuide& guide);
// The dashes of a dashed line from (x1, y1) to (x2, y2): the number of segments, from
// its slope, and the dashes as segments 0, 2, 4, ... (never past the second point).
struct Dash {
    double x1, y1, x2, y2;
};
int DashSegments(double x1, double y1, double x2, double y2);
std::vector<Dash> DashesOf(double x1, double y1, double x2, double y2);

// The Holdwick guide of one company window: the front page (sections 1 to 3) and the
// back page's chart, drawn from the study each time.
class clsHWK : public WorksheetPage {
public:
    clsHWK();
    ~clsHWK() override;

    // The back chart's mode: 0 prices and P/E, 1 prices only, 2 P/E only.
    void togglegraph();
    void register_(WorksheetHost* host, clsTRS* study) { WorksheetPage::register_(host, study); }
    // Section 3: whole fiscal years, up to the end of the next one once the last quarter
    // is past the half year. The study's last-quarter date is left as found. Both spans
    // stay as they are for a study neither stored nor loaded from a file.
    void SetFirstandLastQtrs();
    // The chart's quarters, from the last quarter of the year before its first band.
    void SetFirstandLastQtrsForBack();
    // The form in black instead of blue with withBlack.
    void DrawHWKFront(bool withBlack = false);
    void CalcHWKArrays();
    // Section 3's values, drawn on every paint over the cached page.
    void PutDataIntoSect3();
    bool edit() override { return showSectionEditor(); }
    void DrawHWKBack();
    void PlotInSegs(double x1, double y1, double x2, double y2, draw::Colour plotcolor);

    std::int16_t FirstQuarterForDisplay = 0;
    std::int16_t LastQuarterForDisplay = 0;
    bool ShowAsBar = false;

    const HoldwickGuide& guide() const { return m_guide; }
    std::int16_t graphMode() const { return GraphMode; }

    static constexpr std::int32_t FrontFontScaleFactor = 11415;
    static constexpr std::int32_t BackFontScaleFactor = 11452;

private:
    void drawFrontHeading(draw::Colour form);
    void drawSection1(draw::Colour form);
    void drawSection2(draw::Colour form);
    void drawSection3Form(draw::Colour form);

    HoldwickGuide m_guide;
    std::int16_t GraphMode = 0;
};
