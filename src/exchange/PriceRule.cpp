/*
 * Applies a new price to a company: the figures are read in one joined query, the P/E,
 * recommendation, yields, returns, risk index and offense flag are computed from them, and the
 * results go to the Company row, the portfolios and the month's price. The public
 * ApplyCompanyPrice forms lead to applyPrice, either directly in a caller's transaction or through
 * applyWhole, which opens one and restores the entry on failure. Missing figures that a formula
 * needs are raised as rt::Error, so the enclosing transaction can be given up. Column order ties
 * the SQL texts to the code that reads and fills them, so both must change together.
 */
#include "PriceRule.h"

#include "frame/PortfolioService.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "library/CurrentLibrary.h"
#include "study/FiscalCalendar.h"
#include "study/StudyEvaluation.h"
#include "study/StudyRounding.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Error.h"

#include <cmath>

namespace {

using Figure = std::optional<double>;

// A column read as the Single or Double field gives it, without a Variant between:
// every price reads a score of them.
Figure figureAt(const db::Statement& row, int column, bool single)
{
    if (row.isNull(column))
        return std::nullopt;
    const double value = row.real(column);
    // Narrowing to float and widening again drops the digits a Single field would not hold, so
    // later arithmetic starts from the same value.
    return single ? static_cast<double>(static_cast<float>(value)) : value;
}

rt::Variant stored(const Figure& value)
{
    // Null stays Null in the database; any other figure is rounded to a single on its way out.
    if (!value)
        return rt::Variant::null();
    return rt::Variant(rt::CSng(rt::Variant(*value)));
}

// A figure the rule cannot do without.
double needed(const Figure& value)
{
    if (!value)
        throw rt::Error::invalidUseOfNull();
    return *value;
}

double divide(double a, double b)
{
    return rt::Divide(a, b);
}

bool isBelow(const Figure& value, double limit)
{
    // An absent figure makes the comparison false, as a Null does in SQL, so a Null 52-week bound
    // is never replaced by the price. isAbove keeps the same rule.
    return value && *value < limit;
}

bool isAbove(const Figure& value, double limit)
{
    return value && *value > limit;
}

// The last quarter's row comes with the company's: every price reads both. Its
// CompanyID tells a missing row from a Null EPS.
const QString FiguresColumns = QStringLiteral(
    "c.ProjEPSGrowth, c.SelectedLowPrice, c.ProjExtremeHighPrice, c.Avg5YrPE, c.CurrentDiv, c.Avg5YrPayout, "
    "c.AvgEarningsPerShare5, c.SelectedHighPE, c.SelectedLowPE, c.Perc_div_payout, c.HighEPSEstimate, "
    "c.TargetReward, c.WeekHigh52, c.WeekLow52, c.RelativeValue, c.ProjRelativeValue, c.ProjSalesGrowth, "
    "c.FiscalYearEndMonth, c.LastFiscalYear, c.FiscalYearStartsInFiscalYear, c.LastQuarterYear, c.LastQuarterQtr, "
    "q.CompanyID, q.EPS12Mon");
// The LEFT JOIN keeps the company's row when no quarter matches; the q columns are then Null. The
// id is the one parameter.
const QString FiguresFrom = QStringLiteral(
    " FROM Company c LEFT JOIN Quarterly q ON q.CompanyID = c.CompanyId "
    "AND q.Year = COALESCE(c.LastQuarterYear, 0) AND q.Quarter = COALESCE(c.LastQuarterQtr, 0) "
    "WHERE c.CompanyId = ?");
// Built from the two constants above, which must stay defined before it: within a source file such
// objects are initialized in order of definition.
const QString FiguresSql = QStringLiteral("SELECT ") + FiguresColumns + FiguresFrom;

float single(double value)
{
    return static_cast<float>(value);
}

// The Company columns the rule writes, computed from the figures and the new price in
// the steps and types of the study's own evaluation, so that a price import leaves the
// row as a save of the study at that price would.
struct PricedCompany {
    Figure weekHigh52;
    Figure weekLow52;
    float currentPE = 0;
    float riskIndex = 0;
    bool needsOffense = false;
    // Without a selected low price the study keeps the results of its last evaluation,
    // and so does the rule: the columns below are written only when this is set.
    bool evaluated = false;
    float upDownRatio = 0;
    Figure relativeValue;
    Figure projRelativeValue;
    double currentDivYield = 0;
    double averageYield = 0;
    float combinedEstYield = 0;
    Figure percDivPayout;
    Figure par;
    Figure totalReturn;
};

// ((ratio)^e - 1) x 100, the yearly appreciation; 0 when the ratio is not above 0.
double appreciation(double ratio, double exponent)
{
    // A ratio of 2 with exponent 0.2 gives about 14.87 percent. The guard keeps zero and negative
    // ratios away from pow, where a negative base with a fractional exponent yields NaN.
    return ratio > 0 ? (std::pow(ratio, exponent) - 1) * 100 : 0.0;
}

// Each return is a dividend yield plus a yearly appreciation: par uses the average of the selected
// P/Es, total return the high one. With payout 40 and P/Es of 10 and 20, the yield parts are 40 /
// 15 = 2.67 and 40 / 20 = 2.
void priceReturns(const PriceFigures& c, const CompanyPrice& entry, double payout, PricedCompany& out)
{
    const float price = entry.price;
    const float high = single(needed(c.projExtremeHighPrice));
    const float highPE = single(needed(c.selectedHighPE));
    const double averagePE = (double{single(needed(c.selectedLowPE))} + double{highPE}) / 2;
    const double yieldAtAverage = averagePE == 0 ? 0.0 : divide(payout, averagePE);
    const double yieldAtHigh = highPE == 0 ? 0.0 : divide(payout, highPE);
    const double exponent = GetReturnExponent(entry.priceDate, c.fiscalYearEndMonth, c.lastFiscalYear,
                                              c.fiscalYearStartsInFiscalYear);
    double toAverage = 0;
    double toHigh = 0;
    // A zero price cannot be divided by, so both appreciations stay 0 and the EPS estimate is not
    // even asked for.
    if (price != 0) {
        toAverage = appreciation(averagePE * single(needed(c.highEPSEstimate)) / price, exponent);
        toHigh = appreciation(double{high} / price, exponent);
    }
    out.par = yieldAtAverage + toAverage;
    out.totalReturn = yieldAtHigh + toHigh;
}

// Fills the columns that writeCompany stores only for an evaluated company. It expects
// out.currentPE to be set already and throws when a figure it needs is Null.
void evaluateAtPrice(const PriceFigures& c, const CompanyPrice& entry, const PriceEarnings& earnings,
                     PricedCompany& out)
{
    const float price = entry.price;
    const float high = single(needed(c.projExtremeHighPrice));
    const float low = single(needed(c.selectedLowPrice));
    out.evaluated = true;
    // The company's own payout wins, the five-year average stands in for it, and the choice is
    // written back as Perc_div_payout. With both Null the next line throws.
    out.percDivPayout = c.percDivPayout ? c.percDivPayout : c.avg5YrPayout;
    const double payout = needed(out.percDivPayout);

    // Upside over downside: high 60, price 40 and low 30 give 20 / 10 = 2. A price equal to the
    // low would divide by zero and gets 100 instead. A price below the low makes the ratio
    // negative.
    out.upDownRatio = price == low ? 100.0f : single(divide(double{high} - double{price}, double{price} - double{low}));
    // The stored values are taken first, so they survive when there is no average P/E or no
    // estimated EPS to compute new ones from.
    out.relativeValue = c.relativeValue;
    out.projRelativeValue = c.projRelativeValue;
    const float averagePE = c.avg5YrPE ? single(*c.avg5YrPE) : 0.0f;
    if (averagePE != 0) {
        // P/E as a percentage of its five-year average: 18 against 15 gives 120.
        out.relativeValue = single(divide(out.currentPE, averagePE) * 100);
        if (earnings.estimatedEPS != 0)
            out.projRelativeValue = single(divide(divide(price, earnings.estimatedEPS), averagePE) * 100);
    }
    out.currentDivYield = divide(single(needed(c.currentDiv)), price) * 100;
    out.averageYield = RoundTenth(divide(payout * single(needed(c.avgEarningsPerShare5)), price));
    // The gain up to the forecast high is spread evenly over five years, without compounding. High
    // 60 at price 40 is 50 percent, so 10 a year, plus the average yield.
    out.combinedEstYield = single((divide(high, price) * 100 - 100) / 5 + out.averageYield);
    priceReturns(c, entry, payout, out);
}

// The study's offense flag: only a complete study asks for offense.
bool offenseNeeded(const PriceFigures& c, const CompanyPrice& entry, const PricedCompany& p)
{
    // Uses the payout chosen by the evaluation, not the raw column, so a five-year average is
    // enough to count as complete.
    const bool complete = c.projEPSGrowth && c.projSalesGrowth && p.percDivPayout;
    if (!p.evaluated || !complete)
        return false;
    // The return is narrowed to a single before the comparison, so a value close to the target is
    // judged at the precision it is stored in.
    if (p.totalReturn && single(*p.totalReturn) < TargetReturn(c.targetReward))
        return true;
    // Without a shortfall in return, offense still arises from a poor up/down ratio, but only
    // above the selected low price. At or below it the ratio is 100 or negative, and a negative
    // one would otherwise pass as poor.
    return entry.price > single(needed(c.selectedLowPrice)) && p.upDownRatio < RiskThreshold;
}

// Where the price stands between the low price and the forecast high, 0 without a range.
float riskIndexOf(const PriceFigures& c, float price)
{
    // Low 30, high 60 and price 40 give 10 / 30 = 0.33. The result is not clamped: a price under
    // the low is negative, one over the high exceeds 1. Both bounds are required even when the
    // study was not evaluated.
    const float low = single(needed(c.selectedLowPrice));
    const float range = single(needed(c.projExtremeHighPrice)) - low;
    return range <= 0 ? 0.0f : (price - low) / range;
}

PricedCompany priceCompany(const PriceFigures& c, const CompanyPrice& entry, const PriceEarnings& earnings)
{
    const double price = entry.price;
    PricedCompany out;
    out.currentPE = single(earnings.currentPE);
    // A high or low delivered with the price replaces the stored one outright; otherwise the
    // stored bound is kept and widened below. A stored high of 50 with a new price of 55 becomes
    // 55.
    out.weekHigh52 = entry.highPrice ? Figure(*entry.highPrice) : c.weekHigh52;
    out.weekLow52 = entry.lowPrice ? Figure(*entry.lowPrice) : c.weekLow52;
    if (isBelow(out.weekHigh52, price))
        out.weekHigh52 = price;
    if (isAbove(out.weekLow52, price))
        out.weekLow52 = price;
    // Only a selected low price of 0 skips the evaluation. A Null one throws here and the price is
    // not applied.
    if (single(needed(c.selectedLowPrice)) != 0)
        evaluateAtPrice(c, entry, earnings, out);
    // Must follow the evaluation, since it reads evaluated, percDivPayout, totalReturn and
    // upDownRatio from out.
    out.needsOffense = offenseNeeded(c, entry, out);
    out.riskIndex = riskIndexOf(c, entry.price);
    return out;
}

const QString PriceColumnsSql = QStringLiteral(
    "UPDATE Company SET WeekHigh52 = ?, WeekLow52 = ?, CurrentPrice = ?, CurrentPriceDate = ?, CurrentPE = ?, "
    "needsOffense = ?, RiskIndex = ?, LastUpdate = ?, IgnorePriceDate = ?");
const QString EvaluationColumnsSql = QStringLiteral(
    ", HWKRec = ?, UpDownRatio = ?, RelativeValue = ?, ProjRelativeValue = ?, CurrentDivYield = ?, "
    "AverageYield = ?, CombinedEstYield = ?, Perc_div_payout = ?, PAR = ?, TotalReturn = ?");
const QString ByIdSql = QStringLiteral(" WHERE CompanyId = ?");
const QString PricedSql = PriceColumnsSql + ByIdSql;
const QString EvaluatedSql = PriceColumnsSql + EvaluationColumnsSql + ByIdSql;

void writeCompany(db::Database& library, const CompanyPrice& entry, const PricedCompany& p)
{
    // The values are bound by position, so their order has to match PriceColumnsSql, then
    // EvaluationColumnsSql, with the company id last for the WHERE clause.
    std::vector<rt::Variant> values{stored(p.weekHigh52),
                                    stored(p.weekLow52),
                                    rt::Variant(entry.price),
                                    rt::Variant(entry.priceDate),
                                    rt::Variant(p.currentPE),
                                    rt::Variant(p.needsOffense),
                                    rt::Variant(p.riskIndex),
                                    rt::Variant(entry.stamp ? *entry.stamp : rt::Now()),
                                    rt::Variant(false)};
    if (p.evaluated) {
        // The loop variable is a copy because the elements of an initializer list are const; the
        // copy is what gets moved into the vector.
        for (rt::Variant value :
             {rt::Variant(entry.HWKRec), rt::Variant(p.upDownRatio), stored(p.relativeValue),
              stored(p.projRelativeValue), stored(p.currentDivYield), stored(p.averageYield),
              rt::Variant(p.combinedEstYield), stored(p.percDivPayout), stored(p.par), stored(p.totalReturn)})
            values.push_back(std::move(value));
    }
    values.emplace_back(entry.id);
    // The statement has to be chosen by the same flag as the values above, or the number of
    // placeholders and values would differ.
    library.execute(p.evaluated ? EvaluatedSql : PricedSql, values);
}

void writeMonthlyPrice(db::Database& library, const CompanyPrice& entry)
{
    const auto year = static_cast<std::int16_t>(rt::Year(entry.priceDate));
    const auto month = static_cast<std::int16_t>(rt::Month(entry.priceDate));
    const std::vector<rt::Variant> key{rt::Variant(entry.id), rt::Variant(year), rt::Variant(month)};
    // Update first, insert only when no row was touched, so a second price in the same month
    // overwrites the first. The key is year and month; the day is not kept.
    if (library.execute(QStringLiteral("UPDATE Prices SET Price = ? WHERE CompanyId = ? AND Year = ? AND Month = ?"),
                        {rt::Variant(entry.price), key[0], key[1], key[2]}) > 0)
        return;
    library.execute(QStringLiteral("INSERT INTO Prices (CompanyId, Year, Month, Price) VALUES (?, ?, ?, ?)"),
                    {key[0], key[1], key[2], rt::Variant(entry.price)});
}

void applyPrice(db::Database& library, CompanyPrice& entry, const PriceFigures& company)
{
    // Two levels of absence: an empty outer optional means no quarter row, an empty inner one a
    // quarter with a Null EPS. The latter still reaches the recommendation, with a P/E of 0.
    const std::optional<Figure>& eps = company.lastQuarterEPS;
    // The entry's own high and low are brought around the price before priceCompany copies them,
    // and the caller sees the adjusted values: price 42 with high 40 hands back 42.
    if (entry.highPrice && *entry.highPrice < entry.price)
        entry.highPrice = entry.price;
    if (entry.lowPrice && *entry.lowPrice > entry.price)
        entry.lowPrice = entry.price;
    PriceEarnings earnings;
    // Cleared so that a recommendation left in the entry by the caller is not written when there
    // is no quarter to compute one from.
    entry.HWKRec.clear();
    if (eps) {
        earnings = PriceEarningsFor(entry.price, *eps, company.projEPSGrowth);
        entry.HWKRec = GetHWKRecommendation(company, entry.price, earnings.currentPE);
    }
    const PricedCompany priced = priceCompany(company, entry, earnings);
    writeCompany(library, entry, priced);
    if (PortfolioService* portfolios = portfolioService())
        portfolios->setOffenseFlag(entry.id, priced.needsOffense);
    writeMonthlyPrice(library, entry);
}

bool applyWhole(db::Database& library, CompanyPrice& entry, const PriceFigures* figures, QString* failure)
{
    // A copy taken before any work, because applyPrice changes the entry in place and may fail
    // after doing so.
    const CompanyPrice given = entry;
    try {
        // Declared inside the try, so that an exception destroys it, uncommitted, before the
        // handler runs. Exceptions other than rt::Error pass on to the caller.
        db::Transaction transaction(library);
        ApplyCompanyPriceWithin(library, entry, figures);
        transaction.commit();
        return true;
    } catch (const rt::Error& error) {
        // The transaction has rolled back; the adjusted values would describe nothing.
        entry = given;
        if (failure)
            *failure = error.description();
        return false;
    }
}

std::optional<float> optionalSingle(const clsCollector& bag, const QString& key)
{
    // A missing key is a legitimate absence, whereas a present value that does not convert throws.
    if (bag.keyIsMissing(key))
        return std::nullopt;
    return rt::CSng(bag.item(key));
}

} // namespace

