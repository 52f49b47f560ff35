#include "clsPortfolioMgr.h"

clsPortfolioMgr::clsPortfolioMgr() = default;
