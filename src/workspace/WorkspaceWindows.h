#pragma once

#include "CompanyDialogs.h"
#include "CompanyUpdates.h"
#include "CompanyWindow.h"

// Every window the workspace's computations open, in one table: the workspace's windows
// register it whole (RegisterWorkspaceDialogs); tests set the entries they fake. An
// empty entry means no window: the free functions that open them (ShowData,
// NewCompanyWindow, ...) then act as their headers say.
struct WorkspaceWindows {
    DataEntryWindow dataEntry;
    NewCompanyDialog newCompany;
    CompanyPicker companyPicker;
    MissingJudgmentList missingJudgmentList;
    DeleteWindow deleteCompanies;
    ImportProgressWindow importProgress;
    UpdateDataWindow updateData;
    UpdateCompaniesWindow updateCompanies;
    CompanyWindowFactory companyWindow;
};

// The registered table; all entries start empty.
WorkspaceWindows& workspaceWindows();
void setWorkspaceWindows(WorkspaceWindows windows);
