#include "PortfolioService.h"

namespace {

PortfolioService* registeredPortfolioService = nullptr;

} // namespace

void setPortfolioService(PortfolioService* service)
{
    registeredPortfolioService = service;
}

PortfolioService* portfolioService()
{
    return registeredPortfolioService;
}
