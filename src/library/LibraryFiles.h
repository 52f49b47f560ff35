#pragma once

#include <QString>

#include <functional>

namespace db {
class Database;
}

// The points of a library file replacement after which a failure must still leave every
// file in place as it was; a check that throws there stands for a failing disk.
enum class FileStep {
    CopyWritten,  // the compacted copy exists beside the target
    CopySynced,   // and is on disk
    PreviousKept, // the file being replaced has its kept copy
};
using FileStepCheck = std::function<void(FileStep)>;

// Writes a compacted copy of the open library to target, replacing a file there only
// once the copy is complete and on disk: the copy is written beside the target and
// renamed over it, so a failure leaves the target as it was. The error is thrown.
void CompactLibraryInto(db::Database& library, const QString& target, const FileStepCheck& check = {});

// The first half of a compaction in place: a complete, synced compacted copy of the open
// library under an unused name beside its file; that name. Nothing else is touched.
QString WriteCompactedCopyBeside(db::Database& library, const FileStepCheck& check = {});
// The second half, once the library is closed: the library file's content is kept as
// keptName in its folder (an older kept file replaced), then the copy takes the library's
// name. Each step is one rename over a complete file, so a failure leaves the library
// file as it was; the copy is removed then. The error is thrown.
void ReplaceKeepingPrevious(const QString& copy, const QString& library, const QString& keptName,
                            const FileStepCheck& check = {});

// An unused name in the target's folder (so that a final rename stays on one disk),
// ending in the purpose; rt::Error when the folder takes no new file.
QString UnusedNameBeside(const QString& target, const QString& purpose);

// Whether two paths name the same existing file or folder (links and "." resolved).
bool SamePlace(const QString& a, const QString& b);
