/*
 * Works out what each company competes with on the worksheet's scored rows, keeps the best of each
 * row and finds the winning cells and columns. CriterionValue supplies a value, storeCell keeps it
 * and has UpdateBest apply the row's rule, and findWinners later compares the cells with the bests
 * and adds up the scores. A drawing must call clearValues first, and the options must be set
 * before cells are stored, since the bests depend on them. The row constants, the table in
 * PVXCriteria and the switch in CriterionValue share one row order and must change together.
 */
#include "PVXScores.h"

#include "clsPVXCompany.h"

#include "frame/Settings.h"

#include <algorithm>

namespace {

constexpr int TrendPretaxRow = 4;
constexpr int TrendROERow = 5;
constexpr int EarningsPriceRow = 6;
constexpr int CurrentPERow = 12;
constexpr int ZoneRow = 13;
constexpr int Line23Row = 16;
constexpr int DilutionRow = 17;
constexpr int Line27Row = 19;
constexpr int Line28Row = 20;
constexpr std::int16_t PEGOption = 6;

const QString NMF = QStringLiteral("NMF");

// Null is a cell without a value and Empty one never set; neither competes. A zero is a value and
// is not missing.
bool isMissing(const rt::Variant& value)
{
    return value.isNull() || value.isEmpty();
}

// a < b as the runtime compares values: numbers by value, texts by their characters
// (with case), a number before any text.
bool lessThan(const rt::Variant& a, const rt::Variant& b)
{
    if (a.isString() && b.isString())
        return a.rawString().compare(b.rawString(), Qt::CaseSensitive) < 0;
    // With exactly one text, a is the smaller just when it is the number: 5 is below "A", and "A"
    // is not below 5.
    if (a.isString() || b.isString())
        return !a.isString();
    return a.toDouble() < b.toDouble();
}

// A missing value equals nothing, not even another missing one, so a blank cell cannot win. Exact
// comparison of numbers is enough because a best is a copy of one of the cells.
bool sameValue(const rt::Variant& a, const rt::Variant& b)
{
    if (isMissing(a) || isMissing(b))
        return false;
    if (a.isString() || b.isString())
        return a.isString() && b.isString() && a.rawString() == b.rawString();
    return a.toDouble() == b.toDouble();
}

// The comparison heeds case, so "Up" would not win.
bool isTrendWinner(const rt::Variant& value)
{
    return value.isString() && (value.rawString() == QLatin1String("UP") || value.rawString() == QLatin1String("EVEN"));
}

// A current P/E, a PEG or a price per five-year earnings of 0 or below tells of no
// earnings or of a loss, not of a bargain: it competes on no lower-wins row.
bool meaninglessRatio(int row, std::int16_t option, const rt::Variant& value)
{
    const bool ratioRow = row == EarningsPriceRow || row == CurrentPERow ||
                          ((row == Line27Row || row == Line28Row) && option == PEGOption);
    return ratioRow && !value.isString() && value.toDouble() <= 0;
}

rt::Variant orNMF(const rt::Variant& value)
{
    return isMissing(value) ? rt::Variant(NMF) : value;
}

rt::Variant earningsPrice(const clsPVXCompany& c)
{
    // A five-year total of 0 gives Null instead of a division by zero. A price of 40 against a
    // total of 20 gives 2.
    if (isMissing(c.Currentprice) || isMissing(c.EstEPS_5YrTotal) || c.EstEPS_5YrTotal.toDouble() == 0)
        return rt::Variant::null();
    return rt::Variant(c.Currentprice.toDouble() / c.EstEPS_5YrTotal.toDouble());
}

// Shares added by conversions, as a fraction of the common; "NMF" without common shares.
rt::Variant dilution(const clsPVXCompany& c)
{
    if (isMissing(c.CommonIssued))
        return rt::Variant::null();
    const float common = c.CommonIssued.toSingle();
    // Tested before the diluted shares, so a company without common shares shows "NMF" even when
    // those are missing too.
    if (common == 0.0f)
        return rt::Variant(NMF);
    if (isMissing(c.Full_Dil_Shares))
        return rt::Variant::null();
    const float ratio = c.Full_Dil_Shares.toSingle() / common;
    // With 100 common and 110 fully diluted shares the result is 0.1. A diluted count of 0 gives
    // 0, not -1, which would otherwise win this lower-wins row.
    return rt::Variant(ratio == 0.0f ? 0.0f : ratio - 1.0f);
}

// The yields and returns of line 23 are all worked out from the forecast high.
rt::Variant line23Value(const clsPVXCompany& c, std::int16_t option)
{
    if (!c.hasForecast())
        return rt::Variant(NMF);
    switch (option) {
    case 1:
        return orNMF(c.TotalReturn);
    case 2:
        return orNMF(c.PAR);
    default:
        // Unlike the other two options, a missing combined yield stays missing here and does not
        // turn into "NMF". Neither competes.
        return c.CombinedEstYield;
    }
}

} // namespace

