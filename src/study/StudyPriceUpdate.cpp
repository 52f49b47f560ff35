// The price of a study from the quote service.

#include "clsTRS.h"

#include "frame/InternetService.h"
#include "frame/MessageService.h"
#include "frame/TextProcedures.h"
#include "frame/clsCollector.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <cmath>

namespace {

// A 52-week figure of the quote is taken only as a price: the service sends "N/A" and
// the like for symbols it knows little of.
bool isPriceText(const rt::Variant& value)
{
    if (value.isNull() || !rt::IsNumeric(value))
        return false;
    try {
        const double price = rt::CDbl(value);
        return std::isfinite(price) && price > 0;
    } catch (const rt::Error&) {
        return false;
    }
}

} // namespace

bool clsTRS::GetCurrentPrice()
{
    InternetService* internet = internetService();
    if (!internet || !internet->isOnLine()) {
        ShowNoInternetConnection();
        return false;
    }
    clsCollector quote;
    internet->getPice(StripTrailingDigits(ticker), quote);
    const bool result = rt::CBool(quote.item(QStringLiteral("result")));
    if (!result) {
        ShowMessage(QStringLiteral("Error getting price information.  Perhaps the ticker is invalid or the web "
                                   "server is down at the moment."));
        return false;
    }
    try {
        SetCompanyData(12, quote.item(QStringLiteral("price")));
        SetCompanyData(13, quote.item(QStringLiteral("Date")));
        if (isPriceText(quote.item(QStringLiteral("high"))))
            SetCompanyData(14, quote.item(QStringLiteral("high")));
        if (isPriceText(quote.item(QStringLiteral("low"))))
            SetCompanyData(15, quote.item(QStringLiteral("low")));
    } catch (const rt::Error&) {
        // "result" vouches for the price and the date; a figure past the single range
        // leaves the study as far as it was set.
    }
    return true;
}

bool clsTRS::UpdatePrice()
{
    if (!ShowPriceUpdateStatus([this] { return GetCurrentPrice(); }))
        return false;
    CalcDataOnTRS();
    return true;
}
