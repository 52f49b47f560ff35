/*
 * Copies one library row into a record and derives the figures the row does not hold.
 * LoadPVXCompany finds the company, opens the annual table on its primary key and hands both to
 * LoadCurrentCompany, which copies columns first because the derived figures use the copied ones.
 * ApplyExchangeName then replaces the exchange id. A missing input gives a Null figure, except
 * that missing debt counts as no debt.
 */
#include "clsPVXCompany.h"

#include "library/ExchangeLookups.h"

#include "platform/db/Database.h"
#include "platform/db/TableRecordset.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <cmath>
#include <optional>

namespace {

// An empty column gives Null, and a variant that was never set is Empty, such as bookValue when no
// annual row is found. Both must be caught before a conversion.
bool isMissing(const rt::Variant& value)
{
    return value.isNull() || value.isEmpty();
}

// Narrows to single precision, so the formulas built on it are worked out in float; number keeps
// double for the capital sum.
std::optional<float> single(const rt::Variant& value)
{
    if (isMissing(value))
        return std::nullopt;
    return value.toSingle();
}

std::optional<double> number(const rt::Variant& value)
{
    if (isMissing(value))
        return std::nullopt;
    return value.toDouble();
}

// Text columns: an empty column reads as the empty text.
QString text(const rt::Variant& value)
{
    return isMissing(value) ? QString() : value.toString();
}

// The stored fraction as a percentage, halves up to one decimal; the product stays in
// single precision as the stored figure is.
rt::Variant earningsStability(const rt::Variant& rSquared)
{
    const std::optional<float> fraction = single(rSquared);
    if (!fraction)
        return rt::Variant::null();
    // A fraction of 0.8767 gives 876.7; the floor of 877.2 is 877, and dividing by 10 gives 87.7.
    const float product = 1000.0f * *fraction;
    return rt::Variant(std::floor(double{product} + 0.5) / 10);
}

rt::Variant projectedPE(const rt::Variant& currentPE, const rt::Variant& growth)
{
    const std::optional<float> pe = single(currentPE);
    const std::optional<float> g = single(growth);
    if (!pe || !g)
        return rt::Variant::null();
    // Takes one year of growth out of the PE: 23 at 15 percent is 23 / 1.15 = 20. A growth of -100
    // makes the divisor 0 and the result Null.
    const float divisor = 1.0f + *g / 100.0f;
    if (divisor == 0.0f)
        return rt::Variant::null();
    return rt::Variant(*pe / divisor);
}

rt::Variant peToGrowth(const rt::Variant& projPE, const rt::Variant& growth)
{
    const std::optional<float> g = single(growth);
    const std::optional<float> pe = single(projPE);
    // A growth of 0 would be a division by zero, so it gives Null like a missing input. A
    // projected PE of 20 against a growth of 15 gives about 133.3, a percentage.
    if (!g || *g == 0.0f || !pe)
        return rt::Variant::null();
    return rt::Variant(100.0f * *pe / *g);
}

// Debt as a whole percentage of debt, common equity and preferred stock; 0 without
// debt. A capital of 0 (a negative book value can give it) has no ratio.
rt::Variant debtToCapital(const rt::Variant& totalDebt, const rt::Variant& commonIssued,
                          const rt::Variant& bookValue, const rt::Variant& preferred)
{
    const std::optional<double> debt = number(totalDebt);
    // Leaving here before the other inputs are read lets a company without debt get 0 even when no
    // annual row supplied a book value.
    if (!debt || *debt == 0)
        return rt::Variant(0.0);
    const std::optional<double> shares = number(commonIssued);
    const std::optional<double> book = number(bookValue);
    const std::optional<double> pref = number(preferred);
    if (!shares || !book || !pref)
        return rt::Variant::null();
    // Debt 50, 10 shares at a book value of 12 and preferred stock of 30 make a capital of 200, so
    // the result is 25.
    const double capital = *debt + *shares * *book + *pref;
    if (capital == 0)
        return rt::Variant::null();
    return rt::Variant(std::floor(100 * *debt / capital + 0.5));
}

} // namespace

