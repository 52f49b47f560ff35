/*
 * Opens the challenge dialogs over the main window, or without a parent when there is no main
 * window service, and creates challenge windows.
 */
#include "ChallengeWindows.h"

#include "ChallengeDialogs.h"
#include "frmChallenge.h"

#include "frame/MainWindowService.h"

std::shared_ptr<clsCollector> ChallengeWindows::chooseChallenge(std::int32_t holdingID)
{
    MainWindowService* main = mainWindowService();
    return ChooseChallenge(holdingID, main ? main->window() : nullptr);
}

ChallengeWindow* ChallengeWindows::newChallenge()
{
    return new frmChallenge;
}
