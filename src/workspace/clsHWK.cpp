// The Holdwick guide's figures and quarter spans, without drawing.

#include "clsHWK.h"

#include "study/clsTRS.h"

#include "frame/Conversions.h"
#include "frame/Settings.h"
#include "records/clsYear.h"

#include <algorithm>
#include <cmath>

namespace {

// Works out five yearly rows of buy and sell prices from a study, then the scales and dashes for
// charting them, and the spans of quarters to show. CalcHoldwickGuide comes first: its rows feed
// both scale functions, and GetPriceScale must be given the same zoning factor to undo the split.
// The class keeps the last guide in m_guide. The two quarter methods find their positions by
// moving the study's own last-quarter date for a while and then putting it back.
constexpr int GuideRows = 5;

clsYear& yearAt(clsTRS& trs, int position)
{
    return trs.AnnualData.getYear(rt::Variant(static_cast<std::int16_t>(position)));
}

double epsOf(const clsYear& year)
{
    return year.GetValue(AnnualIndex::EPS).toDouble();
}

bool hasEps(const clsYear& year)
{
    return !year.getData(AnnualIndex::EPS).isNull();
}

// Per guide row: the P/E sums of its five-year window and the EPS its prices rest on.
struct RowWindow {
    double highSum = 0;
    int highCount = 0;
    double lowSum = 0;
    int lowCount = 0;
    // Stays 1 when none of the window's five years has an EPS, so the base then comes from
    // position 1, the year before row 0's window.
    int lastEpsPosition = 1;
    double baseEps = 0;
    double projectedEps = 0;
};

float average(double sum, int count)
{
    return count == 0 ? 0.0F : static_cast<float>(sum / count);
}

// Moving the last-quarter date slides the quarter window over the company's quarters only
// for a stored or loaded study; for any other it relabels the quarters it holds, which
// would give their figures to other quarters.
bool quarterWindowSlides(const clsTRS& trs)
{
    return trs.TRSDataLoadSource() == clsTRS::StockLibrary || trs.TRSDataLoadSource() == clsTRS::LoadedFromFile;
}

} // namespace

HoldwickGuide CalcHoldwickGuide(clsTRS& trs, std::int16_t zoningFactor)
{
    const double growth = trs.ProjEPSGrowth.isNull() ? 0.0 : clsTRS::nullToZero(trs.ProjEPSGrowth).toDouble();
    std::array<RowWindow, GuideRows> rows{};
    // Row r covers positions r + 2 to r + 6, so one year can feed several rows: position 4 goes to
    // rows 0 to 2, position 10 to row 4 alone.
    for (int p = 2; p <= 10; ++p) {
        clsYear& year = yearAt(trs, p);
        // Mark 1 drops both P/Es of the year, marks 9 and 10 only the high or the low one. No mark
        // keeps the year's EPS from becoming the base.
        const bool trendOutlier = year.GetOutlier(1);
        const bool skipHigh = trendOutlier || year.GetOutlier(9) || year.getData(AnnualIndex::HighPE).isNull();
        const bool skipLow = trendOutlier || year.GetOutlier(10) || year.getData(AnnualIndex::LowPE).isNull();
        for (int r = std::max(0, p - 6); r <= std::min(GuideRows - 1, p - 2); ++r) {
            RowWindow& row = rows[static_cast<std::size_t>(r)];
            if (!skipHigh) {
                row.highSum += year.GetValue(AnnualIndex::HighPE).toDouble();
                ++row.highCount;
            }
            if (!skipLow) {
                row.lowSum += year.GetValue(AnnualIndex::LowPE).toDouble();
                ++row.lowCount;
            }
            if (hasEps(year))
                row.lastEpsPosition = p;
        }
        if (p >= 6) {
            RowWindow& row = rows[static_cast<std::size_t>(p - 6)];
            const int steppedBack = p - row.lastEpsPosition;
            row.baseEps = steppedBack == 0 ? epsOf(year) : epsOf(yearAt(trs, row.lastEpsPosition));
            // The target is always five years past the window's last year, so an older base needs
            // more years of growth. With 10% growth, an EPS of 2.00 gives 2 * 1.1^5 = 3.22; found
            // one year earlier, it is raised to the power 6.
            row.projectedEps = row.baseEps * std::pow(1 + growth / 100, 5 + steppedBack);
        }
    }

    HoldwickGuide guide;
    const double z = zoningFactor == 4 ? 4 : 3;
    for (int r = 0; r < GuideRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        double high = 0;
        double low = 0;
        if (r < GuideRows - 1) {
            guide.AvgHighPE[i] = average(rows[i].highSum, rows[i].highCount);
            guide.AvgLowPE[i] = average(rows[i].lowSum, rows[i].lowCount);
            high = double{guide.AvgHighPE[i]} * rows[i].projectedEps;
            low = double{guide.AvgLowPE[i]} * rows[i].baseEps;
        } else {
            guide.AvgHighPE[i] = trs.Avg5YrHighPE;
            guide.AvgLowPE[i] = trs.Avg5yrLowPE;
            high = trs.ProjExtremeHighPrice;
            low = trs.SelectedLowPrice;
        }
        guide.PEGuide[i] =
            guide.AvgHighPE[i] == 0 ? 0.0F : (guide.AvgHighPE[i] + guide.AvgLowPE[i]) / 2;
        // Cuts one zone off each end of the range: for low 20 and high 80, thirds give 40 and 60,
        // quarters 35 and 65.
        guide.BuyBelow[i] = static_cast<float>(low + (high - low) / z);
        guide.SellAbove[i] = static_cast<float>(high - (high - low) / z);
    }
    return guide;
}

