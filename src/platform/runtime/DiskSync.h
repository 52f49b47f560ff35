#pragma once

#include <QString>

namespace rt {

// Syncs the file (or folder) at path to disk: false when it cannot be opened or synced.
bool SyncToDisk(const QString& path);
// Syncs the folder of path, so that the names made or changed in it are on disk.
void SyncFolderOf(const QString& path);

} // namespace rt
