#pragma once

#include <QString>

class QFile;

namespace rt {

// Opens path for reading when it names a regular file (a symbolic link is followed to
// one): the descriptor, or -1 with the reason. A FIFO, socket or device is refused
// without waiting for a writer ("not a regular file"): the open does not block, and the
// type is read from the open descriptor, so nothing can take the path's place between
// the check and the open.
int OpenRegularFileForReading(const QString& path, QString& reason);

// The same into file, which then owns the descriptor; False with the reason.
bool OpenRegularFile(QFile& file, const QString& path, QString& reason);

} // namespace rt
