#pragma once

#include "platform/runtime/Date.h"

#include <cstdint>

class clsCollector;
class clsTRS;
class clsYear;

// The evaluation of the back half of the worksheet, beside clsTRS::CalcDataFromBack.
// Each step that cannot be computed (a missing figure, a division by zero, an
// overflow) leaves what it computes as it was. The back page's value printer calls
// the history and forecast steps again while it prints.

// The exponent of the yearly returns: always 0.2, since the returns are taken over
// five years whatever the dates.
float GetReturnExponent(rt::Date priceDate, std::int16_t yearEndMonth, std::int16_t lastFiscalYear,
                        bool startsInFiscalYear);

// Pre-tax margin and return on equity over the last five years, their averages and
// trends. A year whose margin cannot be worked out (a tax rate of 100 %) stays out of
// the average instead of counting the year before it twice.
void CalcManagementRatios(clsTRS& trs);
// The price-earnings history over the last five years (ten with USE10YRPE): extremes,
// averages and the highest yield, all worked out afresh.
void CalcPriceEarningsHistory(clsTRS& trs);
// A year's P/E as the evaluation takes it and every page shows it: the price in tenths
// over the EPS, in tenths (priceIndex the high or the low price); 0 without an EPS.
double YearPriceEarnings(const clsYear& year, int priceIndex);
// The EPS of the next four quarters: the last four quarters' EPS grown by the EPS
// judgement; 0 without a current P/E, a complete year of quarters or a growth judgement.
double NextYearEPS(clsTRS& trs);
// The default low EPS, the forecast high price and the four candidate low prices.
void CalcForecastPrices(clsTRS& trs);
// The offense test of a complete study: the total return below the target, or a
// price above the selected low with too little upside.
bool OffenseNeeded(const clsTRS& trs);
// The whole evaluation without telling the portfolio manager: for a study that is only
// opened, whose figures did not change since they were last evaluated, so that the
// offense alerts the user answered stay answered. CalcDataFromBack tells it as well.
void EvaluateStudy(clsTRS& trs);
// The front page's study-complete mark: both growths judged and a low price selected.
bool FrontStudyComplete(const clsTRS& trs);