QString GetHWKRecommendation(const PriceFigures& c, double price, double currentPE)
{
    // The study's zones: a third (or a quarter) of the range rounded to tenths, both
    // bounds inside. Without a selected low price the study advises nothing.
    if (!c.projExtremeHighPrice || !c.selectedLowPrice || single(*c.selectedLowPrice) == 0)
        return QString();
    const float high = single(*c.projExtremeHighPrice);
    const float low = single(*c.selectedLowPrice);
    const float shown = single(price);
    // With high 60, low 30 and a factor of 3 the zone is 10: prices from 50 up are in the sell
    // zone, prices up to 40 in the buy zone, and those between get no advice.
    const float zone = single(RoundTenth(divide(double{high} - double{low}, ZoningFactorInUse())));
    const float pe = single(currentPE);
    if (shown >= high - zone) {
        // Sell takes both a P/E above 1.5 times the average and growth under 10 percent. For an
        // average of 15 that means above 22.5, while Buy below asks for 16.5 or less. A Null
        // average rules out both.
        const bool dear = c.avg5YrPE && pe > 1.5f * single(*c.avg5YrPE);
        const bool slow = c.projEPSGrowth && *c.projEPSGrowth < 10;
        return dear && slow ? QStringLiteral("Sell") : QString();
    }
    if (low + zone >= shown)
        return c.avg5YrPE && pe <= 1.1f * single(*c.avg5YrPE) ? QStringLiteral("Buy") : QString();
    return QString();
}

