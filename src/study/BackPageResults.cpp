/*
 * Turns the study's yearly and quarterly data and the user's judgements into the figures of the
 * back page, and writes many of them back into the same clsTRS. The history functions fill one row
 * per position and then average them. The risk and reward function builds on those averages, so it
 * has to run after the price and earnings history. Each arithmetic step sits in its own attempt,
 * so one that fails leaves its target unchanged and the next still runs. With Permanent set, the
 * history functions still return their rows but store fewer results.
 */
#include "BackPageResults.h"

#include "StudyEvaluation.h"
#include "StudyNumbers.h"
#include "StudyRounding.h"
#include "clsTRS.h"

#include "frame/Settings.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <cmath>

namespace {

using namespace AnnualIndex;

// The year's section flags (clsYear::GetOutlier): 2 section 2, 4 row A, 5 row B,
// 3 section 3, 7 low price, 9 high P/E, 10 low P/E, 12 payout, 13 high yield.
enum Section { Management = 2, SectionPE = 3, RowA = 4, RowB = 5, LowPriceCol = 7, HighPECol = 9,
               LowPECol = 10, PayoutCol = 12, YieldCol = 13 };

clsYear& yearAt(clsTRS& trs, int p)
{
    return trs.AnnualData.getYear(rt::Variant(static_cast<std::int16_t>(p)));
}

double valueOf(const clsYear& year, int index)
{
    return year.GetValue(index).toDouble();
}

// Builds one year of section 2 without deciding whether it counts. Presence, exclusion and the
// denominator are recorded separately, and marginCounted and rowBCounted combine them later.
ManagementYear managementYear(clsTRS& trs, int p)
{
    ManagementYear row;
    const clsYear& year = yearAt(trs, p);
    row.year = year.AnnYear;
    row.excluded = year.GetOutlier(Management);
    row.marginExcluded = year.GetOutlier(RowA);
    row.rowBExcluded = year.GetOutlier(RowB);

    row.marginPresent = year.notNull(NetIncome) && year.notNull(TaxRate) && year.notNull(Sales);
    // Net income is grossed up to pre-tax before it is divided by sales. With net income 60, tax
    // rate 40 and sales 1000, 60 / 0.6 = 100, and 100 / 1000 gives a margin of 10 percent.
    attempt([&] {
        const double sales = valueOf(year, Sales);
        row.margin = sales == 0 ? 0.0f
                                : single(divide(divide(valueOf(year, NetIncome), 1 - valueOf(year, TaxRate) / 100),
                                                sales) *
                                         100);
    });
    // A margin worked out from incomplete inputs is dropped here, so a row that is not present
    // carries 0.
    if (!row.marginPresent)
        row.margin = 0;

    const int numerator = trs.showLTDebt ? LTDebt : EPS;
    double denominator = 0;
    // With this setting the return is measured on the book value at the preceding position, so
    // presence is tested on that year's book value and not on this one's.
    if (trs.usePreviousPeriodBkValForRoe) {
        const clsYear& before = yearAt(trs, p - 1);
        denominator = valueOf(before, BookValue);
        row.rowBPresent = before.notNull(BookValue) && year.notNull(EPS);
    } else {
        denominator = valueOf(year, BookValue);
        row.rowBPresent = year.notNull(BookValue) && year.notNull(EPS);
    }
    // Kept beside the ratio because rowBCounted needs the sign: a negative ratio on a negative
    // denominator is left out of the average.
    row.rowBDenominator = denominator;
    attempt([&] {
        // Book value is multiplied by the shares in the debt case, while the EPS case divides by
        // it directly. Both results are percentages, and a zero denominator gives 0 without
        // reaching divide.
        if (denominator == 0)
            row.rowB = 0;
        else if (trs.showLTDebt)
            row.rowB = single(divide(valueOf(year, numerator), denominator * valueOf(year, Shares)) * 100);
        else
            row.rowB = single(divide(valueOf(year, numerator), denominator) * 100);
    });
    return row;
}

// Printed in the "UP" column when the last year is not clearly below the average, in
// the "DOWN" column when not clearly above: a near tie shows in both.
ManagementRow managementRow(float sum, int count, bool lastPresent, float last)
{
    ManagementRow row;
    row.average = count == 0 ? 0.0f : single(divide(sum, count));
    // Half a point either side of the average counts as level. With an average of 10.0, a last
    // year of 10.4 is "EVEN", 10.5 is "UP" and 9.5 is "DOWN".
    if (!lastPresent)
        row.trend = QStringLiteral("NMF");
    else if (row.average - 0.5f >= last)
        row.trend = QStringLiteral("DOWN");
    else if (last >= row.average + 0.5f)
        row.trend = QStringLiteral("UP");
    else
        row.trend = QStringLiteral("EVEN");
    // The column flags use a narrower band of 0.1 and ignore the trend word. At an average of
    // 10.0, 10.05 sets both flags, while 10.4 sets only showUp although its trend is "EVEN".
    row.showUp = last > row.average - 0.1f;
    row.showDown = row.average + 0.1f > last;
    return row;
}

PriceEarningsYear priceEarningsYear(clsTRS& trs, int p)
{
    PriceEarningsYear row;
    const clsYear& year = yearAt(trs, p);
    row.position = p;
    row.year = year.AnnYear;
    row.excluded = year.GetOutlier(SectionPE);
    row.high = RoundTenth(year.GetValue(HighPrice));
    row.low = RoundTenth(year.GetValue(LowPrice));
    row.epsPresent = year.notNull(EPS);
    row.eps = valueOf(year, EPS);
    row.dividend = valueOf(year, Dividend);
    // With an EPS of 0 the ratios and the payout keep their initial 0, which the averages later
    // treat as nothing to count.
    if (row.eps != 0) {
        row.highPE = YearPriceEarnings(year, HighPrice);
        row.lowPE = YearPriceEarnings(year, LowPrice);
        row.payout = RoundTenth(row.dividend / row.eps * 100);
    }
    row.yield = row.low == 0 ? 0.0 : row.dividend / row.low * 100;
    row.lowOut = year.GetOutlier(LowPriceCol);
    // A negative ratio comes from a loss and is kept out of the average even when the user has not
    // flagged it. The row still holds the value.
    row.highPEOut = !row.epsPresent || row.highPE < 0 || year.GetOutlier(HighPECol);
    row.lowPEOut = !row.epsPresent || row.lowPE < 0 || year.GetOutlier(LowPECol);
    row.payoutOut = !row.epsPresent || year.GetOutlier(PayoutCol);
    row.yieldOut = year.GetOutlier(YieldCol);
    return row;
}

// A minimum of 0 is "none yet". A missing low price or EPS (a 0) and a loss (a negative
// ratio) take no part in the minimum: otherwise they would reset it, or give a P/E the
// page itself shows as "NMF".
void lowerMinimum(float& minimum, double value)
{
    // Prices of 12, 0 and 9 taken in turn leave the minimum at 12, 12 and 9. The caller must reset
    // it to 0 before the first year.
    if (value > 0 && (minimum == 0 || minimum > value))
        minimum = single(value);
}

// Over every year taken, excluded or not.
void takeExtremes(clsTRS& trs, const PriceEarningsYear& row)
{
    // The maxima start from 0, so a span with only negative ratios leaves Max5YrPE at 0.
    if (row.high > trs.Max5YrPrice)
        trs.Max5YrPrice = single(row.high);
    lowerMinimum(trs.Min5YrPrice, row.low);
    if (row.highPE > trs.Max5YrPE)
        trs.Max5YrPE = single(row.highPE);
    lowerMinimum(trs.Min5YrPE, row.lowPE);
}

float tenthsAverage(double sum, int count)
{
    return count == 0 ? 0.0f : single(RoundTenth(sum / count));
}

std::optional<double> trailingEPS(clsTRS& trs)
{
    // Stays empty when the four-quarter total is null, empty or cannot be computed, which callers
    // can tell apart from a real total of 0.
    std::optional<double> eps;
    attempt([&] {
        const rt::Variant total = trs.visibleQuarter(clsTRS::VisibleQuarters).Get4QtrData(QuarterIndex::EPS);
        if (!total.isNull() && !total.isEmpty())
            eps = RoundCents(rt::CCur(total));
    });
    return eps;
}

void storeProjectedPE(clsTRS& trs, const PriceEarningsHistory& history)
{
    // Without a growth judgement nextFourQuarterEPS is still 0, so that case also ends in a
    // projected P/E of 0.
    if (!history.trailingEPS || history.nextFourQuarterEPS == 0)
        trs.ProjPE = 0.0f;
    else
        attempt([&] { trs.ProjPE = divide(trs.CurrentPrice, history.nextFourQuarterEPS); });
}

// The price zone and the management recommendation of the page: "Buy" only up to the
// average P/E itself.
void CalcZoning(clsTRS& trs, RiskReward& result)
{
    const double price = trs.CurrentPrice;
    const double high = trs.ProjExtremeHighPrice;
    const double low = trs.SelectedLowPrice;
    result.range = high - low;
    // The zone width is rounded half up to a tenth. A high of 60 and a low of 30 with factor 3
    // give 10.0, so "Buy" reaches up to 40 and "Sell" starts at 50; factor 4 gives 7.5, with
    // limits of 37.5 and 52.5.
    attempt([&] { result.third = std::floor(divide(result.range, ZoningFactorInUse()) * 10 + 0.5) / 10; });
    QString word = QStringLiteral("Hold");
    if (low + result.third >= price)
        word = QStringLiteral("Buy");
    // Tested after "Buy" and overwrites it. Both conditions can hold when the range is very narrow
    // or the high is not above the low, and then "Sell" wins.
    if (price >= high - result.third)
        word = QStringLiteral("Sell");
    trs.currentPriceRange = word;

    const std::optional<double> growth = judgedValue(trs.ProjEPSGrowth);
    QString recommendation;
    // The zone alone is not enough. With an average P/E of 20, "Buy" also needs a current P/E of
    // at most 20, and "Sell" one above 30 plus a judged growth below 10. Otherwise an empty text
    // is stored.
    if (word == QLatin1String("Buy") && trs.Avg5YrPE >= trs.CurrentPE)
        recommendation = QStringLiteral("Buy");
    else if (word == QLatin1String("Sell") && trs.CurrentPE > 1.5f * trs.Avg5YrPE && growth && *growth < 10)
        recommendation = QStringLiteral("Sell");
    trs.HWKRec = recommendation;
}

void CalcYields(clsTRS& trs, RiskReward& result, double payout)
{
    const double price = trs.CurrentPrice;
    attempt([&] {
        result.dividendPerPrice = divide(trs.CurrentDiv, price);
        trs.CurrentDivYield = result.dividendPerPrice * 100;
    });
    attempt([&] {
        const std::optional<double> growth = judgedValue(trs.ProjEPSGrowth);
        if (!growth) {
            trs.AvgEarningsPerShare5 = 0;
            return;
        }
        rt::Currency start;
        float offset = 0;
        trs.GetGrowthStartingData(EPS, start, offset);
        // The average of the next five years is taken as the EPS of the middle, third year on the
        // growth line. A start of 2.00 with offset 0 and growth of 10 gives 2.00 * 1.1^3 = 2.662,
        // stored as 2.66.
        trs.AvgEarningsPerShare5 = single(RoundCents(start.toDouble() * std::pow(1 + *growth / 100, 3 - offset)));
    });
    attempt([&] {
        // Payout is already a percentage, so the quotient is too: 2.66 * 40 / 50 = 2.128, rounded
        // to 2.1.
        const double product = double{trs.AvgEarningsPerShare5} * payout;
        trs.AverageYield = price == 0 ? 0.0 : std::floor(divide(product, price) * 10 + 0.5) / 10;
    });
    // Simple, not compound: an appreciation of 50 spread over five years plus a yield of 2.1 gives
    // 12.1. The caller must have set result.appreciation first.
    attempt([&] { trs.CombinedEstYield = single(result.appreciation / 5 + trs.AverageYield); });
}

void CalcReturns(clsTRS& trs, RiskReward& result, double payout)
{
    const double price = trs.CurrentPrice;
    const double averagePE = (double{trs.SelectedLowPE} + double{trs.SelectedHighPE}) / 2;
    // Payout in percent over a P/E is a dividend yield on the price that P/E implies: 40 / 20 = 2
    // percent.
    attempt([&] { result.averagePEYield = averagePE == 0 ? 0.0 : divide(payout, averagePE); });
    attempt([&] { result.highPEYield = trs.SelectedHighPE == 0 ? 0.0 : divide(payout, trs.SelectedHighPE); });
    // The exponent is one over the number of years, so 0.2 stands for five full years.
    const double e = trs.useFull5YearsForProjection
                         ? 0.2
                         : double{GetReturnExponent(trs.CurrentPriceDate, trs.FiscalYearEndMonth,
                                                    trs.LastFiscalYearofData(), trs.fiscalYearNamedAfterEnd())};
    result.exponent = e;
    // No annual rate can be formed from an exponent of 0. The stored returns become null rather
    // than 0, so that the page prints "NMF".
    if (e == 0) {
        result.firstAppreciation.reset();
        result.secondAppreciation.reset();
        trs.PAR = rt::Variant::null();
        trs.TotalReturn = rt::Variant::null();
        return;
    }
    attempt([&] {
        // Growth in price up to the average P/E on the high EPS estimate. With a P/E of 20, EPS of
        // 5, price of 50 and exponent 0.2, the ratio is 2 and the yearly rate about 14.9 percent.
        const double g1 = divide(averagePE * trs.HighEPSEstimate, price);
        result.firstAppreciation = g1 <= 0 ? 0.0 : (std::pow(g1, e) - 1) * 100;
        trs.PAR = result.averagePEYield + *result.firstAppreciation;
    });
    attempt([&] {
        const double g2 = price == 0 ? 0.0 : divide(trs.ProjExtremeHighPrice, price);
        result.secondAppreciation = g2 > 0 ? (std::pow(g2, e) - 1) * 100 : 0.0;
        trs.TotalReturn = result.highPEYield + *result.secondAppreciation;
    });
}

} // namespace

