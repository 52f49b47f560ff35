#pragma once

#include <QStringList>

#include <cstdint>

// The update check and the updater window. The server's own run hands over to its
// updater copy; RunUpdaterCopy is that copy's whole run.

// -1 off line, 1 when the update service offers an update for this version, else 0
// (also without the gatekeeper).
std::int16_t QueryProgramUpdate();
// The updater window: check again, shut down, hand over to the updater copy.
void RunProgramUpdate();

// The copy's run (arguments: those of the copy's start). True when its window stays
// open for the user's Done.
bool RunUpdaterCopy(const QStringList& arguments);
