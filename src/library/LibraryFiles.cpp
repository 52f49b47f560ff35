#include "LibraryFiles.h"

#include "platform/db/Database.h"
#include "platform/db/Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// An unused name in the target's folder, so that the final rename stays on one disk.
QString unusedNameBeside(const QString& target)
{
    QTemporaryFile file(target + QStringLiteral(".XXXXXX.copying"));
    if (!file.open())
        throw db::err::make(db::err::DiskError);
    const QString name = file.fileName();
    file.close();
    file.remove();
    return name;
}

bool syncToDisk(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

void replaceWith(const QString& copy, const QString& target)
{
    if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(target).constData()) != 0)
        throw db::err::make(db::err::DiskError);
}

} // namespace

void CompactLibraryInto(db::Database& library, const QString& target)
{
    const QFileInfo info(target);
    const QString copy = unusedNameBeside(info.absoluteFilePath());
    try {
        library.execute(QStringLiteral("VACUUM INTO ?"), {rt::Variant(copy)});
        // SQLite does not sync what VACUUM INTO writes.
        if (!syncToDisk(copy, O_RDONLY))
            throw db::err::make(db::err::DiskError);
        replaceWith(copy, info.absoluteFilePath());
    } catch (const rt::Error&) {
        QFile::remove(copy);
        throw;
    }
    // The rename is durable once the folder is; the copy is in place either way.
    syncToDisk(info.absolutePath(), O_RDONLY | O_DIRECTORY);
}

bool SamePlace(const QString& a, const QString& b)
{
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}
