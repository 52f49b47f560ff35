#pragma once

#include <cstdint>
#include <memory>

class clsCollector;

// The challenge collector of a holding: the holding's "HoldingID", "companyID",
// "Shares" and "portfolioID", with the portfolio's "TaxRate", "BrokerType" and
// "FlatFee" where it stores them. nullptr for an unknown holding.
std::shared_ptr<clsCollector> NewChallengeCollector(std::int32_t holdingID);
