// The evaluation of a study: management ratios, the price-earnings history, the
// projected P/E, the forecast high and candidate low prices and, once a low price is
// selected, the zones, the upside-downside ratio, yields, returns and the study-complete
// and offense flags.

#include "StudyEvaluation.h"

#include "StudyNumbers.h"
#include "StudyRounding.h"
#include "StudyWindows.h"
#include "clsTRS.h"

#include "frame/PortfolioService.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

using namespace AnnualIndex;


// Year positions count upwards from the oldest year to NumPositions, the latest; getYear takes the
// position wrapped as a 16-bit integer Variant.
rt::Variant position(int p)
{
    return rt::Variant(static_cast<std::int16_t>(p));
}

// "UP" or "DOWN" when the last year lies half a point or more off the average.
QString trendOf(float last, float average)
{
    if (average - 0.5f >= last)
        return QStringLiteral("DOWN");
    if (last >= average + 0.5f)
        return QStringLiteral("UP");
    // Both bounds above are inclusive: with an average of 12, a last value of 11.5 is already DOWN
    // and 12.5 is UP, while 11.6 or 12.4 stays EVEN.
    return QStringLiteral("EVEN");
}

// With no year counted the average is 0 instead of a failed division, so a 0 can also mean that no
// year qualified.
float averageOf(float sum, int count)
{
    return count == 0 ? 0.0f : single(divide(sum, count));
}

// Same rule for an empty count as averageOf, but rounded to tenths, the precision of the price and
// P/E history.
float tenthsAverageOf(float sum, int count)
{
    return count == 0 ? 0.0f : single(RoundTenth(divide(sum, count)));
}

// The one place where the study's dates become the exponent, so that the returns in
// CalcLowPriceResults and their inverse in buyPrice stay consistent.
float returnExponent(const clsTRS& trs)
{
    return GetReturnExponent(trs.CurrentPriceDate, trs.FiscalYearEndMonth, trs.LastFiscalYearofData(),
                             trs.fiscalYearNamedAfterEnd());
}

// ((ratio)^e - 1) x 100, the yearly appreciation; 0 when the ratio is not above 0.
double appreciation(double ratio, double exponent)
{
    // Doubling over the period with exponent 0.2 gives 2^0.2 = 1.1487, so 14.87 % a year. The
    // guard keeps a negative base away from pow, which would give NaN with a fractional exponent.
    return ratio > 0 ? (std::pow(ratio, exponent) - 1) * 100 : 0.0;
}

// The price zone and the management recommendation; a step that cannot be computed
// keeps their values.
void CalcPriceZone(clsTRS& trs)
{
    const float price = trs.CurrentPrice;
    const float high = trs.ProjExtremeHighPrice;
    const float low = trs.SelectedLowPrice;
    // The zone is the width of the Buy and Sell bands at the ends of the range. With high 100, low
    // 40 and a factor of 3 it is 20: Buy up to 60, Sell from 80, Hold between.
    const float zone = single(RoundTenth(divide(double{high} - double{low}, ZoningFactorInUse())));
    QString range = QStringLiteral("Hold");
    if (low + zone >= price)
        range = QStringLiteral("Buy");
    // Tested after Buy and able to replace it, so Sell wins where the bands overlap. That happens
    // when the high lies below the low: high 50, low 60, factor 3 gives a zone of -3.3, and a
    // price of 55 meets both tests.
    if (price >= high - zone)
        range = QStringLiteral("Sell");
    trs.currentPriceRange = range;

    // The zone alone is not enough for a recommendation. With an average P/E of 20, Buy also needs
    // a current P/E of at most 22, and Sell one above 30 plus a judged growth below 10 %. In all
    // other cases the recommendation is empty.
    const std::optional<double> growth = judgedValue(trs.ProjEPSGrowth);
    QString recommendation;
    if (range == QLatin1String("Buy") && trs.CurrentPE <= 1.1f * trs.Avg5YrPE)
        recommendation = QStringLiteral("Buy");
    else if (range == QLatin1String("Sell") && trs.CurrentPE > 1.5f * trs.Avg5YrPE && growth && *growth < 10)
        recommendation = QStringLiteral("Sell");
    trs.HWKRec = recommendation;
}

