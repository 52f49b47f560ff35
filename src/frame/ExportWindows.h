#pragma once

#include <QString>

#include <functional>
#include <memory>

class clsCollector;

// The export windows live with the data exchange, above the router, the registry and
// the company window that open them. The window layer registers them; with none
// registered a request does nothing.

// Asks for a new library file and creates its empty schema, closed again; its path, or
// "" when cancelled or failed.
using NewLibraryMaker = std::function<QString()>;

// The multi-company export, modal; its library kind makes the new library through the
// maker.
using ExportDialog = std::function<void(const NewLibraryMaker& makeNewLibrary)>;
void setExportDialog(ExportDialog dialog);
void ShowExportDialog(const NewLibraryMaker& makeNewLibrary);

// The one-company export, modal: the bag holds "companyID" (a library company) or
// "trs" (a company window's own study).
using ExportCompanyWindow = std::function<void(const std::shared_ptr<clsCollector>& parameters)>;
void setExportCompanyWindow(ExportCompanyWindow window);
void ShowExportCompanyWindow(const std::shared_ptr<clsCollector>& parameters);
