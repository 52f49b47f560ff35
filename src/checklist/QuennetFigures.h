#pragma once

// The figures a check list works out from the user's entries: the front page's two-year
// sums and averages with the growth they show, and the back page's five-year price
// table with its comparisons. No drawing here; the page values draw what these answer.

#include <QString>

#include <array>
#include <functional>

class clsQNTData;

namespace checklist {

// Which sales and EPS boxes of the front page hold text, by year column (1, 2, 6 and 7
// are the boxes). A box may show 0.000 and still hold text, so this is not the figure.
struct FrontEntries {
    std::array<bool, 8> sales{};
    std::array<bool, 8> eps{};

    // The boxes as the window fills them from a record: a figure of 0 leaves its box empty.
    static FrontEntries fromRecord(const clsQNTData& record);
};

// One two-year pair: years 1 and 2, or 6 and 7.
struct PairFigures {
    bool firstEntered = false;
    bool secondEntered = false;
    float first = 0;
    float second = 0;
    float sum = 0;
    float average = 0;

    bool complete() const { return firstEntered && secondEntered; }
};

// The sales or the EPS block of the front page, lines (1) to (10) and the rate.
struct BlockFigures {
    PairFigures recent; // (1) to (4)
    PairFigures older;  // (5) to (8)
    bool hasIncrease = false;
    float increase = 0; // (9)
    bool hasPercent = false;
    float percent = 0; // (10)
    bool hasRate = false;
    float rate = 0; // the compound annual rate of the increase over five years
};

struct FrontFigures {
    BlockFigures sales;
    BlockFigures eps;
    QString comparison; // "more", "less", "no different", or "" until both blocks are whole

    // The window's averages: A1 and A2 of sales, A3 and A4 of EPS; 0 where a pair is not whole.
    float A1() const { return sales.recent.complete() ? sales.recent.average : 0; }
    float A2() const { return sales.older.complete() ? sales.older.average : 0; }
    float A3() const { return eps.recent.complete() ? eps.recent.average : 0; }
    float A4() const { return eps.older.complete() ? eps.older.average : 0; }
};

// Works the front page out from the entries as they are now, and writes the pair flags,
// the percentages and the rates into the record. A result that cannot be worked out
// (an incomplete pair, an older average of 0, a fall of more than 100 %) is 0 there.
FrontFigures ComputeFrontFigures(clsQNTData& record, const FrontEntries& entries);

// The back page's five-year table and what is compared with it.
struct BackFigures {
    static constexpr int Rows = 7;    // 1 to 5 the years, oldest first; 6 totals; 7 averages
    static constexpr int Columns = 6; // year, high, low, EPS, high P/E, low P/E

    // The texts as drawn, cells[row - 1][column - 1]; "" where nothing is drawn.
    std::array<std::array<QString, Columns>, Rows> cells;
    QString averagePE;    // the average of the high and low P/E averages
    QString priceWord;    // present price against the high price five years ago
    QString pricePercent; // the percentage against it, without its "%"; "" when that price is 0
    int yearsAtPrice = 0; // years whose high price reached the present price
    QString compareWord;  // "favorably", "unfavorably" or ""
    QString soldWord;     // "has", "has not" or ""
    QString ratioWord;    // "low", "high" or ""
    QString presentPE;    // "" when the present EPS is 0
    QString estHighPE;    // "" unless the average is to be adjusted
    QString estLowPE;
    QString salesObjective;
    QString epsObjective;
    QString conclusion;
    QString priceConclusion;
};

BackFigures ComputeBackFigures(const clsQNTData& record);

// The option button chosen for a growth-versus-price answer kept as a number: the answer
// rounded when above 0, else none (0).
int ChosenOption(float answer);

// Cuts the first line that fits the width off the text, at a word boundary; the line
// keeps its trailing space, a word longer than the width stays whole on its line, and
// the text keeps what follows. Widths come from the measure.
using TextMeasure = std::function<double(const QString&)>;
QString SplitLine(QString& text, double width, const TextMeasure& measure);

} // namespace checklist
