#include "ChallengeParameters.h"

#include "ChallengeComputation.h"

#include "platform/runtime/Convert.h"

namespace {

constexpr int TitleLength = 21;

// A box that is no number is taken as 0, as OK takes it.
double valueOf(const QString& text)
{
    return ReadChallengeNumber(text).value_or(0);
}

} // namespace

std::optional<double> ReadChallengeNumber(const QString& text)
{
    if (!rt::IsNumeric(text))
        return std::nullopt;
    return rt::CDbl(rt::Variant(text));
}

bool ChallengeParametersAcceptable(const ChallengeParameterTexts& texts, bool feeUsed)
{
    if (!ReadChallengeNumber(texts.price))
        return false;
    // Past this, only what would make the switch meaningless: selling a negative number of
    // shares, a tax rate that is no share of the gain, or a fee the broker pays back.
    // A sale of 0 shares (a holding of none) is challenged: it grosses 0.
    if (valueOf(texts.sell) < 0)
        return false;
    const double taxRate = valueOf(texts.taxRate);
    if (taxRate < 0 || taxRate > 100)
        return false;
    return !feeUsed || valueOf(texts.flatFee) >= 0;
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
