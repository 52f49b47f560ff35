/*
 * Works out what selling a holding and buying a challenger with the proceeds would bring after
 * brokerage and tax. Inputs arrive through takeInputs or setInputs and company figures through
 * loadChallengeSide; computeSwitch then runs a chain of steps that read cells of one shared table
 * and write their results back into it. yearValues projects a side from the finished cells, so it
 * has to be called after computeSwitch, which also builds the explanation. A missing operand makes
 * a step skip its cell, which then keeps what it held before.
 */
#include "ChallengeComputation.h"

#include "frame/clsCollector.h"

#include "platform/db/Database.h"
#include "platform/db/Snapshot.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"

#include <algorithm>

namespace {

// One cell of the full-service schedule.
struct Components {
    // In percent of the trade's value: 1.685 stands for 1.685 percent, not for a fraction.
    float percent = 0;
    float perShare = 0;
    float fixed = 0;
};

constexpr float MinimumCharge = 100.0f;
constexpr float DiscountShare = 0.3f;

// Share bands: fewer than 101, 101 to 1000, 1001 or more.
int shareBand(float shares)
{
    // The bounds are compared as floats because a purchase may be priced on a fraction of a share:
    // 100.5 shares still fall in band 0.
    if (shares < 101.0f)
        return 0;
    return shares < 1001.0f ? 1 : 2;
}

// The schedule's value bands from 801 on; a fixed amount stands as fixed alone.
Components scheduleCell(float value, int band)
{
    // The bound is exclusive, and the rows must stay in ascending order because the first one that
    // fits is taken.
    struct Row {
        float below;
        Components cells[3];
    };
    static constexpr Row rows[] = {
        {2501.0f, {{1.685f, 0.0315f, 16.85f}, {1.685f, 0.0893f, 18.95f}, {1.685f, 0.0615f, 46.67f}}},
        {5001.0f, {{1.236f, 0.0315f, 29.91f}, {1.236f, 0.0893f, 31.31f}, {1.236f, 0.0615f, 59.03f}}},
        {20001.0f, {{1.236f, 0.0315f, 31.46f}, {1.236f, 0.0945f, 33.56f}, {1.236f, 0.0615f, 66.9f}}},
        {30001.0f, {{0, 0, 92.0f}, {0.843f, 0.0945f, 114.45f}, {0.843f, 0.0615f, 147.79f}}},
        {300001.0f, {{0, 0, 92.0f}, {0.562f, 0.0945f, 199.84f}, {0.562f, 0.0615f, 233.17f}}},
    };
    // 200 shares at 50 make a value of 10000 in band 1. The row below 20001 gives 1.236 percent of
    // it, 123.60, plus 200 × 0.0945 = 18.90, plus 33.56, together 176.06.
    for (const Row& row : rows) {
        if (value < row.below)
            return row.cells[band];
    }
    // Values of 300001 and more. The fixed 92 of band 0 is still raised to MinimumCharge by
    // GetBrokerage.
    static constexpr Components top[] = {{0, 0, 92.0f}, {0.225f, 0.0945f, 1209.86f}, {0.225f, 0.0615f, 1243.2f}};
    return top[band];
}

float amountOf(const Components& c, float value, float shares)
{
    return GetAmountFromComponents(c.percent, value, c.perShare, shares, c.fixed).toSingle();
}

// Below a value of 801: for 101 to 1000 shares the smaller of the per-share charge and
// ten percent of the value; 1001 shares or more cost nothing before the minimum.
float smallTradeAmount(float value, float shares, int band)
{
    // For values under 801 this base comes to about 30 at most, so in band 0 the minimum in
    // GetBrokerage decides the charge.
    const Components base{2.696f, 0, 8.43f};
    if (band == 0)
        return amountOf(base, value, shares);
    if (band == 2)
        return 0;
    // 1000 shares at 0.80 make 800: per share 21.57 + 78.50 + 8.43 = 108.50, by ten percent 21.57
    // + 8.43 + 80.00 = 110.00, so 108.50 is charged.
    const float perShare = amountOf({base.percent, 0.0785f, base.fixed}, value, shares);
    const float tenPercent = amountOf({base.percent, 0, base.fixed + 0.1f * value}, value, shares);
    return std::min(perShare, tenPercent);
}

bool missing(const rt::Variant& value)
{
    return value.isNull() || value.isEmpty();
}

// 100 × a stored fraction, kept in the column's precision.
rt::Variant percentOf(const rt::Variant& fraction)
{
    // Null is passed on so that the cell stays unknown instead of showing 0. A stored 0.85 becomes
    // 85.
    if (missing(fraction))
        return rt::Variant::null();
    if (fraction.type() == rt::VarType::Single)
        return rt::Variant(100.0f * fraction.toSingle());
    return rt::Variant(100.0 * fraction.toDouble());
}

QString textOf(const rt::Variant& value)
{
    return missing(value) ? QString() : value.toString();
}

QString money(const rt::Variant& value, const char* pattern)
{
    return rt::Format(value, QString::fromLatin1(pattern));
}

} // namespace

