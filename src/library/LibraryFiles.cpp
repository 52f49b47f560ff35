#include "LibraryFiles.h"

#include "platform/db/Database.h"
#include "platform/db/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool syncToDisk(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

void syncFolderOf(const QString& path)
{
    // The renames are durable once the folder is; the files are in place either way.
    syncToDisk(QFileInfo(path).absolutePath(), O_RDONLY | O_DIRECTORY);
}

void replaceWith(const QString& copy, const QString& target)
{
    if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(target).constData()) != 0)
        throw db::err::make(db::err::DiskError);
}

void reach(const FileStepCheck& check, FileStep step)
{
    if (check)
        check(step);
}

void writeCompactedCopy(db::Database& library, const QString& copy, const FileStepCheck& check)
{
    library.execute(QStringLiteral("VACUUM INTO ?"), {rt::Variant(copy)});
    reach(check, FileStep::CopyWritten);
    // SQLite does not sync what VACUUM INTO writes.
    if (!syncToDisk(copy, O_RDONLY))
        throw db::err::make(db::err::DiskError);
    reach(check, FileStep::CopySynced);
}

// A synced copy of the file under an unused name beside target.
QString duplicateBeside(const QString& file, const QString& target)
{
    const QString name = UnusedNameBeside(target, QStringLiteral("copying"));
    if (!QFile::copy(file, name) || !syncToDisk(name, O_RDONLY)) {
        QFile::remove(name);
        throw db::err::make(db::err::DiskError);
    }
    return name;
}

} // namespace

void CompactLibraryInto(db::Database& library, const QString& target, const FileStepCheck& check)
{
    const QString absolute = QFileInfo(target).absoluteFilePath();
    const QString copy = UnusedNameBeside(absolute, QStringLiteral("copying"));
    try {
        writeCompactedCopy(library, copy, check);
        replaceWith(copy, absolute);
    } catch (const rt::Error&) {
        QFile::remove(copy);
        throw;
    }
    syncFolderOf(absolute);
}

QString WriteCompactedCopyBeside(db::Database& library, const FileStepCheck& check)
{
    const QString copy =
        UnusedNameBeside(QFileInfo(library.path()).absoluteFilePath(), QStringLiteral("copying"));
    try {
        writeCompactedCopy(library, copy, check);
    } catch (const rt::Error&) {
        QFile::remove(copy);
        throw;
    }
    return copy;
}

void ReplaceKeepingPrevious(const QString& copy, const QString& library, const QString& keptName,
                            const FileStepCheck& check)
{
    const QString kept = QFileInfo(library).absoluteDir().filePath(keptName);
    try {
        const QString previous = duplicateBeside(library, kept);
        try {
            replaceWith(previous, kept);
        } catch (const rt::Error&) {
            QFile::remove(previous);
            throw;
        }
        reach(check, FileStep::PreviousKept);
        replaceWith(copy, library);
    } catch (const rt::Error&) {
        QFile::remove(copy);
        throw;
    }
    syncFolderOf(library);
}

QString UnusedNameBeside(const QString& target, const QString& purpose)
{
    QTemporaryFile file(target + QStringLiteral(".XXXXXX.") + purpose);
    if (!file.open())
        throw db::err::make(db::err::DiskError);
    const QString name = file.fileName();
    file.close();
    file.remove();
    return name;
}

bool SamePlace(const QString& a, const QString& b)
{
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}
