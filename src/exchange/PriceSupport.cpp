/*
 * Supports the price update screens: it checks for open company windows, loads a price file as
 * text, lists companies with old prices and fills and applies manual entries. A manual entry is
 * converted and checked by readEntry, handed to ApplyCompanyPrice, and returned as display text
 * with the adjusted high and low. Trouble with a file or an entry is shown to the user here and
 * also signalled in the return value, so callers need no message of their own.
 */
#include "PriceSupport.h"

#include "PriceLines.h"
#include "PriceRule.h"

#include "frame/Conversions.h"
#include "frame/MessageService.h"
#include "frame/PathProcedures.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "library/CurrentLibrary.h"
#include "shell/RegistryCommands.h"

#include "platform/db/Database.h"
#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RegularFile.h"

#include <QFile>

namespace {

QString shown(const rt::Variant& value, const QString& pattern)
{
    // Null becomes an empty cell; an empty pattern means the plain text conversion instead of a
    // format.
    if (value.isNull())
        return QString();
    return pattern.isEmpty() ? rt::CStr(value) : rt::Format(value, pattern);
}

QString text(const rt::Variant& value)
{
    return value.isNull() ? QString() : value.toString();
}

QString manualRowsSql(bool portfolio)
{
    // ManualPriceRows reads these columns by index, so their order is fixed. The LEFT JOIN keeps
    // companies without an exchange in the list.
    const QString columns = QStringLiteral(
        "SELECT c.CompanyId, c.Name, c.Ticker, e.Exchange, c.CurrentPriceDate, c.CurrentPrice, c.WeekHigh52, "
        "c.WeekLow52, c.HWKRec FROM Company c LEFT JOIN Exchange e ON e.ExchangeId = c.ExchangeID");
    if (!portfolio)
        return columns + QStringLiteral(" ORDER BY c.Name, c.CompanyId");
    return columns + QStringLiteral(" WHERE c.CompanyId IN (SELECT CompanyID FROM PortfolioShares "
                                    "WHERE PortfolioID = ?) ORDER BY c.Name, c.CompanyId");
}

// The reason of a failed entry, or the entry's values for the price rule.
CompanyPrice readEntry(std::int32_t id, const ManualPriceEntry& entry)
{
    // Anything that does not convert throws, and negative figures are refused with a text meant
    // for the user. High and low are both set on return, so callers may dereference them.
    CompanyPrice price;
    price.id = id;
    price.priceDate = rt::CDate(rt::Variant(entry.priceDate));
    price.price = ParseFraction(entry.price);
    price.highPrice = ParseFraction(entry.high);
    price.lowPrice = ParseFraction(entry.low);
    if (price.price < 0)
        throw rt::Error(5, QStringLiteral("Price cannot be negitive!"));
    if (*price.highPrice < 0)
        throw rt::Error(5, QStringLiteral("High price cannot be negitive!"));
    if (*price.lowPrice < 0)
        throw rt::Error(5, QStringLiteral("Low price cannot be negitive!"));
    return price;
}

QString threeDecimals(float value)
{
    return rt::Format(rt::Variant(value), QStringLiteral("###.000"));
}

} // namespace

bool CheckNoCompaniesOpen()
{
    // True means that windows are open and the user has been told, so the caller should not go on.
    // The button pressed makes no difference.
    if (OpenCompanyWindowCount() <= 0)
        return false;
    ShowMessage(QStringLiteral("Please close all companies prior to updating prices."), MessageButtons::OKCancel,
                MessageIcon::None, QStringLiteral("Close Companies"));
    return true;
}

