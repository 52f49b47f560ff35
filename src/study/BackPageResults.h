#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class clsTRS;

// What the back page computes and stores in the study while it is drawn. Where these
// rules differ from the evaluation's (StudyEvaluation.h) they are the page's own, so that
// whatever reads the study after a repaint gets the values the page shows. A step that
// cannot be computed leaves what it would store as it was.

// Section 2, one year of the ten.
struct ManagementYear {
    std::int16_t year = 0;
    bool excluded = false;    // the whole year, from section 2
    bool marginPresent = false;
    bool marginExcluded = false; // row A, or the whole year
    float margin = 0;         // pre-tax profit margin, percent
    bool rowBPresent = false;
    bool rowBExcluded = false; // row B, or the whole year
    float rowB = 0;           // return on equity, or debt to equity with showLTDebt
    double rowBDenominator = 0;
    // Row B in the average: present, not excluded and not a loss on a negative book.
    bool rowBCounted() const { return rowBPresent && !rowBExcluded && !(rowB < 0 && rowBDenominator < 0); }
    bool marginCounted() const { return marginPresent && !marginExcluded; }
};

struct ManagementRow {
    float average = 0;
    QString trend; // "UP", "DOWN", "EVEN" or "NMF"
    bool showUp = false;
    bool showDown = false;
};

struct ManagementHistory {
    std::array<ManagementYear, 10> years; // positions 1-10
    ManagementRow margin;
    ManagementRow rowB;
};

// The overlay stores AverageProfitMargin, AverageReturnEquity, TrendPretax and TrendROE;
// both passes clear usePreviousPeriodBkValForRoe while showLTDebt.
ManagementHistory CalcBackManagementHistory(clsTRS& trs, bool Permanent);

// Section 3, one year taken.
struct PriceEarningsYear {
    int position = 0;
    std::int16_t year = 0;
    bool excluded = false; // the whole year, from section 3
    double high = 0;
    double low = 0;
    bool epsPresent = false;
    double eps = 0;
    double dividend = 0;
    double highPE = 0;
    double lowPE = 0;
    double payout = 0;
    double yield = 0;
    bool lowOut = false;
    bool highPEOut = false;
    bool lowPEOut = false;
    bool payoutOut = false;
    bool yieldOut = false;
};

struct PriceEarningsHistory {
    int first = 6; // the first position taken: 1 with USE10YRPE
    std::array<PriceEarningsYear, 10> years; // positions first-10 from index 0
    int taken() const { return 11 - first; }
    double lowSum = 0;
    double highPESum = 0;
    double lowPESum = 0;
    double payoutSum = 0;
    std::optional<double> trailingEPS; // the last four quarters, in cents
    double nextFourQuarterEPS = 0;
};

// Both passes store the price and P/E extremes over every year taken; the overlay also
// the averages, HighYield, Avg5YrPE and ProjPE.
PriceEarningsHistory CalcBackPriceEarningsHistory(clsTRS& trs, bool Permanent);

// The judgement figures of sections 4 and 5.
struct RiskReward {
    std::optional<double> lastEPS; // the EPS of the last fiscal year
    double range = 0;
    double third = 0;
    double upside = 0;   // high - price
    double downside = 0; // price - low
    QString ratioText;
    double targetRatio = 0; // high / price
    double appreciation = 0;
    double dividendPerPrice = 0;
    double averagePEYield = 0;
    double highPEYield = 0;
    std::optional<double> exponent;
    std::optional<double> firstAppreciation;  // to the average P/E
    std::optional<double> secondAppreciation; // to the forecast high
};

// Steps of both passes: the low EPS default and the forecast high price.
void CalcBackForecastHigh(clsTRS& trs, const std::optional<double>& lastEPS);
// Both passes: RelativeValue and ProjRelativeValue.
void CalcBackRelativeValues(clsTRS& trs, double nextFourQuarterEPS);
// The overlay: the candidates and, with a selected low price, the payout default, the
// zoning, the up-down ratio, yields, returns and StockStudyDone.
RiskReward CalcBackRiskReward(clsTRS& trs);

// "Equal to" for judgements against their defaults: within 0.01 in single precision.
bool judgementEquals(float a, float b);
QString upDownRatioText(float price, float high, float low, float ratio);