const std::array<PVXCriterion, PVXRowCount>& PVXCriteria()
{
    using R = PVXRule;
    static const std::array<PVXCriterion, PVXRowCount> criteria{{
        {1, R::Higher},  {2, R::Higher},  {3, R::Higher},  {4, R::Higher},  {5, R::Trend},
        {6, R::Trend},   {8, R::Lower},   {11, R::Higher}, {12, R::Higher}, {13, R::Higher},
        {14, R::Higher}, {15, R::Higher}, {16, R::Lower},  {20, R::BuyZone}, {21, R::Higher},
        {22, R::Higher}, {23, R::Higher}, {25, R::Lower},  {26, R::Lower},  {27, R::Option},
        {28, R::Option},
    }};
    return criteria;
}

int PVXRowOfLine(int line)
{
    const auto& criteria = PVXCriteria();
    for (int row = 0; row < PVXRowCount; ++row) {
        if (criteria[static_cast<std::size_t>(row)].line == line)
            return row;
    }
    return -1;
}

QString getCriteriaTitle(int line, int option)
{
    static const QString line23[] = {QStringLiteral("Combined Estimated Yield"), QStringLiteral("Total Return"),
                                     QStringLiteral("Projected Average Return")};
    static const QString optional[] = {QStringLiteral("None"),
                                       QStringLiteral("Debt/Capital Ratio"),
                                       QStringLiteral("Earnings Stability (R2)"),
                                       QStringLiteral("Relative Value"),
                                       QStringLiteral("Total Sales"),
                                       QStringLiteral("Projected Relative Value"),
                                       QStringLiteral("P/E:Projected Growth Rate")};
    if (line == 23 && option >= 0 && option <= 2)
        return line23[option];
    if ((line == 27 || line == 28) && option >= 0 && option <= 6)
        return optional[option];
    return QString();
}

// The numbers must agree with the titles in getCriteriaTitle and the rules in updateByOption. The
// Empty of option 0 counts as missing, so the row gets no best and is not scored.
rt::Variant GetOptionalData(const clsPVXCompany& company, int option)
{
    switch (option) {
    case 1:
        return company.DebtCapital;
    case 2:
        return company.R2;
    case 3:
        return company.RelativeValue;
    case 4:
        return company.Sales;
    case 5:
        return company.ProjRelativeValue;
    case 6:
        return company.PEProjGrowth;
    default:
        return rt::Variant();
    }
}

std::optional<PVXPriceZones> PriceZonesOf(const clsPVXCompany& company)
{
    if (!company.hasForecast() || isMissing(company.SelectedLowPrice) || isMissing(company.ProjExtremeHighPrice))
        return std::nullopt;
    PVXPriceZones zones;
    zones.low = company.SelectedLowPrice.toSingle();
    zones.high = company.ProjExtremeHighPrice.toSingle();
    // With a low of 30, a high of 90 and a factor of 3 the zone is 20, so buying ends at 50 and
    // selling starts at 70.
    zones.zone = (zones.high - zones.low) / static_cast<float>(ZoningFactorInUse());
    return zones;
}

QString ZoneWordOf(const clsPVXCompany& company)
{
    // Without a forecast the word is "NMF", which does not compete, while a company that merely
    // lacks a price is a "Hold".
    if (!company.hasForecast())
        return NMF;
    QString word = QStringLiteral("Hold");
    const std::optional<PVXPriceZones> zones = PriceZonesOf(company);
    if (!zones || isMissing(company.Currentprice))
        return word;
    const float price = company.Currentprice.toSingle();
    if (price < zones->low + zones->zone)
        word = QStringLiteral("Buy");
    // Tested last so that "Sell" replaces "Buy" when both hold, which needs a high below the low:
    // with 60, 30 and a zone of -10, a price of 45 is below 50 and above 40. A price exactly on a
    // limit stays "Hold".
    if (price > zones->high - zones->zone)
        word = QStringLiteral("Sell");
    return word;
}

rt::Variant CriterionValue(int row, const clsPVXCompany& c, const PVXOptions& options)
{
    switch (row) {
    case 0: return c.HistSalesGrowth;
    case 1: return c.ProjSalesGrowth;
    case 2: return c.HistEPSGrowth;
    case 3: return c.ProjEPSGrowth;
    case TrendPretaxRow: return c.TrendPretax;
    case TrendROERow: return c.TrendROE;
    case EarningsPriceRow: return earningsPrice(c);
    case 7: return c.Max5YrPE;
    case 8: return c.Avg5YrHighPE;
    case 9: return c.Avg5YrPE;
    case 10: return c.Avg5yrLowPE;
    case 11: return c.Min5YrPE;
    case CurrentPERow: return c.CurrentPE;
    case ZoneRow: return ZoneWordOf(c);
    // The ratio rests on the forecast, so a stored one is not used when the company has none.
    case 14: return c.hasForecast() ? c.UpDownRatio : rt::Variant(NMF);
    case 15: return c.CurrentDivYield;
    case Line23Row: return line23Value(c, options.line23);
    case DilutionRow: return dilution(c);
    case 18: return c.Perc_div_payout;
    case Line27Row: return GetOptionalData(c, options.Line27);
    case Line28Row: return GetOptionalData(c, options.Line28);
    default: return rt::Variant();
    }
}

