/*
 * Holds the count of open windows and the registered main window, and passes requests on to that
 * window. Without one, requests do nothing and closing the library windows counts as done.
 */
#include "WindowBookkeeping.h"

#include "MainWindowService.h"
#include "clsEventMgr.h"

std::int16_t OpenWindowCount = 0;

namespace {

MainWindowService* registeredMainWindow = nullptr;
bool mainWindowWasRegistered = false;

} // namespace

void setMainWindowService(MainWindowService* service)
{
    registeredMainWindow = service;
    // Stays true once a window has been set, so MainWindowHasGone can tell an unregistered window
    // from one that never existed.
    mainWindowWasRegistered = mainWindowWasRegistered || service;
}

bool MainWindowHasGone()
{
    return mainWindowWasRegistered && !registeredMainWindow;
}

MainWindowService* mainWindowService()
{
    return registeredMainWindow;
}

bool CloseLibraryWindows()
{
    return !registeredMainWindow || registeredMainWindow->closeLibraryWindows();
}

void DecrementOpenWindowCount()
{
    --OpenWindowCount;
}

void CheckOpenWindows()
{
    if (registeredMainWindow)
        registeredMainWindow->checkopenwindows();
}

void HideStockLibrary()
{
    if (clsEventMgr* bus = EventMgr())
        bus->FireEvent(QStringLiteral("StockLibraryEvent"), QStringLiteral("Hide"));
}

void SetBusy(const QString& state)
{
    // Only the exact text "On" starts the wait state; any other text, even "on", ends it.
    if (registeredMainWindow)
        registeredMainWindow->wait(state == QStringLiteral("On"));
}
