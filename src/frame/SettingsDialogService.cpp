/*
 * Keeps the one registered service in a file-local pointer, null until a caller sets it.
 */
#include "SettingsDialogService.h"

namespace {
SettingsDialogService* registered = nullptr;
}

void setSettingsDialogService(SettingsDialogService* service)
{
    registered = service;
}

SettingsDialogService* settingsDialogService()
{
    return registered;
}
