#include "WorkspaceDialogs.h"

#include "frmData.h"
#include "frmNewCompany.h"

#include "workspace/CompanyDialogs.h"

void RegisterWorkspaceDialogs()
{
    setDataEntryWindow(ShowDataEntryWindow);
    setNewCompanyWindow(ShowNewCompanyWindow);
}

void UnregisterWorkspaceDialogs()
{
    setDataEntryWindow({});
    setNewCompanyWindow({});
}