std::optional<QString> ReadPriceText(const QString& path)
{
    QFile file;
    QString unopened;
    if (!rt::OpenRegularFile(file, path, unopened)) {
        // Said here, or the user would meet an empty preview as if the file held no prices.
        ShowMessage(path + QStringLiteral(" cannot be read as a price file: ") + unopened + QLatin1Char('.'),
                    MessageButtons::OK, MessageIcon::Critical, QStringLiteral("Can't Import"));
        return std::nullopt;
    }
    // The size limit is applied while reading, and a file over it is refused whole rather than cut
    // off, which could drop prices unnoticed.
    const std::optional<QByteArray> bytes = ReadAtMost(file, MaxPriceFileBytes);
    if (!bytes) {
        ShowMessage(path + QStringLiteral(" is too large for a price file."), MessageButtons::OK,
                    MessageIcon::Critical, QStringLiteral("Can't Import"));
        return std::nullopt;
    }
    return rt::fromCp1252(*bytes);
}

std::vector<StaleCompany> StaleCompanies(db::Database& library)
{
    // The cutoff lies StatePricePeriod days before today and the comparison is strict: with a
    // period of 7, a price exactly 7 days old is not yet stale. A company with a Null price date
    // does not match either.
    const rt::Date cutoff = rt::DateAdd(QStringLiteral("d"), -StatePricePeriod, rt::Today());
    std::vector<StaleCompany> stale;
    for (db::Snapshot rows = library.openQuery(
             QStringLiteral("SELECT CompanyId, Name, CurrentPriceDate FROM Company WHERE CurrentPriceDate < ? "
                            "AND NOT (IgnorePriceDate OR DataLocked) ORDER BY CompanyId"),
             {rt::Variant(cutoff)});
         !rows.eof(); rows.moveNext())
        stale.push_back({rt::CLng(rows.field(0)), text(rows.field(1)), rows.field(2).toDate()});
    return stale;
}

std::vector<ManualPriceRow> ManualPriceRows(db::Database& library, std::int32_t portfolioID)
{
    // -1 stands for the whole library. The parameter is added only for a portfolio, because only
    // that form of the SQL has a placeholder.
    const bool portfolio = portfolioID != -1;
    std::vector<rt::Variant> params;
    if (portfolio)
        params.emplace_back(portfolioID);
    // The library's prices are formatted, a portfolio's are not.
    const QString pricePattern = portfolio ? QString() : QStringLiteral("##.000");
    std::vector<ManualPriceRow> rows;
    for (db::Snapshot r = library.openQuery(manualRowsSql(portfolio), params); !r.eof(); r.moveNext())
        rows.push_back({rt::CLng(r.field(0)), text(r.field(1)), text(r.field(2)), text(r.field(3)),
                        shown(r.field(4), QString()), shown(r.field(5), pricePattern),
                        shown(r.field(6), QStringLiteral("##.000")), shown(r.field(7), QStringLiteral("##.000")),
                        text(r.field(8))});
    return rows;
}

ManualPriceResult ApplyManualPrice(std::int32_t id, const ManualPriceEntry& entry)
{
    ManualPriceResult result;
    db::Database* library = CurrentLibrary();
    try {
        CompanyPrice price = readEntry(id, entry);
        // readEntry comes first, so a bad entry is reported with its own reason even when no
        // library is open. No failure text is requested from ApplyCompanyPrice, so any refusal
        // there gets this one general message.
        if (!library || !ApplyCompanyPrice(*library, price))
            throw rt::Error(5, QStringLiteral("Price could not be updated!"));
        // Taken from price, not from the typed entry, since the rule may have moved the bounds: a
        // high of 40 typed with a price of 42 comes back as "42.000".
        result.priceDate = rt::CStr(rt::Variant(price.priceDate));
        result.price = threeDecimals(price.price);
        result.high = threeDecimals(*price.highPrice);
        result.low = threeDecimals(*price.lowPrice);
        result.hwkRec = price.HWKRec;
    } catch (const rt::Error& error) {
        // A filled failure is what tells the caller that the price was not applied.
        result.failure = error.description();
        ShowMessage(QStringLiteral("An error occurred! ") + result.failure +
                    QStringLiteral(" The price was not updated!"));
    }
    return result;
}
