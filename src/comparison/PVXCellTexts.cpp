/*
 * Turns one company's figures into the text of a worksheet cell, chosen by line number. Plain
 * figures are formatted directly in the switch, while price zones, management ownership, dilution
 * and the optional lines go through helpers with their own rules for missing or zero values.
 * Nothing is kept between calls, so cells can be asked for in any order.
 */
#include "PVXCellTexts.h"

#include "PVXScores.h"
#include "clsPVXCompany.h"

#include "frame/DateProcedures.h"

#include "platform/runtime/Format.h"

#include <optional>

namespace {

const QString Tenths = QStringLiteral("##0.0");
const QString GroupedTenths = QStringLiteral("##,##0.0");
const QString Money = QStringLiteral("###,##0.00");
const QString NMF = QStringLiteral("NMF");

bool isMissing(const rt::Variant& value)
{
    return value.isNull() || value.isEmpty();
}

// Two parts joined; nothing when both are missing.
QString joined(const QString& first, const QString& separator, const QString& second)
{
    // With one part missing the separator stays: an absent minimum before 12.00 gives "~12.00".
    return first.isEmpty() && second.isEmpty() ? QString() : first + separator + second;
}

QString money(const rt::Variant& value)
{
    return rt::Format(value, Money);
}

QString money(float value)
{
    return rt::Format(rt::Variant(value), Money);
}

QString zoneRange(const clsPVXCompany& c, int line)
{
    // No forecast and no zones are told apart: the first shows NMF, the second an empty cell.
    if (!c.hasForecast())
        return NMF;
    const std::optional<PVXPriceZones> z = PriceZonesOf(c);
    if (!z)
        return QString();
    // The outer zones are equally wide and the middle one takes the rest. With low 20, high 50 and
    // zone 10, the three lines read 20.00~30.00, 30.00~40.00 and 40.00~50.00.
    const float buyTop = z->low + z->zone;
    const float sellBottom = z->high - z->zone;
    switch (line) {
    case 17:
        return money(z->low) + QLatin1Char('~') + money(buyTop);
    case 18:
        return money(buyTop) + QLatin1Char('~') + money(sellBottom);
    default:
        return money(sellBottom) + QLatin1Char('~') + money(z->high);
    }
}

QString ownedByManagement(const clsPVXCompany& c)
{
    // The test is on the formatted text, so a share of 0.04, which formats as "0.0", also shows as
    // NONE.
    const QString text = rt::Format(c.Perc_inside_owner, Tenths);
    return text == QLatin1String("0.0") ? QStringLiteral("NONE") : text;
}

QString dilutionText(const clsPVXCompany& c)
{
    // The order of the tests matters: a text result is shown as it is, and a missing figure stays
    // empty even when the diluted shares are 0.
    const rt::Variant value = CriterionValue(PVXRowOfLine(25), c, PVXOptions());
    if (value.isString())
        return value.rawString();
    if (isMissing(value))
        return QString();
    if (c.Full_Dil_Shares.toSingle() == 0.0f)
        return QStringLiteral("None");
    return money(value);
}

QString optionText(const clsPVXCompany& c, std::int16_t option)
{
    const rt::Variant value = GetOptionalData(c, option);
    // Option 0 leaves the line empty; option 4 is the one shown without a percent sign.
    if (option == 0 || isMissing(value))
        return QString();
    const QString text = rt::Format(value, GroupedTenths);
    return option == 4 ? text : text + QStringLiteral(" %");
}

QString dateText(const clsPVXCompany& c)
{
    return ShownDate(c.DateOfData, QStringLiteral("Short Date"));
}

} // namespace

QString PVXCellText(int line, const clsPVXCompany& c, const PVXOptions& options)
{
    switch (line) {
    case 1: return rt::Format(c.HistSalesGrowth, Tenths) + QStringLiteral(" %");
    case 2: return rt::Format(c.ProjSalesGrowth, Tenths) + QStringLiteral(" %");
    case 3: return rt::Format(c.HistEPSGrowth, Tenths) + QStringLiteral(" %");
    case 4: return rt::Format(c.ProjEPSGrowth, Tenths) + QStringLiteral(" %");
    case 5: return joined(rt::Format(c.AverageProfitMargin, GroupedTenths), QStringLiteral(" "), c.TrendPretax);
    case 6: return joined(rt::Format(c.AverageReturnEquity, GroupedTenths), QStringLiteral(" "), c.TrendROE);
    case 7: return ownedByManagement(c);
    case 8: return money(c.EstEPS_5YrTotal);
    case 9: return joined(money(c.Min5YrPrice), QStringLiteral("~"), money(c.Max5YrPrice));
    case 10: return money(c.Currentprice);
    case 11: return money(c.Max5YrPE);
    case 12: return money(c.Avg5YrHighPE);
    case 13: return money(c.Avg5YrPE);
    case 14: return money(c.Avg5yrLowPE);
    case 15: return money(c.Min5YrPE);
    case 16: return money(c.CurrentPE);
    case 17:
    case 18:
    case 19: return zoneRange(c, line);
    case 20: return c.hasForecast() ? QLatin1Char('-') + ZoneWordOf(c) + QLatin1Char('-') : NMF;
    case 21: return money(CriterionValue(PVXRowOfLine(21), c, options));
    case 22: return money(c.CurrentDivYield);
    case 23: return money(CriterionValue(PVXRowOfLine(23), c, options));
    case 24: return money(c.CommonIssued);
    case 25: return dilutionText(c);
    case 26: return money(c.Perc_div_payout);
    case 27: return optionText(c, options.Line27);
    case 28: return optionText(c, options.Line28);
    case 29: return dateText(c);
    case 30: return c.exchange;
    default: return QString();
    }
}

QString PVXHeadingName(const clsPVXCompany& company)
{
    return company.Name.left(10);
}

QString PVXHeadingTicker(const clsPVXCompany& company)
{
    return company.ticker.left(10);
}
