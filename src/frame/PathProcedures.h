#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

// Path helpers. Paths use "/"; a "\" from paths read from old files counts as a
// separator too.

// The path with a "/" appended unless it ends with a separator; "" gives "/".
QString AddBackslash(const QString& path);
// folder: the path up to and including its last separator; name: the rest.
// Without a separator the folder is empty and the name is the whole path.
void SplitPath(const QString& path, QString& folder, QString& name);

// True for an existing regular file (its length can be read).
bool FileExists(const QString& path);

// The content of an open file, read a piece at a time; nullopt when it holds more than
// maxBytes. What is read counts, not the size the file system states: a link to a
// device or a file that grows while it is read is refused all the same.
std::optional<QByteArray> ReadAtMost(QFile& file, qint64 maxBytes);
// True for an existing folder; the current folder is left alone.
bool FolderExists(const QString& path);
// The full path of the first file of that name (without regard to case) in the
// folder or, depth first and in name order, its subfolders not starting with ".";
// the empty text when none.
QString FindFileUnder(const QString& fileName, const QString& startFolder);
// The system folder with a trailing "/"; the empty text when it is unknown.
QString GetSystemFolder();
// Folder choices carry their path as their id list: the path itself, "" when none.
QString PathFromItemIdList(const QString& itemIdList);
