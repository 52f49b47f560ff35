/*
 * Passes the company commands on to the registry that Companies() returns, so that callers need
 * not test for it themselves. The registry is fetched on each call and not kept. When there is
 * none, commands do nothing and questions get a fixed answer, chosen to suit each question.
 */
#include "RegistryCommands.h"

#include "workspace/clsCompanies.h"

#include "frame/DataSubscription.h"
#include "frame/PathProcedures.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"

#include <memory>

// Without a registry the count is 0, so RefuseCompanyUpdateWhileOpen lets the update go ahead.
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

void FindSubscribedCompany()
{
    if (clsCompanies* registry = Companies())
        registry->FindAndImportSubscribedDatafile(QString());
}

void ImportAmbrelDataFiles()
{
    clsCompanies* registry = Companies();
    if (!registry)
        return;
    // An existing folder is enough by itself: the subscription is checked only when the folder is
    // not there.
    if (FolderExists(GetIniSetting(QStringLiteral("Setup"), QStringLiteral("Ambrel Files"))) ||
        EnsureDataSubscription())
        registry->ImportAmbrel();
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

// False without a registry, as nothing can have been deleted.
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
    // The shared pointer lets ImportOther hold on to the parameters after this procedure has
    // returned.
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

// True without a registry, unlike QueryDeleteCompany: with no companies to close, nothing stands
// in the caller's way.
bool CloseAllCompanies()
{
    clsCompanies* registry = Companies();
    return !registry || registry->CloseALL();
}

bool CloseCompaniesUntilOneStays()
{
    clsCompanies* registry = Companies();
    return !registry || registry->closeUntilOneStays();
}
