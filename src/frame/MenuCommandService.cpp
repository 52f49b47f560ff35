/*
 * Looks the router up through the main window at each call, so no pointer to it is kept here.
 */
#include "MenuCommandService.h"

#include "MainWindowService.h"

MenuCommandService* menuCommandService()
{
    MainWindowService* main = mainWindowService();
    return main ? main->menuRouter() : nullptr;
}

void DoMenuCommand(const QString& caption)
{
    if (MenuCommandService* router = menuCommandService())
        router->DoMenuCommand(caption);
}
