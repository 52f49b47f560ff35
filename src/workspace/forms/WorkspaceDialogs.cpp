/*
 * Connects the workspace's window table to the functions that open its windows, so code that goes
 * through the table needs none of the form headers.
 */
#include "WorkspaceDialogs.h"

#include "ImportProgressWindow.h"
#include "frmCompPicker.h"
#include "frmCompany.h"
#include "frmData.h"
#include "frmDelete.h"
#include "frmNewCompany.h"
#include "frmUpdate.h"
#include "frmUpdateData.h"

#include "library/CurrentLibrary.h"
#include "study/forms/frmMissingJudgment.h"
#include "workspace/WorkspaceWindows.h"

#include <QApplication>

namespace {

// Runs modally over whichever window is active and returns once the list is closed.
void ShowMissingJudgmentWindow(clsCollector& params)
{
    frmMissingJudgment list(params, CurrentLibrary(), QApplication::activeWindow());
    list.exec();
}

} // namespace

void RegisterWorkspaceDialogs()
{
    // The table is handed over whole; designated initialisers must keep the order in which the
    // table declares its members.
    setWorkspaceWindows({
        .dataEntry = ShowDataEntryWindow,
        .newCompany = ShowNewCompanyWindow,
        .companyPicker = ShowCompanyPickerWindow,
        .missingJudgmentList = ShowMissingJudgmentWindow,
        .deleteCompanies = ShowDeleteCompaniesWindow,
        .importProgress = ShowImportProgressWindow,
        .updateData = ShowUpdateDataOnScreen,
        .updateCompanies = ShowUpdateCompaniesOnScreen,
        .companyWindow = []() -> CompanyWindow* { return new frmCompany; },
    });
}

void UnregisterWorkspaceDialogs()
{
    setWorkspaceWindows({});
}
