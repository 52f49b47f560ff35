/*
 * Flushes one file or folder to disk through a read-only descriptor, which fsync accepts and which
 * is how folders can be opened.
 */
#include "DiskSync.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace rt {

bool SyncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

void SyncFolderOf(const QString& path)
{
    SyncToDisk(QFileInfo(path).absolutePath());
}

} // namespace rt
