#pragma once

// The boxes, option buttons and ticks of a check list and the rules that carry them
// into its record: how each box is filled, what leaving it does, and the unsaved-changes
// flag. No widgets: the window passes what the user typed and shows what comes back.

#include "QuennetFigures.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class clsQNTData;

namespace checklist {

enum class Box {
    Name,
    Ticker,
    Year,
    Preparedby,
    GrowthDiff,
    Sales, // index 1, 2, 6, 7
    Eps,   // index 1, 2, 6, 7
    Grid,  // index 0 to 14
    Price,
    PresentEPS,
    EstHighPE,
    EstLowPE,
};

struct BoxId {
    Box kind;
    int index = 0;
};

// The option groups, each kept in one answer of the record.
enum class OptionGroup {
    rGrowth,
    rPriceCompare,
    rStockSales,
    rPriceOpt,
    rRatio,
    rAvg,
    rSalesObj,
    rEPSobj,
    rConc,
    rPrice,
};

// What the window must do after a box is left.
struct LeaveResult {
    bool repaint = false;
    bool instructions = false; // rebuild the step's instructions
    bool labels = false;       // rewrite the step labels
    bool linkedBoxes = false;  // the other EPS boxes of the two most recent years changed
};

// The captions that carry years.
struct StepLabels {
    QString lblSales1, lblSales2, lblsales5, lblsales6;
    QString lblEPS1, lblEPS2, lblEPS5, lblEPS6;
    std::array<QString, 5> lblYears; // 0 the oldest
};

// A text is a number when the runtime says so; its value is the runtime's conversion.
std::optional<double> NumberIn(const QString& text);

// The grid box that Enter (or Shift+Enter) moves to, wrapping.
int NextGridBox(int box, bool shift);

class QuennetEntries {
public:
    explicit QuennetEntries(clsQNTData& record);

    // Every box, button and tick from the record; the list is not dirty afterwards.
    void fill();

    QString text(BoxId box) const;
    // An edit as the user types: the list is dirty; the reason goes into the record at once.
    void edit(BoxId box, const QString& text);
    // Leaving a box; changed says whether it was edited since it took the focus.
    LeaveResult leave(BoxId box, bool changed);

    int chosen(OptionGroup group) const;
    void choose(OptionGroup group, int index);
    // Whether the adjusted P/E boxes show: while the average is to be adjusted.
    bool adjustedPEShown() const;
    void tick(int reason, bool ticked);

    bool dirty() const { return m_dirty; }
    void setDirty(bool dirty) { m_dirty = dirty; }

    // Which front-page boxes hold text, for the page's figures.
    FrontEntries frontEntries() const;
    StepLabels stepLabels() const;

private:
    QString& box(BoxId id);
    std::int16_t& answer(OptionGroup group);
    void setCell(int row, int column, float value);
    LeaveResult leaveYear();
    LeaveResult leaveFigure(BoxId id, int row);
    LeaveResult leaveGrid(int index);
    void copyGridToEps();
    void copyEpsToGrid();

    clsQNTData& m_record;
    QString m_name, m_ticker, m_year, m_preparedby, m_growthDiff;
    std::array<QString, 8> m_sales;
    std::array<QString, 8> m_eps;
    std::array<QString, 15> m_grid;
    QString m_price, m_presentEPS, m_estHighPE, m_estLowPE;
    bool m_dirty = false;
};

} // namespace checklist
