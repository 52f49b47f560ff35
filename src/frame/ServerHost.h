#pragma once

#include <QString>

#include <cstdint>

// What the automation entry class needs of the layers above the frame: building the
// application, the open-company registry and the main window. The server registers
// its implementation at start-up; tests register a fake.
class ServerHost {
public:
    virtual ~ServerHost() = default;

    // The updater mode: the event bus, then the internet gatekeeper, then the updater.
    virtual void runUpdater() = 0;

    // Settings, singletons, help file, stock library, the shown main window and its
    // update check. Does nothing once the application is built.
    virtual void buildApplication() = 0;
    // True once the registry and the main window have been created.
    virtual bool applicationBuilt() const = 0;

    virtual void openCompanyFromTicker(const QString& ticker) = 0;
    virtual void ImportAndOpenCompanyData(const QString& path) = 0;

    // The main window's handle, 0 while there is none.
    virtual std::int32_t mainWindowHandle() const = 0;
    // Window states as the original numbered them: 0 normal, 1 minimised, 2 maximised.
    virtual std::int16_t mainWindowState() const = 0;
    // rt::Error 380 for a state outside 0 to 2.
    virtual void setMainWindowState(std::int16_t state) = 0;
    // Raises and activates the main window.
    virtual void activateMainWindow() = 0;
};

// The host is not owned; nullptr unregisters it.
void setServerHost(ServerHost* host);
ServerHost* serverHost();
