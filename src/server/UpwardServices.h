#pragma once

#include "ExchangeWindows.h"

#include "checklist/forms/QuennetWindows.h"
#include "comparison/forms/ComparisonWindows.h"

class InternetService;
class WebLinksService;
class clsCompanies;
class clsPortfolioMgr;

// The one place that registers the subsystems' upward services. The services of the
// comparison, data exchange and check-list windows are registered for its lifetime;
// the web-links database, the workspace, the gatekeeper and the portfolios join as the
// singletons create them and leave before they go. The main window, which lives below
// the server, registers itself and its router while it exists.
class UpwardServices {
public:
    UpwardServices();
    ~UpwardServices();
    UpwardServices(const UpwardServices&) = delete;
    UpwardServices& operator=(const UpwardServices&) = delete;

    // Not owned; each leaves with nullptr.
    void attachWebLinks(WebLinksService* webLinks) { m_exchange.attachWebLinks(webLinks); }
    void attachInternet(InternetService* gateKeeper) { m_exchange.attachInternet(gateKeeper); }
    void attachWorkspace(clsCompanies* companies);
    void attachPortfolios(clsPortfolioMgr* portfolios);

private:
    ComparisonWindows m_comparisons;
    ExchangeWindows m_exchange;
    QuennetWindows m_checkLists;
    clsCompanies* m_companies = nullptr;
    clsPortfolioMgr* m_portfolios = nullptr;
};