ManagementHistory CalcBackManagementHistory(clsTRS& trs, bool Permanent)
{
    ManagementHistory history;
    // Has to come before the loop, because managementYear picks its denominator by this flag.
    if (trs.showLTDebt)
        trs.usePreviousPeriodBkValForRoe = false;
    float marginSum = 0;
    float rowBSum = 0;
    int margins = 0;
    int rowBs = 0;
    for (int p = 1; p <= clsYears::NumPositions; ++p) {
        attempt([&] {
            ManagementYear& row = history.years[p - 1];
            row = managementYear(trs, p);
            // Leaves only the lambda, not the loop. Positions 1 to 5 are filled for the table,
            // while 6 to 10 alone feed the averages.
            if (p < 6)
                return;
            if (row.marginCounted()) {
                marginSum += row.margin;
                ++margins;
            }
            if (row.rowBCounted()) {
                rowBSum += row.rowB;
                ++rowBs;
            }
        });
    }
    const ManagementYear& last = history.years.back();
    history.margin = managementRow(marginSum, margins, last.marginPresent, last.margin);
    history.rowB = managementRow(rowBSum, rowBs, last.rowBPresent, last.rowB);
    if (!Permanent) {
        trs.AverageProfitMargin = history.margin.average;
        trs.AverageReturnEquity = history.rowB.average;
        trs.TrendPretax = history.margin.trend;
        trs.TrendROE = history.rowB.trend;
    }
    return history;
}

