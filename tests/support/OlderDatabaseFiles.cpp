#include "OlderDatabaseFiles.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace {

// The default file system of SQLite, wrapped: a read-write open of the one file comes
// back read-only, as the default one answers for a file it may only read.
sqlite3_vfs* underlying = nullptr;
sqlite3_vfs wrapper;
QByteArray readOnlyPath;

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    if (name && (flags & SQLITE_OPEN_MAIN_DB) && readOnlyPath == name) {
        flags &= ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        flags |= SQLITE_OPEN_READONLY;
    }
    return underlying->xOpen(underlying, name, file, flags, outFlags);
}

int deleteFile(sqlite3_vfs*, const char* name, int syncFolder)
{
    return underlying->xDelete(underlying, name, syncFolder);
}

int accessFile(sqlite3_vfs*, const char* name, int flags, int* result)
{
    return underlying->xAccess(underlying, name, flags, result);
}

int fullPath(sqlite3_vfs*, const char* name, int size, char* out)
{
    return underlying->xFullPathname(underlying, name, size, out);
}

} // namespace

ReadOnlyDatabaseFile::ReadOnlyDatabaseFile(const QString& path)
{
    if (!underlying) {
        underlying = sqlite3_vfs_find(nullptr);
        wrapper = *underlying;
        wrapper.zName = "veldrin-test-readonly";
        wrapper.pNext = nullptr;
        wrapper.xOpen = openFile;
        wrapper.xDelete = deleteFile;
        wrapper.xAccess = accessFile;
        wrapper.xFullPathname = fullPath;
    }
    readOnlyPath = QFileInfo(path).canonicalFilePath().toUtf8();
    sqlite3_vfs_register(&wrapper, 1);
}

// Connections opened meanwhile keep the wrapper, which stays valid; only new opens
// find the default file system again.
ReadOnlyDatabaseFile::~ReadOnlyDatabaseFile()
{
    sqlite3_vfs_unregister(&wrapper);
    readOnlyPath.clear();
}