// The figures that need a selected low price: zones, ratios, yields and returns.
void CalcLowPriceResults(clsTRS& trs, double nextYearEps)
{
    const float price = trs.CurrentPrice;
    const float high = trs.ProjExtremeHighPrice;
    const float low = trs.SelectedLowPrice;

    // The fallback is stored in the study, not just used here. It must come before payout is read
    // below and before EvaluateStudy tests Perc_div_payout for completeness.
    if (!judgedValue(trs.Perc_div_payout))
        trs.Perc_div_payout = trs.Avg5YrPayOut;
    const std::optional<double> payout = judgedValue(trs.Perc_div_payout);

    // Each result has its own attempt, so one that fails does not stop the next. The order still
    // matters: AverageYield reads AvgEarningsPerShare5, and CombinedEstYield reads AverageYield.
    attempt([&] { CalcPriceZone(trs); });
    attempt([&] {
        // Upside divided by downside: price 50, high 80 and low 40 give 30 / 10 = 3. A price equal
        // to the low would divide by zero and gets 100 instead.
        trs.UpDownRatio =
            price == low ? 100.0f : single(divide(double{high} - double{price}, double{price} - double{low}));
    });
    attempt([&] {
        // Without an average P/E both relative values keep their earlier contents.
        if (trs.Avg5YrPE == 0)
            return;
        // A percentage of the average: a current P/E of 18 against 20 gives 90. The projected
        // value does the same with the price over next year's EPS, and is left alone when that EPS
        // is 0.
        trs.RelativeValue = single(divide(trs.CurrentPE, trs.Avg5YrPE) * 100);
        if (nextYearEps != 0)
            trs.ProjRelativeValue = single(divide(divide(price, nextYearEps), trs.Avg5YrPE) * 100);
    });
    attempt([&] {
        if (price > 0)
            trs.CurrentDivYield = divide(trs.CurrentDiv, price) * 100;
    });
    attempt([&] {
        const std::optional<double> growth = judgedValue(trs.ProjEPSGrowth);
        if (!growth) {
            // Without a growth judgement the mid-period EPS is 0, which also brings AverageYield
            // down to 0 in the next step.
            trs.AvgEarningsPerShare5 = 0;
            return;
        }
        rt::Currency start;
        float offset = 0;
        // The offset is not used here: the three years count from the starting EPS itself. A start
        // of 2.00 growing 10 % a year gives 2.00 x 1.331 = 2.66. If no starting figure exists,
        // start keeps its initial value.
        trs.GetGrowthStartingData(EPS, start, offset);
        // The third of the five projected years, the middle of the period.
        trs.AvgEarningsPerShare5 = single(RoundCents(start.toDouble() * std::pow(1 + *growth / 100, 3)));
    });
    attempt([&] {
        if (!payout)
            return;
        // The payout is already a percentage, so the quotient needs no factor of 100: a payout of
        // 40, EPS of 2.66 and a price of 50 give 2.128, rounded to 2.1.
        trs.AverageYield = price == 0 ? 0.0 : RoundTenth(divide(*payout * trs.AvgEarningsPerShare5, price));
    });
    // Simple appreciation, not compound: from 50 to a high of 80 is 60 % over five years, 12 a
    // year, plus an average yield of 2.1 makes 14.1.
    attempt([&] { trs.CombinedEstYield = single((divide(high, price) * 100 - 100) / 5 + trs.AverageYield); });

    attempt([&] {
        if (!payout)
            return;
        const double averagePE = (double{trs.SelectedLowPE} + double{trs.SelectedHighPE}) / 2;
        // Payout over P/E equals dividend over price because the EPS cancels out: a payout of 40 %
        // at a P/E of 16 yields 2.5 %.
        const double yieldAtAverage = averagePE == 0 ? 0.0 : divide(*payout, averagePE);
        const double yieldAtHigh = trs.SelectedHighPE == 0 ? 0.0 : divide(*payout, trs.SelectedHighPE);
        const double e = returnExponent(trs);
        double toAverage = 0;
        double toHigh = 0;
        // With a price of 0 the appreciation stays 0 and the two returns consist of the yield
        // alone.
        if (price != 0) {
            // The average case prices the high EPS estimate at the average P/E: 16 x 5.00 = 80
            // against a price of 50 is a ratio of 1.6, about 9.9 % a year. The high case uses the
            // forecast high price directly.
            toAverage = appreciation(averagePE * trs.HighEPSEstimate / price, e);
            toHigh = appreciation(double{high} / price, e);
        }
        // Both returns are stored only after all their parts are known, so a failure leaves the
        // earlier pair together. OffenseNeeded reads TotalReturn afterwards.
        trs.PAR = yieldAtAverage + toAverage;
        trs.TotalReturn = yieldAtHigh + toHigh;
    });
}

