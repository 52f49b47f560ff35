/*
 * Forwards each export request to the exchange service; when exchangeService() gives none, the
 * call returns without opening anything.
 */
#include "ExportWindows.h"

void ShowExportDialog(const NewLibraryMaker& makeNewLibrary)
{
    if (ExchangeService* windows = exchangeService())
        windows->ShowExportDialog(makeNewLibrary);
}

void ShowExportCompanyWindow(const std::shared_ptr<clsCollector>& parameters)
{
    if (ExchangeService* windows = exchangeService())
        windows->ShowExportCompanyWindow(parameters);
}
