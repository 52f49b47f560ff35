/*
 * Carries a study's company figures to and from a row of the library's Company table. One list,
 * built on first use, gives each column its name, the modes in which it is written, the effect of
 * a Null and the functions that read or set the study. Templates make most of those functions from
 * a member pointer, while lambdas serve columns that need a setter or a computed value. Saving
 * walks the list twice and stops at the first error; loading walks it once, in list order, and
 * passes over a column that fails.
 */
#include "StudyLibraryMapping.h"

#include "clsTRS.h"

#include "platform/db/TableRecordset.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <type_traits>
#include <utility>

namespace {

// Blanks only; other white space stays part of the text.
QString trimBlanks(const QString& text)
{
    // The kept text is the half-open range from first to end. For a text of blanks only, the first
    // loop runs until both meet, so the second does nothing and the result is empty.
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && text[first] == u' ')
        ++first;
    while (end > first && text[end - 1] == u' ')
        --end;
    return text.mid(first, end - first);
}

// Picks the conversion from the type of the study's field at compile time, so a column entry never
// names it. A value that cannot be converted raises rt::Error, which the loading loop catches
// column by column.
template <class T> T fromColumn(const rt::Variant& value)
{
    if constexpr (std::is_same_v<T, QString>)
        return rt::CStr(value);
    else if constexpr (std::is_same_v<T, bool>)
        return rt::CBool(value);
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return rt::CInt(value);
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return rt::CLng(value);
    else if constexpr (std::is_same_v<T, float>)
        return rt::CSng(value);
    else if constexpr (std::is_same_v<T, double>)
        return rt::CDbl(value);
    else if constexpr (std::is_same_v<T, rt::Date>)
        return rt::CDate(value);
    else {
        // A field of a type without a branch above stops the build here. A Variant field takes the
        // value as it is, so a Null survives; that is why nullable fields can be listed with Load.
        static_assert(std::is_same_v<T, rt::Variant>);
        return value;
    }
}

// Each member pointer yields its own plain function, which is what the value pointer of
// CompanyColumn can hold.
template <auto Member> rt::Variant valueOf(clsTRS& trs)
{
    return rt::Variant(trs.*Member);
}

template <auto Member> void loadInto(clsTRS& trs, const rt::Variant& value)
{
    // The reference gives access to the field and also its type, which selects the conversion. The
    // conversion runs before the assignment, so when it throws the field still has its old value.
    auto& field = trs.*Member;
    field = fromColumn<std::remove_reference_t<decltype(field)>>(value);
}

// Length -1: trimmed only.
template <auto Member, int Length> rt::Variant trimmedText(clsTRS& trs)
{
    // Trimming comes before cutting, so leading blanks do not use up the length. With Length 28,
    // two blanks followed by 30 letters are written as the first 28 letters. The study's own text
    // is not changed.
    const QString text = trimBlanks(trs.*Member);
    return rt::Variant(Length < 0 ? text : text.left(Length));
}

template <int Index> rt::Variant scaleOf(clsTRS& trs)
{
    return rt::Variant(trs.AnnualData.ScaleFactor(Index));
}

// The scale factors sit behind an indexed getter and setter of AnnualData, not in members of the
// study, so they need this pair in place of valueOf and loadInto. Index must be the same in both.
template <int Index> void loadScale(clsTRS& trs, const rt::Variant& value)
{
    trs.AnnualData.setScaleFactor(Index, rt::CSng(value));
}

// Entry for a column that mirrors one member in both directions. By default a Null leaves the
// member alone; pass Load only where the member can hold a Null.
template <auto Member> CompanyColumn field(const char* name, CompanySave save,
                                           CompanyNull onNull = CompanyNull::Skip)
{
    return {name, save, onNull, &valueOf<Member>, &loadInto<Member>};
}

// Trimming and the length limit apply to writing only; on loading the text is taken over as
// stored.
template <auto Member, int Length = -1> CompanyColumn text(const char* name, CompanySave save)
{
    return {name, save, CompanyNull::Skip, &trimmedText<Member, Length>, &loadInto<Member>};
}

template <int Index> CompanyColumn scale(const char* name)
{
    return {name, CompanySave::Full, CompanyNull::Skip, &scaleOf<Index>, &loadScale<Index>};
}

// Where the price stands between the low price and the projected high, 0 without a range.
rt::Variant riskIndex(clsTRS& trs)
{
    // With a low of 20, a high of 60 and a price of 30 the result is 10 / 40 = 0.25. A price below
    // the low gives a negative index and one above the high gives more than 1; neither is clamped.
    // The test for a range of 0 or less also keeps the division from a zero divisor.
    const float range = trs.ProjExtremeHighPrice - trs.SelectedLowPrice;
    if (range <= 0)
        return rt::Variant(std::int16_t{0});
    return rt::Variant((trs.CurrentPrice - trs.SelectedLowPrice) / range);
}