// Reads needsOffense as it stands, so EvaluateStudy must have set it first. Without a portfolio
// service it does nothing.
void tellPortfolios(const clsTRS& trs)
{
    PortfolioService* portfolios = portfolioService();
    if (!portfolios)
        return;
    // The alert is only re-opened; a library that cannot be written leaves it as it is.
    attempt([&] { portfolios->setOffenseFlag(trs.companyID, trs.needsOffense); });
}

} // namespace

float GetReturnExponent(rt::Date /*priceDate*/, std::int16_t /*yearEndMonth*/, std::int16_t /*lastFiscalYear*/,
                        bool /*startsInFiscalYear*/)
{
    // The fifth root turns growth over five years into a yearly rate; buyPrice takes the
    // reciprocal, 5, to go the other way.
    return 0.2f;
}

void CalcManagementRatios(clsTRS& trs)
{
    clsYears& years = trs.AnnualData;
    rt::Currency previousBook;
    // Position 5 lies before the averaged years. Its book value serves only as the divisor for
    // position 6 when return on equity is taken on the previous year's book value.
    attempt([&] { previousBook = years.getYear(position(5)).GetValue(BookValue); });

    float marginSum = 0;
    float roeSum = 0;
    int margins = 0;
    int roes = 0;
    // Left empty when the last year's ratio cannot be computed, in which case the trend text below
    // is not changed.
    std::optional<float> lastMargin;
    std::optional<float> lastRoe;
    for (int p = 6; p <= clsYears::NumPositions; ++p) {
        attempt([&] {
            const clsYear& year = years.getYear(position(p));
            std::optional<float> margin;
            // A nested attempt, so that a failed margin does not skip the return on equity or the
            // update of previousBook for the same year.
            attempt([&] {
                // No sales: a margin of 0, whatever the tax rate would make of the profit.
                const double sales = year.GetValue(Sales).toDouble();
                if (sales == 0) {
                    margin = 0.0f;
                    return;
                }
                // Undoes the tax to get the pre-tax profit: a net income of 60 at a 40 % tax rate
                // is 60 / 0.6 = 100, and on sales of 1000 the margin is 10 %.
                const double pretax =
                    divide(year.GetValue(NetIncome).toDouble(), 1 - year.GetValue(TaxRate).toDouble() / 100);
                margin = single(divide(pretax, sales) * 100);
            });
            // A margin counts only when all three figures were entered and the year is not marked
            // as an outlier for this column. Losses count too, unlike in the return on equity
            // below, where only positive values are averaged.
            if (margin && year.notNull(NetIncome) && year.notNull(TaxRate) && year.notNull(Sales) &&
                !year.GetOutlier(4)) {
                marginSum += *margin;
                ++margins;
            }

            const rt::Currency book = trs.usePreviousPeriodBkValForRoe ? previousBook : year.GetValue(BookValue);
            std::optional<float> roe;
            attempt([&] {
                // A book value of 0 gives a return of 0, which the test for a positive value then
                // keeps out of the average.
                roe = book == rt::Currency() ? 0.0f
                                             : single(divide(year.GetValue(EPS).toDouble(), book.toDouble()) * 100);
            });
            if (roe && *roe > 0 && year.notNull(BookValue) && year.notNull(EPS) && !year.GetOutlier(5)) {
                roeSum += *roe;
                ++roes;
            }
            // Carried forward even when the year itself was left out of the averages, since the
            // next year may need it as its divisor.
            previousBook = year.GetValue(BookValue);
            // Taken without regard to outlier marks: the trend looks at the last year even when
            // the average leaves it out.
            if (p == clsYears::NumPositions) {
                lastMargin = margin;
                lastRoe = roe;
            }
        });
    }
    attempt([&] { trs.AverageProfitMargin = averageOf(marginSum, margins); });
    attempt([&] { trs.AverageReturnEquity = averageOf(roeSum, roes); });

    // Must follow the two averages, because each trend compares the last year with the average
    // just stored. A figure missing in the last year gives NMF instead of a direction.
    attempt([&] {
        const clsYear& last = years.getYear(position(clsYears::NumPositions));
        if (!last.notNull(NetIncome) || !last.notNull(TaxRate) || !last.notNull(Sales))
            trs.TrendPretax = QStringLiteral("NMF");
        else if (lastMargin)
            trs.TrendPretax = trendOf(*lastMargin, trs.AverageProfitMargin);
        if (!last.notNull(BookValue) || !last.notNull(EPS))
            trs.TrendROE = QStringLiteral("NMF");
        else if (lastRoe)
            trs.TrendROE = trendOf(*lastRoe, trs.AverageReturnEquity);
    });
}

