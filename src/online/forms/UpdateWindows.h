#pragma once

#include <QStringList>

// The update check and the updater window behind UpdateService. The server's own run
// hands over to its updater copy; RunUpdaterCopy is that copy's whole run.
void RegisterUpdateWindows();
void UnregisterUpdateWindows();

// The copy's run (arguments: those of the copy's start). True when its window stays
// open for the user's Done.
bool RunUpdaterCopy(const QStringList& arguments);
