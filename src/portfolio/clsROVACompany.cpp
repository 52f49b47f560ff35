/*
 * Builds one company's evaluation record from a reader positioned on its row, then derives growth
 * rates, valuation ratios and projections from it. A load clears the derived figures, copies the
 * company columns, fills four quarter slots (estimating pre-tax profit where a quarter has none),
 * and then computes est_eps, the changes and the projections. That order matters, since each step
 * reads members the previous ones set. Missing inputs travel through the small helpers as an empty
 * optional and mostly come out as Null, while a skipped calculation leaves Empty or gives 0. The
 * public getters choose between the stored projections and ones worked out anew from the user's
 * estimate.
 */
#include "clsROVACompany.h"

#include "RovaRecordReader.h"
#include "study/PretaxEstimate.h"

#include "frame/MainWindowService.h"
#include "frame/Settings.h"
#include "library/CurrentLibrary.h"
#include "study/FiscalCalendar.h"

#include "platform/db/Database.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <cmath>
#include <optional>

namespace {

// Null and Empty both become nullopt, so the arithmetic below has one missing case to handle.
// Callers dereference the result only after a check such as positive or nonZero on the same value.
std::optional<double> number(const rt::Variant& value)
{
    if (value.isNull() || value.isEmpty())
        return std::nullopt;
    return value.toDouble();
}

bool positive(const rt::Variant& value)
{
    const std::optional<double> v = number(value);
    return v && *v > 0;
}

bool nonZero(const rt::Variant& value)
{
    const std::optional<double> v = number(value);
    return v && *v != 0;
}

// A figure computed from missing ones is missing.
rt::Variant figure(std::optional<double> value)
{
    return value ? rt::Variant(*value) : rt::Variant::null();
}

// 100 x (now / before - 1), only over a base above 0; Empty otherwise.
rt::Variant percentChange(const rt::Variant& now, const rt::Variant& before)
{
    // The base is tested first: with no usable base the answer is Empty even when now is missing
    // too, while a good base with a missing now gives Null. For example, 1.20 against 1.00 gives
    // 20, and 1.20 against -0.50 gives Empty.
    if (!positive(before))
        return {};
    const std::optional<double> n = number(now);
    return figure(n ? std::optional<double>(100.0 * (*n / *number(before) - 1.0)) : std::nullopt);
}

// 100 x part / whole, only over a whole that is present and not 0; Empty otherwise.
rt::Variant percentOf(const rt::Variant& part, const rt::Variant& whole)
{
    // Unlike percentChange this accepts a negative whole and rules out only 0 and missing. A part
    // of 15 in a whole of 120 gives 12.5.
    if (!nonZero(whole))
        return {};
    const std::optional<double> p = number(part);
    return figure(p ? std::optional<double>(100.0 * *p / *number(whole)) : std::nullopt);
}

QString text(const rt::Variant& value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

struct QuarterKey {
    int year = 0;
    int quarter = 0;
};

// Slot 1 the latest quarter, 2 the same a year earlier, 3 the quarter before the
// latest, 4 the same a year earlier.
std::array<QuarterKey, 4> slotQuarters(int year, int quarter)
{
    // Quarter 1 has to step back into quarter 4 of the year before. For 2024 quarter 1 the slots
    // are 2024/1, 2023/1, 2023/4 and 2022/4.
    const QuarterKey third = quarter == 1 ? QuarterKey{year - 1, 4} : QuarterKey{year, quarter - 1};
    return {QuarterKey{year, quarter}, QuarterKey{year - 1, quarter}, third,
            QuarterKey{third.year - 1, third.quarter}};
}

// Finds the last day of a fiscal quarter. The flag is true when the fiscal year carries the number
// of the calendar year it ends in, and false when it carries that of the year it starts in.
rt::Date quarterEndDate(int fiscalYearEndMonth, bool yearStartsInFiscalYear, int year, int quarter)
{
    // Counts three months per quarter on from the year end and wraps at 12, where a remainder of 0
    // means December. A June year end gives September for quarter 1 and March for quarter 3.
    int month = (fiscalYearEndMonth + 3 * quarter) % 12;
    if (month == 0)
        month = 12;
    // Moves the quarters that fall in the other calendar year. With a June year end and fiscal
    // 2024 named after its end, quarter 1 ends in September 2023; named after its start, quarter 3
    // ends in March 2025.
    if (yearStartsInFiscalYear && month > fiscalYearEndMonth)
        --year;
    else if (!yearStartsInFiscalYear && month <= fiscalYearEndMonth)
        ++year;
    // Day 0 of the following month is the last day of the wanted one, which takes care of leap
    // years; month 13 rolls over, so December gives 31 December.
    return rt::DateSerial(year, month + 1, 0);
}

// The shares and tax rate an estimated pre-tax profit is built from.
struct EstimateBasis {
    PretaxBasis figures;
    // Separates "no basis so far" from a basis whose figures are missing; estimatedProfit answers
    // 0 for the first and Null for the second.
    bool taken = false;
};

PretaxBasis basisOf(const rt::Variant& shares, const rt::Variant& taxRate)
{
    return {number(shares), number(taxRate)};
}

// 0 before any basis was taken; missing when a figure is missing.
rt::Variant estimatedProfit(const EstimateBasis& basis, const rt::Variant& eps)
{
    // Reached when a slot has no Annual row to draw on and no earlier slot needed an estimate, for
    // instance slot 2 after slot 1 brought its own profit.
    if (!basis.taken)
        return rt::Variant(0.0);
    const std::optional<float> profit = EstimatedPretaxProfit(basis.figures, number(eps));
    return profit ? rt::Variant(double{*profit}) : rt::Variant::null();
}

} // namespace

// Lets the same record be loaded again. Later steps skip some of these fields, such as a slot
// without a quarter row or m_projPE without est_eps, and would otherwise leave the previous load's
// values in place. A new derived field that is set conditionally belongs in this list.
void clsROVACompany::resetDerived()
{
    for (rt::Variant* field :
         {&percDiffSales, &percDiffPTP, &percDiffEPS, &est_eps, &QtrEps1, &QtrEps2, &QtrEps3, &QtrEps4, &QtrSales1,
          &QtrSales2, &QtrSales3, &QtrSales4, &QtrPreTaxProfit1, &QtrPreTaxProfit2, &QtrPreTaxProfit3,
          &QtrPreTaxProfit4, &Eps12Mon1, &Eps12Mon2, &Eps12Mon3, &Eps12Mon4, &Sales12Mon1, &Sales12Mon2, &PTP12Mon1,
          &PTP12Mon2, &RelativeValue, &SalesChange, &PTPChange, &EPSChange, &SalesChange2, &PTPChange2, &EPSChange2,
          &Sales12MonChange, &PTP12MonChange, &EPS12MonChange, &EPS12MonChange2, &PTPToSales1, &PTPToSales2,
          &BottomRange, &TopRange, &m_projPE, &m_projRelativeValue, &m_peAsPerc, &m_cpdAnnReturn})
        *field = rt::Variant();
    m_estimated = {};
}

// PortID must be set beforehand, because it decides whether the holding columns are read. The
// three columns passed to loadQuarterSlots serve only the profit estimates and are not kept in the
// record.
void clsROVACompany::LoadCurrentCompany(RovaRecordReader& reader)
{
    resetDerived();
    loadCompanyColumns(reader);
    loadQuarterSlots(reader, reader.column(RovaColumn::CommonIssued), reader.column(RovaColumn::EstTaxRate),
                     reader.column(RovaColumn::LastFiscalYear));

    // Projects trailing earnings one year ahead: 2.00 with a growth of 15 gives 2.30. This has to
    // wait for slot 1, which supplies Eps12Mon1, and must precede computeProjections, which
    // divides the price by it.
    const std::optional<double> eps12 = number(Eps12Mon1);
    const std::optional<double> growth = number(ProjEPSGrowth);
    est_eps = figure(eps12 && growth ? std::optional<double>(*eps12 * (1.0 + *growth / 100.0)) : std::nullopt);
    computeChanges();
    computeProjections();
}

// Sets the year and quarter that loadQuarterSlots starts from, and the prices, growth rates and
// P/E figures that computeProjections uses. A missing flag reads as false and a missing number in
// a plain numeric field as 0, while Variant fields keep the column's own Null.
void clsROVACompany::loadCompanyColumns(const RovaRecordReader& reader)
{
    using C = RovaColumn;
    auto column = [&reader](RovaColumn which) { return reader.column(which); };
    Id = column(C::CompanyID).toLong();
    ticker = text(column(C::Ticker));
    Name = text(column(C::Name));
    needsOffense = column(C::needsOffense).isNull() ? false : column(C::needsOffense).toBoolean();
    needsDefense = column(C::needsDefense).isNull() ? false : column(C::needsDefense).toBoolean();
    TargetReward = column(C::TargetReward);
    LastQuarterNum = static_cast<std::int16_t>(number(column(C::LastQuarterQtr)).value_or(0));
    const rt::Variant priceDate = column(C::CurrentPriceDate);
    LastPriceDate = priceDate.isNull() ? rt::ZeroDate() : priceDate.toDate();
    CurrentDiv = column(C::CurrentDiv);
    Currentprice = column(C::CurrentPrice);
    CurrentDivYield = column(C::CurrentDivYield);
    const rt::Variant override = column(C::UseEpsOverride);
    UseEpsOverride = !override.isNull() && override.toBoolean();
    UserEstEPS = column(C::EPSEst12Month);
    EstSource = column(C::EpsEstSource);
    EstDate = column(C::EpsEstDate);
    riskIndex = static_cast<float>(number(column(C::RiskIndex)).value_or(0.0));
    const rt::Variant completed = column(C::SyncOutlierFlag);
    judgmentCompleted = !completed.isNull() && completed.toBoolean();

    // The whole library has no holding behind it, so shares and value are a real 0 here rather
    // than missing, and the holding columns are left unread.
    if (PortID == -1) {
        NumShares = rt::Variant(0.0);
        DollarValue = rt::Variant(0.0);
    } else {
        offenseResolution = column(C::offenseResolution);
        defenseResolution = column(C::defenseResolution);
        HoldingID = column(C::HoldingID).toLong();
        NumShares = column(C::Shares);
        // Needs Currentprice from above. A price of 40 and 250 shares give 10000; if either is
        // missing the value is Null, not 0.
        const std::optional<double> price = number(Currentprice);
        const std::optional<double> shares = number(NumShares);
        DollarValue = figure(price && shares ? std::optional<double>(*price * *shares) : std::nullopt);
    }

    m_lastQuarterYear = static_cast<int>(number(column(C::LastQuarterYear)).value_or(0));
    const rt::Variant startsInYear = column(C::FiscalYearStartsInFiscalYear);
    // Without a stored month the fiscal year is taken to end in December.
    const int yearEndMonth = static_cast<int>(number(column(C::FiscalYearEndMonth)).value_or(12));
    QtrEndDate = quarterEndDate(yearEndMonth,
                                FiscalYearNamedAfterEnd(yearEndMonth, !startsInYear.isNull() && startsInYear.toBoolean()),
                                m_lastQuarterYear, LastQuarterNum);

    // Cuts down to one decimal instead of rounding, so 17.96 becomes 17.9. A missing average is
    // copied as it is, which keeps Null and Empty apart.
    const std::optional<double> averagePE = number(column(C::Avg5YrPE));
    // Cut on the single value, so that a stored 17.9 stays 17.9.
    Avg5YrPE = averagePE ? rt::Variant(std::floor(10.0f * static_cast<float>(*averagePE)) / 10.0)
                         : column(C::Avg5YrPE);
    Avg5yrLowPE = column(C::SelectedLowPE);
    Avg5YrHighPE = column(C::SelectedHighPE);
    CurrPE = column(C::CurrentPE);
    ProjEPSGrowth = column(C::ProjEPSGrowth);
    ProjSalesGrowth = column(C::ProjSalesGrowth);
    iUpdownratio = column(C::UpDownRatio);
    m_selectedLowPrice = column(C::SelectedLowPrice);
    m_projExtremeHighPrice = column(C::ProjExtremeHighPrice);
    TotalReturn = column(C::TotalReturn);
    PAR = column(C::PAR);
    recommend = column(C::HWKRec);
}

// The tax rate of the last full year, for an estimated tax rate of 0.
std::optional<double> clsROVACompany::lastYearTaxRate(RovaRecordReader& reader, const rt::Variant& lastFiscalYear)
{
    const std::optional<double> year = number(lastFiscalYear);
    // A missing last fiscal year and a year without an Annual row both end as nullopt, which the
    // caller hands on to PretaxBasisFor.
    if (!year)
        return std::nullopt;
    const std::optional<RovaYearRow> row = reader.year(Id, static_cast<std::int16_t>(*year));
    return row ? number(row->taxRate) : std::nullopt;
}

// Reads the four quarters in slot order and estimates a pre-tax profit where the row has none. The
// order matters, because a slot without an Annual row falls back on the basis an earlier slot left
// behind.
void clsROVACompany::loadQuarterSlots(RovaRecordReader& reader, const rt::Variant& commonIssued,
                                      const rt::Variant& estTaxRate, const rt::Variant& lastFiscalYear)
{
    // Points at the record's own members, so that one loop can fill four differently named sets.
    // The two twelve-month pointers are null for slots 3 and 4, which have no such members, and
    // must be tested before use.
    struct Slot {
        rt::Variant* eps;
        rt::Variant* sales;
        rt::Variant* profit;
        rt::Variant* eps12;
        rt::Variant* sales12;
        rt::Variant* profit12;
    };
    const std::array<Slot, 4> slots{{{&QtrEps1, &QtrSales1, &QtrPreTaxProfit1, &Eps12Mon1, &Sales12Mon1, &PTP12Mon1},
                                     {&QtrEps2, &QtrSales2, &QtrPreTaxProfit2, &Eps12Mon2, &Sales12Mon2, &PTP12Mon2},
                                     {&QtrEps3, &QtrSales3, &QtrPreTaxProfit3, &Eps12Mon3, nullptr, nullptr},
                                     {&QtrEps4, &QtrSales4, &QtrPreTaxProfit4, &Eps12Mon4, nullptr, nullptr}}};
    const std::array<QuarterKey, 4> keys = slotQuarters(m_lastQuarterYear, LastQuarterNum);
    // Lives outside the loop so that it carries over from slot to slot.
    EstimateBasis basis;
    // Sought once, at the first estimate that needs it.
    std::optional<std::optional<double>> lastTaxRate;
    for (int index = 0; index < 4; ++index) {
        const QuarterKey key = keys[static_cast<std::size_t>(index)];
        std::optional<RovaQuarterRow> row =
            reader.quarter(Id, static_cast<std::int16_t>(key.year), static_cast<std::int16_t>(key.quarter));
        // The slot stays Empty from the reset and does not count as an estimate.
        if (!row)
            continue;
        const Slot& slot = slots[static_cast<std::size_t>(index)];
        *slot.eps = std::move(row->eps);
        *slot.sales = std::move(row->sales);
        *slot.profit = std::move(row->preTaxProfit);
        *slot.eps12 = std::move(row->eps12);
        if (slot.sales12) {
            *slot.sales12 = std::move(row->sales12);
            *slot.profit12 = std::move(row->preTaxProfit12);
        }
        // Tests the member and not the row, whose values have just been moved out. A quarter that
        // has a profit needs no estimate and leaves the basis untouched.
        if (!slot.profit->isNull() && !slot.profit->isEmpty())
            continue;
        // Set before the outcome is known, so IsEstimate also answers true for a slot whose
        // estimate ends up missing.
        m_estimated[static_cast<std::size_t>(index)] = true;
        // The worksheet's rule: a quarter of a reported fiscal year takes that year's
        // figures, a later one the company's (without a last fiscal year, slot 1 only).
        const std::optional<double> stored = number(lastFiscalYear);
        // With last fiscal year 2023 and 2024/1 as the latest quarter, slot 1 is later and uses
        // the company's figures, while slots 2 to 4 look up the Annual rows of 2023 and 2022.
        // Without a last fiscal year the fallback makes slot 1 later than its limit and puts the
        // other slots exactly on theirs.
        const int lastYear = stored ? static_cast<int>(*stored) : (index == 0 ? key.year - 1 : key.year);
        PretaxBasis yearFigures;
        if (key.year <= lastYear) {
            const std::optional<RovaYearRow> year = reader.year(Id, static_cast<std::int16_t>(key.year));
            if (!year) {
                // Slots 2 and 3 take the basis last taken again; slot 4 stays missing.
                if (index != 3)
                    *slot.profit = estimatedProfit(basis, *slot.eps);
                continue;
            }
            yearFigures = basisOf(year->sharesOutstanding, year->taxRate);
        }
        // The outer optional tells whether the lookup has run and the inner one whether it found a
        // rate, so a lookup that finds nothing is not repeated for the next slot.
        if (!lastTaxRate)
            lastTaxRate = lastYearTaxRate(reader, lastFiscalYear);
        const PretaxBasis company = basisOf(commonIssued, estTaxRate);
        // Kept in the outer variable, not just used here, for later slots that have no Annual row.
        basis = {PretaxBasisFor(key.year, lastYear, yearFigures, company, *lastTaxRate), true};
        *slot.profit = estimatedProfit(basis, *slot.eps);
    }
}

// Compares slot 1 with 2 and slot 3 with 4. The profit slots may hold estimates by now, so a
// profit change can set an estimate against a reported figure; IsEstimate tells which.
void clsROVACompany::computeChanges()
{
    EPSChange = percentChange(QtrEps1, QtrEps2);
    SalesChange = percentChange(QtrSales1, QtrSales2);
    Sales12MonChange = percentChange(Sales12Mon1, Sales12Mon2);
    PTP12MonChange = percentChange(PTP12Mon1, PTP12Mon2);
    PTPChange = percentChange(QtrPreTaxProfit1, QtrPreTaxProfit2);
    EPS12MonChange = percentChange(Eps12Mon1, Eps12Mon2);
    EPSChange2 = percentChange(QtrEps3, QtrEps4);
    SalesChange2 = percentChange(QtrSales3, QtrSales4);
    PTPChange2 = percentChange(QtrPreTaxProfit3, QtrPreTaxProfit4);
    EPS12MonChange2 = percentChange(Eps12Mon3, Eps12Mon4);
    // A loss gives a negative margin: -6 on sales of 120 is -5.
    PTPToSales1 = percentOf(QtrPreTaxProfit1, QtrSales1);
    PTPToSales2 = percentOf(QtrPreTaxProfit2, QtrSales2);
}

namespace {

// The yield is added to the return; an unset return leaves the yield alone.
rt::Variant withYield(std::optional<double> annualReturn, const rt::Variant& yield)
{
    // The yield decides whether there is a result: without one the sum is Null even when the
    // return is known. A return of 12.5 and a yield of 2 give 14.5.
    const std::optional<double> y = number(yield);
    if (!y)
        return rt::Variant::null();
    return rt::Variant(annualReturn.value_or(0.0) + *y);
}

// 100 x (high / price) ^ 0.2 - 100, both above 0.
std::optional<double> compoundReturn(const rt::Variant& high, const rt::Variant& price)
{
    if (!positive(high) || !positive(price))
        return std::nullopt;
    // The power 0.2 is a fifth root, so this is the yearly rate that reaches the high in five
    // years. From 50 to 100 it is about 14.87.
    return 100.0 * (std::pow(*number(high) / *number(price), 0.2) - 1.0);
}

// 100 x (change - growth) / |growth|; 0 without a growth. Over the magnitude, so that a
// change worse than a negative forecast still comes out negative.
rt::Variant differenceFromGrowth(const rt::Variant& change, const rt::Variant& growth)
{
    // A change of 15 against a growth of 10 gives 50, and -20 against -10 gives -100.
    if (!nonZero(growth))
        return rt::Variant(0.0);
    // Only Null stays missing. An Empty change, which percentChange returns without a positive
    // base, counts as 0 below and gives -100 against a growth of 10.
    if (change.isNull())
        return rt::Variant::null();
    const double g = *number(growth);
    return rt::Variant(100.0 * (number(change).value_or(0.0) - g) / std::fabs(g));
}

} // namespace

// Works from the stored members and not from the public getters, so the results hold whether or
// not a user estimate is in use. m_projPE has to come before the two ratios built on it.
void clsROVACompany::computeProjections()
{
    m_cpdAnnReturn = withYield(compoundReturn(m_projExtremeHighPrice, Currentprice), CurrentDivYield);

    // With est_eps missing or 0, m_projPE stays Empty from the reset, and the ratios below count
    // it as 0.
    if (nonZero(est_eps)) {
        const std::optional<double> price = number(Currentprice);
        m_projPE = figure(price ? std::optional<double>(*price / *number(est_eps)) : std::nullopt);
    }
    // Both ratios are percentages of the five-year average: a current P/E of 18 over an average of
    // 20 gives 90. A missing current P/E gives Null, whereas a missing projected P/E gives 0.
    if (nonZero(Avg5YrPE)) {
        const double average = *number(Avg5YrPE);
        const std::optional<double> current = number(CurrPE);
        RelativeValue = figure(current ? std::optional<double>(100.0 * *current / average) : std::nullopt);
        m_projRelativeValue = rt::Variant(100.0 * number(m_projPE).value_or(0.0) / average);
    } else {
        RelativeValue = rt::Variant(0.0);
        m_projRelativeValue = rt::Variant(0.0);
    }
    // The projected P/E as a percentage of the growth rate: 15 over a growth of 12 gives 125.
    if (nonZero(ProjEPSGrowth)) {
        m_peAsPerc = rt::Variant(100.0 * number(m_projPE).value_or(0.0) / *number(ProjEPSGrowth));
    } else {
        m_peAsPerc = rt::Variant(0.0);
    }
    percDiffPTP = differenceFromGrowth(PTPChange, ProjEPSGrowth);
    percDiffEPS = differenceFromGrowth(EPSChange, ProjEPSGrowth);

    // The limits come from the stored projected high, never from a user estimate.
    const std::optional<double> storedLow = number(m_selectedLowPrice);
    const std::optional<double> storedHigh = number(m_projExtremeHighPrice);
    // Cuts an equal zone off each end of the price range. With low 20, high 80 and a factor of 3
    // the zone is 20, so the limits are 40 and 60. If either price is missing both limits stay
    // Empty.
    if (storedLow && storedHigh) {
        const float low = static_cast<float>(*storedLow);
        const float high = static_cast<float>(*storedHigh);
        const float zone = (high - low) / static_cast<float>(ZoningFactorInUse());
        BottomRange = rt::Variant(low + zone);
        TopRange = rt::Variant(high - zone);
    }

    percDiffSales = differenceFromGrowth(SalesChange, ProjSalesGrowth);
}

// Numbers outside 0 to 3 answer false instead of reading past the array.
bool clsROVACompany::IsEstimate(int which) const
{
    return which >= 0 && which < 4 && m_estimated[static_cast<std::size_t>(which)];
}

// The projection getters and UpDownRatio all ask this one test, which keeps them on the same side
// of the choice.
bool clsROVACompany::UsedUserEstEps() const
{
    return AllowRovaEst && UseEpsOverride;
}

rt::Variant clsROVACompany::ProjPE() const
{
    if (!UsedUserEstEps())
        return m_projPE;
    // A missing or zero estimate gives 0, not Null, and so does a missing price. A price of 46 on
    // an estimate of 2.30 gives 20.
    if (!nonZero(UserEstEPS))
        return rt::Variant(0.0);
    return rt::Variant(number(Currentprice).value_or(0.0) / *number(UserEstEPS));
}

rt::Variant clsROVACompany::ProjRelativeValue() const
{
    if (!UsedUserEstEps())
        return m_projRelativeValue;
    if (!nonZero(Avg5YrPE))
        return rt::Variant(0.0);
    // Goes through ProjPE so that the user's estimate carries over: a P/E of 20 over an average of
    // 16 gives 125.
    return rt::Variant(100.0 * number(ProjPE()).value_or(0.0) / *number(Avg5YrPE));
}

rt::Variant clsROVACompany::PEasPerc() const
{
    if (!UsedUserEstEps())
        return m_peAsPerc;
    if (!nonZero(ProjEPSGrowth))
        return rt::Variant(0.0);
    return rt::Variant(100.0 * number(ProjPE()).value_or(0.0) / *number(ProjEPSGrowth));
}

rt::Variant clsROVACompany::ProjExtremeHighPrice() const
{
    if (!UsedUserEstEps())
        return m_projExtremeHighPrice;
    // The estimate already covers the coming twelve months, so four more years of growth bring it
    // to year five. An estimate of 2, growth of 10 and a high P/E of 20 give about 58.56. Missing
    // growth leaves the earnings flat; a missing estimate or P/E makes the result 0.
    const double eps = number(UserEstEPS).value_or(0.0);
    const double growth = number(ProjEPSGrowth).value_or(0.0);
    return rt::Variant(eps * std::pow(1.0 + growth / 100.0, 4) * number(Avg5YrHighPE).value_or(0.0));
}

rt::Variant clsROVACompany::CpdAnnReturn() const
{
    if (!UsedUserEstEps())
        return m_cpdAnnReturn;
    const rt::Variant high = ProjExtremeHighPrice();
    // Starts at 0, so a high or a price that is not above 0 leaves the yield alone as the result.
    std::optional<double> annualReturn = 0.0;
    if (positive(high) && positive(Currentprice)) {
        // Single precision throughout, unlike compoundReturn, so the two paths may differ in the
        // last digits for equal inputs.
        const float ratio = static_cast<float>(*number(high)) / static_cast<float>(*number(Currentprice));
        annualReturn = double{100.0f * (std::pow(ratio, 0.2f) - 1.0f)};
    }
    return withYield(annualReturn, CurrentDivYield);
}

// Gives the possible gain per unit of possible loss as text. Where the price stands against the
// high and the low is decided before the ratio, so a price at or beyond either end shows a fixed
// mark whatever the ratio says.
QString clsROVACompany::UpDownRatio() const
{
    const std::optional<double> price = number(Currentprice);
    const std::optional<double> high = number(ProjExtremeHighPrice());
    const std::optional<double> low = number(m_selectedLowPrice);
    float ratio = 0.0f;
    bool storedRatioMissing = false;
    if (UsedUserEstEps()) {
        const double below = price.value_or(0.0) - low.value_or(0.0);
        // With high 80, low 20 and price 35 this is 45 / 15, shown as 3.0. No distance to the low,
        // or no price or low at all, counts as 100, which is over the display limit. The tests on
        // price and low come first because the other branch dereferences price.
        ratio = below == 0.0 || !price || !low
                    ? 100.0f
                    : static_cast<float>((high.value_or(0.0) - *price) / below);
    } else if (number(iUpdownratio)) {
        ratio = static_cast<float>(*number(iUpdownratio));
    } else {
        storedRatioMissing = true;
    }
    if (price && high && *price > *high)
        return QStringLiteral("0.0-");
    if (price && high && *price == *high)
        return QStringLiteral("0.0");
    if (price && low && *price < *low)
        return QStringLiteral("99.9+");
    if (price && low && *price == *low)
        return QStringLiteral("99.9");
    // Comes after the price tests, so a missing stored ratio gives a blank only when the price
    // lies between the ends or cannot be compared.
    if (storedRatioMissing)
        return {};
    if (ratio > 99.9f)
        return QStringLiteral("99.9+");
    return rt::Format(rt::Variant(ratio), QStringLiteral("##,##0.0"));
}

// Writes the library first and the record second. The getters work from UserEstEPS on each call,
// so no derived field needs recomputing afterwards.
void clsROVACompany::UpdateEPS(const rt::Variant& NewEPS, const rt::Variant& newDate, const rt::Variant& NewSource,
                               bool UseEst)
{
    // Checked before anything is changed, so without an open library both the record and the row
    // stay as they were.
    db::Database* library = CurrentLibrary();
    if (!library)
        throw rt::Error(91, QStringLiteral("Object variable or With block variable not set"));
    const bool dated = !newDate.isNull() && !newDate.isEmpty() &&
                       (newDate.type() == rt::VarType::Date || rt::IsDate(newDate.toString()));
    // A blank estimate is stored as Null, not 0; a number is narrowed to single precision, and the
    // record later takes that same value.
    const rt::Variant eps = NewEPS.isNull() || NewEPS.isEmpty() ? rt::Variant::null() : rt::Variant(rt::CSng(NewEPS));
    QString sql = QStringLiteral("UPDATE Company SET UseEpsOverride = ?, EPSEst12Month = ?, EpsEstSource = ?");
    std::vector<rt::Variant> params{rt::Variant(UseEst), eps, NewSource};
    // The placeholders are filled by position, so the optional date must be added to the text and
    // to the parameters at the same point, ahead of the company's Id.
    if (dated) {
        sql += QStringLiteral(", EpsEstDate = ?");
        params.emplace_back(rt::CDate(newDate));
    }
    sql += QStringLiteral(" WHERE CompanyID = ?");
    params.emplace_back(Id);
    // The record changes only once the library holds the estimate.
    library->execute(sql, params);
    UseEpsOverride = UseEst;
    UserEstEPS = eps;
    EstSource = NewSource;
    EstDate = newDate;

    // Without a main window the update still stands and is simply not announced.
    if (MainWindowService* main = mainWindowService())
        main->RefreshSavedCompany(Id);
}
