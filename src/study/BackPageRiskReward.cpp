// The back page's figures of sections 4 and 5: the judgement zones, the forecast
// prices, zoning, the up-down ratio, the price target, yields and returns.

#include "BackPageFigures.h"
#include "BackPageFiguresParts.h"
#include "LowPriceChoice.h"

#include "StudyNumbers.h"
#include "clsTRS.h"

#include "frame/Settings.h"
#include "platform/draw/Canvas.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <cmath>

namespace {

using back_page::FigurePrinter;
using back_page::formatted;

const QString Tenths = QStringLiteral("##,##0.0");
const QString Cents = QStringLiteral("##,##0.00");
const QString Mills = QStringLiteral("##,##0.000");
// In design units; page.down converts it before it is used for the strike-through mark.
constexpr double ManagementRowHeight = 388;

// Rounds to the nearest whole unit, with halves going to the even one in the default rounding
// mode. The result has to fit into 16 bits, so coordinates beyond 32767 cannot be represented.
std::int16_t whole(double canvasUnits)
{
    return static_cast<std::int16_t>(std::nearbyint(canvasUnits));
}

// The units are mixed: x1, x2 and th are already canvas units, while Y is a design coordinate and
// is converted here.
LandingZone zoneAt(const BackPageGrid& raised, double x1, double x2, double Y, double th, std::int16_t kind)
{
    const double y1 = raised.y(Y);
    return {whole(x1), whole(y1), whole(x2), whole(y1 + th), kind};
}

// A zone one figure wide centred on X, or the whole blank from X1 to X2 when the
// judgement departs from its default.
LandingZone judgementZone(const BackPageGrid& g, bool atDefault, double X, double X1, double X2, double Y,
                          double tw, double th, std::int16_t kind)
{
    // X1 and X2 are not read in this case, which is why callers with a fixed single figure pass 0
    // for both.
    if (atDefault)
        return zoneAt(g, g.x(X) - tw / 2, g.x(X) + tw / 2, Y, th, kind);
    return zoneAt(g, g.x(X1), g.x(X2), Y, th, kind);
}

// Empty both when the EPS is null and when the lookup fails, so a missing EPS stays distinct from
// a reported 0.
std::optional<double> lastYearEPS(clsTRS& trs)
{
    std::optional<double> eps;
    attempt([&] {
        const clsYear& last = trs.AnnualData.getYear(rt::Variant(std::int16_t{clsYears::NumPositions}));
        if (last.notNull(AnnualIndex::EPS))
            eps = last.GetValue(AnnualIndex::EPS).toDouble();
    });
    return eps;
}

const QString Nmf = QStringLiteral("NMF");

// Without the last fiscal year's EPS there is no high EPS estimate to project from: the
// forecast high and everything worked out from it read "NMF" instead of figures of 0.
bool noForecast(clsTRS& trs)
{
    return trs.projectionBaseMissing(AnnualIndex::EPS);
}

QString forecastText(clsTRS& trs, const QString& text)
{
    // The text is built by the caller either way and merely replaced here, so the figures behind
    // it must be readable even when there is no forecast.
    return noForecast(trs) ? Nmf : text;
}

QString forecastHighText(clsTRS& trs)
{
    // A negative forecast, as a negative estimate times a positive P/E would give, reads "NMF" as
    // well. Every place that prints the forecast high goes through here, so they agree.
    return trs.ProjExtremeHighPrice < 0
               ? Nmf
               : forecastText(trs, formatted(trs.ProjExtremeHighPrice, QStringLiteral("###,##0.0")));
}

QString lowPriceText(const clsTRS& trs)
{
    // Does not pass through forecastText, so the low price stays a figure even when the high side
    // reads "NMF".
    return formatted(trs.SelectedLowPrice, QStringLiteral("###,##0.0"));
}

// A judgement at its default prints once on its column; otherwise it stands at the right
// of the blank and the struck-through default at the left.
void printJudgement(FigurePrinter& page, const QString& text, bool atDefault, float fallback, double X, double X1,
                    double X2, double d, double Y, const QString& pattern)
{
    if (atDefault) {
        page.centred(text, X, Y);
        return;
    }
    // Here d is half the width of the blank, so each figure is centred in its own half. For the
    // high P/E the blank runs from 2172 to 3873 with d 850.5, which puts the default near 2597 and
    // the judgement near 3448.
    const double half = std::nearbyint(page.across(d)) / 2;
    page.centredAt(text, page.grid.x(X2) - half, Y);
    page.centredAt(formatted(fallback, pattern), page.grid.x(X1) + half, Y);
    // The mark is sized by a sample text, not by the default itself, so its length does not change
    // with the number of digits.
    page.markAt(page.grid.x(X1) + half, Y, page.canvas.textWidth(QStringLiteral("##,##0.00")) / 2,
                page.down(ManagementRowHeight));
}

void printForecast(FigurePrinter& page, const std::optional<double>& lastEPS)
{
    clsTRS& trs = page.trs;
    // A P/E of 0 means none selected. The empty text is passed together with atDefault as true, so
    // the blank stays empty and no struck-through default appears.
    const QString highPE = trs.SelectedHighPE == 0 ? QString() : formatted(trs.SelectedHighPE, Tenths);
    printJudgement(page, highPE, trs.SelectedHighPE == 0 || judgementEquals(trs.SelectedHighPE, trs.Avg5YrHighPE),
                   trs.Avg5YrHighPE, 3022.5, 2172, 3873, 850.5, 6476.5, Tenths);
    // Without a growth judgement the place is left blank; with one but no base EPS it reads "NMF".
    page.centred(judgedValue(trs.ProjEPSGrowth) ? forecastText(trs, formatted(trs.HighEPSEstimate, Cents)) : QString(),
                 6764.5, 6476.5);
    page.centred(forecastHighText(trs), 10080.5, 6476.5);

    const QString lowPE = trs.SelectedLowPE == 0 ? QString() : formatted(trs.SelectedLowPE, Tenths);
    printJudgement(page, lowPE, trs.SelectedLowPE == 0 || judgementEquals(trs.SelectedLowPE, trs.Avg5yrLowPE),
                   trs.Avg5yrLowPE, 3419.5, 2626, 4213, 793.5, 6986.5, Tenths);
    // A missing last-year EPS is compared as 0, so an estimate still at 0 counts as being at its
    // default.
    const float last = static_cast<float>(lastEPS.value_or(0));
    printJudgement(page, formatted(trs.LowEPSEstimate, Cents), judgementEquals(trs.LowEPSEstimate, last), last, 7331,
                   6537, 8125, 794, 6986.5, Cents);

    // The candidates are refreshed by CalcBackRiskReward, which therefore has to run before this
    // function. The index fixes the place on the form, so the order must not change.
    const auto& candidates = trs.lowPriceCandidates;
    page.centred(LowPriceChoice::candidateText(candidates[0]), 9485, 6986.5);
    page.centred(LowPriceChoice::candidateText(candidates[1]), 4723, 7270.5);
    page.centred(LowPriceChoice::candidateText(candidates[2]), 4723, 7638.5);
    page.centred(formatted(trs.CurrentDiv, Mills), 5687, 7893.5);
    // HighYield is stored as a percentage and printed here as a fraction: 3.2 appears as 0.032.
    page.centred(formatted(trs.HighYield / 100.0, Mills), 5687, 8092);
    page.centred(LowPriceChoice::candidateText(candidates[3]), 7954.5, 7893.5);
}

void printRelativeValues(FigurePrinter& page)
{
    const clsTRS& trs = page.trs;
    page.rightAt(QStringLiteral("Relative Value: ") + formatted(trs.RelativeValue, Tenths) +
                     QStringLiteral("%  Proj. Relative Value: ") + formatted(trs.ProjRelativeValue, Tenths) +
                     QLatin1Char('%'),
                 11092, 12063.3);
}

void printSelectedLowPrice(FigurePrinter& page)
{
    const clsTRS& trs = page.trs;
    page.centred(lowPriceText(trs), 10052.5, 8233.5);
    const int choice = trs.rlowPrice();
    // The low price is struck through when it no longer equals the candidate it was chosen from. A
    // choice outside 0 to 3 has no candidate to compare with and gets no mark.
    if (choice >= 0 && choice <= 3 && trs.SelectedLowPrice != trs.lowChoiceValue(choice))
        page.mark(10052.5, 8233.5, page.canvas.textWidth(QStringLiteral("##,##0.00")) / 2,
                  page.down(ManagementRowHeight));
}

void printZoning(FigurePrinter& page, const RiskReward& result, const QString& priceText)
{
    clsTRS& trs = page.trs;
    const QString high = forecastHighText(trs);
    const QString low = lowPriceText(trs);
    page.centred(high, 1775, 8687.5);
    page.centred(low, 4453.5, 8687.5);
    // With factor 4 the outer zones are a quarter of the range each and the middle one takes the
    // remaining half, so the note explains the changed split.
    if (ZoningFactorInUse() == 4) {
        page.setFigureSize(8);
        page.leftAt(QStringLiteral("Note: Ranges changed to 25%/50%/25%"), 7670, 9210);
        // Puts the figure size back; without it the zoning figures below would be printed in the
        // note's size.
        page.setFigureSize();
    }
    page.centred(forecastText(trs, formatted(result.range, Tenths)), 7454, 8687.5);
    page.centred(forecastText(trs, formatted(result.third, Tenths)), 10194, 8687.5);
    // Each inner limit is printed twice, as the top of one zone and the bottom of the next. A low
    // of 30, high of 60 and third of 10 print 30 to 40, 40 to 50 and 50 to 60.
    const QString lowTop = forecastText(trs, formatted(double{trs.SelectedLowPrice} + result.third, Tenths));
    const QString highBottom = forecastText(trs, formatted(double{trs.ProjExtremeHighPrice} - result.third, Tenths));
    page.centred(low, 3958, 9141.5);
    page.centred(lowTop, 6140.5, 9141.5);
    page.centred(lowTop, 3958, 9424.5);
    page.centred(highBottom, 6140.5, 9424.5);
    page.centred(highBottom, 3958, 9679.5);
    page.centred(high, 6140.5, 9679.5);
    page.centred(priceText, 4510.5, 9991.5);
    // Reads the word CalcZoning stored in the study, so it belongs to the same calculation as the
    // limits above.
    page.centred(forecastText(trs, trs.currentPriceRange), 8649.5, 9991.5);
}

void printRatioAndTarget(FigurePrinter& page, const RiskReward& result, const QString& priceText)
{
    clsTRS& trs = page.trs;
    const QString high = forecastHighText(trs);
    page.centred(high, 2739, 10586.5);
    page.centred(priceText, 5403.5, 10586.5);
    page.centred(forecastText(trs, formatted(result.upside, Tenths)), 7316.5, 10785.5);
    page.centred(priceText, 2838.5, 10926.5);
    page.centred(lowPriceText(trs), 5375, 10926.5);
    // The downside depends only on the price and the low, so unlike the upside it is printed even
    // without a forecast.
    page.centred(formatted(result.downside, Tenths), 7316.5, 10984);
    page.centred(forecastText(trs, result.ratioText), 9499.5, 10785.5);

    page.centred(high, 2881, 11486.5);
    page.centred(priceText, 3192.5, 11831.5);
    // One ratio in three forms: a high of 60 on a price of 40 prints 1.500, then 150.0, then an
    // appreciation of 50.0.
    page.centred(forecastText(trs, formatted(result.targetRatio, Mills)), 4766, 11663.5);
    page.centred(forecastText(trs, formatted(result.targetRatio * 100, Tenths)), 7033.5, 11663.5);
    page.centred(forecastText(trs, formatted(result.appreciation, Tenths)), 9287, 11635.5);
}

void printYields(FigurePrinter& page, const RiskReward& result, const QString& priceText)
{
    clsTRS& trs = page.trs;
    page.centred(formatted(trs.CurrentDiv, Mills), 3731, 12582.5);
    page.centred(priceText, 3617.5, 12911.5);
    page.centred(formatted(result.dividendPerPrice, Mills), 5205, 12769.5);
    page.centred(formatted(trs.CurrentDivYield, Tenths), 7047.5, 12769.5);

    page.centred(forecastText(trs, formatted(trs.AvgEarningsPerShare5, Cents)), 4170.5, 13336.5);
    const float payout = static_cast<float>(judgedValue(trs.Perc_div_payout).value_or(0));
    printJudgement(page, formatted(payout, Tenths), judgementEquals(payout, trs.Avg5YrPayOut), trs.Avg5YrPayOut, 6707,
                   5970, 7444, 737, 13393.5, Tenths);
    // The numerator of the average yield with payout left in percent: 2.66 * 40 = 106.4, which
    // over a price of 50 gives the 2.1 printed next to it.
    page.centred(forecastText(trs, formatted(double{trs.AvgEarningsPerShare5} * payout, Tenths)), 8351.5, 13421.5);
    page.centred(forecastText(trs, formatted(trs.AverageYield, Tenths)), 9995.5, 13478.5);
    page.centred(priceText, 8351.5, 13748.8);

    page.centred(forecastText(trs, formatted(result.appreciation, Tenths)), 3834, 14021.5);
    // Repeats the division CalcYields makes for CombinedEstYield, so the two lines printed below
    // it add up to the total. Both places have to change together.
    page.centred(forecastText(trs, formatted(result.appreciation / 5, Tenths)), 5389.5, 14232.5);
    page.centred(forecastText(trs, formatted(trs.AverageYield, Tenths)), 5389.5, 14498.5);
    page.centred(forecastText(trs, formatted(trs.CombinedEstYield, Tenths)), 5389.5, 14725.5);
}

QString percentText(const std::optional<double>& value)
{
    return value ? formatted(*value, Tenths) + QLatin1Char('%') : QStringLiteral("NMF");
}

std::optional<double> optionalOf(const rt::Variant& value)
{
    // CalcReturns stores null when no annual rate can be formed. That becomes an empty optional
    // here and finally "NMF" in the table.
    return value.isNull() ? std::nullopt : numberOf(value);
}

// One line of the compound-return table: caption, P.A.R. (with ShowPAR) and total return.
void printReturnLine(FigurePrinter& page, double y, const QString& caption, const std::optional<double>& par,
                     const std::optional<double>& total)
{
    // X is a design coordinate and marks the right edge, while y is already in canvas units. The
    // text's own width is subtracted so that the column lines up on its last character.
    auto rightTo = [&](const QString& text, double X) {
        page.canvas.setCurrentX(page.grid.x(X) - page.canvas.textWidth(text));
        page.canvas.setCurrentY(y);
        page.canvas.print(text);
    };
    if (!caption.isEmpty())
        rightTo(caption, 8850);
    if (ShowPAR)
        rightTo(par ? percentText(par) : QStringLiteral("NMF"), 9558);
    rightTo(total ? percentText(total) : QStringLiteral("NMF"), 10856);
}

void printReturns(FigurePrinter& page, const RiskReward& result)
{
    clsTRS& trs = page.trs;
    draw::Canvas& canvas = page.canvas;
    // Measured before any change of figure size, so the whole table keeps one line spacing.
    const double th = canvas.textHeight(QString());
    const double y0 = std::nearbyint(page.grid.y(13972.1));
    auto rightTo = [&](const QString& text, double X, double y) {
        canvas.setCurrentX(page.grid.x(X) - canvas.textWidth(text));
        canvas.setCurrentY(y);
        canvas.print(text);
    };
    if (ShowPAR)
        rightTo(QStringLiteral("P.A.R."), 9558, y0);
    rightTo(QStringLiteral("Tot. Ret."), 10856, y0);
    // These two yields are plain doubles, so this line prints figures even when the lines below it
    // read "NMF".
    printReturnLine(page, y0 + th, QStringLiteral("Average Yield"), result.averagePEYield, result.highPEYield);
    const bool forecast = !noForecast(trs);
    // Appreciation and total returns rest on the high EPS estimate, so they are withheld when
    // there is no base for it, whatever was stored in the study.
    auto built = [forecast](const std::optional<double>& value) { return forecast ? value : std::nullopt; };
    printReturnLine(page, y0 + 2 * th, QStringLiteral("Annual Appreciation"), built(result.firstAppreciation),
                    built(result.secondAppreciation));
    // The third line stands half a line lower than regular spacing would put it. The rule drawn at
    // compoundY - th / 4 falls in the middle of that gap, 3.25 lines below y0.
    const double compoundY = y0 + 3.5 * th;
    printReturnLine(page, compoundY, QStringLiteral("% Compd Ann Rate of Ret"), built(optionalOf(trs.PAR)),
                    built(optionalOf(trs.TotalReturn)));
    // The exponent is the reciprocal of the period, so 0.2 prints as 5.00 years. The test for 0
    // guards the division.
    if (trs.showPeriodOnReturnCalculation && result.exponent && *result.exponent != 0) {
        page.setFigureSize(8);
        rightTo(QStringLiteral("(Actual Period used: ") + formatted(1 / *result.exponent, QStringLiteral("##.00")) +
                    QStringLiteral(" years.)"),
                10856, compoundY + th);
        page.setFigureSize();
    }
    canvas.setDrawWidth(1);
    const double ruleY = compoundY - th / 4;
    if (ShowPAR)
        canvas.line(page.grid.x(8850), ruleY, page.grid.x(9558), ruleY);
    canvas.line(page.grid.x(10148), ruleY, page.grid.x(10856), ruleY);
}

void printFooter(FigurePrinter& page)
{
    const QString footer = BackFooterText(page.trs, rt::Now());
    page.centred(footer, 5900, BackPageGrid::DesignHeight);
}

} // namespace