// An entry without a value function must be marked Never, because the writer calls the function
// without testing it. An entry without a load function is skipped on loading, as suits figures the
// study computes itself, such as RiskIndex. The lambdas capture nothing, since only then do they
// convert to the plain function pointers of CompanyColumn.
std::vector<CompanyColumn> buildColumns()
{
    using enum CompanySave;
    using enum CompanyNull;
    using T = clsTRS;
    // Loading runs in this order: the company id comes before the last fiscal year, so
    // that the years it loads are this company's, and the last fiscal year before the low
    // EPS estimate and the payout, which setting it may clear.
    return {
        {"CompanyId", Never, Skip, nullptr,
         [](T& t, const rt::Variant& v) {
             // The yearly data gets the id at once, not after the whole row, because the
             // LastFiscalYear entry further down already works on it.
             t.companyID = rt::CLng(v);
             t.AnnualData.setCompanyID(t.companyID);
         }},
        text<&T::Name, 28>("Name", Full),
        text<&T::ticker>("Ticker", Full),
        text<&T::Industry, 28>("Industry", All),
        {"ExchangeID", All, Skip, &valueOf<&T::ExchangeID>,
         [](T& t, const rt::Variant& v) { t.SetCompanyData(4, v); }},
        text<&T::Reference, 10>("Reference", Full),
        text<&T::PreparedBy, 10>("PreparedBy", Full),
        {"SourceID", All, Skip, &valueOf<&T::SourceID>, [](T& t, const rt::Variant& v) { t.SetCompanyData(5, v); }},
        {"LastFiscalYear", All, Skip, [](T& t) { return rt::Variant(t.LastFiscalYearofData()); },
         [](T& t, const rt::Variant& v) { t.setLastFiscalYearofData(rt::CInt(v)); }},
        field<&T::NumberOfYears>("NumberOfYears", Full),
        field<&T::FiscalYearEndMonth>("FiscalYearEndMonth", All),
        field<&T::FiscalYearStartsInFiscalYear>("FiscalYearStartsInFiscalYear", Full),
        {"LastQuarterYear", All, Skip, [](T& t) { return rt::Variant(t.LastQuarterYear()); },
         [](T& t, const rt::Variant& v) { t.setStoredLastQuarter(rt::CInt(v), t.LastQuarterNumber()); }},
        {"LastQuarterQtr", All, Skip, [](T& t) { return rt::Variant(t.LastQuarterNumber()); },
         [](T& t, const rt::Variant& v) { t.setStoredLastQuarter(t.LastQuarterYear(), rt::CInt(v)); }},
        field<&T::DateOfData>("DateOfData", All),
        {"LastUpdate", All, Skip, [](T&) { return rt::Variant(rt::Today()); }, &loadInto<&T::LastUpdate>},
        field<&T::CurrentPrice>("CurrentPrice", Price), // the stored P/E comes with it
        field<&T::CurrentPE>("CurrentPE", All),
        field<&T::CurrentDiv>("CurrentDiv", All),
        field<&T::WeekHigh52>("WeekHigh52", Price),
        field<&T::WeekLow52>("WeekLow52", Price),
        field<&T::CommonIssued>("CommonIssued", All),
        field<&T::TotalDebt>("TotalDebt", All),
        field<&T::ACE_FutureEarnings>("ACE_FutureEarnings", All),
        field<&T::SelectedLowPrice>("SelectedLowPrice", All),
        field<&T::SelectedHighPE>("SelectedHighPE", All),
        field<&T::SelectedLowPE>("SelectedLowPE", All),
        field<&T::HighYield>("HighYield", All),
        field<&T::HighEPSEstimate>("HighEPSEstimate", All),
        field<&T::LowEPSEstimate>("LowEPSEstimate", All),
        field<&T::ProjEPSGrowth>("ProjEPSGrowth", All, Load),
        field<&T::ProjSalesGrowth>("ProjSalesGrowth", All, Load),
        field<&T::CurrentDivYield>("CurrentDivYield", All),
        field<&T::AverageYield>("AverageYield", All),
        field<&T::HistEPSGrowth>("HistEPSGrowth", All),
        field<&T::AvgEarningsPerShare5>("AvgEarningsPerShare5", All),
        field<&T::UpDownRatio>("UpDownRatio", All),
        {"FiveYRSalesEst", Never, Skip, nullptr, nullptr},
        field<&T::ProjPreTaxProfit>("ProjPreTaxProfit", Full),
        field<&T::ProjTaxRate>("ProjTaxRate", Full),
        field<&T::ProjPrefDiv>("ProjPrefDiv", Full),
        field<&T::ProjLiab>("ProjLiab", Full),
        field<&T::HistSalesGrowth>("HistSalesGrowth", All),
        field<&T::AverageProfitMargin>("AverageProfitMargin", All),
        field<&T::AverageReturnEquity>("AverageReturnEquity", All),
        field<&T::Perc_div_payout>("Perc_div_payout", All, Load),
        field<&T::ProjExtremeHighPrice>("ProjExtremeHighPrice", All),
        field<&T::TotalReturn>("TotalReturn", All, Load),
        field<&T::ProjSeverePrice>("ProjSeverePrice", All),
        field<&T::Perc_inside_owner>("Perc_inside_owner", Full),
        field<&T::InstOwner>("InstOwner", Full),
        field<&T::full_Dil_shares>("full_Dil_shares", All),
        field<&T::ACE_EarningsGrowthRate>("ACE_EarningsGrowthRate", All),
        field<&T::StockSplitIndicator>("StockSplitIndicator", All),
        field<&T::PreferredStock>("PreferredStock", All),
        field<&T::PreferredDiv>("PreferredDiv", All),
        field<&T::TrendPretax>("TrendPreTax", All),
        field<&T::TrendROE>("TrendROE", All),
        field<&T::CurrentPriceDate>("CurrentPriceDate", Price),
        scale<0>("ScaleSales"),
        scale<1>("ScaleEarnings"),
        scale<2>("ScalePretaxProfit"),
        scale<3>("ScalePrice"),
        // A row from before the chart kept its cycles gets a new study's 2.
        {"GraphScale", Full, Load, &valueOf<&T::GraphScale>,
         [](T& t, const rt::Variant& v) { t.setGridScale(v.isNull() ? std::int16_t{2} : rt::CInt(v)); }},
        field<&T::StockStudyDone>("SyncOutlierFlag", Full),
        {"StartProjFromPoint", Full, Skip, [](T& t) { return rt::Variant(t.StartProjFromPoint()); },
         [](T& t, const rt::Variant& v) { t.setStartProjFromPoint(rt::CInt(v)); }},
        {"EstEPS_5YrTotal", All, Skip, [](T& t) { return rt::Variant(t.TotalEarning()); }, nullptr},
        field<&T::Min5YrPrice>("Min5YrPrice", All),
        field<&T::Max5YrPrice>("Max5YrPrice", All),
        field<&T::Max5YrPE>("Max5YrPE", All),
        field<&T::Min5YrPE>("Min5YrPE", All),
        field<&T::Avg5yrLowPE>("Avg5YrLowPE", All),
        field<&T::Avg5YrHighPE>("Avg5YrHighPE", All),
        field<&T::Avg5YrPE>("Avg5YrPE", All),
        field<&T::Avg5YrPayOut>("Avg5YrPayout", All),
        field<&T::EstTaxRate>("EstTaxRate", Full),
        field<&T::RelativeValue>("RelativeValue", All),
        field<&T::ProjRelativeValue>("ProjRelativeValue", All),
        field<&T::PAR>("PAR", All, Load),
        field<&T::CombinedEstYield>("CombinedEstYield", All),
        field<&T::QualitySource>("QualitySource", All),
        field<&T::QualityRating>("QualityRating", All),
        field<&T::ProjShares>("ProjShares", Full),
        field<&T::HWKRec>("HWKRec", All),
        {"SalesRSquared", All, Skip, [](T& t) { return rt::Variant(t.AnnualData.RegressionR2(0)); }, nullptr},
        {"EPSRSquared", All, Skip, [](T& t) { return rt::Variant(t.AnnualData.RegressionR2(1)); }, nullptr},
        field<&T::EPSEst12Month>("EPSEst12Month", All, Load),
        // The portfolio's figures own these three.
        {"UseEpsOverride", Never, Skip, nullptr, &loadInto<&T::UseEpsOverride>},
        {"EpsEstDate", Never, Skip, nullptr, &loadInto<&T::EpsEstDate>},
        {"EpsEstSource", Never, Skip, nullptr, &loadInto<&T::EpsEstSource>},
        field<&T::DataLocked>("DataLocked", All),
        field<&T::LowPriceSelection>("LowPriceSelection", All),
        field<&T::QNTData>("QNTData", All),
        {"IgnorePriceDate", All, Skip, [](T&) { return rt::Variant(false); }, &loadInto<&T::IgnorePriceDate>},
        field<&T::needsOffense>("needsOffense", All),
        field<&T::needsDefense>("needsDefense", All),
        field<&T::TargetReward>("TargetReward", All), // a Null target leaves the program's threshold
        {"RiskIndex", All, Skip, &riskIndex, nullptr},
    };
}

