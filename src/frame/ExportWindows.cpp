#include "ExportWindows.h"

#include <utility>

namespace {

ExportDialog& exportDialog()
{
    static ExportDialog dialog;
    return dialog;
}

ExportCompanyWindow& exportCompanyWindow()
{
    static ExportCompanyWindow window;
    return window;
}

} // namespace

void setExportDialog(ExportDialog dialog)
{
    exportDialog() = std::move(dialog);
}

void ShowExportDialog(const NewLibraryMaker& makeNewLibrary)
{
    if (exportDialog())
        exportDialog()(makeNewLibrary);
}

void setExportCompanyWindow(ExportCompanyWindow window)
{
    exportCompanyWindow() = std::move(window);
}

void ShowExportCompanyWindow(const std::shared_ptr<clsCollector>& parameters)
{
    if (exportCompanyWindow())
        exportCompanyWindow()(parameters);
}
