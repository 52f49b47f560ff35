#include "RegistryCommands.h"

#include "workspace/clsCompanies.h"

int OpenCompanyWindowCount()
{
    const clsCompanies* registry = Companies();
    return registry ? registry->Count() : 0;
}

void OpenCompanyFromTicker(const QString& ticker, bool subscribed)
{
    if (clsCompanies* registry = Companies())
        registry->openCompanyFromTicker(ticker, subscribed);
}

void OpenNewCompany()
{
    if (clsCompanies* registry = Companies())
        registry->OpenCompanyFormById();
}

void SelectAndOpenCompany()
{
    if (clsCompanies* registry = Companies())
        registry->SelectAndOpenCompany();
}

bool CloseAllCompanies()
{
    clsCompanies* registry = Companies();
    return !registry || registry->CloseALL();
}
