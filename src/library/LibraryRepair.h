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
    // Tables of the damaged file that are not the program's own, left out of the clean copy.
    QStringList leftOutTables;

    std::int64_t totalDropped() const;
};

// Where a repair shows how far it has come: a bar that grows in twips up to its full
// width, then done.
class RepairProgress {
public:
    static constexpr int StepTwips = 466;
    static constexpr int FullTwips = 3735;

    virtual ~RepairProgress() = default;
    virtual void grow(int twips) = 0;
    // The bar at its full width; the user may now close the window.
    virtual void done() = 0;
    // The repair failed: the user may close the window all the same.
    virtual void failed() = 0;
};

// Rebuilds the library file at path into a clean copy: every library table with the
// schema's indexes and relations, each row that can be read and that keeps the keys and
// relations; the file's other tables are left out (and named in the outcome). The clean
// copy then takes the library's name and the damaged file is kept beside it as
// "oldFile.mdb", once the clean copy passed the integrity and foreign-key checks. A file
// that another user holds, that is no database or from which nothing can be read is not
// touched.
// Progress, when given, is told of each step.
RepairOutcome RepairLibraryFile(const QString& path, RepairProgress* progress = nullptr);

// Rebuilds a damaged finder file the same way: its own tables with their columns and
// indexes, every row that reads and that they keep; the damaged file is kept beside it as
// "oldCompany.mdb".
RepairOutcome RepairFinderFile(const QString& path);