// Adding or saving in full passes updating as false and writes everything but Never. An update
// writes All, leaves out Full, and writes Price only when pricesCurrent is true.
bool writtenIn(CompanySave save, bool updating, bool pricesCurrent)
{
    switch (save) {
    case CompanySave::Full:
        return !updating;
    case CompanySave::All:
        return true;
    case CompanySave::Price:
        return !updating || pricesCurrent;
    // Leaves the switch for the final false, so such a column is not written in either mode.
    case CompanySave::Never:
        break;
    }
    return false;
}

// An update keeps a stored price that is newer than the study's, and one it cannot date.
bool studyPriceIsCurrent(db::TableRecordset& company, rt::Date studyDate)
{
    // Equal dates count as current, so a second update on the same day still replaces the stored
    // price. A Null stored date answers false before CDate is reached.
    const rt::Variant stored = company.field(QStringLiteral("CurrentPriceDate"));
    return !stored.isNull() && studyDate >= rt::CDate(stored);
}

} // namespace

// The static is filled during the first call and lives until the program ends, so callers may keep
// the reference and pointers into the list.
const std::vector<CompanyColumn>& CompanyColumns()
{
    static const std::vector<CompanyColumn> columns = buildColumns();
    return columns;
}

namespace {

// The column names as texts made once, in the order of CompanyColumns: the table
// finds a column fastest by the same text as last time.
const std::vector<QString>& companyColumnNames()
{
    // Position c here must name entry c of CompanyColumns, because both directions look the name
    // up by index. Deriving the texts from that list keeps the two in step when a column is added
    // or moved.
    static const std::vector<QString> names = [] {
        std::vector<QString> texts;
        for (const CompanyColumn& column : CompanyColumns())
            texts.push_back(QString::fromLatin1(column.name));
        return texts;
    }();
    return names;
}

} // namespace