PriceEarningsHistory CalcBackPriceEarningsHistory(clsTRS& trs, bool Permanent)
{
    PriceEarningsHistory history;
    history.first = USE10YRPE ? 1 : 6;
    // The extremes accumulate in the study itself, so they are cleared on each call; otherwise
    // values from an earlier call would survive.
    trs.Min5YrPrice = 0;
    trs.Max5YrPrice = 0;
    trs.Min5YrPE = 0;
    trs.Max5YrPE = 0;
    if (!Permanent)
        trs.HighYield = 0;

    double highSum = 0;
    int lows = 0;
    int highPEs = 0;
    int lowPEs = 0;
    int payouts = 0;
    for (int p = history.first; p <= clsYears::NumPositions; ++p) {
        attempt([&] {
            PriceEarningsYear& row = history.years[p - history.first];
            row = priceEarningsYear(trs, p);
            takeExtremes(trs, row);
            highSum += row.high;
            if (!row.lowOut) {
                history.lowSum += row.low;
                // A zero adds nothing to the sum and is not counted either. Lows of 20, 0 and 30
                // average 25, not 16.7. The ratios and the payout below follow the same rule.
                lows += row.low != 0;
            }
            if (!row.highPEOut) {
                history.highPESum += row.highPE;
                highPEs += row.highPE != 0;
            }
            if (!row.lowPEOut) {
                history.lowPESum += row.lowPE;
                lowPEs += row.lowPE != 0;
            }
            if (!row.payoutOut) {
                history.payoutSum += row.payout;
                payouts += row.payout != 0;
            }
            if (!Permanent && !row.yieldOut && row.yield > trs.HighYield)
                trs.HighYield = single(row.yield);
        });
    }
    history.trailingEPS = trailingEPS(trs);
    const std::optional<double> growth = judgedValue(trs.ProjEPSGrowth);
    // Trailing earnings of 4.00 with growth of 12 give 4.48. If either input is missing the value
    // stays 0, which later steps read as no projection.
    if (growth && history.trailingEPS)
        history.nextFourQuarterEPS = *history.trailingEPS * (1 + *growth / 100);
    if (Permanent)
        return history;

    trs.Avg5yrHighPrice = tenthsAverage(highSum, history.taken());
    trs.Avg5yrLowPrice = tenthsAverage(history.lowSum, lows);
    trs.Avg5YrHighPE = tenthsAverage(history.highPESum, highPEs);
    trs.Avg5yrLowPE = tenthsAverage(history.lowPESum, lowPEs);
    trs.Avg5YrPayOut = tenthsAverage(history.payoutSum, payouts);
    // Built from the two averages already rounded to tenths, so it agrees with the printed ones:
    // 24.4 and 15.0 give 19.7.
    trs.Avg5YrPE = single(RoundTenth((double{trs.Avg5YrHighPE} + double{trs.Avg5yrLowPE}) / 2));
    storeProjectedPE(trs, history);
    return history;
}

