#include "PortfolioService.h"

namespace {

PortfolioService* registeredPortfolioService = nullptr;

constexpr std::int16_t WithLibrary = 1;
constexpr std::int16_t WithOpenStocks = 2;
constexpr std::int16_t WithCreateNew = 4;

} // namespace

std::int16_t PortfolioService::PortList(std::vector<PortfolioEntry>& list, std::int16_t flags)
{
    list.clear();
    if (flags & WithLibrary)
        list.push_back({-1, QStringLiteral("*Stock Library*")});
    if (flags & WithCreateNew)
        list.push_back({-2, QStringLiteral("*Create New Portfolio*")});
    for (PortfolioEntry& entry : PortList())
        list.push_back(std::move(entry));
    if (!(flags & WithOpenStocks))
        return 0;
    list.push_back({0, QStringLiteral("Open Stocks")});
    return static_cast<std::int16_t>(list.size() - 1);
}

void setPortfolioService(PortfolioService* service)
{
    registeredPortfolioService = service;
}

PortfolioService* portfolioService()
{
    return registeredPortfolioService;
}
