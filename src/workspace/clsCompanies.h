#pragma once

#include <QString>

// The open-company registry. Created first of the singletons: its constructor uses
// neither the event bus nor the library. Company windows come with the company
// workspace; until then a request opens nothing and is only written to the log.
class clsCompanies {
public:
    clsCompanies();

    void openCompanyFromTicker(const QString& ticker);
    void ImportAndOpenCompanyData(const QString& path);
};
