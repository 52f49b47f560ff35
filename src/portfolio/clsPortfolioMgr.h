#pragma once

#include "frame/PortfolioService.h"

#include <cstdint>

// The portfolio manager: portfolios, holdings, lists and summaries. Created after
// the event bus and the library manager; its operations come with portfolio management.
class clsPortfolioMgr : public PortfolioService {
public:
    clsPortfolioMgr();

    // Every holding of the company in the open library gets its offense alert back
    // (offenseResolution 0), whatever the flag says. Database failures reach the caller.
    void setOffenseFlag(std::int32_t companyID, bool needsOffense) override;
};