// Fills the fields of the row the table stands on; starting the edit and storing the row are not
// done here. Returns 0, or the number of the first rt::Error, in which case the columns set before
// it stay set in the buffer.
std::int32_t clsTRS::MoveTRSCompanyDataToRecordSetBuffer(db::TableRecordset& company, const rt::Variant& updating)
{
    try {
        // Only the presence of the argument counts: any value passed, even false, selects update
        // mode.
        const bool update = !updating.isMissing();
        // Settled once before the loop, because the loop itself writes CurrentPriceDate. Tested
        // column by column, the answer could change halfway and split the price from its date.
        const bool pricesCurrent = update && studyPriceIsCurrent(company, CurrentPriceDate);
        // The columns that depend on the mode first, then those written in both.
        const std::vector<CompanyColumn>& columns = CompanyColumns();
        // The first pass takes the Full, Price and Never columns, the second those marked All. In
        // an update the first pass is thus left with the Price columns at most.
        for (const bool shared : {false, true}) {
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const CompanyColumn& column = columns[c];
                // The value function is called only after writtenIn has agreed, which keeps the
                // null pointers of the Never entries from being called.
                if ((column.save == CompanySave::All) == shared && writtenIn(column.save, update, pricesCurrent))
                    company.setField(companyColumnNames()[c], column.value(*this));
            }
        }
    } catch (const rt::Error& e) {
        return e.number();
    }
    return 0;
}

// Expects the table to stand on the company's row. The result is 0 even when columns were passed
// over, so it does not tell whether every value arrived.
std::int32_t clsTRS::MoveRecordSetBufferToTRSCompanyData(db::TableRecordset& company)
{
    const std::vector<CompanyColumn>& columns = CompanyColumns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const CompanyColumn& column = columns[c];
        if (!column.load)
            continue;
        // The try stands inside the loop so that one bad column costs only itself. Around the
        // loop, the first failure would leave all later columns unloaded.
        try {
            const rt::Variant value = company.field(companyColumnNames()[c]);
            // A Null goes on to the loader only for entries marked Load: ProjSalesGrowth then
            // becomes Null, and GraphScale becomes 2.
            if (value.isNull() && column.onNull == CompanyNull::Skip)
                continue;
            column.load(*this, value);
        } catch (const rt::Error&) {
            // A column an older library lacks, or a value the study cannot take: the
            // study keeps its own.
        }
    }
    return 0;
}
