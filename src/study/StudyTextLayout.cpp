/*
 * Ties single lines of the text company file to fields of the study, with one function that writes
 * the value and one that reads it back. The writer calls the written function of every row; the
 * reader goes through the same rows in order and calls the read function where there is one. Both
 * take the table through ValueLines, so a line number changed here moves for both at once. The
 * functions hold no state and work only on the study they are given; runs of years, quarters and
 * months, and lines with rules of their own, are handled by the writer and the reader themselves.
 */
#include "StudyTextLayout.h"

#include "CompanyFileFields.h"
#include "clsTRS.h"

#include "frame/Conversions.h"
#include "frame/TextProcedures.h"

#include <algorithm>

namespace {

// How a value is written: the form follows the field.
namespace written {

// The member pointer is a template argument, not a parameter, so each instance has the bare
// signature of ValueLine::Write and its address can stand in the constexpr table.
template <auto Field>
QString single(const clsTRS& t)
{
    return companyfields::single(t.*Field);
}

template <auto Field>
QString dbl(const clsTRS& t)
{
    return companyfields::dbl(t.*Field);
}

template <auto Field>
QString whole(const clsTRS& t)
{
    return companyfields::integer(t.*Field);
}

template <auto Field>
QString text(const clsTRS& t)
{
    // Goes out as held; the writer puts each value on one line and trims it when it joins the
    // lines.
    return t.*Field;
}

template <auto Field>
QString optional(const clsTRS& t)
{
    return companyfields::optional(t.*Field);
}

template <auto Field>
QString date(const clsTRS& t)
{
    return companyfields::dashedDate(t.*Field);
}

// A growth held in percent, written as a fraction; empty when not judged.
template <auto Field>
QString fraction(const clsTRS& t)
{
    const rt::Variant& percent = t.*Field;
    // Null and empty both have to be caught before CSng, or a growth that was not judged would go
    // out as a number. A growth of 12.5 goes out as 0.125. The empty line is read back as 0, which
    // the reader turns into null again only when the high EPS estimate is 0.
    if (percent.isNull() || percent.isEmpty())
        return {};
    return companyfields::single(rt::CSng(percent) / 100.0f);
}

QString analystsGrowthFraction(const clsTRS& t)
{
    // This rate is a plain number with no missing state, so it is written without a check: 12.5
    // percent goes out as 0.125, and read::analystsGrowth multiplies it back.
    return companyfields::single(t.ACE_EarningsGrowthRate / 100.0f);
}

QString fifthYearAhead(const clsTRS& t)
{
    return companyfields::integer(t.LastFiscalYearofData() + 5);
}

template <int Quarter, int Code>
QString quarterFigure(const clsTRS& t)
{
    // Quarter counts the visible quarters from 1, the oldest, to 8, the latest; a missing figure
    // leaves the line empty.
    return companyfields::fixedOrEmpty(t.visibleQuarter(Quarter).getData(Code));
}

// 100 x (quarter 8 / quarter 4 - 1), the last quarter against the same one a year
// before; 0 when the year-ago figure is 0 or missing.
template <int Code>
QString yearOnYearChange(const clsTRS& t)
{
    const clsQuarter& recent = t.visibleQuarter(8);
    const clsQuarter& yearAgo = t.visibleQuarter(4);
    if (!yearAgo.notNull(Code) || yearAgo.GetValue(Code).toDouble() == 0)
        return companyfields::single(0);
    return companyfields::single(static_cast<float>(
        100 * (recent.GetValue(Code).toDouble() / yearAgo.GetValue(Code).toDouble() - 1)));
}

QString lastQuarterMonth(const clsTRS& t)
{
    return companyfields::integer(t.LastQuarterMonth());
}

QString lastQuarterYear(const clsTRS& t)
{
    return companyfields::integer(t.LastQuarterYear());
}

// The study is not looked at; the parameter is there because the table needs the signature of
// ValueLine::Write.
QString sectorHeading(const clsTRS& /*t*/)
{
    return QStringLiteral("Sector");
}

} // namespace written

// How a value is read back: each form 0 when the line holds no number, unless it says
// missing.
namespace read {

template <auto Field>
void fixed(clsTRS& t, const QString& text)
{
    // Goes through the fixed-point type on its way to the float, so the field gets that type's
    // precision; single below converts the text directly.
    t.*Field = static_cast<float>(SafeCCur(text).toDouble());
}

template <auto Field>
void single(clsTRS& t, const QString& text)
{
    t.*Field = SafeCSng(text);
}

template <auto Field>
void dbl(clsTRS& t, const QString& text)
{
    t.*Field = SafeCDbl(text);
}

template <auto Field>
void whole(clsTRS& t, const QString& text)
{
    t.*Field = SafeCInt(text);
}

template <auto Field>
void text(clsTRS& t, const QString& line)
{
    t.*Field = OneLineText(line);
}

template <auto Field>
void date(clsTRS& t, const QString& text)
{
    t.*Field = SafeCDate(text);
}

template <auto Field>
void fixedOrMissing(clsTRS& t, const QString& text)
{
    // Keeps a missing value apart from 0, so the field must be a Variant, which can hold null.
    t.*Field = ParseCurrencyOrNull(text);
}

template <auto Field>
void singleVariant(clsTRS& t, const QString& text)
{
    // The field is a Variant, but a line without a number gives it 0 here, where fixedOrMissing
    // would give null.
    t.*Field = rt::Variant(SafeCSng(text));
}

// A fraction read as the percent the study holds.
template <auto Field>
void percent(clsTRS& t, const QString& text)
{
    // The inverse of written::fraction: 0.125 is read as 12.5.
    t.*Field = rt::Variant(SafeCSng(text) * 100.0f);
}

void analystsGrowth(clsTRS& t, const QString& text)
{
    // The fraction is taken to fixed point first and scaled afterwards, so the precision is that
    // of the fraction in the file, not of the percent.
    t.ACE_EarningsGrowthRate = static_cast<float>(SafeCCur(text).toDouble()) * 100.0f;
}

} // namespace read

// The reader tests for this and does not even look the line up, so a file that ends before such a
// line is not refused for it. The highest line read through this table is 248.
constexpr trsfile::ValueLine::Read NotRead = nullptr;

using namespace QuarterIndex;

// A new row goes in at the place of its line. Two rows with the same line would still pass the
// order check below, and the writer would keep only the later one. A row must also stay off the
// lines of the blocks and of trsfile::line, since the writer fills those after the table and would
// replace its value. A value written on two lines has a read function on one of them only.
constexpr trsfile::ValueLine Values[] = {
    {91, written::single<&clsTRS::CurrentPrice>, read::fixed<&clsTRS::CurrentPrice>},
    // Read, then computed again from the price and the quarters.
    {92, written::single<&clsTRS::CurrentPE>, read::fixed<&clsTRS::CurrentPE>},
    {93, written::single<&clsTRS::CurrentDiv>, read::fixed<&clsTRS::CurrentDiv>},
    {95, written::whole<&clsTRS::NumberOfYears>, read::whole<&clsTRS::NumberOfYears>},
    {96, written::single<&clsTRS::WeekHigh52>, read::fixed<&clsTRS::WeekHigh52>},
    {97, written::single<&clsTRS::WeekLow52>, read::fixed<&clsTRS::WeekLow52>},
    {98, written::single<&clsTRS::CommonIssued>, read::fixed<&clsTRS::CommonIssued>},
    {102, written::single<&clsTRS::TotalDebt>, read::fixed<&clsTRS::TotalDebt>},
    {104, written::quarterFigure<8, Sales>, NotRead},
    {105, written::quarterFigure<4, Sales>, NotRead},
    {106, written::quarterFigure<8, EPS>, NotRead},
    {107, written::quarterFigure<4, EPS>, NotRead},
    {108, written::fifthYearAhead, NotRead},
    {109, written::single<&clsTRS::ACE_FutureEarnings>, read::fixed<&clsTRS::ACE_FutureEarnings>},
    // Read from line 145.
    {110, written::single<&clsTRS::SelectedLowPrice>, NotRead},
    {111, written::single<&clsTRS::SelectedHighPE>, read::fixed<&clsTRS::SelectedHighPE>},
    {112, written::single<&clsTRS::SelectedLowPE>, read::fixed<&clsTRS::SelectedLowPE>},
    {113, written::single<&clsTRS::HighYield>, read::single<&clsTRS::HighYield>},
    {124, written::single<&clsTRS::LowEPSEstimate>, read::fixed<&clsTRS::LowEPSEstimate>},
    {125, written::yearOnYearChange<EPS>, NotRead},
    {126, written::fraction<&clsTRS::ProjEPSGrowth>, read::percent<&clsTRS::ProjEPSGrowth>},
    {127, written::yearOnYearChange<Sales>, NotRead},
    {128, written::fraction<&clsTRS::ProjSalesGrowth>, read::percent<&clsTRS::ProjSalesGrowth>},
    // The results below are computed again on reading.
    {129, written::dbl<&clsTRS::CurrentDivYield>, NotRead},
    {130, written::dbl<&clsTRS::AverageYield>, NotRead},
    {131, written::single<&clsTRS::HistEPSGrowth>, read::single<&clsTRS::HistEPSGrowth>},
    {132, written::single<&clsTRS::Avg5YrPE>, NotRead},
    {133, written::single<&clsTRS::UpDownRatio>, NotRead},
    {135, written::single<&clsTRS::ProjPreTaxProfit>, read::fixed<&clsTRS::ProjPreTaxProfit>},
    {136, written::single<&clsTRS::ProjTaxRate>, read::single<&clsTRS::ProjTaxRate>},
    {137, written::dbl<&clsTRS::ProjPrefDiv>, read::dbl<&clsTRS::ProjPrefDiv>},
    {138, written::single<&clsTRS::ProjLiab>, read::fixed<&clsTRS::ProjLiab>},
    {139, written::single<&clsTRS::ProjShares>, read::fixed<&clsTRS::ProjShares>},
    {143, written::single<&clsTRS::HistSalesGrowth>, read::single<&clsTRS::HistSalesGrowth>},
    {144, written::single<&clsTRS::AverageReturnEquity>, read::single<&clsTRS::AverageReturnEquity>},
    {145, written::single<&clsTRS::SelectedLowPrice>, read::fixed<&clsTRS::SelectedLowPrice>},
    {148, written::optional<&clsTRS::Perc_div_payout>, read::fixedOrMissing<&clsTRS::Perc_div_payout>},
    {149, written::single<&clsTRS::HighEPSEstimate>, read::fixed<&clsTRS::HighEPSEstimate>},
    // Read from line 149.
    {150, written::single<&clsTRS::HighEPSEstimate>, NotRead},
    {151, written::single<&clsTRS::ProjExtremeHighPrice>, read::fixed<&clsTRS::ProjExtremeHighPrice>},
    {197, written::optional<&clsTRS::TotalReturn>, read::singleVariant<&clsTRS::TotalReturn>},
    // Read from line 126.
    {198, written::fraction<&clsTRS::ProjEPSGrowth>, NotRead},
    {199, written::single<&clsTRS::ProjSeverePrice>, read::fixed<&clsTRS::ProjSeverePrice>},
    {226, written::dbl<&clsTRS::Perc_inside_owner>, read::dbl<&clsTRS::Perc_inside_owner>},
    {227, written::dbl<&clsTRS::InstOwner>, read::dbl<&clsTRS::InstOwner>},
    {228, written::dbl<&clsTRS::full_Dil_shares>, read::dbl<&clsTRS::full_Dil_shares>},
    {229, written::analystsGrowthFraction, read::analystsGrowth},
    {232, written::whole<&clsTRS::FiscalYearEndMonth>, read::whole<&clsTRS::FiscalYearEndMonth>},
    {236, written::text<&clsTRS::Name>, read::text<&clsTRS::Name>},
    {237, written::text<&clsTRS::ticker>, read::text<&clsTRS::ticker>},
    {238, written::text<&clsTRS::exchange>, read::text<&clsTRS::exchange>},
    {239, written::text<&clsTRS::Source>, read::text<&clsTRS::Source>},
    {240, written::date<&clsTRS::DateOfData>, read::date<&clsTRS::DateOfData>},
    {241, written::text<&clsTRS::Reference>, read::text<&clsTRS::Reference>},
    {242, written::text<&clsTRS::PreparedBy>, read::text<&clsTRS::PreparedBy>},
    {244, written::text<&clsTRS::Industry>, read::text<&clsTRS::Industry>},
    {245, written::dbl<&clsTRS::StockSplitIndicator>, read::dbl<&clsTRS::StockSplitIndicator>},
    {246, written::single<&clsTRS::PreferredStock>, read::fixed<&clsTRS::PreferredStock>},
    {247, written::single<&clsTRS::PreferredDiv>, read::fixed<&clsTRS::PreferredDiv>},
    {248, written::single<&clsTRS::EstTaxRate>, read::single<&clsTRS::EstTaxRate>},
    // The calendar is read from lines 255 and 256.
    {270, written::lastQuarterMonth, NotRead},
    {271, written::lastQuarterYear, NotRead},
    {401, written::sectorHeading, NotRead},
};

// The reader takes the values in this order.
static_assert(std::ranges::is_sorted(Values, std::ranges::less{}, &trsfile::ValueLine::line));

} // namespace

std::span<const trsfile::ValueLine> trsfile::ValueLines()
{
    // The span points at a constant with static storage, so callers may keep it as long as they
    // like.
    return Values;
}
