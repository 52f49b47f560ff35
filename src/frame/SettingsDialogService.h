#pragma once

// The dialogs that change the program-wide settings (preferences, printer margins),
// which live with the windows above the router. The server registers them at start-up;
// tests register a fake. With none registered nothing is shown.
class SettingsDialogService {
public:
    virtual ~SettingsDialogService() = default;
    // The preferences dialog, modal; it saves as it closes.
    virtual void ShowPreferences() = 0;
    // The printer margins dialog, modal.
    virtual void ShowMarginsDialog() = 0;
};

// The service is not owned; nullptr unregisters it.
void setSettingsDialogService(SettingsDialogService* service);
SettingsDialogService* settingsDialogService();
