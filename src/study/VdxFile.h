#pragma once

#include "clsTRS.h"

#include "platform/runtime/Date.h"
#include "platform/runtime/Variant.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// The .VDX binary company file: one sequential little-endian record of the study, its
// stored annual, quarterly and price rows, its note and its check-list answers, the two
// texts compressed. The study's members TRSToVDX, TRSToVDXStream and VDXFileToTRS write
// and read it.
namespace vdxfile {

constexpr float FormatVersion = 2.0f;
// A file larger than this is not a company file; reading it is refused.
constexpr qsizetype MaxFileBytes = 4 << 20;
// The longest note or check-list text a file carries, in bytes.
constexpr qsizetype MaxTextBytes = 4 << 20;
// Counts are one byte.
constexpr int MaxRecords = 255;
// Widths of the fixed texts.
constexpr int NameWidth = 28;
constexpr int TickerWidth = 7;
constexpr int ShortWidth = 10;
constexpr int TrendWidth = 4;
constexpr int RecommendationWidth = 5;

// Reads the bytes of a file into the newly created study; False after telling the user.
bool ReadVdxBytes(clsTRS& trs, const QByteArray& bytes);

// What items 2 to 87 hold besides the study's plain fields: values the study sets through
// its members, taken out before writing and applied after reading.
struct StudyMembers {
    std::int16_t lastFiscalYear = 0;
    std::int16_t lastQuarterYear = 0;
    std::int16_t lastQuarterNumber = 0;
    std::int16_t startProjFromPoint = 0;
    std::int16_t graphScale = 0;
    std::array<float, 4> scaleFactors{}; // series 0-2 and prices
};

// Items 2 to 87 in file order, for the writer and the reader alike: io has text(value,
// width), int16(value), boolean(value), single(value), dbl(value), date(value) and
// variant(value), each writing or reading the value it is given.
template <class Io> void StudyItems(Io& io, clsTRS& t, StudyMembers& m);

} // namespace vdxfile

template <class Io> void vdxfile::StudyItems(Io& io, clsTRS& t, StudyMembers& m)
{
    io.text(t.Name, NameWidth);
    io.text(t.ticker, TickerWidth);
    io.text(t.Industry, NameWidth);
    io.int16(t.ExchangeID);
    io.text(t.Reference, ShortWidth);
    io.text(t.PreparedBy, ShortWidth);
    io.int16(t.SourceID);
    io.int16(m.lastFiscalYear);
    io.int16(t.NumberOfYears);
    io.int16(t.FiscalYearEndMonth);
    io.boolean(t.FiscalYearStartsInFiscalYear);
    io.int16(m.lastQuarterYear);
    io.int16(m.lastQuarterNumber);
    io.date(t.DateOfData);
    io.date(t.LastUpdate);
    for (float* value : {&t.CurrentPrice, &t.CurrentPE, &t.CurrentDiv, &t.WeekHigh52, &t.WeekLow52,
                         &t.CommonIssued, &t.TotalDebt, &t.ACE_FutureEarnings, &t.SelectedLowPrice,
                         &t.SelectedHighPE, &t.SelectedLowPE, &t.HighYield, &t.HighEPSEstimate, &t.LowEPSEstimate})
        io.single(*value);
    io.variant(t.ProjEPSGrowth);
    io.variant(t.ProjSalesGrowth);
    io.dbl(t.CurrentDivYield);
    io.dbl(t.AverageYield);
    for (float* value : {&t.HistEPSGrowth, &t.AvgEarningsPerShare5, &t.UpDownRatio, &t.ProjPreTaxProfit,
                         &t.ProjTaxRate})
        io.single(*value);
    io.dbl(t.ProjPrefDiv);
    for (float* value : {&t.ProjLiab, &t.HistSalesGrowth, &t.AverageProfitMargin, &t.AverageReturnEquity})
        io.single(*value);
    io.variant(t.Perc_div_payout);
    io.single(t.ProjExtremeHighPrice);
    io.variant(t.TotalReturn);
    io.single(t.ProjSeverePrice);
    io.dbl(t.Perc_inside_owner);
    io.dbl(t.InstOwner);
    io.dbl(t.full_Dil_shares);
    io.single(t.ACE_EarningsGrowthRate);
    io.dbl(t.StockSplitIndicator);
    io.single(t.PreferredStock);
    io.single(t.PreferredDiv);
    io.text(t.TrendPretax, TrendWidth);
    io.text(t.TrendROE, TrendWidth);
    io.date(t.CurrentPriceDate);
    for (float& factor : m.scaleFactors)
        io.single(factor);
    io.int16(m.graphScale);
    io.boolean(t.StockStudyDone);
    io.int16(m.startProjFromPoint);
    for (float* value : {&t.Min5YrPrice, &t.Max5YrPrice, &t.Max5YrPE, &t.Min5YrPE, &t.Avg5yrLowPE, &t.Avg5YrHighPE,
                         &t.Avg5YrPE, &t.Avg5YrPayOut, &t.EstTaxRate, &t.RelativeValue, &t.ProjRelativeValue})
        io.single(*value);
    io.variant(t.PAR);
    io.single(t.CombinedEstYield);
    io.text(t.QualitySource, ShortWidth);
    io.text(t.QualityRating, ShortWidth);
    io.single(t.ProjShares);
    io.text(t.HWKRec, RecommendationWidth);
    io.variant(t.EPSEst12Month);
    io.boolean(t.UseEpsOverride);
    io.date(t.EpsEstDate);
    io.text(t.EpsEstSource, ShortWidth);
    io.boolean(t.DataLocked);
}