// Rebuilds each row's low and high from its two limits. In thirds the gap between them equals one
// zone (40 and 60 give 20 and 80); in quarters it is two zones, hence the halving.
ChartScale GetPriceScale(const HoldwickGuide& guide, std::int16_t zoningFactor)
{
    double top = 0;
    double bottom = 0;
    for (int r = 0; r < GuideRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        double band = double{guide.SellAbove[i]} - guide.BuyBelow[i];
        if (zoningFactor == 4)
            band /= 2;
        const double rowTop = guide.SellAbove[i] + band;
        const double rowBottom = guide.BuyBelow[i] - band;
        top = r == 0 ? rowTop : std::max(top, rowTop);
        bottom = r == 0 ? rowBottom : std::min(bottom, rowBottom);
    }
    ChartScale scale;
    scale.step = std::floor((top - bottom) / 8 / 5 + 0.5) * 5;
    scale.bottom = std::floor(bottom - 5);
    // Rounding to a multiple of 5 can leave the step too small, even 0. For prices 15 to 30 it
    // starts at 0 over a bottom of 10 and ends at 3, reaching 34.
    while (top > scale.bottom + 8 * scale.step)
        scale.step += 1;
    return scale;
}

ChartScale GetPEScale(const HoldwickGuide& guide)
{
    double top = 0;
    double bottom = 0;
    for (int r = 0; r < GuideRows; ++r) {
        const double pe = guide.PEGuide[static_cast<std::size_t>(r)];
        top = r == 0 ? 2 * pe : std::max(top, 2 * pe);
        bottom = r == 0 ? pe / 2 : std::min(bottom, pe / 2);
    }
    // The step is the next whole multiple of p above d, where p is the power of ten at or below d:
    // a d of 4 gives 5, not 4.
    const double d = (top - bottom) / 8;
    const double p = std::pow(10.0, std::floor(Log10Safe(d)));
    ChartScale scale;
    scale.step = std::floor(d / p + 1) * p;
    scale.bottom = p == 1 ? std::floor(bottom) : std::floor(bottom / p - 1) * p;
    return scale;
}

// Steeper lines get more segments, as the same run in x then covers a longer line; a slope of 5
// gives 15. A vertical line has no slope and gets 0, so DashesOf returns nothing.
int DashSegments(double x1, double y1, double x2, double y2)
{
    if (x2 == x1)
        return 0;
    const double slope = std::abs((y2 - y1) / (x2 - x1));
    if (slope <= 1)
        return 5;
    if (slope <= 2)
        return 7;
    if (slope <= 4)
        return 9;
    return static_cast<int>(std::nearbyint(slope * 3));
}