double YearPriceEarnings(const clsYear& year, int priceIndex)
{
    // Price and quotient are each rounded to tenths: a price of 50.04 with EPS of 3 becomes 50.0 /
    // 3 = 16.67, then 16.7. A negative EPS gives a negative P/E, which the history leaves out of
    // its extremes and averages.
    const double eps = year.GetValue(EPS).toDouble();
    // The price in tenths is exact in fixed point; a Single of it would move the ties.
    return eps == 0 ? 0.0 : RoundTenth(RoundTenth(year.GetValue(priceIndex)) / eps);
}

void CalcPriceEarningsHistory(clsTRS& trs)
{
    const int first = USE10YRPE ? 1 : 6;
    const int span = clsYears::NumPositions - first + 1;
    // These extremes are built up in the study itself, so they must be cleared before the loop.
    // For the two minimums 0 also means that no value has been taken yet.
    trs.Min5YrPrice = 0;
    trs.Max5YrPrice = 0;
    trs.Min5YrPE = 0;
    trs.Max5YrPE = 0;
    trs.HighYield = 0;

    float lowSum = 0;
    float highPESum = 0;
    float lowPESum = 0;
    float payoutSum = 0;
    float highSum = 0;
    int lows = 0;
    int highPEs = 0;
    int lowPEs = 0;
    int payouts = 0;
    for (int p = first; p <= clsYears::NumPositions; ++p) {
        attempt([&] {
            const clsYear& year = trs.AnnualData.getYear(position(p));
            const float high = single(RoundTenth(year.GetValue(HighPrice)));
            const float low = single(RoundTenth(year.GetValue(LowPrice)));
            // The price extremes take in each year that can be read, whatever its outlier marks;
            // the marks apply to the sums, the P/E extremes and the highest yield.
            trs.Max5YrPrice = std::max(trs.Max5YrPrice, high);
            if (low < trs.Min5YrPrice || trs.Min5YrPrice == 0)
                trs.Min5YrPrice = low;

            const double eps = year.GetValue(EPS).toDouble();
            const double dividend = year.GetValue(Dividend).toDouble();
            const float highPE = single(YearPriceEarnings(year, HighPrice));
            const float lowPE = single(YearPriceEarnings(year, LowPrice));
            // In percent, to tenths: a dividend of 0.80 on EPS of 2.00 is 40.0. Zero EPS gives 0,
            // which is not counted below.
            const float payout = eps == 0 ? 0.0f : single(RoundTenth(100 * dividend / eps));

            // Marks of the whole row (section 3) count for every column.
            if (!year.GetOutlier(7)) {
                // Here and in the P/E and payout sums a 0 is not counted, so a year without a
                // figure does not pull the average down.
                lowSum += low;
                if (low != 0)
                    ++lows;
            }
            if (highPE >= 0 && !year.GetOutlier(9)) {
                trs.Max5YrPE = std::max(trs.Max5YrPE, highPE);
                highPESum += highPE;
                if (highPE != 0)
                    ++highPEs;
            }
            if (lowPE >= 0 && !year.GetOutlier(10)) {
                if (lowPE < trs.Min5YrPE || trs.Min5YrPE == 0)
                    trs.Min5YrPE = lowPE;
                lowPESum += lowPE;
                if (lowPE != 0)
                    ++lowPEs;
            }
            if (!year.GetOutlier(12)) {
                payoutSum += payout;
                if (payout != 0)
                    ++payouts;
            }
            // The yield at the year's low price: a dividend of 2 on a low of 40 is 5 %. The
            // largest of these becomes the basis of the fourth candidate low price in
            // CalcForecastPrices.
            const float yield = low == 0 ? 0.0f : single(dividend / low * 100);
            if (!year.GetOutlier(13))
                trs.HighYield = std::max(trs.HighYield, yield);
            highSum += high;
        });
    }
    // The high prices are divided by the full span of 5 or 10 years, while the averages below
    // divide by the number of figures counted.
    attempt([&] { trs.Avg5yrHighPrice = single(RoundTenth(divide(highSum, span))); });
    attempt([&] { trs.Avg5yrLowPrice = tenthsAverageOf(lowSum, lows); });
    attempt([&] { trs.Avg5YrHighPE = tenthsAverageOf(highPESum, highPEs); });
    attempt([&] { trs.Avg5yrLowPE = tenthsAverageOf(lowPESum, lowPEs); });
    attempt([&] { trs.Avg5YrPayOut = tenthsAverageOf(payoutSum, payouts); });
    // The midpoint of the two averages just stored, so it must come last: 24.0 and 15.0 give 19.5.
    attempt([&] { trs.Avg5YrPE = single(RoundTenth((double{trs.Avg5YrHighPE} + double{trs.Avg5yrLowPE}) / 2)); });
}

