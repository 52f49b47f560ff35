#pragma once

#include <functional>

// The Help menu's update check and About box, shared by the main window and the router.

// Asks the update service: off line and nothing offered are told, an offer starts the
// updater.
void CheckForUpdates();
// The check shortly after start-up: silent unless an update is offered, then it asks
// before the updater starts.
void OfferUpdateAtStartUp();

// The About box, registered by the window layer; nothing while none is.
void setAboutBox(std::function<void()> show);
void ShowAbout();