std::vector<Dash> DashesOf(double x1, double y1, double x2, double y2)
{
    const int n = DashSegments(x1, y1, x2, y2);
    std::vector<Dash> dashes;
    if (n == 0)
        return dashes;
    const double m = (y2 - y1) / (x2 - x1);
    const double c = y2 - m * x2;
    const double w = (x2 - x1) / n;
    // An even count would put a last dash past the second point.
    for (int k = 0; k < n; k += 2) {
        const double a = x1 + k * w;
        const double b = x1 + (k + 1) * w;
        dashes.push_back({a, m * a + c, b, m * b + c});
    }
    return dashes;
}

clsHWK::clsHWK() : WorksheetPage(FrontFontScaleFactor, BackFontScaleFactor, 3) {}

clsHWK::~clsHWK()
{
    UnloadForm();
}

void clsHWK::togglegraph()
{
    GraphMode = static_cast<std::int16_t>(GraphMode >= 2 ? 0 : GraphMode + 1);
}

void clsHWK::CalcHWKArrays()
{
    // Without a study the guide keeps its previous figures.
    if (trs)
        m_guide = CalcHoldwickGuide(*trs, ZoningFactorInUse());
}

void clsHWK::SetFirstandLastQtrs()
{
    if (!trs || !quarterWindowSlides(*trs))
        return;
    clsTRS& t = *trs;
    const rt::Date remembered = t.LastQuarterDate();
    // A last quarter of Q2 2023 ends the span with 2023, Q3 2023 with 2024.
    const int y = t.LastQuarterYear() + (t.LastQuarterNumber() >= 3 ? 1 : 0);
    // Moving back five years first makes the collection grow at the front before a position is
    // read; growth after that would shift the positions already taken.
    t.setLastQuarterDate(t.GetDateFromYearAndQuarter(y - 5, 4));
    t.setLastQuarterDate(t.GetDateFromYearAndQuarter(y, 4));
    LastQuarterForDisplay = static_cast<std::int16_t>(t.FirstQuarterPos + 7);
    t.setLastQuarterDate(t.GetDateFromYearAndQuarter(y - 5, 4));
    // Two years are the fallback when no quarter has data. Otherwise the span starts with the
    // first quarter of the year holding the earliest data: a third quarter at position 15 gives
    // 13.
    FirstQuarterForDisplay = static_cast<std::int16_t>(LastQuarterForDisplay - 7);
    for (int pos = t.FirstQuarterPos + 4; pos <= LastQuarterForDisplay; ++pos) {
        if (pos < 1 || pos > t.quarters.Count())
            continue;
        const clsQuarter& quarter = t.quarters.item(pos);
        if (quarter.hasData()) {
            FirstQuarterForDisplay = static_cast<std::int16_t>(pos - (quarter.QuarterNum - 1));
            break;
        }
    }
    t.setLastQuarterDate(remembered);
}

void clsHWK::SetFirstandLastQtrsForBack()
{
    if (!trs || !quarterWindowSlides(*trs))
        return;
    clsTRS& t = *trs;
    const rt::Date remembered = t.LastQuarterDate();
    const int fy = t.LastFiscalYearofData();
    // With data through fiscal 2023, a December year end moves the window to the fourth quarters
    // of 2020, 2021 and 2024, any other year end to those of 2021, 2022 and 2024.
    const int firstYear = t.FiscalYearEndMonth == 12 ? fy - 2 : fy - 1;
    // The chart's first quarter lies a year before the first one shown: the collection
    // has to hold it, and it only grows at the front before any position is taken.
    t.setLastQuarterDate(t.GetDateFromYearAndQuarter(firstYear - 1, 4));
    t.setLastQuarterDate(t.GetDateFromYearAndQuarter(firstYear, 4));
    FirstQuarterForDisplay = t.FirstQuarterPos;
    t.setLastQuarterDate(t.GetDateFromYearAndQuarter(fy + 1, 4));
    LastQuarterForDisplay = static_cast<std::int16_t>(t.FirstQuarterPos + 7);
    t.setLastQuarterDate(remembered);
}
