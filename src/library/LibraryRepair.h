#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

// The outcome of rebuilding a damaged library file.
struct RepairOutcome {
    bool repaired = false;
    QString failure; // what the user is told when not repaired
    // Per table, in order, the rows of the damaged file that the clean copy left out:
    // unreadable, a duplicate or Null key, or a child row without its parent.
    std::vector<std::pair<QString, std::int64_t>> droppedRows;
    // Tables whose rows past a damaged place could not be read (nor counted).
    QStringList unreadableTables;

    std::int64_t totalDropped() const;
};

// Rebuilds the library file at path into a clean copy: every library table with the
// schema's indexes and relations, every other plain table with its columns (without
// indexes), each row that can be read and that keeps the keys and relations. The clean
// copy then takes the library's name and the damaged file is kept beside it as
// "oldFile.mdb". A file that another user holds is not touched.
RepairOutcome RepairLibraryFile(const QString& path);