rt::Variant GetAmountFromComponents(float percent, float value, float perShare, float shares, float fixed)
{
    return rt::Variant(percent * value / 100.0f + perShare * shares + fixed);
}

float GetBrokerage(float shares, float price)
{
    const float value = shares * price;
    const int band = shareBand(shares);
    const float amount = value < 801.0f ? smallTradeAmount(value, shares, band) : amountOf(scheduleCell(value, band), value, shares);
    // The minimum applies to a trade of 0 shares as well, which therefore costs 100.
    return std::max(amount, MinimumCharge);
}

float BrokerageFor(const ChallengeInputs& inputs, float shares, float price)
{
    switch (inputs.brokerType) {
    case BrokerTypes::Discount:
        // The share is taken after the minimum, so a discount trade can cost as little as 30. A
        // full charge of 176.06 becomes 52.82.
        return DiscountShare * GetBrokerage(shares, price);
    case BrokerTypes::FlatFee:
        // The fee stands as entered: neither the size of the trade nor the minimum changes it.
        return inputs.flatFee;
    default:
        return GetBrokerage(shares, price);
    }
}

QString ChallengeComputation::rowLabel(int row)
{
    // Indexed by the Row enum, so both have to keep the same order.
    static const char* const labels[RowCount] = {
        "Ticker:",
        "Company:",
        "Hist Sales Growth:",
        "Hist EPS Growth:",
        "Sales R-Squared:",
        "EPS R-Squared:",
        "5-Year Profit Margin:",
        "5-Year Avg. ROE:",
        "Profit Margin Trend:",
        "ROE Trend:",
        "Quality Source/Rating:",
        "Current Price:",
        "Gross Proceeds:",
        "Brokerage on Sale:",
        "Net On Sale:",
        "Capital Gain/Loss:",
        "Shares of Challenger:",
        "Tax on Gain/Loss:",
        "Brokerage on Purchase:",
        "After Tax Starting Value:",
        "Total Return:",
    };
    if (row < 0 || row >= RowCount)
        return {};
    return QString::fromLatin1(labels[row]);
}

void ChallengeComputation::takeInputs(const clsCollector& collector)
{
    // An absent or unreadable value counts as 0, as the dialogs store it.
    auto single = [&collector](const char* key) {
        const rt::Variant value = collector.item(QString::fromLatin1(key));
        return rt::IsNumeric(value) ? rt::CSng(value) : 0.0f;
    };
    m_inputs.shares = single("Shares");
    m_inputs.price = single("price");
    m_inputs.taxRate = single("TaxRate");
    if (!collector.keyIsMissing(QStringLiteral("FlatFee")))
        m_inputs.flatFee = single("FlatFee");
    // A type that is no number falls back to full service. A number outside the known types is
    // kept as it is, and BrokerageFor charges it as full service.
    const rt::Variant type = collector.item(QStringLiteral("BrokerType"));
    m_inputs.brokerType = rt::IsNumeric(type) ? rt::CInt(type) : BrokerTypes::FullService;
}