PriceEarnings PriceEarningsFor(double price, std::optional<double> eps12Mon, std::optional<double> projEPSGrowth)
{
    PriceEarnings earnings;
    if (!eps12Mon)
        return earnings;
    // The trailing EPS is a sum of the quarters' fixed-point figures kept as a single:
    // back in fixed point it divides and rounds as the study's own sum does.
    const rt::Currency eps = rt::Currency::fromDouble(*eps12Mon);
    // Tested after the conversion, so an EPS too small for the fixed-point type counts as zero too
    // and never becomes a divisor.
    if (eps == rt::Currency())
        return earnings;
    // Price 45 over EPS 2.50 gives 18.0; with projected growth of 10 percent the estimate is 2.50
    // x 1.1 = 2.75. A P/E that rounds to 0 leaves the estimate at 0, which evaluateAtPrice takes
    // as none.
    earnings.currentPE = RoundTenth(double{single(price)} / eps.toDouble());
    if (earnings.currentPE != 0 && projEPSGrowth)
        earnings.estimatedEPS = RoundCents(eps) * (1 + *projEPSGrowth / 100);
    return earnings;
}

PriceFigures ReadPriceFigures(db::Database& library, std::int32_t id)
{
    // A statement of its own rather than a snapshot: every price reads these.
    db::Statement row = library.connection().prepare(FiguresSql);
    row.bind(1, rt::Variant(id));
    if (!row.step())
        throw rt::Error(3021, QStringLiteral("No current record."));
    return PriceFiguresAt(row, 0);
}

