#include "RegistryCommands.h"

#include "workspace/clsCompanies.h"

int OpenCompanyWindowCount()
{
    return 0;
}

void OpenCompanyFromTicker(const QString&, bool)
{
}

void OpenNewCompany()
{
}

void SelectAndOpenCompany()
{
}

bool CloseAllCompanies()
{
    return true;
}