// The bests must be Empty, not Null: updateLower, updateHigher and findWinners recognise a row
// without a best by isEmpty.
void PVXScores::clearValues()
{
    for (auto& column : cellValues)
        column.fill(rt::Variant::null());
    bestValues.fill(rt::Variant());
}

void PVXScores::storeCell(int row, int column, const rt::Variant& value)
{
    // A position outside the table is ignored, which lets UpdateBest index without a check of its
    // own.
    if (row < 0 || row >= PVXRowCount || column < 0 || column >= PVXMaxCompanies)
        return;
    cellValues[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = value;
    UpdateBest(row, column);
}

void PVXScores::UpdateBest(int row, int column)
{
    const rt::Variant& value = cellValues[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    // "NMF" has to be skipped here: a text ranks above any number, so it would become the best of
    // a higher-wins row.
    if (isMissing(value) || (value.isString() && value.rawString() == NMF))
        return;
    const std::int16_t option = row == Line27Row ? options.Line27 : options.Line28;
    if (meaninglessRatio(row, option, value))
        return;
    if (row == Line27Row || row == Line28Row) {
        updateByOption(row, option, value);
        return;
    }
    // Trend and zone rows also go through updateHigher. Their best only marks that the row has
    // values, as wins judges trends by the word and findWinners replaces the zone row's best.
    if (PVXCriteria()[static_cast<std::size_t>(row)].rule == PVXRule::Lower)
        updateLower(row, value);
    else
        updateHigher(row, value);
}

void PVXScores::updateLower(int row, const rt::Variant& value)
{
    rt::Variant& best = bestValues[static_cast<std::size_t>(row)];
    if (best.isEmpty() || lessThan(value, best))
        best = value;
}

// An unset best counts as 0, or as the empty text for texts, so a number must be above 0 to become
// the best. A row holding only -3 and 0 keeps no best and has no winner.
void PVXScores::updateHigher(int row, const rt::Variant& value)
{
    rt::Variant& best = bestValues[static_cast<std::size_t>(row)];
    const rt::Variant unset = value.isString() ? rt::Variant(QString()) : rt::Variant(0.0);
    if (lessThan(best.isEmpty() ? unset : best, value))
        best = value;
}

void PVXScores::updateByOption(int row, std::int16_t option, const rt::Variant& value)
{
    switch (option) {
    case 1:
    case 6:
        updateLower(row, value);
        break;
    case 2:
    case 4:
        updateHigher(row, value);
        break;
    // Relative values compete only within a band, and the lowest inside it wins: of 85, 95 and 105
    // the best here is 95, because 85 lies below 90.
    case 3:
        if (value.toDouble() >= 90 && value.toDouble() <= 110)
            updateLower(row, value);
        break;
    case 5:
        if (value.toDouble() >= 80 && value.toDouble() <= 100)
            updateLower(row, value);
        break;
    default:
        break;
    }
}

// Each cell equal to the row's best wins, so companies that tie are all circled.
bool PVXScores::wins(int row, int column) const
{
    const rt::Variant& cell = cellValues[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    if (row == TrendPretaxRow || row == TrendROERow)
        return isTrendWinner(cell);
    return sameValue(cell, bestValues[static_cast<std::size_t>(row)]);
}

PVXWinners PVXScores::findWinners(int companyCount, const std::function<bool(int)>& rowCircled, bool useWeights,
                                  const QString& weights)
{
    // Compared as texts, "Sell" ranks above "Hold" and "Buy", so the best gathered while storing
    // would pick the wrong word.
    bestValues[ZoneRow] = rt::Variant(QStringLiteral("Buy"));
    const int companies = std::clamp(companyCount, 0, PVXMaxCompanies);
    PVXWinners result;
    for (int row = 0; row < PVXRowCount; ++row) {
        const std::optional<int> digit = WeightDigit(weights, row);
        // A row without a weight digit holds nullopt, which does not equal 0. Such a row is still
        // circled, but adds 0 to the score.
        if (bestValues[static_cast<std::size_t>(row)].isEmpty() || !rowCircled(row) ||
            (useWeights && digit == 0))
            continue;
        for (int column = 0; column < companies; ++column) {
            if (!wins(row, column))
                continue;
            result.cells.emplace_back(column, row);
            result.scores[static_cast<std::size_t>(column)] += useWeights ? digit.value_or(0) : 1;
        }
    }
    // Columns without a company keep a score of 0, and the test for at least 1 keeps them from
    // sharing the top. Columns that tie for the top score are all listed.
    const int top = *std::max_element(result.scores.begin(), result.scores.end());
    if (top >= 1) {
        for (int column = 0; column < PVXMaxCompanies; ++column) {
            if (result.scores[static_cast<std::size_t>(column)] == top)
                result.headings.push_back(column);
        }
    }
    return result;
}
