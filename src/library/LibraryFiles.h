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
    KeptCopyWritten, // a copy kept of a file exists under its unused name, not yet renamed
    PreviousKept,    // the file being replaced has its kept copy
};
using FileStepCheck = std::function<void(FileStep)>;

// Renames from over to, then syncs the folder: the rename that replaces a file survives a
// power cut only once its folder is on disk (as the engine does for its own journal).
// False, with nothing changed, when the rename fails.
bool RenameOver(const QString& from, const QString& to);

// Writes a compacted copy of the open library to target, replacing a file there only
// once the copy is complete and on disk: the copy is written beside the target and
// renamed over it, so a failure leaves the target as it was. The error is thrown.
void CompactLibraryInto(db::Database& library, const QString& target, const FileStepCheck& check = {});

// The first half of a compaction in place: a complete, synced compacted copy of the open
// library under an unused name beside its file; that name. Nothing else is touched.
QString WriteCompactedCopyBeside(db::Database& library, const FileStepCheck& check = {});
// The same beside another file that the copy is to replace.
QString WriteCompactedCopyFor(db::Database& library, const QString& target, const FileStepCheck& check = {});
// The copy takes target's name by one rename (ClearForReplacement first); the copy is
// removed on failure and the error thrown.
void ReplaceWithCopy(const QString& copy, const QString& target);
// The second half, once the library is closed: the library file's content is kept as
// keptName in its folder (an older kept file replaced), then the copy takes the library's
// name. Each step is one rename over a complete file, so a failure leaves the library
// file as it was; the copy is removed then. The error is thrown.
void ReplaceKeepingPrevious(const QString& copy, const QString& library, const QString& keptName,
                            const FileStepCheck& check = {});

// Makes target ready to be replaced by a rename. A target that another connection holds
// is refused (err::FileInUse, with the path). An unheld rollback journal goes back into
// its file through an open and close; a journal that still lies beside the target then
// (or beside no file at all) is moved aside together with its file under a dated name,
// so the pair stays whole and never meets the new file; the file keeps its own name as
// well until the caller's rename replaces it. That name, or "" when nothing was moved.
QString ClearForReplacement(const QString& target);

// Keeps a synced copy of file as kept (a file there replaced only by the complete copy).
// The error is thrown, and kept is then as it was.
void KeepCopy(const QString& file, const QString& kept, const FileStepCheck& check = {});

// An unused name beside path that no compaction, restore or repair reuses: its base
// name with the date and time, and its extension ("vd 2026-12-24 221530.mdb").
QString DatedNameBeside(const QString& path);

// An unused name in the target's folder (so that a final rename stays on one disk),
// ending in the purpose; rt::Error when the folder takes no new file.
QString UnusedNameBeside(const QString& target, const QString& purpose);

// Whether two paths name the same existing file or folder (links and "." resolved).
bool SamePlace(const QString& a, const QString& b);
