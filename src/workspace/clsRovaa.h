#pragma once

#include "WorksheetPage.h"

#include "ui/clsRectangle.h"

#include "platform/draw/Colour.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class clsQuarter;
class clsTRS;

// The four quarter fields of the Rova-A walk.
namespace RovaAField {
constexpr int Sales = 0;
constexpr int EPS = 1;
constexpr int PreTaxProfit = 2;
constexpr int TaxRate = 3;
} // namespace RovaAField

// One quarter's figures as the worksheet reads them: a missing pre-tax profit estimated
// from EPS, shares and tax rate, the tax rate derived from the tax dollars.
struct RovaAQuarterInputs {
    std::array<float, 4> value{};
    std::array<bool, 4> present{};
    bool estimatedProfit = false;
    bool estimatedTaxRate = false;
};
RovaAQuarterInputs ReadRovaAQuarter(clsTRS& trs, const clsQuarter& quarter);

// Where one field stands after a quarter: its value and trailing four-quarter sum, now
// and four quarters earlier, with their presence and completeness.
struct RovaAFieldStep {
    float v = 0;
    float prevV = 0;
    float T = 0;
    float prevT = 0;
    bool present = false;
    bool prevPresent = false;
    bool complete = false;
    bool prevComplete = false;
};

// The rings of the last four values and trailing sums of each field and their presence
// and completeness masks, kept in single precision in the order the sums were always
// built (dropping the value four quarters back, then adding the new one), so that a
// trailing sum near zero falls on the same side of it every time.
class RovaAQuarterWalk {
public:
    explicit RovaAQuarterWalk(int fields) : m_fields(fields) {}
    // Row r of the span (negative for the warm-up quarters before it).
    void visit(int r, const RovaAQuarterInputs& inputs);
    const RovaAFieldStep& step(int field) const { return m_step[static_cast<std::size_t>(field)]; }
    // Whether an estimated pre-tax profit lies among the four quarters before this one,
    // and among this one and the three before it.
    bool estimatedBefore() const { return m_estimatedBefore; }
    bool estimatedTrailing() const { return m_estimatedMask != 0; }

private:
    int m_fields;
    std::array<std::array<float, 4>, 4> m_V{};
    std::array<std::array<float, 4>, 4> m_T{};
    std::array<int, 4> m_P{};
    std::array<int, 4> m_C{};
    std::array<RovaAFieldStep, 4> m_step{};
    int m_estimatedMask = 0;
    bool m_estimatedBefore = false;
};

// A year-on-year change: a value, or none with or without a base that was not positive.
struct RovaAChange {
    enum Kind { Missing, NotMeaningful, Value };
    Kind kind = Missing;
    float value = 0;
};
RovaAChange QuarterChange(const RovaAFieldStep& f);
RovaAChange TrailingChange(const RovaAFieldStep& f);

// Plot-band clipping of one graph segment: the part of (x0, y0)-(x1, y1) between the
// top and bottom lines (top < bottom, y growing downwards). False when nothing is left
// to draw: a vertical segment, one wholly above or below the band, arithmetic that does
// not give finite numbers.
struct ClippedSegment {
    double x0, y0, x1, y1;
};
bool ClipToBand(double x0, double y0, double x1, double y1, double top, double bottom, ClippedSegment& out);

// The range of the graph's scale from the items' ranges and the options.
struct RovaAGraphRange {
    float high = 0;
    float low = 0;
    bool drawable = false; // some item chosen
};
RovaAGraphRange GraphRangeOf(const std::array<float, 4>& itemHigh, const std::array<float, 4>& itemLow,
                             const std::array<bool, 4>& itemsToGraph, const std::array<bool, 4>& toShow,
                             const std::array<float, 3>& guideValues);

// The Rova-A worksheet of one company window: the quarterly table (view 5) and the
// graph of its changes (view 6), drawn from the study each time.
class clsRovaa : public WorksheetPage {
public:
    clsRovaa();
    ~clsRovaa() override;

    void register_(WorksheetHost* host, clsTRS* study) { WorksheetPage::register_(host, study); }

    // Whole fiscal years up to the last quarter's, at most nine from the first with data.
    // The study's last-quarter date and load source are left as found, except that a new
    // study comes back as one loaded from a file: its quarter list now reaches past the
    // eight quarters a new study relabels.
    void SetFirstandLastQtrs();
    // The series without drawing, from the span's first quarter.
    void CalcDataInRovaA();

    void DrawRovaAFront();
    void PutDataIntoRovaA();

    void setuprovaagraph(const std::array<bool, 4>& itemsToGraph, const std::array<bool, 2>& DataSource,
                         const std::array<bool, 4>& itemToShow);
    void drawrovaagraph(const std::array<bool, 4>& itemsToGraph, const std::array<bool, 2>& DataSource,
                        const std::array<bool, 4>& toShow);
    void PlotLine(double px1, double py1, double px2, double py2, draw::Colour color);
    void PlotLineTo(double x, double y, draw::Colour color);

    bool edit() override { return showSectionEditor(); }

    std::int16_t LastQuarterForDisplay = 0;
    std::int16_t FirstQuarterForDisplay = 0;
    // Row r is the quarter at FirstQuarterForDisplay + r; columns 0-7.
    std::vector<std::array<float, 8>> SeriesValues;
    std::vector<std::array<bool, 8>> SeriesMissing;
    std::array<std::int16_t, 4> FirstSeriesRow{};
    bool SeriesComputed = false;
    std::array<float, 4> ItemHigh{};
    std::array<float, 4> ItemLow{};
    clsRectangle headerRect;

    // Column rules and line fractions of the page (the lines as last snapped).
    static const std::array<double, 21> RovaAColumns;
    std::array<double, 5> RovaALines{};

    static constexpr std::int32_t FontScaleFactor = 15195;

private:
    // Walks the span from firstRow (0 or -4) over fields 0-2 or 0-3; the table fill's
    // drawing gets each shown row.
    using RowDrawer = std::function<void(int r, const clsQuarter&, const RovaAQuarterInputs&, const RovaAQuarterWalk&)>;
    void walk(int firstRow, int fields, const RowDrawer& drawRow);
    void resetSeries();
    void record(int r, int column, const RovaAChange& change);
    void recordShare(int r, int column, bool present, float part, float whole);
    void noteFirstRow(int r, int column);
    // The first plotted row and the number of steps after it.
    int firstPlottedRow(const std::array<bool, 4>& itemsToGraph, const std::array<bool, 2>& DataSource) const;
    int plottedSteps(int firstRow) const;
    void snapLines();
    void drawPageForm();
    void drawPageHeadings();
    void drawGraphTitle(const std::array<bool, 2>& DataSource);

    std::array<bool, 4> m_groupSeen{};
    double m_currentX = 0;
    double m_currentY = 0;
};
