#include "PriceRule.h"

#include "frame/PortfolioService.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "library/CurrentLibrary.h"
#include "study/FiscalCalendar.h"
#include "study/StudyEvaluation.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/runtime/Convert.h"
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
    return single ? static_cast<double>(static_cast<float>(value)) : value;
}

rt::Variant stored(const Figure& value)
{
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

// Int(x + 0.5) / 10 of ten times the value: half up to one decimal.
double roundTenthUp(double tenfold)
{
    return rt::Int(tenfold + 0.5) / 10;
}

bool isBelow(const Figure& value, double limit)
{
    return value && *value < limit;
}

bool isAbove(const Figure& value, double limit)
{
    return value && *value > limit;
}

// The last quarter's row comes with the company's: every price reads both. Its
// CompanyID tells a missing row from a Null EPS.
const QString FiguresSql = QStringLiteral(
    "SELECT c.ProjEPSGrowth, c.SelectedLowPrice, c.ProjExtremeHighPrice, c.Avg5YrPE, c.CurrentDiv, c.Avg5YrPayout, "
    "c.AvgEarningsPerShare5, c.SelectedHighPE, c.SelectedLowPE, c.Perc_div_payout, c.HighEPSEstimate, "
    "c.TargetReward, c.WeekHigh52, c.WeekLow52, c.RelativeValue, c.ProjRelativeValue, c.FiscalYearEndMonth, "
    "c.LastFiscalYear, c.FiscalYearStartsInFiscalYear, c.LastQuarterYear, c.LastQuarterQtr, q.CompanyID, "
    "q.EPS12Mon FROM Company c LEFT JOIN Quarterly q ON q.CompanyID = c.CompanyId "
    "AND q.Year = COALESCE(c.LastQuarterYear, 0) AND q.Quarter = COALESCE(c.LastQuarterQtr, 0) "
    "WHERE c.CompanyId = ?");

// The Company columns the rule writes, computed from the figures and the new price.
struct PricedCompany {
    Figure weekHigh52;
    Figure weekLow52;
    double currentPE = 0;
    double upDownRatio = 0;
    Figure relativeValue;
    Figure projRelativeValue;
    double currentDivYield = 0;
    double averageYield = 0;
    double combinedEstYield = 0;
    Figure percDivPayout;
    Figure par;
    Figure totalReturn;
    bool needsOffense = false;
};

void priceReturns(const PriceFigures& c, const CompanyPrice& entry, PricedCompany& out)
{
    const double price = entry.price;
    const double highPE = needed(c.selectedHighPE);
    const double averagePE = (highPE + needed(c.selectedLowPE)) / 2;
    if (!c.percDivPayout)
        out.percDivPayout = c.avg5YrPayout;
    else
        out.percDivPayout = c.percDivPayout;
    const double yieldAtAverage = averagePE == 0 || !out.percDivPayout ? 0.0 : *out.percDivPayout / averagePE;
    const double yieldAtHigh = highPE == 0 || !out.percDivPayout ? 0.0 : *out.percDivPayout / highPE;
    const double exponent = GetReturnExponent(entry.priceDate, c.fiscalYearEndMonth, c.lastFiscalYear,
                                              c.fiscalYearStartsInFiscalYear);
    if (exponent == 0)
        return;
    const double toAverage = divide(needed(c.highEPSEstimate) * averagePE, price);
    out.par = toAverage > 0 ? yieldAtAverage + 100 * (std::pow(toAverage, exponent) - 1) : yieldAtAverage;
    const double toHigh = divide(needed(c.projExtremeHighPrice), price);
    out.totalReturn = toHigh > 0 ? yieldAtHigh + 100 * (std::pow(toHigh, exponent) - 1) : yieldAtHigh;
}

PricedCompany priceCompany(const PriceFigures& c, const CompanyPrice& entry, const PriceEarnings& earnings)
{
    const double price = entry.price;
    PricedCompany out;
    out.currentPE = earnings.currentPE;
    out.weekHigh52 = entry.highPrice ? Figure(*entry.highPrice) : c.weekHigh52;
    out.weekLow52 = entry.lowPrice ? Figure(*entry.lowPrice) : c.weekLow52;
    if (isBelow(out.weekHigh52, price))
        out.weekHigh52 = price;
    if (isAbove(out.weekLow52, price))
        out.weekLow52 = price;

    const double low = needed(c.selectedLowPrice);
    const double high = needed(c.projExtremeHighPrice);
    out.upDownRatio = price != low ? divide(high - price, price - low) : 100.0;
    const double appreciation = 100 * divide(high, price) - 100;

    out.relativeValue = c.relativeValue;
    out.projRelativeValue = c.projRelativeValue;
    if (c.avg5YrPE && *c.avg5YrPE != 0) {
        out.relativeValue = 100 * earnings.currentPE / *c.avg5YrPE;
        if (earnings.estimatedEPS != 0)
            out.projRelativeValue = 100 * (price / earnings.estimatedEPS) / *c.avg5YrPE;
    }

    out.currentDivYield = 100 * divide(needed(c.currentDiv), price);
    out.averageYield =
        roundTenthUp(divide(10 * needed(c.avgEarningsPerShare5) * needed(c.avg5YrPayout), price));
    out.combinedEstYield = out.averageYield + appreciation / 5;
    priceReturns(c, entry, out);

    const double target = c.targetReward ? *c.targetReward : double{RewardThreshold};
    // The columns are single: the test runs on the values as they are stored.
    const float totalReturn = out.totalReturn ? rt::CSng(rt::Variant(*out.totalReturn)) : 0.0f;
    const float ratio = rt::CSng(rt::Variant(out.upDownRatio));
    out.needsOffense = (out.totalReturn && totalReturn < target) ||
                       (ratio < RiskThreshold && price > low);
    return out;
}

const QString CompanyUpdateSql = QStringLiteral(
    "UPDATE Company SET WeekHigh52 = ?, WeekLow52 = ?, CurrentPrice = ?, CurrentPriceDate = ?, CurrentPE = ?, "
    "HWKRec = ?, UpDownRatio = ?, RelativeValue = ?, ProjRelativeValue = ?, CurrentDivYield = ?, "
    "AverageYield = ?, CombinedEstYield = ?, Perc_div_payout = ?, PAR = ?, TotalReturn = ?, needsOffense = ?, "
    "LastUpdate = ?, IgnorePriceDate = ? WHERE CompanyId = ?");

void writeCompany(db::Database& library, const CompanyPrice& entry, const PricedCompany& p)
{
    library.execute(CompanyUpdateSql,
                    {stored(p.weekHigh52), stored(p.weekLow52), rt::Variant(entry.price),
                     rt::Variant(entry.priceDate), stored(p.currentPE), rt::Variant(entry.HWKRec),
                     stored(p.upDownRatio), stored(p.relativeValue), stored(p.projRelativeValue),
                     stored(p.currentDivYield), stored(p.averageYield), stored(p.combinedEstYield),
                     stored(p.percDivPayout), stored(p.par), stored(p.totalReturn), rt::Variant(p.needsOffense),
                     rt::Variant(entry.stamp ? *entry.stamp : rt::Now()), rt::Variant(false), rt::Variant(entry.id)});
}

void writeMonthlyPrice(db::Database& library, const CompanyPrice& entry)
{
    const auto year = static_cast<std::int16_t>(rt::Year(entry.priceDate));
    const auto month = static_cast<std::int16_t>(rt::Month(entry.priceDate));
    const std::vector<rt::Variant> key{rt::Variant(entry.id), rt::Variant(year), rt::Variant(month)};
    if (library.execute(QStringLiteral("UPDATE Prices SET Price = ? WHERE CompanyId = ? AND Year = ? AND Month = ?"),
                        {rt::Variant(entry.price), key[0], key[1], key[2]}) > 0)
        return;
    library.execute(QStringLiteral("INSERT INTO Prices (CompanyId, Year, Month, Price) VALUES (?, ?, ?, ?)"),
                    {key[0], key[1], key[2], rt::Variant(entry.price)});
}

void applyPrice(db::Database& library, CompanyPrice& entry)
{
    const PriceFigures company = ReadPriceFigures(library, entry.id);
    const std::optional<Figure>& eps = company.lastQuarterEPS;
    if (entry.highPrice && *entry.highPrice < entry.price)
        entry.highPrice = entry.price;
    if (entry.lowPrice && *entry.lowPrice > entry.price)
        entry.lowPrice = entry.price;
    PriceEarnings earnings;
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

std::optional<float> optionalSingle(const clsCollector& bag, const QString& key)
{
    if (bag.keyIsMissing(key))
        return std::nullopt;
    return rt::CSng(bag.item(key));
}

} // namespace

QString GetHWKRecommendation(const PriceFigures& c, double price, double currentPE)
{
    if (!c.projExtremeHighPrice || !c.selectedLowPrice) {
        // The zone cannot be formed; only the comparisons that hold without it remain.
        return QString();
    }
    // A zoning factor of 0 from the settings fails the price as a division by zero.
    const double zone = divide(*c.projExtremeHighPrice - *c.selectedLowPrice, ZoningFactor);
    if (price > *c.projExtremeHighPrice - zone) {
        const bool dear = c.avg5YrPE && currentPE > 1.5 * *c.avg5YrPE;
        const bool slow = c.projEPSGrowth && *c.projEPSGrowth < 10;
        return dear && slow ? QStringLiteral("Sell") : QString();
    }
    if (price < *c.selectedLowPrice + zone)
        return c.avg5YrPE && currentPE <= 1.1 * *c.avg5YrPE ? QStringLiteral("Buy") : QString();
    return QString();
}

PriceEarnings PriceEarningsFor(double price, std::optional<double> eps12Mon, std::optional<double> projEPSGrowth)
{
    PriceEarnings earnings;
    if (!eps12Mon)
        return earnings;
    const double eps = *eps12Mon;
    if (eps != 0)
        earnings.currentPE = roundTenthUp(10 * price / eps);
    if (projEPSGrowth)
        earnings.estimatedEPS = eps * (1 + *projEPSGrowth / 100);
    return earnings;
}

PriceFigures ReadPriceFigures(db::Database& library, std::int32_t id)
{
    // A statement of its own rather than a snapshot: every price reads these.
    db::Statement row = library.connection().prepare(FiguresSql);
    row.bind(1, rt::Variant(id));
    if (!row.step())
        throw rt::Error(3021, QStringLiteral("No current record."));
    PriceFigures c;
    int i = 0;
    for (Figure* f : {&c.projEPSGrowth, &c.selectedLowPrice, &c.projExtremeHighPrice, &c.avg5YrPE, &c.currentDiv,
                      &c.avg5YrPayout, &c.avgEarningsPerShare5, &c.selectedHighPE, &c.selectedLowPE,
                      &c.percDivPayout, &c.highEPSEstimate, &c.targetReward, &c.weekHigh52, &c.weekLow52,
                      &c.relativeValue, &c.projRelativeValue}) {
        // Avg5YrPE is the one double among them.
        *f = figureAt(row, i, i != 3);
        ++i;
    }
    const auto whole = [&](int column) {
        return row.isNull(column) ? std::int16_t{0} : rt::CInt(row.value(column, db::FieldType::Integer));
    };
    c.fiscalYearEndMonth = whole(i++);
    c.lastFiscalYear = whole(i++);
    c.fiscalYearStartsInFiscalYear =
        FiscalYearNamedAfterEnd(c.fiscalYearEndMonth, row.value(i++, db::FieldType::Boolean).toBoolean());
    c.lastQuarterYear = whole(i++);
    c.lastQuarterQtr = whole(i++);
    if (!row.isNull(i))
        c.lastQuarterEPS = figureAt(row, i + 1, true);
    return c;
}

bool ApplyCompanyPrice(db::Database& library, CompanyPrice& entry, QString* failure)
{
    const CompanyPrice given = entry;
    try {
        db::Transaction transaction(library);
        applyPrice(library, entry);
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

bool ApplyCompanyPrice(clsCollector& bag)
{
    db::Database* library = CurrentLibrary();
    if (!library)
        return false;
    CompanyPrice entry;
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
    if (entry.highPrice)
        bag.item(QStringLiteral("highPrice"), rt::Variant(*entry.highPrice));
    if (entry.lowPrice)
        bag.item(QStringLiteral("lowPrice"), rt::Variant(*entry.lowPrice));
    bag.item(QStringLiteral("HWKRec"), rt::Variant(entry.HWKRec));
    return true;
}
