// The library manager's backup archives: backing the current library up into a .VDB
// archive and restoring a library from one.
#include "clsLibMgr.h"

#include "LibraryFiles.h"
#include "RestoreArchive.h"

#include "frame/DialogProcedures.h"
#include "frame/Drives.h"
#include "frame/MainWindowService.h"
#include "frame/MessageService.h"
#include "frame/PathProcedures.h"
#include "frame/Places.h"
#include "frame/Settings.h"
#include "frame/WebLinksService.h"
#include "frame/clsCollector.h"
#include "library/LibraryChecks.h"
#include "library/LibraryUpgrade.h"
#include "library/LibraryWindows.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/runtime/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

const QString BackupTitle = QStringLiteral("Backup");
const QString UrlDbFileName = QStringLiteral("Urldb.mdb");
// Far above any real library; an archive entry is refused as soon as it passes it.
constexpr qsizetype MaxRestoreBytes = qsizetype{1} << 30;

// A FIFO or device put in the file's place is refused, not waited on.
QByteArray readFile(const QString& path, bool& read)
{
    QFile file;
    QString reason;
    read = rt::OpenRegularFile(file, path, reason);
    if (!read)
        return {};
    QByteArray bytes = file.readAll();
    read = file.error() == QFileDevice::NoError;
    return read ? bytes : QByteArray();
}

// The web-links database of the program folder, found without regard to case.
QString urlDbPath()
{
    const QDir folder(ProgramFolder());
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (name.compare(UrlDbFileName, Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    }
    return folder.filePath(UrlDbFileName);
}

bool onVolume(const QString& folder, const QString& driveRoot)
{
    const QStorageInfo volume(folder);
    return volume.isValid() && SamePlace(volume.rootPath(), driveRoot);
}

// Why the staged library may not replace anything (shownName stands for it in the
// messages); empty when it may. Triggers and views go, and an older library is upgraded,
// in the staged copy.
QString stagedLibraryFault(const QString& staged, const QString& shownName)
{
    try {
        std::unique_ptr<db::Database> library = db::Database::open(staged, db::OpenMode::Exclusive);
        // The integrity check evaluates the file's constraints: its definitions first.
        if (!ValidateLibrary(*library, shownName))
            return shownName + QStringLiteral(" is no valid Veldrin library.");
        const QString fault = LibraryIntegrityFault(*library);
        if (!fault.isEmpty())
            return shownName + QStringLiteral(" is damaged.  ") + fault;
        if (!ValidateAndUpgrade(*library, shownName))
            return shownName + QStringLiteral(" is no valid Veldrin library.");
        library->close();
        return {};
    } catch (const rt::Error& error) {
        // The engine names the file it opened: the user knows it by the archive's name.
        const QString reason = QString(error.description()).replace(QFileInfo(staged).absoluteFilePath(), shownName);
        return shownName +
               (error.number() == db::err::Corrupt ? QStringLiteral(" is damaged: ")
                                                   : QStringLiteral(" is no valid Veldrin library: ")) +
               reason;
    }
}

bool opensAsDatabase(const QString& path)
{
    try {
        db::Database::open(path, db::OpenMode::ReadOnly)->tableNames();
        return true;
    } catch (const rt::Error&) {
        return false;
    }
}

// One file of a restore: the new content staged in the work folder, and what the
// destination held before, kept there until the restore is through.
class StagedFile {
public:
    StagedFile(const QTemporaryDir& work, const QString& stagedName, const QString& destination)
        : m_staged(work.filePath(stagedName)), m_previous(work.filePath(stagedName + QStringLiteral(".previous"))),
          m_destination(destination)
    {
    }

    const QString& staged() const { return m_staged; }

    // The destination's present content stays reachable (a second link, else a copy).
    // The error is thrown.
    void moveIntoPlace()
    {
        ClearForReplacement(m_destination);
        m_hadPrevious = QFile::exists(m_destination);
        if (m_hadPrevious && ::link(QFile::encodeName(m_destination).constData(),
                                    QFile::encodeName(m_previous).constData()) != 0 &&
            !QFile::copy(m_destination, m_previous))
            throw db::err::make(db::err::DiskError);
        if (!RenameOver(m_staged, m_destination))
            throw db::err::make(db::err::DiskError);
        m_placed = true;
    }

    void putBack()
    {
        if (!m_placed)
            return;
        if (m_hadPrevious)
            RenameOver(m_previous, m_destination);
        else
            QFile::remove(m_destination);
        m_placed = false;
    }

private:
    QString m_staged;
    QString m_previous;
    QString m_destination;
    bool m_hadPrevious = false;
    bool m_placed = false;
};

QString safetyCopyOf(const QString& library)
{
    QString folder;
    QString name;
    SplitPath(library, folder, name);
    return AddBackslash(folder) + LibraryBaseName(library) + QStringLiteral(".bak");
}

QString keptText(const QStringList& kept)
{
    QString text;
    for (const QString& line : kept)
        text += QStringLiteral("\n") + line;
    return text;
}

} // namespace

