#pragma once

#include <QString>

struct zip;

namespace zipfile {

// Opens the archive at path for reading, a regular file only (a FIFO, socket or device
// is refused without waiting); nullptr with the reason in error. The caller discards it.
zip* OpenReadOnly(const QString& path, QString& error);

} // namespace zipfile
