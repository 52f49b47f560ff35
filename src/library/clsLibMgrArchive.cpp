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
#include "library/LibraryUpgrade.h"
#include "library/OpenOrNewService.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace {

const QString BackupTitle = QStringLiteral("Backup");
const QString UrlDbFileName = QStringLiteral("Urldb.mdb");
// A restore reads the whole archive into memory before anything is written.
constexpr qsizetype MaxRestoreBytes = qsizetype{1} << 30;

QByteArray readFile(const QString& path, bool& read)
{
    QFile file(path);
    read = file.open(QIODevice::ReadOnly);
    return read ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
           ::fsync(file.handle()) == 0;
}

bool renameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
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

bool opensAsLibrary(const QString& path)
{
    try {
        std::unique_ptr<db::Database> library = db::Database::open(path, db::OpenMode::Exclusive);
        const bool valid = ValidateAndUpgrade(*library);
        library->close();
        return valid;
    } catch (const rt::Error&) {
        return false;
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

    bool stage(const QByteArray& bytes) { return writeFile(m_staged, bytes); }
    const QString& staged() const { return m_staged; }

    // The destination's present content stays reachable (a second link, else a copy).
    bool moveIntoPlace()
    {
        m_hadPrevious = QFile::exists(m_destination);
        if (m_hadPrevious && ::link(QFile::encodeName(m_destination).constData(),
                                    QFile::encodeName(m_previous).constData()) != 0 &&
            !QFile::copy(m_destination, m_previous))
            return false;
        m_placed = renameOver(m_staged, m_destination);
        return m_placed;
    }

    void putBack()
    {
        if (!m_placed)
            return;
        if (m_hadPrevious)
            renameOver(m_previous, m_destination);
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

void keepSafetyCopy(const QString& library)
{
    if (!FileExists(library))
        return;
    QString folder;
    QString name;
    SplitPath(library, folder, name);
    const QString safety = AddBackslash(folder) + LibraryBaseName(library) + QStringLiteral(".bak");
    const QString building = safety + QStringLiteral(".copying");
    QFile::remove(building);
    if (QFile::copy(library, building))
        renameOver(building, safety);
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
    openOrNewService().showDriveSelect(bag);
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
    const std::optional<RestoreContent> content = ReadRestoreArchive(chosen, MaxRestoreBytes, refusal);
    if (!content) {
        ShowMessage(QStringLiteral("Did not restore. ") + refusal);
        return false;
    }
    return restoreContent(*content);
}

bool clsLibMgr::restoreContent(const RestoreContent& content)
{
    const QString target = AddBackslash(ProgramFolder()) + content.library.name;
    const bool writeLibrary =
        !FileExists(target) ||
        ShowMessage(QStringLiteral("Restore will overwrite existing verison of the same file.  Continue with restore?"),
                    MessageButtons::YesNo, MessageIcon::None, QStringLiteral("Overwrite Existing")) == MessageAnswer::Yes;
    const bool writeUrlDb =
        content.urlDb &&
        ShowMessage(QStringLiteral("Restore your URL Database at this time too? ( This will overwrite the current one. )"),
                    MessageButtons::YesNo, MessageIcon::Question,
                    QStringLiteral("Restore Internet Shortcut Database?")) == MessageAnswer::Yes;

    // Private (0700) and on the program folder's disk, so that each file moves in by one rename.
    const QTemporaryDir work(AddBackslash(ProgramFolder()) + QStringLiteral(".restore-XXXXXX"));
    StagedFile library(work, QStringLiteral("library"), target);
    StagedFile urlDb(work, QStringLiteral("urldb"), urlDbPath());
    QString refusal;
    if (!work.isValid() || (writeLibrary && !library.stage(content.library.data)) ||
        (writeUrlDb && !urlDb.stage(content.urlDb->data)))
        refusal = QStringLiteral("The restored files could not be written.");
    else if (writeLibrary && !opensAsLibrary(library.staged()))
        refusal = QStringLiteral("The archive's library is no valid Veldrin library.");
    else if (writeUrlDb && !opensAsDatabase(urlDb.staged()))
        refusal = QStringLiteral("The archive's web-links database does not open.");
    if (!refusal.isEmpty()) {
        ShowMessage(QStringLiteral("Did not restore. ") + refusal);
        return false;
    }

    if (!CloseLibraryWindows())
        return false;
    const bool hadLibrary = m_current && m_current->isOpen();
    if (hadLibrary)
        keepSafetyCopy(m_current->path());
    retireCurrent();
    if (WebLinksService* links = webLinksService(); links && writeUrlDb)
        links->closeUrlDb();
    const bool placed = (!writeLibrary || library.moveIntoPlace()) && (!writeUrlDb || urlDb.moveIntoPlace());
    if (placed && openAndValidate(target)) {
        PublishLibrary();
        ShowMessage(QStringLiteral("Restore was successful!"), MessageButtons::OK, MessageIcon::Information,
                    QStringLiteral("Restore complete"));
        return true;
    }
    library.putBack();
    urlDb.putBack();
    ShowMessage(QStringLiteral("Did not restore. The restored library could not be opened."));
    if (hadLibrary)
        LibOpenInitialDBFromIni();
    return false;
}
