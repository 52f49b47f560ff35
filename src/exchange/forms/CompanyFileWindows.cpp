/*
 * Plugs the import, export, file selection and ticker list windows into hooks declared by the
 * frame and workspace headers, and empties those hooks again.
 */
#include "CompanyFileWindows.h"

#include "frmExport.h"
#include "frmExportCompany.h"
#include "frmImportFile.h"
#include "frmImportTickerList.h"
#include "frmSelectTRSs.h"

#include "frame/ExportWindows.h"
#include "workspace/CompanyDialogs.h"
#include "workspace/TickerListWindow.h"

void RegisterCompanyFileWindows()
{
    setImportFileWindow(ShowImportFileDialog);
    setSelectFilesWindow(ShowSelectTRSsWindow);
    setExportDialog(ShowExportWindow);
    setExportCompanyWindow(ShowExportCompanyDialog);
    setTickerListWindow(ShowImportTickerList);
}

void UnregisterCompanyFileWindows()
{
    // Each hook set in RegisterCompanyFileWindows needs its empty counterpart here, or it would
    // keep its handler.
    setImportFileWindow({});
    setSelectFilesWindow({});
    setExportDialog({});
    setExportCompanyWindow({});
    setTickerListWindow({});
}