// Starts from a blank record, so nothing of a previously loaded company survives where a column is
// empty or the annual row is absent.
void clsPVXCompany::LoadCurrentCompany(db::TableRecordset& company, db::TableRecordset& annual)
{
    *this = clsPVXCompany();
    auto column = [&company](const char* name) { return company.field(QString::fromLatin1(name)); };

    companyID = column("CompanyId").toLong();
    ticker = text(column("Ticker"));
    Name = text(column("Name"));
    HistSalesGrowth = column("HistSalesGrowth");
    ProjSalesGrowth = column("ProjSalesGrowth");
    HistEPSGrowth = column("HistEPSGrowth");
    ProjEPSGrowth = column("ProjEPSGrowth");
    AverageProfitMargin = column("AverageProfitMargin");
    TrendPretax = text(column("TrendPreTax"));
    AverageReturnEquity = column("AverageReturnEquity");
    TrendROE = text(column("TrendROE"));
    Perc_inside_owner = column("Perc_inside_owner");
    HighEPSEstimate = column("HighEPSEstimate");
    ProjExtremeHighPrice = column("ProjExtremeHighPrice");
    SelectedLowPrice = column("SelectedLowPrice");
    EstEPS_5YrTotal = column("EstEPS_5YrTotal");
    Min5YrPrice = column("Min5YrPrice");
    Max5YrPrice = column("Max5YrPrice");
    Currentprice = column("CurrentPrice");
    Max5YrPE = column("Max5YrPE");
    Avg5YrHighPE = column("Avg5YrHighPE");
    Avg5YrPE = column("Avg5YrPE");
    Avg5yrLowPE = column("Avg5YrLowPE");
    Min5YrPE = column("Min5YrPE");
    CurrentPE = column("CurrentPE");
    UpDownRatio = column("UpDownRatio");
    CurrentDivYield = column("CurrentDivYield");
    CombinedEstYield = column("CombinedEstYield");
    TotalReturn = column("TotalReturn");
    CommonIssued = column("CommonIssued");
    Full_Dil_Shares = column("full_Dil_shares");
    Perc_div_payout = column("Perc_div_payout");
    const rt::Variant dateOfData = column("DateOfData");
    if (!isMissing(dateOfData))
        DateOfData = dateOfData.toDate();
    exchange = text(column("ExchangeID"));
    PAR = column("PAR");
    RelativeValue = column("RelativeValue");
    ProjRelativeValue = column("ProjRelativeValue");

    // Both lines read fields or columns of the same row; projectedPE needs CurrentPE and
    // ProjEPSGrowth copied above.
    R2 = earningsStability(column("EPSRSquared"));
    ProjPE = projectedPE(CurrentPE, ProjEPSGrowth);

    rt::Variant bookValue;
    const rt::Variant lastYear = column("LastFiscalYear");
    if (!isMissing(lastYear)) {
        // The key is the company id followed by the fiscal year, in that order. The seek moves the
        // caller's annual recordset.
        annual.seek(QStringLiteral("="), {rt::Variant(companyID), lastYear});
        if (!annual.noMatch()) {
            Sales = annual.field(QStringLiteral("Sales"));
            bookValue = annual.field(QStringLiteral("Bk_Val_Shr"));
        }
    }
    DebtCapital = debtToCapital(column("TotalDebt"), CommonIssued, bookValue, column("PreferredStock"));
    // Must follow the ProjPE line, whose result it divides by the growth.
    PEProjGrowth = peToGrowth(ProjPE, ProjEPSGrowth);
}

bool clsPVXCompany::hasForecast() const
{
    return !isMissing(HighEPSEstimate) && HighEPSEstimate.toDouble() != 0;
}

void ApplyExchangeName(clsPVXCompany& company)
{
    // The id is taken out and the field cleared first, so each early exit and the caught error
    // leave an empty name. Run this once per load: a name passed in again is normally not numeric
    // and would be cleared.
    const QString id = company.exchange.trimmed();
    company.exchange.clear();
    if (id.isEmpty() || !rt::IsNumeric(id))
        return;
    try {
        company.exchange = GetExchangeName(rt::CInt(rt::Variant(id)));
    } catch (const rt::Error&) {
        // An id past 16 bits names no exchange.
    }
}

bool LoadPVXCompany(db::Database& library, std::int32_t companyID, clsPVXCompany& record)
{
    db::TableRecordset company = library.openTable(QStringLiteral("Company"));
    company.setIndex(QStringLiteral("PrimaryKey"));
    company.seek(QStringLiteral("="), {rt::Variant(companyID)});
    if (company.noMatch())
        return false;
    db::TableRecordset annual = library.openTable(QStringLiteral("Annual"));
    // LoadCurrentCompany seeks in this index without setting it, so it has to be chosen before the
    // call.
    annual.setIndex(QStringLiteral("PrimaryKey"));
    record.LoadCurrentCompany(company, annual);
    ApplyExchangeName(record);
    return true;
}
