#pragma once

#include "ExchangeService.h"

#include <memory>

class clsCollector;

// The export windows live with the data exchange, above the router, the registry and
// the company window that open them; without the exchange's windows a request does
// nothing.

// The multi-company export, modal; its library kind makes the new library through the
// maker.
void ShowExportDialog(const NewLibraryMaker& makeNewLibrary);

// The one-company export, modal: the bag holds "companyID" (a library company) or
// "trs" (a company window's own study).
void ShowExportCompanyWindow(const std::shared_ptr<clsCollector>& parameters);
