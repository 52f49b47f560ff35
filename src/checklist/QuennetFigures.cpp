/*
 * Computes the figures of both check-list pages from the study record. For the front, pairs of
 * years become averages, and these become an increase, a percentage and a yearly rate, which are
 * also written back to the record. For the back, five yearly rows are filled first, then totalled,
 * and the average P/E comes from those totals, so that order must hold. Flags such as hasRate tell
 * which front figures exist and must be tested before use. SplitLine stands apart and breaks text
 * into lines.
 */
#include "QuennetFigures.h"

#include "study/clsQNTData.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

#include <cmath>

namespace checklist {

namespace {

constexpr int SalesRow = 1;
constexpr int EpsRow = 2;
constexpr int HighRow = 3;
constexpr int LowRow = 4;
constexpr int FiveYearsAgo = 5; // the table column of CurrentYear - 4

PairFigures pairOf(const clsQNTData& record, int row, int firstColumn, const std::array<bool, 8>& entered)
{
    PairFigures pair;
    pair.firstEntered = entered[static_cast<std::size_t>(firstColumn)];
    pair.secondEntered = entered[static_cast<std::size_t>(firstColumn + 1)];
    pair.first = record.Data(row, firstColumn);
    pair.second = record.Data(row, firstColumn + 1);
    if (pair.complete()) {
        pair.sum = pair.first + pair.second;
        pair.average = pair.sum / 2;
    }
    return pair;
}

BlockFigures blockOf(const clsQNTData& record, int row, const std::array<bool, 8>& entered)
{
    BlockFigures block;
    // The pairs cover the current year with the one before, and the years five and six back, so
    // their midpoints lie five years apart; hence the fifth root below.
    block.recent = pairOf(record, row, 1, entered);
    block.older = pairOf(record, row, 6, entered);
    if (!block.recent.complete() || !block.older.complete())
        return block;
    block.hasIncrease = true;
    block.increase = block.recent.average - block.older.average;
    if (block.older.average == 0)
        return block;
    block.hasPercent = true;
    block.percent = block.increase / block.older.average * 100;
    // Averages of 150 and 100 give 50 percent, a factor of 1.5 and, as 1.5 to the power 0.2 is
    // about 1.0845, a rate of about 8.45 percent a year.
    const double factor = (100.0 + block.percent) / 100.0;
    // A fall of more than 100 % has no fifth root.
    if (factor >= 0) {
        block.hasRate = true;
        block.rate = static_cast<float>((std::pow(factor, 0.2) - 1) * 100);
    }
    return block;
}

QString comparisonOf(const FrontFigures& f)
{
    if (!f.sales.hasIncrease || !f.eps.hasIncrease)
        return {};
    const float sales = f.sales.hasRate ? f.sales.rate : 0;
    const float eps = f.eps.hasRate ? f.eps.rate : 0;
    if (eps == sales)
        return QStringLiteral("no different");
    return eps > sales ? QStringLiteral("more") : QStringLiteral("less");
}

QString formatted(double value, const char* pattern)
{
    return rt::Format(rt::Variant(value), QString::fromLatin1(pattern));
}

QString answerWord(int answer, const char* first, const char* second)
{
    if (answer == 1)
        return QString::fromLatin1(first);
    if (answer == 2)
        return QString::fromLatin1(second);
    return {};
}

// A table row of one year: its texts, and the high price as drawn.
void fillYearRow(const clsQNTData& record, int row, BackFigures& back)
{
    // Row 1 is the oldest year, in column 5, and row 5 the current year, in column 1.
    const int column = 6 - row;
    const float high = record.Data(HighRow, column);
    const float low = record.Data(LowRow, column);
    const float eps = record.Data(EpsRow, column);
    auto& cells = back.cells[static_cast<std::size_t>(row - 1)];
    cells[0] = QString::number(record.CurrentYear + row - 5);
    cells[1] = formatted(high, "#.000");
    cells[2] = formatted(low, "#.000");
    cells[3] = formatted(eps, "#.000");
    // Without EPS both ratios are left unset, which avoids a division by zero.
    if (eps != 0) {
        cells[4] = formatted(static_cast<double>(high) / eps, "#.00");
        cells[5] = formatted(static_cast<double>(low) / eps, "#.00");
    }
    // The high as drawn, in the present price's single precision: 12.30 against 12.30 counts.
    if (static_cast<float>(rt::Val(cells[1])) >= record.Currentprice)
        ++back.yearsAtPrice;
}

// Totals add the texts as drawn, so that they agree with the figures on the page.
std::array<double, BackFigures::Columns> totalsOf(BackFigures& back)
{
    std::array<double, BackFigures::Columns> totals{};
    for (int row = 0; row < 5; ++row)
        for (std::size_t column = 1; column < BackFigures::Columns; ++column)
            totals[column] += rt::Val(back.cells[static_cast<std::size_t>(row)][column]);
    // Column 0 holds the year and is skipped. Row index 5 takes the totals and 6 the five-year
    // averages.
    for (std::size_t column = 1; column < BackFigures::Columns; ++column) {
        back.cells[5][column] = formatted(totals[column], "#0.000");
        back.cells[6][column] = formatted(totals[column] / 5, "#0.000");
    }
    return totals;
}

void comparePrice(const clsQNTData& record, BackFigures& back)
{
    const float then = record.Data(HighRow, FiveYearsAgo);
    if (record.Currentprice > then)
        back.priceWord = QStringLiteral("higher");
    else if (record.Currentprice < then)
        back.priceWord = QStringLiteral("lower");
    else
        back.priceWord = QStringLiteral("no different");
    // A zero high five years ago gives no percentage. Otherwise a price of 60 against 40 gives
    // 50.0.
    if (then != 0)
        back.pricePercent = formatted((static_cast<double>(record.Currentprice) / then - 1) * 100, "#0.0");
}

} // namespace

FrontEntries FrontEntries::fromRecord(const clsQNTData& record)
{
    FrontEntries entries;
    for (int column : {1, 2, 6, 7}) {
        // The record cannot tell an entered zero from a blank, so 0 counts as not entered here,
        // unlike in QuennetEntries::frontEntries.
        entries.sales[static_cast<std::size_t>(column)] = record.Data(SalesRow, column) != 0;
        entries.eps[static_cast<std::size_t>(column)] = record.Data(EpsRow, column) != 0;
    }
    return entries;
}

FrontFigures ComputeFrontFigures(clsQNTData& record, const FrontEntries& entries)
{
    FrontFigures f;
    f.sales = blockOf(record, SalesRow, entries.sales);
    f.eps = blockOf(record, EpsRow, entries.eps);
    f.comparison = comparisonOf(f);
    record.setSectionDone(1, f.sales.recent.complete());
    record.setSectionDone(2, f.sales.older.complete());
    record.setSectionDone(3, f.eps.recent.complete());
    record.setSectionDone(4, f.eps.older.complete());
    // Missing figures are written as 0, so that no result of an earlier calculation stays in these
    // fields.
    record.sLinPerc = f.sales.hasPercent ? f.sales.percent : 0;
    record.SalesGrowth = f.sales.hasRate ? f.sales.rate : 0;
    record.eLinPerc = f.eps.hasPercent ? f.eps.percent : 0;
    record.EpsGrowth = f.eps.hasRate ? f.eps.rate : 0;
    return f;
}

BackFigures ComputeBackFigures(const clsQNTData& record)
{
    BackFigures back;
    for (int row = 1; row <= 5; ++row)
        fillYearRow(record, row, back);
    const auto totals = totalsOf(back);
    // Five high and five low ratios make ten: totals of 100 and 60 average to 16.000.
    back.averagePE = formatted((totals[4] + totals[5]) / 10, "#0.000");
    comparePrice(record, back);
    back.compareWord = answerWord(ChosenOption(record.optPricetoEarningsGrowth), "favorably", "unfavorably");
    back.soldWord = answerWord(record.optSoldStock, "has", "has not");
    back.ratioWord = answerWord(record.optSoldratio, "low", "high");
    if (record.CurrentEPS != 0)
        back.presentPE = formatted(static_cast<double>(record.Currentprice) / record.CurrentEPS, "#0.000");
    if (record.optExpected == 2) {
        back.estHighPE = formatted(record.EstHighPE, "#.00");
        back.estLowPE = formatted(record.EstLowPE, "#.00");
    }
    back.salesObjective = answerWord(record.optSalesObj, "does", "does not");
    back.epsObjective = answerWord(record.optEPSObj, "does", "does not");
    back.conclusion = answerWord(record.OptConclusion, "will", "will not");
    back.priceConclusion = answerWord(record.optPriceConclusion, "acceptable", "too high");
    return back;
}

int ChosenOption(float answer)
{
    // The answer is a float and is rounded; in the default rounding mode halves go to the even
    // number, 1.5 to 2 and 0.5 to 0. Zero, negatives and NaN mean that nothing is chosen.
    return answer > 0 ? static_cast<int>(std::nearbyint(answer)) : 0;
}

// Cuts the first line off text, returns it with its trailing space and leaves the rest in text for
// the next call. The first word is taken even when it is wider than width, so a caller that
// repeats until text is empty comes to an end.
QString SplitLine(QString& text, double width, const TextMeasure& measure)
{
    const QString t = text.trimmed() + QLatin1Char(' ');
    qsizetype end = 0; // the space that ends the line, counted from 1
    qsizetype space = t.indexOf(QLatin1Char(' ')) + 1;
    while (space > 0) {
        const qsizetype next = t.indexOf(QLatin1Char(' '), space) + 1;
        end = space;
        space = next;
        // Tests the next word before taking it. For "one two three", if "one two " fits and the
        // whole does not, the loop stops with end at 8 and leaves "three ".
        if (next > 0 && measure(t.left(next)) > width)
            break;
    }
    text = t.mid(end);
    return t.left(end);
}

} // namespace checklist