double NextYearEPS(clsTRS& trs)
{
    // A return of 0 means not available: EvaluateStudy then sets ProjPE to 0, and
    // ProjRelativeValue is not updated.
    if (trs.CurrentPE == 0)
        return 0;
    rt::Currency sum;
    // A single quarter without EPS gives up the whole result, since a sum of fewer than four
    // quarters would understate the year.
    for (int k = 5; k <= clsTRS::VisibleQuarters; ++k) {
        const clsQuarter& quarter = trs.visibleQuarter(k);
        if (!quarter.notNull(QuarterIndex::EPS))
            return 0;
        sum = sum + quarter.GetValue(QuarterIndex::EPS);
    }
    const std::optional<double> growth = judgedValue(trs.ProjEPSGrowth);
    if (!growth)
        return 0;
    // Only the sum is rounded to cents, not the grown result: quarters adding up to 2.30 with 10 %
    // growth give 2.53.
    return RoundCents(sum) * (1 + *growth / 100);
}

void CalcForecastPrices(clsTRS& trs)
{
    // Fills in the low EPS only while it is 0, so an estimate already entered is kept. It comes
    // first because candidate 0 multiplies this figure.
    attempt([&] {
        const clsYear& last = trs.AnnualData.getYear(position(clsYears::NumPositions));
        if (trs.LowEPSEstimate == 0 && last.notNull(EPS))
            trs.LowEPSEstimate = single(last.GetValue(EPS).toDouble());
    });
    auto& candidates = trs.lowPriceCandidates;
    attempt([&] {
        // The forecast high: a high EPS estimate of 5.00 at a selected high P/E of 20 gives 100.0.
        // The zones, the returns and buyPrice all build on it.
        trs.ProjExtremeHighPrice = single(RoundTenth(double{trs.HighEPSEstimate} * double{trs.SelectedHighPE}));
    });
    attempt([&] { candidates[0] = single(RoundTenth(double{trs.LowEPSEstimate} * double{trs.SelectedLowPE})); });
    // Taken as CalcPriceEarningsHistory left it, so that step must have run first.
    candidates[1] = trs.Avg5yrLowPrice;
    attempt([&] {
        const rt::Currency last = trs.AnnualData.getYear(position(10)).GetValue(LowPrice);
        const rt::Currency before = trs.AnnualData.getYear(position(9)).GetValue(LowPrice);
        // The lowest of the last two yearly lows and the 52-week low: 18.50, 16.25 and 17.00 give
        // 16.25. It is not rounded to tenths like the computed candidates.
        trs.ProjSeverePrice = std::min(single(std::min(last, before).toDouble()), trs.WeekLow52);
        candidates[2] = trs.ProjSeverePrice;
    });
    // The factor of 1000 combines the percent with rounding to tenths: a dividend of 1.20 and a
    // highest yield of 4 % give 300, then 30.0. Without a yield the candidate is 0.
    attempt([&] {
        // The price at which the present dividend gives the highest yield of the history.
        candidates[3] = trs.HighYield > 0
                            ? single(std::floor(1000 * divide(trs.CurrentDiv, trs.HighYield) + 0.5) / 10)
                            : 0.0f;
    });
}

