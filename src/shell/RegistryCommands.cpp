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

bool LibraryHoldsTicker(const QString& ticker)
{
    const clsCompanies* registry = Companies();
    return registry && registry->FindCompanyIDFromTicker(ticker) > 0;
}

QString NotInLibraryText(const QString& ticker)
{
    return ticker + QStringLiteral(" is not in the stock library.");
}

void OpenNewCompany()
{
    if (clsCompanies* registry = Companies())
        registry->OpenCompanyFormById();
}

void NewCompany()
{
    if (clsCompanies* registry = Companies())
        registry->NewCompany();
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
