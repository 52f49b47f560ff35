#include "RegistryCommands.h"

#include "workspace/clsCompanies.h"

#include "frame/clsCollector.h"

#include <memory>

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

bool QueryDeleteCompany(std::int32_t companyID)
{
    clsCompanies* registry = Companies();
    return registry && registry->QueryDeleteCompany(companyID);
}

void ExportOneCompany(std::int32_t companyID)
{
    if (clsCompanies* registry = Companies())
        registry->ExportOneCompany(companyID);
}

void DeleteCompanies()
{
    if (clsCompanies* registry = Companies())
        registry->UserFindAndDeleteMultiCompanies();
}

void ImportOtherDataFiles()
{
    clsCompanies* registry = Companies();
    if (!registry)
        return;
    auto parms = std::make_shared<clsCollector>();
    parms->item(QStringLiteral("Extension"), rt::Variant(QStringLiteral("TRS")));
    parms->item(QStringLiteral("HelpContext"), rt::Variant(std::int32_t{150}));
    registry->ImportOther(parms);
}

void ImportOneLocalFile()
{
    if (clsCompanies* registry = Companies())
        registry->findAndImportOneLocalFile();
}

bool CloseAllCompanies()
{
    clsCompanies* registry = Companies();
    return !registry || registry->CloseALL();
}