QString clsLibMgr::chooseBackupFolder(const QString& driveRoot, int driveType)
{
    if (driveType == DriveRemovable)
        return driveRoot;
    const QString location = GetIniSetting(QStringLiteral("Backup"), QStringLiteral("DefaultLocation"));
    const bool useLocation = location != IniEmpty && !location.isEmpty() && onVolume(location, driveRoot);
    return BrowseForFolder(useLocation ? location : driveRoot, QStringLiteral("Select Backup Destination"), 8631);
}

void clsLibMgr::backupto(const QString& driveRoot, int driveType)
{
    if (!m_current || !m_current->isOpen())
        return;
    const QString folder = chooseBackupFolder(driveRoot, driveType);
    if (folder.isEmpty()) {
        ShowMessage(QStringLiteral("Database not backed up"), MessageButtons::OK, MessageIcon::None, BackupTitle);
        return;
    }
    const QString archive = AddBackslash(folder) + LibraryBaseName(m_current->path()) + QStringLiteral(".VDB");
    // An archive there is replaced only once the new one is complete.
    if (FileExists(archive) &&
        ShowMessage(QStringLiteral("Backup file already exists at the selected destination.  Do you want to "
                                   "overwrite it?"),
                    MessageButtons::YesNo, MessageIcon::None, QStringLiteral("File Exists")) != MessageAnswer::Yes) {
        ShowMessage(QStringLiteral("Database not backed up"), MessageButtons::OK, MessageIcon::None, BackupTitle);
        return;
    }
    QString error;
    if (writeBackup(archive, error))
        ShowMessage(QStringLiteral("Database was successfully backed up"), MessageButtons::OK, MessageIcon::None,
                    BackupTitle);
    else
        ShowMessage(QStringLiteral("An error occurred: ") + error);
}

// The compacted copy is made from the open library in a private work folder.
bool clsLibMgr::writeBackup(const QString& archive, QString& error)
{
    const QTemporaryDir work;
    const QString base = LibraryBaseName(m_current->path());
    const QString copy = work.filePath(base + QStringLiteral(".mdb"));
    std::vector<zipfile::ZipEntry> entries;
    try {
        if (!work.isValid())
            throw db::err::make(db::err::DiskError);
        CompactLibraryInto(*m_current, copy);
    } catch (const rt::Error& failure) {
        error = QString::number(failure.number()) + QLatin1Char(' ') + failure.description();
        return false;
    }
    bool read = false;
    entries.push_back({base + QStringLiteral(".mdb"), readFile(copy, read)});
    if (!read) {
        error = QStringLiteral("The copy of the library could not be read.");
        return false;
    }
    WebLinksService* links = webLinksService();
    if (links && links->openUrlDb()) {
        links->closeUrlDb();
        QByteArray urlDb = readFile(urlDbPath(), read);
        if (read)
            entries.push_back({UrlDbFileName, std::move(urlDb)});
    }
    return zipfile::WriteArchive(archive, entries, error);
}

bool clsLibMgr::libRestore()
{
    clsCollector bag;
    bag.item(QStringLiteral("Mode"), QStringLiteral("Restore"));
    bag.item(QStringLiteral("Caption"), QStringLiteral("Restore Database"));
    bag.item(QStringLiteral("Label"), QStringLiteral("Select the source to restore from:"));
    libraryWindows().showDriveSelect(bag);
    const rt::Variant result = bag.item(QStringLiteral("result"));
    if (result.isEmpty() || result.isNull() || !result.toBoolean())
        return false;
    return restorefrom(bag.item(QStringLiteral("Drive")).toString());
}

bool clsLibMgr::restorefrom(const QString& driveRoot)
{
    const QString chosen =
        ShowOpenDialog(QStringLiteral("Locate the backup file you want to restore:"), QStringLiteral("VDB"),
                       AddBackslash(driveRoot), QStringLiteral("Veldrin Backup|*.VDB"));
    if (chosen.isEmpty()) {
        ShowMessage(QStringLiteral("Database not restored"), MessageButtons::OK, MessageIcon::None, BackupTitle);
        return false;
    }
    QString refusal;
    const std::optional<RestorePlan> plan = PlanRestoreArchive(chosen, refusal);
    if (!plan) {
        ShowMessage(QStringLiteral("Did not restore. ") + chosen + QStringLiteral(": ") + refusal);
        return false;
    }
    return restorePlanned(chosen, *plan);
}

