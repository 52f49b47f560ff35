#pragma once

#include <QString>

namespace db {
class Database;
}

// Database files as users may have them: from earlier releases, or not writable.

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

// Makes the table as files of earlier releases hold it: the fields of its primary key
// accept Null in SQL statements. Its rows, indexes and flags stay.
void AllowNullKeys(db::Database& database, const QString& table);

// Makes every table as builds before Singles got their own declared type held it: each
// Single column declared SINGLE. The stored values are the same.
void DeclareSinglesAsOlderBuilds(db::Database& database);
