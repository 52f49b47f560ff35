#pragma once

#include "frame/SettingsDialogService.h"

// The preferences and printer margins dialogs on screen, over the active window.
class QtSettingsDialogs : public SettingsDialogService {
public:
    void ShowPreferences() override;
    void ShowMarginsDialog() override;
};
