#pragma once

// Where each value of the .TRS text company file lies, for its writer and its reader.
// The file is not symmetric: some lines are written for other programs and never read
// back, and some values are written twice and read from one of their lines only.

#include "records/clsYear.h"

#include <QString>

#include <array>
#include <span>

class clsTRS;

namespace trsfile {

// A run of lines, one per year, quarter or month, oldest first.
struct Block {
    int first;
    int count;
    // The line of item k, counted from 1.
    constexpr int line(int k) const { return first + k - 1; }
};

// The nine figures of the ten annual records, years 1 to 10, each a block of ten lines in
// this order: fixed point, empty when missing; read as fixed point or missing through the
// annual record's set operation.
struct AnnualBlock {
    int index; // AnnualIndex
    Block lines;
};
inline constexpr std::array<AnnualBlock, 9> AnnualBlocks{{
    {AnnualIndex::HighPrice, {1, 10}},
    {AnnualIndex::LowPrice, {11, 10}},
    {AnnualIndex::Sales, {21, 10}},
    {AnnualIndex::TaxRate, {31, 10}},
    {AnnualIndex::PreTaxProfit, {41, 10}},
    {AnnualIndex::NetIncome, {51, 10}},
    {AnnualIndex::BookValue, {61, 10}},
    {AnnualIndex::EPS, {71, 10}},
    {AnnualIndex::Dividend, {81, 10}},
}};
// Whole numbers, read as whole numbers (0 when empty).
inline constexpr Block Outliers{114, 10};
inline constexpr Block LongTermDebts{165, 10};
// Fixed point or empty, read as fixed point or missing.
inline constexpr Block SharesOutstanding{175, 10};

// The eight visible quarters: fixed point or empty, read as fixed point or missing.
inline constexpr Block QuarterSales{202, 8};
inline constexpr Block QuarterEps{210, 8};
inline constexpr Block QuarterPreTax{315, 8};
// Written empty; read as one after-tax profit for all eight, their tax dollars being
// their pre-tax profit less it (files of other programs may hold one).
inline constexpr int QuarterAfterTaxProfit = 323;

// The extended part: the twelve earlier quarters (fixed point or empty, read as fixed
// point or missing), the tax rates in percent of all twenty (double, read as the tax
// dollars they give) and the monthly prices that end with the price date's month (fixed
// point, read as fixed point or missing).
inline constexpr Block EarlierSales{402, 12};
inline constexpr Block EarlierEps{414, 12};
inline constexpr Block EarlierPreTax{426, 12};
inline constexpr Block QuarterTaxRates{458, 20};
inline constexpr Block PriceMonths{478, 60};

// Lines the reader takes in steps of their own, for the rules and the order around them.
namespace line {
inline constexpr int LastFiscalYear = 94;       // integer; read as a whole number before all else
inline constexpr int ProgramMarker = 243;       // "VDX" and the version; read only as empty or not
inline constexpr int LastQuarterEnd = 255;      // "mm-dd-yyyy"; read as a date
inline constexpr int FourthQuarterEnd = 256;    // the short date; read as a date text
inline constexpr int ProjectionStart = 259;     // integer; read when numeric and below 3
inline constexpr int TrendPretax = 262;         // text; read cut to four characters
inline constexpr int TrendROE = 263;            // likewise
inline constexpr int QualitySource = 278;       // text; read with an empty one as "S&P"
inline constexpr int QualityRating = 280;       // text; read as text
inline constexpr int PriceDate = 331;           // "mm-dd-yyyy"; read as a date
inline constexpr int TwelveMonthEstimate = 364; // number or empty; read as fixed point or missing
} // namespace line

// Every other line that holds a value: how the writer writes it and how the reader reads
// it back. Lines that are in none of the above are written empty and not read.
struct ValueLine {
    using Write = QString (*)(const clsTRS&);
    using Read = void (*)(clsTRS&, const QString&);

    int line;
    Write written;
    // nullptr: not read.
    Read read;
};
// In the order of their lines, which is the order the reader takes them in.
std::span<const ValueLine> ValueLines();

} // namespace trsfile
