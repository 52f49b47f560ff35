#pragma once

#include <QString>

// While it lives, SQLite opens the database file at path read-only, as it does a file
// that the user may not write: what a test running as root cannot arrange with file
// permissions. The file must exist.
class ReadOnlyDatabaseFile {
public:
    explicit ReadOnlyDatabaseFile(const QString& path);
    ~ReadOnlyDatabaseFile();
    ReadOnlyDatabaseFile(const ReadOnlyDatabaseFile&) = delete;
    ReadOnlyDatabaseFile& operator=(const ReadOnlyDatabaseFile&) = delete;
};
