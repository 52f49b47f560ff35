#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// What the areas below the company workspace ask of it: the open-company registry
// (clsCompanies) and its fetching of company data from the data subscriptions. The
// server registers the registry at start-up; tests register a fake. With none
// registered there are no open companies.
class WorkspaceService {
public:
    virtual ~WorkspaceService() = default;

    // Appends one tab-separated row (id, name, ticker, exchange, industry) for each open
    // company loaded from the stock library, only completed studies when evaluatedOnly;
    // answers the number of open company windows.
    virtual std::int32_t FillStockList(QStringList& rows, bool evaluatedOnly) = 0;
    // Lists the library companies needing judgement and opens the one chosen.
    virtual void showCompaniesMissingJudgment() {}
    // Lets every open company window rebuild its menus and buttons after the
    // preferences changed the zoning or the trend-line options.
    virtual void UpdateGlobalSettings() {}
    // The study file text of the ticker from the maker's or the association's online
    // data service, for a data update: empty when there is none, "CANCEL" when the user
    // cancelled a login. The ticker may come back changed by the user.
    virtual QString UpdateWithCVTRS(QString& /*ticker*/) { return {}; }
    virtual QString UpdateWithAmbrelTRS(QString& /*ticker*/) { return {}; }
};

// The service is not owned; nullptr unregisters it.
void setWorkspaceService(WorkspaceService* service);
WorkspaceService* workspaceService();
