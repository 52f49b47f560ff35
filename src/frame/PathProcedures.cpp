/*
 * Splits and completes paths, tests for files and folders, searches a tree by name and reads files
 * up to a limit. FindFileUnder checks its input and leaves the recursion to findIn, where an empty
 * text means "not found" and lets the search go on with the next subfolder. ReadAtMost returns an
 * optional so that an empty file can be told from one that is too big.
 */
#include "PathProcedures.h"

#include "Places.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

QString findIn(const QDir& folder, const QString& fileName)
{
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& file : files) {
        // Names are compared here and not through a name filter, so "*" or "[" in fileName is
        // taken literally.
        if (file.fileName().compare(fileName, Qt::CaseInsensitive) == 0)
            return file.filePath();
    }
    // Linked folders are not followed, so a link back up the tree cannot loop.
    const QStringList subfolders = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString& sub : subfolders) {
        if (sub.startsWith(QLatin1Char('.')))
            continue;
        const QString found = findIn(QDir(folder.filePath(sub)), fileName);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

} // namespace

QString AddBackslash(const QString& path)
{
    if (!path.isEmpty() && isSeparator(path.back()))
        return path;
    return path + QLatin1Char('/');
}

void SplitPath(const QString& path, QString& folder, QString& name)
{
    const QString whole = path; // folder or name may be the caller's path itself
    // For "a/b\c.trs" last is 3, which gives "a/b\" and "c.trs"; with no separator it is -1, so
    // the folder is empty and the name starts at 0.
    const qsizetype last = qMax(whole.lastIndexOf(QLatin1Char('/')), whole.lastIndexOf(QLatin1Char('\\')));
    folder = whole.left(last + 1);
    name = whole.mid(last + 1);
}

bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool FolderExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString FindFileUnder(const QString& fileName, const QString& startFolder)
{
    if (fileName.isEmpty() || !FolderExists(startFolder))
        return QString();
    return findIn(QDir(startFolder), fileName);
}

QString GetSystemFolder()
{
    const QString folder = SystemFolder();
    // An unknown folder must stay empty, since AddBackslash would turn it into "/", the root.
    return folder.isEmpty() ? QString() : AddBackslash(folder);
}

QString PathFromItemIdList(const QString& itemIdList)
{
    return itemIdList;
}

std::optional<QByteArray> ReadAtMost(QFile& file, qint64 maxBytes)
{
    constexpr qint64 Piece = 1 << 16;
    QByteArray bytes;
    for (;;) {
        // Asks for up to one byte past the limit: with maxBytes 10, an 11-byte file brings the
        // total to 11 and is refused, while a 10-byte file meets an empty read next and is
        // returned.
        const QByteArray piece = file.read(std::min(Piece, maxBytes + 1 - bytes.size()));
        if (piece.isEmpty())
            return bytes;
        bytes += piece;
        if (bytes.size() > maxBytes)
            return std::nullopt;
    }
}