// Returns the zones in a fixed order: high P/E, high EPS, low P/E, low EPS, selected low price and
// payout. They are copied into the study by position, so the order is part of the contract.
std::array<LandingZone, 6> BackJudgementZones(clsTRS& trs, draw::Canvas& canvas)
{
    const FigurePrinter page(trs, canvas, std::round(ScreenTwipsPerPixel()));
    const BackPageGrid& g = page.grid;
    const double tw = canvas.textWidth(QStringLiteral("##,##0.00"));
    const double th = canvas.textHeight(QString());
    const std::optional<double> last = lastYearEPS(trs);
    const auto payout = judgedValue(trs.Perc_div_payout);
    // A payout that has not been judged is not at its default, so it gets the wide zone.
    const bool payoutAtDefault = payout && judgementEquals(static_cast<float>(*payout), trs.Avg5YrPayOut);
    // Unlike the other judgements the payout zone stays centred on its column and only doubles in
    // width, from one figure to two.
    const double payoutHalf = payoutAtDefault ? tw / 2 : tw;
    return {
        judgementZone(g, trs.SelectedHighPE == 0 || judgementEquals(trs.SelectedHighPE, trs.Avg5YrHighPE), 3022.5,
                      2172, 3873, 6476.5, tw, th, 0),
        judgementZone(g, true, 6764.5, 0, 0, 6476.5, tw, th, 1),
        judgementZone(g, trs.SelectedLowPE == 0 || judgementEquals(trs.SelectedLowPE, trs.Avg5yrLowPE), 3419.5, 2626,
                      4213, 6986.5, tw, th, 0),
        judgementZone(g, last && judgementEquals(trs.LowEPSEstimate, static_cast<float>(*last)), 7331, 6537, 8125,
                      6986.5, tw, th, 1),
        judgementZone(g, true, 10052.5, 0, 0, 8233.5, tw, th, 0),
        zoneAt(g, g.x(6707) - payoutHalf, g.x(6707) + payoutHalf, 13393.5, th, 1),
    };
}

