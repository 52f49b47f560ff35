#include "CompanyFileWindows.h"

#include "frmImportFile.h"
#include "frmSelectTRSs.h"

#include "workspace/CompanyDialogs.h"

void RegisterCompanyFileWindows()
{
    setImportFileWindow(ShowImportFileDialog);
    setSelectFilesWindow(ShowSelectTRSsWindow);
}

void UnregisterCompanyFileWindows()
{
    setImportFileWindow({});
    setSelectFilesWindow({});
}