QString PriceFiguresQuery(const QString& companyColumns)
{
    // The figures start right after the caller's columns, so the number of those columns is what
    // PriceFiguresAt needs as first.
    return QStringLiteral("SELECT ") + companyColumns + QStringLiteral(", ") + FiguresColumns + FiguresFrom;
}

PriceFigures PriceFiguresAt(const db::Statement& row, int first)
{
    PriceFigures c;
    int i = first;
    // The pointers stand in the order of FiguresColumns, and i moves along with them. A column
    // added to one list has to be added at the same place in the other.
    for (Figure* f : {&c.projEPSGrowth, &c.selectedLowPrice, &c.projExtremeHighPrice, &c.avg5YrPE, &c.currentDiv,
                      &c.avg5YrPayout, &c.avgEarningsPerShare5, &c.selectedHighPE, &c.selectedLowPE,
                      &c.percDivPayout, &c.highEPSEstimate, &c.targetReward, &c.weekHigh52, &c.weekLow52,
                      &c.relativeValue, &c.projRelativeValue, &c.projSalesGrowth}) {
        // Avg5YrPE is the one double among them.
        *f = figureAt(row, i, i != first + 3);
        ++i;
    }
    // A Null column becomes 0, which also replaces the default month of 12 in PriceFigures.
    const auto whole = [&](int column) {
        return row.isNull(column) ? std::int16_t{0} : rt::CInt(row.value(column, db::FieldType::Integer));
    };
    c.fiscalYearEndMonth = whole(i++);
    c.lastFiscalYear = whole(i++);
    // Needs the year-end month, so that column has to be read before this one.
    c.fiscalYearStartsInFiscalYear =
        FiscalYearNamedAfterEnd(c.fiscalYearEndMonth, row.value(i++, db::FieldType::Boolean).toBoolean());
    c.lastQuarterYear = whole(i++);
    c.lastQuarterQtr = whole(i++);
    // Here i stands on q.CompanyID, and the EPS follows it. Assigning the figure, even an empty
    // one, sets the outer optional and so records that the quarter exists.
    if (!row.isNull(i))
        c.lastQuarterEPS = figureAt(row, i + 1, true);
    return c;
}

