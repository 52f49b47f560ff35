#pragma once

#include "PVXSettings.h"

#include "platform/runtime/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class clsPVXCompany;

// The scored criteria of the comparison worksheet: 21 rows, each printed on one of the
// worksheet's numbered lines, with the value each company competes with and the rule
// that finds the best of a row. Companies are columns 0..4 in the comparison's order.

inline constexpr int PVXMaxCompanies = 5;

// The choices of the three optional lines: line23 0..2, Line27 and Line28 0..6.
struct PVXOptions {
    std::int16_t line23 = 0;
    std::int16_t Line27 = 0;
    std::int16_t Line28 = 0;
};

enum class PVXRule {
    Higher,  // the largest value above 0 wins
    Lower,   // the smallest value wins
    Trend,   // every "UP" or "EVEN" wins
    BuyZone, // every "Buy" wins
    Option,  // by the option chosen for the line
};

struct PVXCriterion {
    int line = 0; // the number printed on the worksheet
    PVXRule rule = PVXRule::Higher;
};

const std::array<PVXCriterion, PVXRowCount>& PVXCriteria();
// The criteria row printed on the line; -1 for a line that is not scored.
int PVXRowOfLine(int line);

// The title of an option: line 23's three, lines 27 and 28 as the worksheet prints
// them ("None" for option 0); the empty text for any other line or option.
QString getCriteriaTitle(int line, int option);
// A company's value for option 1..6 of lines 27 and 28; Empty for option 0 or any other.
rt::Variant GetOptionalData(const clsPVXCompany& company, int option);

// The buy, hold and sell ranges: low .. low + zone .. high - zone .. high, the zone
// a third (or with a zoning factor of 4 a quarter) of the range in single precision.
struct PVXPriceZones {
    float low = 0;
    float zone = 0;
    float high = 0;
};
// Nothing when the low or the high price is missing or the company has no forecast.
std::optional<PVXPriceZones> PriceZonesOf(const clsPVXCompany& company);
// "Buy" below low + zone, "Sell" above high - zone (this wins when both hold), else
// "Hold"; "Hold" when the price or a zone is missing.
QString ZoneWordOf(const clsPVXCompany& company);

// The value that the company competes with on the row: a number, a text ("NMF" for a
// cell that does not compete; the trend and zone words) or Null for no value.
rt::Variant CriterionValue(int row, const clsPVXCompany& company, const PVXOptions& options);

// What CircleWinners circles and scores.
struct PVXWinners {
    std::vector<std::pair<int, int>> cells; // (column, row), row by row
    std::array<int, PVXMaxCompanies> scores{};
    std::vector<int> headings; // the columns with the top score, none when it is below 1
};

// The values and row bests of one drawing, with the rules that find the winners.
class PVXScores {
public:
    std::array<std::array<rt::Variant, PVXRowCount>, PVXMaxCompanies> cellValues;
    std::array<rt::Variant, PVXRowCount> bestValues;
    PVXOptions options;

    // Every value and best unset, at the start of a drawing.
    void clearValues();
    // Stores the company's value for the row and at once updates the row's best.
    void storeCell(int row, int column, const rt::Variant& value);
    void UpdateBest(int row, int column);
    // Sets the best of the zone row to "Buy", then finds the circled cells, the scores
    // and the winning headings of the first companyCount columns. A row is left out
    // when it has no best, when rowCircled says so, or when weights are used and its
    // digit is "0"; with weights a winner scores its row's digit (0 for none).
    PVXWinners findWinners(int companyCount, const std::function<bool(int)>& rowCircled, bool useWeights,
                           const QString& weights);

private:
    void updateLower(int row, const rt::Variant& value);
    void updateHigher(int row, const rt::Variant& value);
    void updateByOption(int row, std::int16_t option, const rt::Variant& value);
    bool wins(int row, int column) const;
};
