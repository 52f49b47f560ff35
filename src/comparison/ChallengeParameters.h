#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The parameters dialog's rules, apart from its widgets.

// A typed number read one way for both the check and the value (so "$5" is 5 and
// "1,000" is 1000); nullopt when the text does not read as a number.
std::optional<double> ReadChallengeNumber(const QString& text);

struct ChallengeParameterTexts {
    QString sell;
    QString price;
    QString taxRate;
    QString flatFee;
};

// OK may be pressed: a price that reads as a number, no negative sale, a tax rate of 0
// to 100 and, when the fee is used, no negative fee (a box that is no number counts 0).
bool ChallengeParametersAcceptable(const ChallengeParameterTexts& texts, bool feeUsed);

// The company name as the dialog's title line shows it: its first 21 characters.
QString ChallengeTitleName(const QString& name);

// "Full Service", "Discount" or "Flat Fee".
QString BrokerTypeName(std::int16_t brokerType);
