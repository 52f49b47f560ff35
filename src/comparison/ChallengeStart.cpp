/*
 * Starts a challenge from a stored holding by taking the holding's collector and copying onto it
 * the tax and brokerage settings of its portfolio.
 */
#include "ChallengeStart.h"

#include "frame/PortfolioService.h"
#include "frame/clsCollector.h"

#include "platform/runtime/Convert.h"

#include <QString>

std::shared_ptr<clsCollector> NewChallengeCollector(std::int32_t holdingID)
{
    PortfolioService* portfolios = portfolioService();
    if (!portfolios)
        return nullptr;
    std::shared_ptr<clsCollector> challenge = portfolios->getHoldingInfo(holdingID);
    if (!challenge)
        return nullptr;
    const rt::Variant portfolioID = challenge->item(QStringLiteral("portfolioID"));
    const std::shared_ptr<clsCollector> portfolio =
        rt::IsNumeric(portfolioID) ? portfolios->getPortInfo(rt::CLng(portfolioID)) : nullptr;
    // Without a portfolio the holding's own values are still returned.
    if (!portfolio)
        return challenge;
    // A key that the portfolio lacks or holds as Null leaves the challenge's entry untouched.
    for (const char* key : {"TaxRate", "BrokerType", "FlatFee"}) {
        const QString name = QString::fromLatin1(key);
        if (!portfolio->keyIsMissing(name) && !portfolio->item(name).isNull())
            challenge->item(name, portfolio->item(name));
    }
    return challenge;
}
