/*
 * Opens the company picker, the comparison windows and the challenge dialogs and windows behind
 * one service interface. Dialogs get the main window as parent when there is one, and the caller's
 * collector carries the picker's data.
 */
#include "ComparisonWindows.h"

#include "ChallengeDialogs.h"
#include "frmChallenge.h"
#include "frmParivox.h"
#include "frmSelectMultiple.h"

#include "frame/MainWindowService.h"

void ComparisonWindows::pickCompanies(const std::shared_ptr<clsCollector>& parms)
{
    MainWindowService* main = mainWindowService();
    frmSelectMultiple picker(main ? main->window() : nullptr);
    picker.setParms(parms);
    picker.load();
    picker.exec();
}

ComparisonWindow* ComparisonWindows::newComparison(const std::shared_ptr<clsCollector>& parms)
{
    auto* window = new frmParivox;
    // Set before load, so that loading can already use the parms.
    window->parms = parms;
    window->load();
    return window;
}

std::shared_ptr<clsCollector> ComparisonWindows::chooseChallenge(std::int32_t holdingID)
{
    MainWindowService* main = mainWindowService();
    return ChooseChallenge(holdingID, main ? main->window() : nullptr);
}

ChallengeWindow* ComparisonWindows::newChallenge()
{
    return new frmChallenge;
}
