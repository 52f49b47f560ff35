/*
 * Runs the company picker over the main window, if there is one, and creates loaded comparison
 * windows, both working on the collector the caller passes in.
 */
#include "ParivoxWindows.h"

#include "frmParivox.h"
#include "frmSelectMultiple.h"

#include "frame/MainWindowService.h"

void ParivoxWindows::pickCompanies(const std::shared_ptr<clsCollector>& parms)
{
    MainWindowService* main = mainWindowService();
    frmSelectMultiple picker(main ? main->window() : nullptr);
    picker.setParms(parms);
    picker.load();
    picker.exec();
}

ComparisonWindow* ParivoxWindows::newComparison(const std::shared_ptr<clsCollector>& parms)
{
    auto* window = new frmParivox;
    window->parms = parms;
    window->load();
    return window;
}
