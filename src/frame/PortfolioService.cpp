/*
 * Builds the portfolio lists by flags and keeps the pointer to the registered service. The member
 * PortList fetches the portfolios through the virtual overload and hands them to the static
 * FlaggedPortList, which needs no service.
 */
#include "PortfolioService.h"

namespace {

PortfolioService* registeredPortfolioService = nullptr;

} // namespace

std::int16_t PortfolioService::PortList(std::vector<PortfolioEntry>& list, std::int16_t flags)
{
    return FlaggedPortList(list, flags, PortList());
}

std::int16_t PortfolioService::FlaggedPortList(std::vector<PortfolioEntry>& list, std::int16_t flags,
                                               std::vector<PortfolioEntry> portfolios)
{
    list.clear();
    if (flags & WithLibrary)
        list.push_back({-1, QStringLiteral("*Stock Library*")});
    if (flags & WithCreateNew)
        list.push_back({-2, QStringLiteral("*Create New Portfolio*")});
    for (PortfolioEntry& entry : portfolios)
        list.push_back(std::move(entry));
    if (!(flags & WithOpenStocks))
        return 0;
    list.push_back({0, QStringLiteral("Open Stocks")});
    // "Open Stocks" is last, so its index is the size less one: all three flags with two
    // portfolios give five entries and the answer 4.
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
