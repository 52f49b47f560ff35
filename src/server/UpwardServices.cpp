/*
 * Registers the three window services held inside this object when it is built and withdraws them
 * when it goes, while the workspace and portfolio managers come and go through the attach calls.
 * Before each withdrawal the registered pointer is compared with the one held here, so a service
 * that another owner registered meanwhile stays in place.
 */
#include "UpwardServices.h"

#include "frame/CheckListService.h"
#include "frame/ComparisonService.h"
#include "frame/ExchangeService.h"
#include "frame/PortfolioService.h"
#include "frame/WorkspaceService.h"
#include "portfolio/clsPortfolioMgr.h"
#include "workspace/clsCompanies.h"

UpwardServices::UpwardServices()
{
    setComparisonService(&m_comparisons);
    setExchangeService(&m_exchange);
    setCheckListService(&m_checkLists);
}

UpwardServices::~UpwardServices()
{
    attachPortfolios(nullptr);
    attachWorkspace(nullptr);
    if (checkListService() == &m_checkLists)
        setCheckListService(nullptr);
    if (exchangeService() == &m_exchange)
        setExchangeService(nullptr);
    if (comparisonService() == &m_comparisons)
        setComparisonService(nullptr);
}

// A leaving one is unregistered only while it is still the registered one.
void UpwardServices::attachWorkspace(clsCompanies* companies)
{
    if (companies)
        setWorkspaceService(companies);
    else if (m_companies && workspaceService() == m_companies)
        setWorkspaceService(nullptr);
    // Remembered so that a later call with nullptr knows which object to withdraw.
    m_companies = companies;
}

void UpwardServices::attachPortfolios(clsPortfolioMgr* portfolios)
{
    if (portfolios)
        setPortfolioService(portfolios);
    else if (m_portfolios && portfolioService() == m_portfolios)
        setPortfolioService(nullptr);
    m_portfolios = portfolios;
}
