/*
 * Makes a company window with the registered factory; null without one.
 */
#include "CompanyWindow.h"

#include "WorkspaceWindows.h"

CompanyWindow* NewCompanyWindow()
{
    const CompanyWindowFactory& factory = workspaceWindows().companyWindow;
    return factory ? factory() : nullptr;
}