const rt::Variant& ChallengeComputation::cell(int side, int row) const
{
    // A side or row outside the table throws std::out_of_range; a negative one turns into a huge
    // index and throws too.
    return m_cells.at(static_cast<std::size_t>(side)).at(static_cast<std::size_t>(row));
}

void ChallengeComputation::setCell(int side, int row, const rt::Variant& value)
{
    m_cells.at(static_cast<std::size_t>(side)).at(static_cast<std::size_t>(row)) = value;
}

void ChallengeComputation::clearSide(int side)
{
    // Empty Variants make number() report the cells as missing, so the steps that need them are
    // skipped.
    for (int row = 0; row < RowCount; ++row)
        setCell(side, row, rt::Variant());
}

bool ChallengeComputation::loadChallengeSide(db::Database& library, int side, std::int32_t companyID)
{
    db::Snapshot rs = library.openQuery(
        QStringLiteral("SELECT Ticker, Name, HistSalesGrowth, HistEPSGrowth, SalesRSquared, EPSRSquared, "
                       "AverageProfitMargin, AverageReturnEquity, TrendPretax, TrendROE, QualitySource, "
                       "QualityRating, Currentprice, TotalReturn FROM Company WHERE CompanyID = ?"),
        {rt::Variant(companyID)});
    // Remembered for computeSwitch, which puts the switch into words only when both sides were
    // found.
    m_loaded.at(static_cast<std::size_t>(side)) = !rs.eof();
    if (rs.eof()) {
        clearSide(side);
        return false;
    }
    auto field = [&rs](const char* name) { return rs.field(QString::fromLatin1(name)); };
    setCell(side, Ticker, field("Ticker"));
    setCell(side, Company, field("Name"));
    setCell(side, HistSalesGrowth, field("HistSalesGrowth"));
    setCell(side, HistEPSGrowth, field("HistEPSGrowth"));
    // The library holds the R-squared values as fractions, the table holds them in percent.
    setCell(side, SalesRSquared, percentOf(field("SalesRSquared")));
    setCell(side, EPSRSquared, percentOf(field("EPSRSquared")));
    setCell(side, ProfitMargin, field("AverageProfitMargin"));
    setCell(side, ReturnEquity, field("AverageReturnEquity"));
    setCell(side, ProfitMarginTrend, field("TrendPretax"));
    setCell(side, ROETrend, field("TrendROE"));
    // The slash stays when a part is missing, so two missing parts give just "/".
    setCell(side, Quality, textOf(field("QualitySource")) + QLatin1Char('/') + textOf(field("QualityRating")));
    setCell(side, CurrentPrice, field("Currentprice"));
    const rt::Variant totalReturn = field("TotalReturn");
    // Counted as 0 so that yearValues can still project the side, without growth; left missing it
    // would blank the whole series.
    setCell(side, TotalReturn, missing(totalReturn) ? rt::Variant(0.0f) : totalReturn);
    return true;
}

std::optional<float> ChallengeComputation::number(int side, int row) const
{
    // A cell holding something other than a number is treated like an empty one, so the steps need
    // only test the optional.
    const rt::Variant& value = cell(side, row);
    if (missing(value) || !value.isNumber())
        return std::nullopt;
    return value.toSingle();
}

void ChallengeComputation::setNumber(int side, int row, float value)
{
    setCell(side, row, rt::Variant(value));
}

void ChallengeComputation::computeSwitch()
{
    // The order matters: the net needs the gross and the brokerage, the tax needs the gain, and
    // the challenger's shares need the purchase brokerage. A step moved ahead of its operands
    // would find them missing or left from the previous computation.
    computeGross();
    computeBrokerageOnSale();
    computeNetOnSale();
    computeCapitalGain();
    computeTax();
    computeBrokerageOnPurchase();
    computeChallengerShares();
    computeStartingValues();
    // Both load flags start as true, so sides filled through setCell alone count as loaded.
    const bool told = m_inputs.shares != 0 && sideLoaded(Holding) && sideLoaded(Challenger) &&
                      !textOf(cell(Challenger, Ticker)).isEmpty();
    m_explanation = told ? buildExplanation() : QString();
}

