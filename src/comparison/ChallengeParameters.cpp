#include "ChallengeParameters.h"

#include "ChallengeComputation.h"

#include "platform/runtime/Convert.h"

namespace {

constexpr int TitleLength = 21;

bool within(const std::optional<double>& value, double low, double high)
{
    return value && *value >= low && *value <= high;
}

} // namespace

std::optional<double> ReadChallengeNumber(const QString& text)
{
    if (!rt::IsNumeric(text))
        return std::nullopt;
    return rt::CDbl(rt::Variant(text));
}

bool ChallengeParametersAcceptable(const ChallengeParameterTexts& texts, std::optional<double> sharesOwned,
                                   bool feeUsed)
{
    if (!ReadChallengeNumber(texts.price))
        return false;
    const std::optional<double> sell = ReadChallengeNumber(texts.sell);
    if (!sell || *sell <= 0 || (sharesOwned && *sell > *sharesOwned))
        return false;
    if (!within(ReadChallengeNumber(texts.taxRate), 0, 100))
        return false;
    const std::optional<double> fee = ReadChallengeNumber(texts.flatFee);
    return !feeUsed || (fee && *fee >= 0);
}

QString ChallengeTitleName(const QString& name)
{
    return name.left(TitleLength);
}

QString BrokerTypeName(std::int16_t brokerType)
{
    switch (brokerType) {
    case BrokerTypes::Discount:
        return QStringLiteral("Discount");
    case BrokerTypes::FlatFee:
        return QStringLiteral("Flat Fee");
    default:
        return QStringLiteral("Full Service");
    }
}