bool clsLibMgr::restorePlanned(const QString& archive, const RestorePlan& plan)
{
    const QString target = AddBackslash(ProgramFolder()) + RestoredFileName(plan.libraryEntry);
    const bool writeLibrary =
        !FileExists(target) ||
        ShowMessage(QStringLiteral("Restore will overwrite existing verison of the same file.  Continue with restore?"),
                    MessageButtons::YesNo, MessageIcon::None, QStringLiteral("Overwrite Existing")) == MessageAnswer::Yes;
    const bool writeUrlDb =
        !plan.urlDbEntry.isEmpty() &&
        ShowMessage(QStringLiteral("Restore your URL Database at this time too? ( This will overwrite the current one. )"),
                    MessageButtons::YesNo, MessageIcon::Question,
                    QStringLiteral("Restore Internet Shortcut Database?")) == MessageAnswer::Yes;

    // Private (0700) and on the program folder's disk, so that each file moves in by one rename.
    const QTemporaryDir work(WorkFolderTemplate(RestoreWork));
    StagedFile library(work, QStringLiteral("library"), target);
    StagedFile urlDb(work, QStringLiteral("urldb"), urlDbPath());
    const QString shownLibrary = archive + QStringLiteral(" (") + RestoredFileName(plan.libraryEntry) +
                                 QLatin1Char(')');
    QString refusal;
    if (!work.isValid())
        refusal = QStringLiteral("The restored files could not be written in ") + ProgramFolder();
    else if (writeLibrary &&
             !StageRestoreEntry(archive, plan.libraryEntry, library.staged(), MaxRestoreBytes, refusal))
        refusal = archive + QStringLiteral(": ") + refusal;
    else if (writeUrlDb && !StageRestoreEntry(archive, plan.urlDbEntry, urlDb.staged(), MaxRestoreBytes, refusal))
        refusal = archive + QStringLiteral(": ") + refusal;
    else if (writeLibrary)
        refusal = stagedLibraryFault(library.staged(), shownLibrary);
    if (refusal.isEmpty() && writeUrlDb && !opensAsDatabase(urlDb.staged()))
        refusal = archive + QStringLiteral(": the archive's web-links database does not open.");
    if (!refusal.isEmpty()) {
        ShowMessage(QStringLiteral("Did not restore. ") + refusal);
        return false;
    }

    if (!CloseLibraryWindows())
        return false;
    const QString previous = m_current && m_current->isOpen() ? m_current->path() : QString();
    retireCurrent(); // the current library is closed here, and only here
    if (WebLinksService* links = webLinksService(); links && writeUrlDb)
        links->closeUrlDb();
    QStringList kept;
    try {
        if (writeLibrary)
            kept = keepPreviousLibraries(previous, target);
        if (writeLibrary)
            library.moveIntoPlace();
        if (writeUrlDb)
            urlDb.moveIntoPlace();
    } catch (const rt::Error& error) {
        library.putBack();
        urlDb.putBack();
        ShowMessage(QStringLiteral("Did not restore. ") + error.description() +
                    QStringLiteral("  Nothing was replaced."));
        if (!previous.isEmpty())
            openSetLibrary();
        return false;
    }
    if (openAndValidate(target)) {
        PublishLibrary();
        ShowMessage(QStringLiteral("Restore was successful!") + keptText(kept), MessageButtons::OK,
                    MessageIcon::Information, QStringLiteral("Restore complete"));
        return true;
    }
    library.putBack();
    urlDb.putBack();
    ShowMessage(QStringLiteral("Did not restore. The restored library could not be opened."));
    if (!previous.isEmpty())
        openSetLibrary();
    return false;
}

// The library current before the restore keeps its safety copy beside it; a library
// the restore replaces that was not current keeps one under a dated name. Without those
// copies nothing is replaced: the error is thrown. What the user is told of them.
QStringList clsLibMgr::keepPreviousLibraries(const QString& previous, const QString& target)
{
    QStringList kept;
    // A journal goes back into its file before that file is copied.
    QString aside = ClearForReplacement(target);
    if (!previous.isEmpty() && FileExists(previous)) {
        const QString safety = safetyCopyOf(previous);
        KeepCopy(previous, safety, m_fileStepCheck);
        kept << QStringLiteral("The library that was current before is kept as ") + safety;
    }
    if (aside.isEmpty() && FileExists(target) && !(!previous.isEmpty() && SamePlace(previous, target))) {
        aside = DatedNameBeside(target);
        KeepCopy(target, aside, m_fileStepCheck);
    }
    if (!aside.isEmpty())
        kept << QStringLiteral("The library the restore replaced is kept as ") + aside;
    return kept;
}
