#pragma once

#include <QString>

namespace automation {

// The full path of the server's socket for a program folder: in the user's private
// runtime folder, named after the user and the folder, so that servers of different
// program folders never meet. Equal for every spelling of the same folder. Empty
// when the runtime folder cannot be had (missing, or not owned by the user).
QString SocketName(const QString& programFolder);

} // namespace automation
