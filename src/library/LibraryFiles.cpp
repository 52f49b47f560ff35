/*
 * Replaces database files by writing a complete copy beside the target and renaming it over. The
 * copy comes from VACUUM INTO or a plain file copy and is synced before the rename, so that the
 * target's name leads either to the old file or to a whole new one. Before that rename,
 * ClearForReplacement settles or moves aside the target's journals. Failures travel as rt::Error,
 * and the function holding an unfinished or unused copy removes it before passing the error on.
 */
#include "LibraryFiles.h"

#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/runtime/DiskSync.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace {

// SQLite finds these files by the database's name plus the suffix, so one left behind would be
// taken for the new file's own.
const char* const JournalSuffixes[] = {"-journal", "-wal", "-shm"};

// The -shm file does not count: it is only an index to the -wal file and holds no content of its
// own.
bool hasJournal(const QString& target)
{
    return QFileInfo::exists(target + QStringLiteral("-journal")) || QFileInfo::exists(target + QStringLiteral("-wal"));
}

void renameOrThrow(const QString& from, const QString& to)
{
    if (!RenameOver(from, to))
        throw db::err::make(db::err::DiskError);
}

// Opening takes the engine's locks, refused while another connection holds any, and
// rolls a hot journal back into its file; closing then removes the journal.
void settleJournal(const QString& target)
{
    try {
        db::Database::open(target, db::OpenMode::Exclusive)->close();
    } catch (const rt::Error& error) {
        // These three errors mean that another connection uses the file; callers see them as one
        // error that carries the path.
        if (error.number() == db::err::FileInUse || error.number() == db::err::Locked ||
            error.number() == db::err::OpenedExclusively)
            throw db::err::make(db::err::FileInUse, target);
        // Not a database, or damaged: whatever journal it has is moved aside with it.
    }
}

void replaceWith(const QString& copy, const QString& target)
{
    ClearForReplacement(target);
    renameOrThrow(copy, target);
}

// Callers run this inside their try blocks, so an rt::Error thrown by the check takes the same
// cleanup as a real disk failure.
void reach(const FileStepCheck& check, FileStep step)
{
    if (check)
        check(step);
}

void writeCompactedCopy(db::Database& library, const QString& copy, const FileStepCheck& check)
{
    // SQLite refuses VACUUM inside a transaction, so the library must have none open.
    library.execute(QStringLiteral("VACUUM INTO ?"), {rt::Variant(copy)});
    reach(check, FileStep::CopyWritten);
    // SQLite does not sync what VACUUM INTO writes.
    if (!rt::SyncToDisk(copy))
        throw db::err::make(db::err::DiskError);
    reach(check, FileStep::CopySynced);
}

// A synced copy of the file under an unused name beside target.
QString duplicateBeside(const QString& file, const QString& target, const FileStepCheck& check = {})
{
    // QFile::copy does not overwrite, so the name must belong to no file yet.
    const QString name = UnusedNameBeside(target, QStringLiteral("copying"));
    try {
        if (!QFile::copy(file, name) || !rt::SyncToDisk(name))
            throw db::err::make(db::err::DiskError);
        reach(check, FileStep::KeptCopyWritten);
    } catch (const rt::Error&) {
        QFile::remove(name);
        throw;
    }
    return name;
}

} // namespace

bool RenameOver(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    rt::SyncFolderOf(to);
    return true;
}

void CompactLibraryInto(db::Database& library, const QString& target, const FileStepCheck& check)
{
    ReplaceWithCopy(WriteCompactedCopyFor(library, target, check), target);
}

QString WriteCompactedCopyBeside(db::Database& library, const FileStepCheck& check)
{
    return WriteCompactedCopyFor(library, library.path(), check);
}

void ReplaceWithCopy(const QString& copy, const QString& target)
{
    const QString absolute = QFileInfo(target).absoluteFilePath();
    try {
        replaceWith(copy, absolute);
    } catch (const rt::Error&) {
        QFile::remove(copy);
        throw;
    }
}

QString WriteCompactedCopyFor(db::Database& library, const QString& target, const FileStepCheck& check)
{
    const QString copy = UnusedNameBeside(QFileInfo(target).absoluteFilePath(), QStringLiteral("copying"));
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
        // The previous content is kept before the library's name changes hands; if keeping it
        // fails, the library has not been touched.
        KeepCopy(library, kept, check);
        reach(check, FileStep::PreviousKept);
        replaceWith(copy, library);
    } catch (const rt::Error&) {
        QFile::remove(copy);
        throw;
    }
}

QString ClearForReplacement(const QString& target)
{
    const QString absolute = QFileInfo(target).absoluteFilePath();
    // With no file at the target there is nothing to open, but a journal lying there alone is
    // still moved aside below.
    if (QFileInfo::exists(absolute))
        settleJournal(absolute);
    if (!hasJournal(absolute))
        return {};
    const QString aside = DatedNameBeside(absolute);
    // A second link keeps the file under its own name too, so that it is never missing
    // until the caller's rename puts the new file there; a rename where links fail.
    if (QFileInfo::exists(absolute) &&
        ::link(QFile::encodeName(absolute).constData(), QFile::encodeName(aside).constData()) != 0)
        renameOrThrow(absolute, aside);
    // The suffix follows the file's new name, so SQLite still pairs them: "vd.mdb-wal" becomes "vd
    // 2026-12-24 221530.mdb-wal".
    for (const char* suffix : JournalSuffixes) {
        const QString journal = absolute + QLatin1String(suffix);
        if (QFileInfo::exists(journal))
            renameOrThrow(journal, aside + QLatin1String(suffix));
    }
    rt::SyncFolderOf(absolute); // the second link too
    return aside;
}

void KeepCopy(const QString& file, const QString& kept, const FileStepCheck& check)
{
    ReplaceWithCopy(duplicateBeside(file, kept, check), kept);
}

QString DatedNameBeside(const QString& path)
{
    const QFileInfo info(path);
    const QString stem = info.absoluteDir().filePath(
        info.completeBaseName() + QLatin1Char(' ') +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hhmmss")));
    const QString extension = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString name = stem + extension;
    // A second name within the same second ends in " (2)", the next in " (3)". A lone journal also
    // makes a name taken, since a file put there would be paired with it.
    for (int n = 2; QFileInfo::exists(name) || QFileInfo::exists(name + QStringLiteral("-journal")); ++n)
        name = stem + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') + extension;
    return name;
}

QString UnusedNameBeside(const QString& target, const QString& purpose)
{
    // Creating the file proves that the folder takes new files; it is removed again because the
    // copy must create it itself. For "vd.mdb" the name looks like "vd.mdb.aBcDeF.copying".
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
    // A missing path has an empty canonical form, so without the first test two missing files
    // would count as the same place.
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}
