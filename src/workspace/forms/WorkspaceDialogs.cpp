#include "WorkspaceDialogs.h"

#include "ImportProgressWindow.h"
#include "frmCompPicker.h"
#include "frmData.h"
#include "frmDelete.h"
#include "frmNewCompany.h"
#include "frmUpdate.h"
#include "frmUpdateData.h"

#include "study/forms/QtDataUpdateAlerts.h"
#include "workspace/CompanyUpdates.h"

#include "workspace/CompanyDialogs.h"

void RegisterWorkspaceDialogs()
{
    setDataEntryWindow(ShowDataEntryWindow);
    setNewCompanyWindow(ShowNewCompanyWindow);
    setCompanyPicker(ShowCompanyPickerWindow);
    setDeleteWindow(ShowDeleteCompaniesWindow);
    setImportProgressWindow(ShowImportProgressWindow);
    setUpdateDataWindow(ShowUpdateDataOnScreen);
    setUpdateCompaniesWindow(ShowUpdateCompaniesOnScreen);
    RegisterDataUpdateAlerts();
}

void UnregisterWorkspaceDialogs()
{
    setDataEntryWindow({});
    setNewCompanyWindow({});
    setCompanyPicker({});
    setDeleteWindow({});
    setImportProgressWindow({});
    setUpdateDataWindow({});
    setUpdateCompaniesWindow({});
    UnregisterDataUpdateAlerts();
}