bool OffenseNeeded(const clsTRS& trs)
{
    const float target = TargetReturn(judgedValue(trs.TargetReward));
    // A total return that is missing does not count as low; the test then rests on the
    // upside-downside ratio alone.
    const std::optional<double> total = judgedValue(trs.TotalReturn);
    if (total && single(*total) < target)
        return true;
    // At or below the selected low the ratio is negative or the fixed 100, so only a price above
    // the low is tested for too little upside.
    return trs.CurrentPrice > trs.SelectedLowPrice && trs.UpDownRatio < RiskThreshold;
}

bool FrontStudyComplete(const clsTRS& trs)
{
    return judgedValue(trs.ProjSalesGrowth) && judgedValue(trs.ProjEPSGrowth) && trs.SelectedLowPrice != 0;
}

void EvaluateStudy(clsTRS& trs)
{
    // The order is part of the result: the history supplies averages and the highest yield to the
    // forecast prices, and those supply the high price to the zones and returns. CurrentPE and
    // HighEPSEstimate must already be up to date, as they are not computed here.
    CalcManagementRatios(trs);
    CalcPriceEarningsHistory(trs);

    double nextYearEps = 0;
    attempt([&] { nextYearEps = NextYearEPS(trs); });
    attempt([&] { trs.ProjPE = nextYearEps == 0 ? 0.0 : divide(trs.CurrentPrice, nextYearEps); });
    CalcForecastPrices(trs);

    // Without a selected low price the results of the last complete evaluation stay.
    if (trs.SelectedLowPrice == 0) {
        // Only the two flags are cleared, so an incomplete study never asks for an alert.
        trs.StockStudyDone = false;
        trs.needsOffense = false;
        return;
    }
    CalcLowPriceResults(trs, nextYearEps);

    // Tested after CalcLowPriceResults, which may just have filled in the payout. Both growths, a
    // payout and a starting EPS for the projection are required.
    trs.StockStudyDone = judgedValue(trs.ProjEPSGrowth) && judgedValue(trs.ProjSalesGrowth) &&
                         judgedValue(trs.Perc_div_payout) && !trs.projectionBaseMissing(EPS);
    trs.needsOffense = trs.StockStudyDone && OffenseNeeded(trs);
}

// ---- members of the study ----

void clsTRS::CalcDataFromBack()
{
    EvaluateStudy(*this);
    // An incomplete study has needsOffense cleared for lack of data, which must not reach the
    // portfolios as an answer.
    if (StockStudyDone)
        tellPortfolios(*this);
}

float clsTRS::buyPrice(float requiredReturn) const
{
    // The highest price that still meets the required return, given as a fraction, and lies in the
    // lower quarter of the range. With high 100, low 40, payout 40, high P/E 20 and a return of
    // 0.15, the yield is 0.02 and the growth 1.13; 100 / 1.13^5 is about 54.3, below the quarter
    // limit of 55, so 54.3 is returned.
    try {
        double highYield = 0;
        if (SelectedHighPE != 0) {
            // Without a payout the yield at the high price is unknown, and so is the price.
            const std::optional<double> payout = judgedValue(Perc_div_payout);
            if (!payout)
                return 0;
            highYield = *payout / SelectedHighPE / 100;
        }
        // The yield covers part of the required return, and the price rise has to supply the rest.
        // A factor of 0 or less cannot be discounted and gives 0.
        const double growth = 1 + double{requiredReturn} - highYield;
        if (growth <= 0)
            return 0;
        const float byReturn =
            single(divide(ProjExtremeHighPrice, std::pow(growth, divide(1, returnExponent(*this)))));
        // A quarter of the way up from the low to the high: (100 + 3 x 40) / 4 = 55. The smaller
        // of the two limits is returned.
        const float lowerQuarterTop = single((double{ProjExtremeHighPrice} + 3 * double{SelectedLowPrice}) / 4);
        return lowerQuarterTop > byReturn ? byReturn : lowerQuarterTop;
    } catch (const rt::Error&) {
        return 0;
    }
}