QString BackFooterText(const clsTRS& trs, rt::Date now)
{
    return QStringLiteral("Printed: ") + rt::Format(rt::Variant(now), QStringLiteral("mm/dd/yy")) +
           QLatin1Char(' ') + rt::Format(rt::Variant(now), QStringLiteral("Medium Time")) +
           QStringLiteral(" Prepared by: ") + trs.PreparedBy + QStringLiteral("  Using The Veldrin");
}

namespace back_page {

// The order of the steps matters. The low EPS default is stored before the zones are worked out,
// since their width depends on it, and the zones and relative values are updated in both passes,
// before the early return.
void PrintRiskRewardFigures(clsTRS& trs, draw::Canvas& canvas, bool Permanent, const PriceEarningsHistory& history,
                            const QString& priceText)
{
    FigurePrinter page(trs, canvas, std::round(ScreenTwipsPerPixel()));
    const std::optional<double> last = lastYearEPS(trs);
    CalcBackForecastHigh(trs, last);
    const std::array<LandingZone, 6> zones = BackJudgementZones(trs, canvas);
    // Overwrites six consecutive entries, so LandingZones needs at least that many from
    // FirstJudgementZone on; std::copy does not check.
    std::copy(zones.begin(), zones.end(), trs.LandingZones.begin() + FirstJudgementZone);
    CalcBackRelativeValues(trs, history.nextFourQuarterEPS);
    if (Permanent)
        return;

    printRelativeValues(page);
    // Runs before the figures are printed because it refreshes the candidates, the payout default
    // and the zone word that the functions below read from the study.
    const RiskReward result = CalcBackRiskReward(trs);
    printForecast(page, last);
    // Without a selected low price the result holds little more than the last EPS, so the zoning,
    // ratio, yield and return figures would be zeros. The forecast above is still printed, and the
    // footer is skipped too.
    if (trs.SelectedLowPrice == 0)
        return;
    printSelectedLowPrice(page);
    printZoning(page, result, priceText);
    printRatioAndTarget(page, result, priceText);
    printYields(page, result, priceText);
    printReturns(page, result);
    if (canvas.isPrinter())
        printFooter(page);
}

} // namespace back_page