void ChallengeComputation::computeGross()
{
    if (const auto price = number(Holding, CurrentPrice))
        setNumber(Holding, GrossProceeds, *price * m_inputs.shares);
}

void ChallengeComputation::computeBrokerageOnSale()
{
    if (const auto price = number(Holding, CurrentPrice))
        setNumber(Holding, BrokerageOnSale, BrokerageFor(m_inputs, m_inputs.shares, *price));
}

void ChallengeComputation::computeNetOnSale()
{
    const auto gross = number(Holding, GrossProceeds);
    const auto brokerage = number(Holding, BrokerageOnSale);
    if (gross && brokerage)
        setNumber(Holding, NetOnSale, *gross - *brokerage);
}

void ChallengeComputation::computeCapitalGain()
{
    // The gain is measured on the net, so the sale brokerage lowers it. 200 shares bought at 30
    // and sold at 50 net 10000 - 176.06 = 9823.94, a gain of 3823.94 over their cost of 6000.
    if (const auto net = number(Holding, NetOnSale))
        setNumber(Holding, CapitalGain, *net - m_inputs.shares * m_inputs.price);
}

void ChallengeComputation::computeTax()
{
    // The tax stands in the challenger's column although it comes from the holding's gain. A loss
    // gives 0 and no refund; at 20 percent the gain of 3823.94 costs 764.79.
    if (const auto gain = number(Holding, CapitalGain))
        setNumber(Challenger, TaxOnGain, std::max(m_inputs.taxRate * *gain / 100.0f, 0.0f));
}

// The purchase is priced on the shares the net after tax would buy before its own
// brokerage, so that the same inputs always give the same figures.
void ChallengeComputation::computeBrokerageOnPurchase()
{
    const auto net = number(Holding, NetOnSale);
    const auto tax = number(Challenger, TaxOnGain);
    const auto price = number(Challenger, CurrentPrice);
    if (!net || !tax || !price)
        return;
    // 9823.94 less 764.79 leaves 9059.15, which at a price of 25 would buy 362.37 shares; the
    // full-service brokerage on that is 179.77. A price of 0 is caught before the division.
    const float shares = *price != 0 ? (*net - *tax) / *price : 0.0f;
    setNumber(Challenger, BrokerageOnPurchase, BrokerageFor(m_inputs, shares, *price));
}

void ChallengeComputation::computeChallengerShares()
{
    const auto net = number(Holding, NetOnSale);
    const auto tax = number(Challenger, TaxOnGain);
    const auto brokerage = number(Challenger, BrokerageOnPurchase);
    const auto price = number(Challenger, CurrentPrice);
    if (!price)
        return;
    // Dividing by a price of 0 is avoided by buying no shares, whereas a missing price leaves the
    // cell untouched.
    if (*price == 0) {
        setNumber(Challenger, ChallengerShares, 0.0f);
        return;
    }
    // The brokerage is paid out of the same money, so fewer shares are bought than it was priced
    // on: (9823.94 - 764.79 - 179.77) / 25 = 355.18. The fraction is kept.
    if (net && tax && brokerage)
        setNumber(Challenger, ChallengerShares, (*net - *tax - *brokerage) / *price);
}

void ChallengeComputation::computeStartingValues()
{
    const auto gross = number(Holding, GrossProceeds);
    const auto saleBrokerage = number(Holding, BrokerageOnSale);
    const auto net = number(Holding, NetOnSale);
    const auto tax = number(Challenger, TaxOnGain);
    const auto purchaseBrokerage = number(Challenger, BrokerageOnPurchase);
    // What the holding would leave if it were sold now, with no purchase to pay for: 10000 -
    // 764.79 - 176.06 = 9059.15.
    if (gross && tax && saleBrokerage)
        setNumber(Holding, StartingValue, *gross - *tax - *saleBrokerage);
    // Without a price nothing is bought, and the purchase brokerage left in its cell
    // belongs to an earlier computation.
    if (net && tax && purchaseBrokerage && number(Challenger, CurrentPrice))
        setNumber(Challenger, StartingValue, *net - *tax - *purchaseBrokerage);
}