float clsTRS::peg() const
{
    try {
        const std::optional<double> growth = judgedValue(ProjEPSGrowth);
        const std::optional<double> pe = numberOf(ProjPE);
        if (!growth || !pe)
            return 0;
        // A projected P/E of 18 with a growth of 12 % gives 1.5. A result of 0 stands for a
        // missing figure or a failed division.
        return single(divide(*pe, *growth));
    } catch (const rt::Error&) {
        return 0;
    }
}

float clsTRS::rationalPrice() const
{
    try {
        // The price at which the current P/E would equal its average: a price of 90 at a relative
        // value of 120 gives 75.
        return RelativeValue == 0 ? 0.0f : single(divide(CurrentPrice, RelativeValue) * 100);
    } catch (const rt::Error&) {
        return 0;
    }
}

float clsTRS::sustainablegrowth() const
{
    try {
        const std::optional<double> payout = judgedValue(Perc_div_payout);
        // The part of the return on equity that is not paid out: 20 % with a payout of 40 % leaves
        // 12 %.
        return payout ? single(AverageReturnEquity * (1 - *payout / 100)) : 0.0f;
    } catch (const rt::Error&) {
        return 0;
    }
}

QString clsTRS::UpDownRatioString() const
{
    // Prices outside or at the ends of the range are settled before the stored ratio is read,
    // because there it is zero, negative or the fixed 100. The sign after the number shows that
    // the price lies beyond that end.
    const float price = CurrentPrice;
    if (price > ProjExtremeHighPrice)
        return QStringLiteral("0.0-");
    if (price == ProjExtremeHighPrice)
        return QStringLiteral("0.0");
    if (SelectedLowPrice > price)
        return QStringLiteral("99.9+");
    if (price == SelectedLowPrice)
        return QStringLiteral("99.9");
    // Just above the low the downside is tiny and the ratio grows without bound, so the text stops
    // at 99.9+.
    if (UpDownRatio > 99.9f)
        return QStringLiteral("99.9+");
    return rt::Format(rt::Variant(UpDownRatio), QStringLiteral("##,##0.0"));
}

bool clsTRS::SelectLowPrice()
{
    try {
        // The collector carries values both ways: the window receives the current choice in it and
        // leaves its answer under the same names.
        auto parameters = std::make_shared<clsCollector>();
        parameters->add(rt::Variant(SelectedLowPrice), QStringLiteral("SelectedLowPrice"));
        parameters->add(rt::Variant(rlowPrice()), QStringLiteral("LowPriceSelection"));
        // The window only borrows the study while it is shown.
        parameters->add(rt::Variant(rt::ObjectRef(std::shared_ptr<void>(), this)), QStringLiteral("trs"));
        rt::VariantArray candidates;
        for (const float candidate : lowPriceCandidates)
            candidates.emplace_back(candidate);
        parameters->add(rt::Variant(std::move(candidates)), QStringLiteral("Lowprices"));

        studyWindows().showLowPrice(*parameters);
        // Without a confirmed result the study is left untouched and the caller gets false.
        const rt::Variant confirmed = parameters->item(QStringLiteral("result"));
        if (confirmed.isNull() || !rt::CBool(confirmed))
            return false;
        // Both answers are converted before either member is set, so a conversion that fails
        // cannot leave a new price beside the old selection. Nothing is recalculated here.
        const float chosen = rt::CSng(parameters->item(QStringLiteral("SelectedLowPrice")));
        const std::int16_t choice = rt::CInt(parameters->item(QStringLiteral("LowPriceSelection")));
        SelectedLowPrice = chosen;
        // The study stores the selection one higher than the number the window returns: choice 0
        // becomes 1.
        LowPriceSelection = static_cast<std::int16_t>(choice + 1);
        return true;
    } catch (const rt::Error&) {
        return false;
    }
}