void CalcBackForecastHigh(clsTRS& trs, const std::optional<double>& lastEPS)
{
    // An estimate of 0 means not yet judged, and the default is written into the study, so later
    // calls see it as the estimate.
    if (trs.LowEPSEstimate == 0 && lastEPS)
        trs.LowEPSEstimate = single(*lastEPS);
    attempt([&] {
        trs.ProjExtremeHighPrice = single(RoundTenth(double{trs.HighEPSEstimate} * double{trs.SelectedHighPE}));
    });
}

void CalcBackRelativeValues(clsTRS& trs, double nextFourQuarterEPS)
{
    if (trs.Avg5YrPE == 0)
        return;
    attempt([&] {
        // Both results are percentages of the average P/E. A current P/E of 18 against 20 gives
        // 90; a price of 72 on projected EPS of 4.50 is a P/E of 16 and gives 80.
        trs.RelativeValue = single(divide(trs.CurrentPE, trs.Avg5YrPE) * 100);
        if (nextFourQuarterEPS != 0)
            trs.ProjRelativeValue = single(divide(divide(trs.CurrentPrice, nextFourQuarterEPS), trs.Avg5YrPE) * 100);
    });
}

RiskReward CalcBackRiskReward(clsTRS& trs)
{
    RiskReward result;
    attempt([&] {
        const clsYear& last = yearAt(trs, clsYears::NumPositions);
        if (last.notNull(EPS))
            result.lastEPS = valueOf(last, EPS);
    });
    CalcBackForecastHigh(trs, result.lastEPS);
    CalcForecastPrices(trs); // the candidates follow the evaluation's rules
    // Without a selected low price only lastEPS is set in the result. The ratio, yields, returns
    // and StockStudyDone in the study keep their earlier values.
    if (trs.SelectedLowPrice == 0)
        return result;

    if (!judgedValue(trs.Perc_div_payout))
        trs.Perc_div_payout = trs.Avg5YrPayOut;
    const double payout = judgedValue(trs.Perc_div_payout).value_or(0);
    const double price = trs.CurrentPrice;
    const double high = trs.ProjExtremeHighPrice;
    const double low = trs.SelectedLowPrice;

    CalcZoning(trs, result);
    result.upside = high - price;
    result.downside = price - low;
    attempt([&] {
        // A price equal to the low would divide by zero, so the ratio is fixed at 100. Otherwise a
        // high of 60, price of 40 and low of 30 give 20 / 10 = 2.
        trs.UpDownRatio = trs.CurrentPrice == trs.SelectedLowPrice ? 100.0f
                                                                   : single(divide(result.upside, result.downside));
    });
    result.ratioText = upDownRatioText(trs.CurrentPrice, trs.ProjExtremeHighPrice, trs.SelectedLowPrice,
                                       trs.UpDownRatio);
    attempt([&] {
        // Must precede CalcYields, which reads the appreciation. A high of 60 on a price of 40
        // gives 1.5, hence 50 percent.
        result.targetRatio = divide(high, price);
        result.appreciation = result.targetRatio * 100 - 100;
    });
    CalcYields(trs, result, payout);
    CalcReturns(trs, result, payout);
    trs.StockStudyDone = judgedValue(trs.ProjEPSGrowth) && judgedValue(trs.ProjSalesGrowth) &&
                         judgedValue(trs.Perc_div_payout) && !trs.projectionBaseMissing(EPS);
    return result;
}

bool judgementEquals(float a, float b)
{
    return std::fabs(a - b) < 0.01f;
}

QString upDownRatioText(float price, float high, float low, float ratio)
{
    // The order matters: the positions of the price outside or on the range are settled first, so
    // the ratio is only formatted when it is at most 99.9 and the price lies between the low and
    // the high.
    if (price > high)
        return QStringLiteral("0.0 - ");
    if (price == high)
        return QStringLiteral("0.0");
    if (low > price)
        return QStringLiteral("99.9 +");
    if (price == low || ratio > 99.9f)
        return QStringLiteral("99.9");
    return rt::Format(rt::Variant(ratio), QStringLiteral("##,##0.0"));
}
