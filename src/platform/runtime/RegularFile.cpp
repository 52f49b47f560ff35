#include "RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

const QString NotRegular = QStringLiteral("not a regular file");

// Why the open failed; a socket, for one, cannot be opened at all.
QString openFailure(const QByteArray& name, int error)
{
    struct stat info {};
    if (::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return NotRegular;
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

int OpenRegularFileForReading(const QString& path, QString& reason)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || name.contains('\0')) {
        reason = QStringLiteral("no file name");
        return -1;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        reason = openFailure(name, errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = NotRegular;
        ::close(fd);
        return -1;
    }
    // Reads of a regular file never wait anyway; the flag goes so that the descriptor
    // behaves as any other.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

bool OpenRegularFile(QFile& file, const QString& path, QString& reason)
{
    const int fd = OpenRegularFileForReading(path, reason);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        reason = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace rt
