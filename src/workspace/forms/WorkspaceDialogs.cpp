#include "WorkspaceDialogs.h"

#include "ImportProgressWindow.h"
#include "frmCompPicker.h"
#include "frmData.h"
#include "frmDelete.h"
#include "frmNewCompany.h"

#include "workspace/CompanyDialogs.h"

void RegisterWorkspaceDialogs()
{
    setDataEntryWindow(ShowDataEntryWindow);
    setNewCompanyWindow(ShowNewCompanyWindow);
    setCompanyPicker(ShowCompanyPickerWindow);
    setDeleteWindow(ShowDeleteCompaniesWindow);
    setImportProgressWindow(ShowImportProgressWindow);
}

void UnregisterWorkspaceDialogs()
{
    setDataEntryWindow({});
    setNewCompanyWindow({});
    setCompanyPicker({});
    setDeleteWindow({});
    setImportProgressWindow({});
}