void ApplyCompanyPriceWithin(db::Database& library, CompanyPrice& entry, const PriceFigures* figures)
{
    // Given figures are used as they are; the id is looked up only without them, which spares a
    // batch one query per price.
    if (figures)
        applyPrice(library, entry, *figures);
    else
        applyPrice(library, entry, ReadPriceFigures(library, entry.id));
}

bool ApplyCompanyPrice(db::Database& library, CompanyPrice& entry, QString* failure)
{
    return applyWhole(library, entry, nullptr, failure);
}

bool ApplyCompanyPrice(db::Database& library, CompanyPrice& entry, const PriceFigures& figures, QString* failure)
{
    return applyWhole(library, entry, &figures, failure);
}

bool ApplyCompanyPrice(clsCollector& bag)
{
    db::Database* library = CurrentLibrary();
    if (!library)
        return false;
    CompanyPrice entry;
    // Only reading the bag is covered here; failures while applying are already turned into false
    // by the call below.
    try {
        entry.id = rt::CLng(bag.item(QStringLiteral("Id")));
        entry.priceDate = rt::CDate(bag.item(QStringLiteral("PriceDate")));
        entry.price = rt::CSng(bag.item(QStringLiteral("price")));
        entry.highPrice = optionalSingle(bag, QStringLiteral("highPrice"));
        entry.lowPrice = optionalSingle(bag, QStringLiteral("lowPrice"));
    } catch (const rt::Error&) {
        return false;
    }
    if (!ApplyCompanyPrice(*library, entry))
        return false;
    // Written back only when the bag supplied it, so no new high or low key appears in the
    // caller's bag.
    if (entry.highPrice)
        bag.item(QStringLiteral("highPrice"), rt::Variant(*entry.highPrice));
    if (entry.lowPrice)
        bag.item(QStringLiteral("lowPrice"), rt::Variant(*entry.lowPrice));
    bag.item(QStringLiteral("HWKRec"), rt::Variant(entry.HWKRec));
    return true;
}