std::array<std::optional<float>, ChallengeComputation::Years> ChallengeComputation::yearValues(int side) const
{
    std::array<std::optional<float>, Years> values{};
    const auto start = number(side, StartingValue);
    // The holding grows from its full market value because nothing has been sold on that side; the
    // challenger grows from the money actually invested.
    const auto market = number(side, side == Holding ? GrossProceeds : StartingValue);
    // This amount is used for every later year and does not grow with the value. On the
    // challenger's side the purchase brokerage stands in for that of the later sale.
    const auto brokerage = number(side, side == Holding ? BrokerageOnSale : BrokerageOnPurchase);
    const auto totalReturn = number(side, TotalReturn);
    // The current price is tested as well because without it the computed cells may still hold
    // figures of an earlier computation.
    if (!number(side, CurrentPrice) || !start || !market || !brokerage || !totalReturn)
        return values;
    // The later gain is taxed against what was paid: the original cost of the holding, or the
    // challenger's starting value.
    const float basis = side == Holding ? m_inputs.shares * m_inputs.price : *start;
    float marketValue = *market;
    values[0] = *start;
    for (std::size_t year = 1; year < values.size(); ++year) {
        // Only the market value compounds; brokerage and tax are deducted as if the side were sold
        // that year and do not reduce the next one. At a return of 10 percent the holding's 10000
        // becomes 11000, the gain 4823.94, the tax 964.79 and the value of year 1 9859.15.
        marketValue = marketValue * (1.0f + *totalReturn / 100.0f);
        const float gain = marketValue - basis - *brokerage;
        values[year] = marketValue - *brokerage - std::max(0.0f, gain) * m_inputs.taxRate / 100.0f;
    }
    return values;
}

QString ChallengeComputation::buildExplanation() const
{
    // A result of exactly 0 is worded as a loss.
    const bool loss = number(Holding, CapitalGain).value_or(0) <= 0;
    // Kept apart from the gain because a tax rate of 0 leaves a gain untaxed; the text then speaks
    // of no tax on the gain.
    const bool taxed = number(Challenger, TaxOnGain).value_or(0) > 0;
    const QString gainWord = loss ? QStringLiteral("loss") : QStringLiteral("gain");
    const QString broker = m_inputs.brokerType != BrokerTypes::FullService ? QStringLiteral("discount") : QString();
    const QString line1 =
        QStringLiteral("From the sale of your ") + money(rt::Variant(m_inputs.shares), "###,###") +
        QStringLiteral(" shares of ") + textOf(cell(Holding, Ticker)) + QStringLiteral(" at ") +
        money(cell(Holding, CurrentPrice), "###0.00") + QStringLiteral(" and after paying your ") + broker +
        QStringLiteral(" broker ") + money(cell(Holding, BrokerageOnSale), "$#,###") +
        QStringLiteral(", you would gross ") + money(cell(Holding, GrossProceeds), "$###,###") +
        QStringLiteral(" for a capital ") + gainWord + QStringLiteral(" of ") +
        money(cell(Holding, CapitalGain), "$###,###") + QStringLiteral(" with which you could purchase ") +
        money(cell(Challenger, ChallengerShares), "###,###") + QStringLiteral(" shares of ") +
        textOf(cell(Challenger, Ticker)) + QStringLiteral(" at ") + money(cell(Challenger, CurrentPrice), "###0.00") +
        QStringLiteral(" a share. ");
    const QString tax = taxed ? QStringLiteral("a tax of ") + money(cell(Challenger, TaxOnGain), "$##,###")
                              : QStringLiteral("no tax");
    const QString line2 = QStringLiteral("After paying ") + tax + QStringLiteral(" on the ") + gainWord +
                          QStringLiteral(" and ") + money(cell(Challenger, BrokerageOnPurchase), "$#,###") +
                          QStringLiteral(" to your broker for the trade, you would start with ") +
                          money(cell(Challenger, StartingValue), "$###,###");
    return line1 + QStringLiteral("\r\n") + line2;
}
