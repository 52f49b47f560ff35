#pragma once

// The portfolio manager: portfolios, holdings, lists and summaries. Created after
// the event bus and the library manager; its operations come with portfolio management.
class clsPortfolioMgr {
public:
    clsPortfolioMgr();
};
