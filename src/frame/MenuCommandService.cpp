#include "MenuCommandService.h"

namespace {
MenuCommandService* registered = nullptr;
}

void setMenuCommandService(MenuCommandService* service)
{
    registered = service;
}

MenuCommandService* menuCommandService()
{
    return registered;
}

void DoMenuCommand(const QString& caption)
{
    if (registered)
        registered->DoMenuCommand(caption);
}
