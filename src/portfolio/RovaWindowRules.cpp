/*
 * Turns a view number, a set of company records and stored settings into the figures a report
 * window needs: dollar totals by sales size, portfolio shares, page counts and canvas sizes. The
 * view table decides orientation for both size functions, and a view number outside it is sized as
 * landscape. Totals have to be complete before shares are written, so TotalPortfolio adds up the
 * records first and then hands the sum to SetShares.
 */
#include "RovaWindowRules.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <algorithm>
#include <cmath>

namespace {

// In twips, 1440 to the inch: 11 * 1440 = 15840.
constexpr double ElevenInches = 15840;
constexpr double LargestSide = 30000;
constexpr double ShortToLong = 0.7727272727272727;

// Null, empty and unconvertible values count as 0, so one bad field cannot stop a whole portfolio
// from being totalled.
double valueOf(const rt::Variant& value)
{
    try {
        return value.isNull() || value.isEmpty() ? 0.0 : rt::CDbl(value);
    } catch (const rt::Error&) {
        return 0.0;
    }
}

} // namespace

const std::vector<RovaViewInfo>& RovaViewTable()
{
    // RovaViewOf uses the view number as an index, so a row's position must equal its first field.
    // The table is static, which keeps the pointers handed out valid.
    static const std::vector<RovaViewInfo> views{
        {0, "ROVA", "Portfolio &Evaluation", "ROVA", "ROVA - Portfolio: ", false, 5100, 5, 1, 4, true},
        {1, "TREND", "Portfolio &Trend Report", "ROVATREND", "Trend Report - Portfolio: ", false, 5200, 8, 6, 7, true},
        {2, "SUMMARY", "&Summary", "ROVASUMMARY", "Summary - Portfolio: ", false, 5300, 0, 0, 0, true},
        {3, "DEFENSE", "&Defense Report", "ROVADEFENSE", "DEFENSE - Portfolio: ", true, 0, 12, 9, 11, false},
        {4, "OFFENSE", "&Offense Report", "ROVAOFFENSE", "OFFENSE - Portfolio: ", true, 0, 15, 13, 14, false},
    };
    return views;
}

const RovaViewInfo* RovaViewOf(int view)
{
    const std::vector<RovaViewInfo>& views = RovaViewTable();
    return view >= 0 && view < static_cast<int>(views.size()) ? &views[static_cast<std::size_t>(view)] : nullptr;
}

RovaSizeClass SizeClassOf(const rt::Variant& sales12Mon1)
{
    // Tested before valueOf, which would turn a missing figure into 0 and so into Small.
    if (sales12Mon1.isNull() || sales12Mon1.isEmpty())
        return RovaSizeClass::Medium;
    const double sales = valueOf(sales12Mon1);
    if (sales < 400)
        return RovaSizeClass::Small;
    return sales > 4000 ? RovaSizeClass::Large : RovaSizeClass::Medium;
}

// A sign of -1 takes a record out again; its sales figure must still fall in the same class, or
// the wrong subtotal shrinks. Shares are not touched here, so SetShares has to follow with the new
// total.
void RovaTotals::add(const clsROVACompany& record, double sign)
{
    const double value = sign * valueOf(record.DollarValue);
    total += value;
    switch (SizeClassOf(record.Sales12Mon1)) {
    case RovaSizeClass::Small:
        small += value;
        break;
    case RovaSizeClass::Medium:
        medium += value;
        break;
    case RovaSizeClass::Large:
        large += value;
        break;
    }
}

RovaTotals TotalPortfolio(RovaCompanies& companies)
{
    RovaTotals totals;
    for (const auto& record : companies)
        totals.add(*record);
    SetShares(companies, totals.total);
    return totals;
}

void SetShares(RovaCompanies& companies, double total)
{
    // Avoids dividing by zero; the records keep whatever PercOfPort they had.
    if (total == 0)
        return;
    // A fraction, not a percentage: 250 of 1000 gives 0.25.
    for (const auto& record : companies)
        record->PercOfPort = rt::Variant(valueOf(record->DollarValue) / total);
}

std::int16_t RovaPageCount(int view, std::size_t companies)
{
    const std::size_t perPage = view == 4 ? 26 : 13;
    // Rounds up: 14 companies at 13 a page give (14 + 12) / 13 = 2 pages, and none give 0.
    return static_cast<std::int16_t>((companies + perPage - 1) / perPage);
}

QSizeF RovaStartSize(int view, const QString& storedWidth, const QString& storedHeight, double mainInnerWidth)
{
    if (rt::IsNumeric(storedWidth) && rt::IsNumeric(storedHeight)) {
        const double w = std::round(rt::Val(storedWidth));
        const double h = std::round(rt::Val(storedHeight));
        // A zero or negative stored side falls through to the default size. Sides are capped
        // separately, so a capped canvas can lose its stored proportions.
        if (w > 0 && h > 0)
            return {std::min(w, LargestSide), std::min(h, LargestSide)};
    }
    const RovaViewInfo* info = RovaViewOf(view);
    if (info && info->portrait)
        return {ElevenInches * ShortToLong, ElevenInches};
    // An inner width of 20000 gives 16000 by about 12364; from 40000 the width would be 32000 and
    // is held at 30000.
    const double w = std::min(LargestSide, std::round(0.8 * mainInnerWidth));
    return {w, w * ShortToLong};
}

QSizeF RovaZoomSize(int view, int percent)
{
    // Capping the long side before deriving the short one keeps the proportions: 200 percent would
    // be 31680, so it becomes 30000 by about 23182.
    const double longSide = std::min(LargestSide, std::round(ElevenInches * percent / 100.0));
    const RovaViewInfo* info = RovaViewOf(view);
    if (info && info->portrait)
        return {longSide * ShortToLong, longSide};
    return {longSide, longSide * ShortToLong};
}

const std::vector<RovaSortKey>& RovaSortKeys()
{
    // Key 1 is not in the list, so a key is not a position; look entries up by key, as
    // SortMenuCaption does.
    static const std::vector<RovaSortKey> keys{
        {0, "Ticker", "Ticker"},
        {2, "Name", "Name"},
        {3, "% Change in EPS", "% Chg. EPS"},
        {4, "% Change In Sales", "% Chg. Sales"},
        {5, "% Change In PreTax Profit", "% Chg. PTP"},
        {6, "% Change In 12 Month EPS", "% Chg. 12Mon EPS"},
        {7, "Relative Value", "Relative Value"},
        {8, "Est. Growth of EPS", "Est. Growth EPS"},
        {9, "Upside/Downside Ratio", "UpSide/DownSide"},
        {10, "Rate of Return", "Rate Of Return"},
        {11, "Projected Avg. Return", "Proj. Avg. Ret."},
        {12, "Total Return", "Total Return"},
        {13, "% of Portfolio", "% Of Portfolio"},
        {14, "% PE to Growth Rate", "% PE / Growth(PEG)"},
        {15, "% Difference Sales Growth", "% Difference Sales Growth"},
        {16, "% Difference PTP Growth", "% Difference PTP Growth"},
        {17, "% Difference EPS Growth", "% Difference EPS Growth"},
    };
    return keys;
}

QString SortMenuCaption(std::int16_t key)
{
    for (const RovaSortKey& entry : RovaSortKeys())
        if (entry.key == key)
            return QString::fromUtf8(entry.menuItem);
    return {};
}
