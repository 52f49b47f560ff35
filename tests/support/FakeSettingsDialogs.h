#pragma once

#include "frame/SettingsDialogService.h"

#include <QStringList>

// Registers itself as the settings dialogs for its lifetime and records which dialog was
// asked for ("preferences", "margins"); none shows.
class FakeSettingsDialogs : public SettingsDialogService {
public:
    FakeSettingsDialogs() { setSettingsDialogService(this); }
    ~FakeSettingsDialogs() override { setSettingsDialogService(nullptr); }
    FakeSettingsDialogs(const FakeSettingsDialogs&) = delete;
    FakeSettingsDialogs& operator=(const FakeSettingsDialogs&) = delete;

    void ShowPreferences() override { calls << "preferences"; }
    void ShowMarginsDialog() override { calls << "margins"; }

    QStringList calls;
};
