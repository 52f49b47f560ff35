/*
 * Brings the installed program up to date: it asks for the description of the installed version,
 * downloads a signed patch, backs up files, applies the patch and puts the backup back if that
 * fails. Two processes share the work: the server hands over to a copy of its own file, and the
 * copy waits for the server to end before it patches in a loop. m_cancel is the common stop flag;
 * it can change whenever pending messages run, so the steps test it again and again. Log lines and
 * progress reach the window only while m_window is set.
 */
#include "clsUpdate.h"

#include "OnlineHosts.h"
#include "PatchPackage.h"
#include "QuoteRequests.h"
#include "UpdateDescription.h"
#include "clsGateKeeper.h"

#include "frame/DownloadLimits.h"
#include "frame/MessageService.h"
#include "frame/Places.h"
#include "frame/ProductVersion.h"
#include "frame/Settings.h"

#include "platform/runtime/Codec1252.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/PendingMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStorageInfo>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <signal.h>
#include <sys/types.h>

namespace {

// Below this size a downloaded patch is read as text: an error page rather than a patch.
constexpr qint64 ErrorPageLimit = 6000;
constexpr int ServerEndWaitMs = 60000;

QString aborted()
{
    return QStringLiteral("UPDATE PROCESS ABORTED!!");
}

// A file that cannot be opened reads as empty, which as a description offers no update.
QByteArray readWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Signal 0 delivers nothing and only asks whether the process exists; EPERM means it exists but
// belongs to someone else. The test for a positive number comes first because kill takes 0 and
// negative values as process groups.
bool processRuns(qint64 pid)
{
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

void letPendingMessagesRun()
{
    rt::LetPendingMessagesRun();
}

} // namespace

// The default shutDown agrees at once and endProgram does nothing, so a program with open windows
// has to supply its own. runningAsCopy and serverPid are not set here either.
UpdateSetup UpdateSetup::forThisProgram()
{
    UpdateSetup setup;
    setup.installedFolder = InstalledFolder();
    setup.programFolder = ProgramFolder();
    setup.systemFolder = SystemFolder();
    setup.publicKey = BuiltInUpdateKey();
    setup.now = [] { return QDateTime::currentDateTime(); };
    setup.start = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    setup.shutDown = [] { return true; };
    setup.endProgram = [] {};
    return setup;
}

// Returns the empty text on success, otherwise a reason in capitals. The data goes to a temporary
// file first and is renamed over the target, so a copy that breaks off leaves the old target as it
// was. The temporary file lies in the target folder because a rename cannot cross file systems.
QString CopyFileChecked(const QString& sourceFolder, const QString& name, const QString& destFolder,
                        const QString& destName)
{
    const QString source = sourceFolder + QLatin1Char('/') + name;
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isFile())
        return QStringLiteral("FILE NOT FOUND");
    if (!QDir().mkpath(destFolder))
        return QStringLiteral("PATH NOT FOUND");
    // A volume that cannot tell its free space is no reason to refuse; the copy itself then shows
    // whether there is room.
    const QStorageInfo volume(destFolder);
    if (volume.isValid() && volume.isReady() && volume.bytesAvailable() < sourceInfo.size())
        return QStringLiteral("NOROOM");
    const QString dest = destFolder + QLatin1Char('/') + destName;
    const QString temp = destFolder + QStringLiteral("/.") + destName + QStringLiteral(".vdcopy");
    // QFile::copy does not overwrite, so a temporary file left by an interrupted run would make
    // every later copy fail.
    QFile::remove(temp);
    QFile input(source);
    if (!input.copy(temp))
        return input.errorString().toUpper();
    QFile::setPermissions(temp, sourceInfo.permissions());
    // std::rename replaces an existing target here, which QFile::rename would refuse to do.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(dest).constData()) != 0) {
        QFile::remove(temp);
        return QString::fromLocal8Bit(std::strerror(errno)).toUpper();
    }
    return QString();
}

clsUpdate::clsUpdate(clsGateKeeper& gateKeeper, UpdateSetup setup)
    : m_gateKeeper(gateKeeper), m_setup(std::move(setup)), m_transferEvent(QStringLiteral("TransferEvent"))
{
    // The gatekeeper fires its progress on the event of this name, so every transfer it runs
    // arrives here, not only the patch download.
    m_transfers = m_transferEvent.event().notification.connect(
        [this](const QString& tag, const rt::Variant& parameter) { transferEvent_notification(tag, parameter); });
}

clsUpdate::~clsUpdate() = default;

QString clsUpdate::updatesFolder() const
{
    return m_setup.programFolder + QStringLiteral("/Updates");
}

QString clsUpdate::descriptionPath(const QString& version) const
{
    return updatesFolder() + QLatin1Char('/') + version + QStringLiteral(".ini");
}

QString clsUpdate::serverPath() const
{
    return m_setup.installedFolder + QLatin1Char('/') + ServerFileName();
}

// The log is opened and closed for each line, and a log that cannot be opened does not stop the
// update. Pending messages run at the end, so a click on Cancel can take effect inside this call:
// test m_cancel again after it.
void clsUpdate::logUpdate(const QString& message, bool showInNotes)
{
    QFile log(m_setup.programFolder + QStringLiteral("/Update.Log"));
    if (log.open(QIODevice::Append))
        log.write(message.toUtf8() + '\n');
    if (m_window)
        m_window->UpdateStatusProcess(message, showInNotes);
    letPendingMessagesRun();
}

// Always returns false, so that a failing step can log and leave in one statement.
bool clsUpdate::abort(const QString& message)
{
    logUpdate(message, true);
    logUpdate(aborted(), true);
    return false;
}

// Gives -1 when offline, 1 when an update is offered and 0 otherwise, which includes a check that
// failed.
std::int16_t clsUpdate::QueryUpdateAvailable()
{
    const QString channel = UpdateChannel(m_setup.systemFolder);
    if (!m_gateKeeper.isOnLine())
        return -1;
    const QString version = GetFileProductVersion(serverPath());
    return UpdateIsAvailable(version, channel) ? 1 : 0;
}

bool clsUpdate::UpdateIsAvailable(const QString& version, const QString& channel)
{
    if (m_cancel)
        return false;
    logUpdate(QStringLiteral("Checking for update..."), false);
    if (!QDir().mkpath(updatesFolder())) {
        logUpdate(QStringLiteral("Could not create update directory!..."), true);
        logUpdate(aborted(), true);
        return false;
    }
    if (m_cancel)
        return false;
    // An older description must go first: if the fetch fails, its stale answer would otherwise
    // remain under this version's name.
    QFile::remove(descriptionPath(version));
    if (fetchUpdateDescription(channel, version)) {
        if (m_cancel)
            return false;
        if (UpdateDescription::read(readWhole(descriptionPath(version))).offersUpdate())
            return true;
    }
    logUpdate(channel + QStringLiteral(" Version Current..."), true);
    return false;
}

bool clsUpdate::fetchUpdateDescription(const QString& channel, const QString& version)
{
    // The version names a file: a marker that could leave the updates folder is no version.
    if (!IsBareFileName(version + QStringLiteral(".ini")))
        return false;
    const QString answer =
        m_gateKeeper.getStringFromURL(UpdateFileURL(ServiceAddress(UpdateServiceHost()), channel, version + QStringLiteral(".ini")),
                                      download::UpdateDescriptionCap);
    if (IsRejectedAnswer(answer))
        return false;
    // The answer is kept on disk because UpdateIsAvailable, and later UpdateApplication, read the
    // description from this file.
    QFile file(descriptionPath(version));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(rt::toCp1252(answer)) >= 0;
}

void clsUpdate::UpdateProcess(UpdaterView& window)
{
    const QString channel = UpdateChannel(m_setup.systemFolder);
    // The copy comes through here as well, so its run starts a new log in place of the server's.
    QFile::remove(m_setup.programFolder + QStringLiteral("/Update.Log"));
    m_window = &window;
    logUpdate(QStringLiteral("Beginning Update Process..."), true);
    logUpdate(QStringLiteral("Checking system status..."), false);
    window.showWindow();
    logUpdate(QStringLiteral("Checking Application Status..."), false);
    if (!m_cancel)
        runUpdate(channel);
    // After a hand-over the window closes without a closing message, since the copy carries on
    // with the work.
    if (m_handedOver) {
        m_window = nullptr;
        window.unload();
        return;
    }
    if (!m_cancel) {
        logUpdate(QStringLiteral("Update Processing Completed!"), true);
        // The window stays open and m_window stays set, because DonePressed is what unloads it
        // later.
        window.done();
        letPendingMessagesRun();
        return;
    }
    logUpdate(QStringLiteral("Update Processing Canceled!"), false);
    m_window = nullptr;
    window.unload();
}

// Both processes take this path. For the server the check only decides whether a hand-over is
// worthwhile; the copy goes on to patch.
void clsUpdate::runUpdate(const QString& channel)
{
    if (m_cancel)
        return;
    logUpdate(QStringLiteral("Checking Version Information..."), false);
    const QString version = GetFileProductVersion(serverPath());
    if (!UpdateIsAvailable(version, channel))
        return;
    if (m_setup.runningAsCopy)
        patchChain(channel);
    else
        handOverToCopy();
}

// The work moves to a second executable so that the server can end before its own file is
// replaced.
void clsUpdate::handOverToCopy()
{
    // Open company windows are asked to save first: a refusal cancels the update.
    if (!m_setup.shutDown()) {
        m_cancel = true;
        return;
    }
    const QString copy = m_setup.installedFolder + QLatin1Char('/') + CopyFileName();
    QFile::remove(copy);
    const QString copied = CopyFileChecked(m_setup.installedFolder, ServerFileName(), m_setup.installedFolder, CopyFileName());
    logUpdate(QStringLiteral("Starting ...") + copy, false);
    // The process number tells the copy whose end it has to wait for.
    const QStringList arguments{QStringLiteral("--server-pid"), QString::number(QCoreApplication::applicationPid())};
    // The start is tried only when the copy succeeded; an empty copied therefore means that
    // starting failed, and the message is chosen by that.
    if (!copied.isEmpty() || !m_setup.start(copy, arguments)) {
        ShowMessage(QStringLiteral("Unable to process update: ") +
                        (copied.isEmpty() ? QStringLiteral("the updater could not be started") : copied),
                    MessageButtons::OK, MessageIcon::Critical, QStringLiteral("Update Error!"));
        return;
    }
    // Set before endProgram, so that UpdateProcess sees the hand-over when control returns to it.
    m_handedOver = true;
    m_setup.endProgram();
}

// Looks every 50 ms and gives up after a minute. Messages run between the looks so that the window
// stays responsive; without a server process number the wait ends at once.
bool clsUpdate::waitForServerEnd()
{
    QElapsedTimer waited;
    waited.start();
    while (processRuns(m_setup.serverPid)) {
        if (waited.elapsed() > ServerEndWaitMs)
            return false;
        letPendingMessagesRun();
        QThread::msleep(50);
    }
    return true;
}

void clsUpdate::patchChain(const QString& channel)
{
    logUpdate(QStringLiteral("Temporary version started..."), false);
    m_lock = std::make_unique<QLockFile>(m_setup.programFolder + QStringLiteral("/VUD5Update.lock"));
    // The server has to be gone before the lock is tried. tryLock(0) does not wait, so a second
    // updater fails immediately, and m_lock is a member so that the lock outlives this method.
    if (!waitForServerEnd() || !m_lock->tryLock(0)) {
        ShowMessage(QStringLiteral("Unable to process update."), MessageButtons::OK, MessageIcon::Critical,
                    QStringLiteral("Update Error!"));
        return;
    }
    QString version = GetFileProductVersion(serverPath());
    // Patches are applied one after another: if version A is patched to B, the next round asks for
    // the description of B, until none is offered. The version is read from the server file each
    // time, so the loop relies on every patch changing it.
    while (UpdateIsAvailable(version, channel)) {
        if (!UpdateApplication(version, channel)) {
            ShowMessage(QStringLiteral("Unable to process update."), MessageButtons::OK, MessageIcon::Critical,
                        QStringLiteral("Update Error!"));
            return;
        }
        logUpdate(QStringLiteral("Checking Version Information..."), false);
        version = GetFileProductVersion(serverPath());
    }
}

// Success is judged by the file on disk, not by the request's return value. A file already present
// is not fetched again, which is why the checks below delete what they refuse: the next run then
// downloads it anew.
bool clsUpdate::downloadInto(const QString& url, const QString& path, qint64 maxBytes)
{
    if (!QFileInfo::exists(path))
        m_gateKeeper.requestFileFromURL(url, path, maxBytes);
    if (m_window)
        m_window->terminateProgress();
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    // One left from an earlier run is held to the same cap.
    if (file.size() > maxBytes) {
        QFile::remove(path);
        return false;
    }
    // A 2000-byte page holding "error" is deleted, while a file of 6000 bytes or more is not
    // searched.
    if (file.size() < ErrorPageLimit && IsRejectedAnswer(rt::fromCp1252(readWhole(path)))) {
        QFile::remove(path);
        return false;
    }
    return true;
}

// Returns the very bytes whose signature was checked. The caller applies these instead of reading
// the file again, so a later change to the file has no effect on the patch.
std::optional<QByteArray> clsUpdate::verifiedPatch(const QString& channel, const QString& patchName)
{
    const QString service = ServiceAddress(UpdateServiceHost());
    const QString patchPath = updatesFolder() + QLatin1Char('/') + patchName;
    const QString signaturePath = patchPath + QStringLiteral(".sig");
    if (!downloadInto(UpdateFileURL(service, channel, patchName), patchPath, download::PatchCap) || m_cancel)
        return std::nullopt;
    if (!downloadInto(UpdateFileURL(service, channel, patchName + QStringLiteral(".sig")), signaturePath,
                      download::PatchSignatureCap))
        return std::nullopt;
    // Checked on every run, also for a patch left from an earlier one.
    const QByteArray patch = readWhole(patchPath);
    if (!SignatureHolds(patch, readWhole(signaturePath), m_setup.publicKey)) {
        // Both files go, since downloadInto would keep a mismatched pair and every later run would
        // fail on it.
        QFile::remove(patchPath);
        QFile::remove(signaturePath);
        return std::nullopt;
    }
    return patch;
}

// The server file comes first and no name appears twice. If a.dll is listed and the package holds
// a.dll and a new c.dll, the result is the server file and a.dll. A listed name that is not
// installed stays in, and backUp then fails on it.
QStringList clsUpdate::filesToBackUp(const QStringList& listed, const QByteArray& package) const
{
    QStringList files{ServerFileName()};
    for (const QString& name : listed) {
        if (!files.contains(name))
            files << name;
    }
    // Whatever the patch replaces can be put back too.
    if (const std::optional<PatchPackage> contents = PatchPackage::read(package)) {
        for (const PatchFileEntry& entry : contents->files) {
            if (!files.contains(entry.name) && QFileInfo(m_setup.installedFolder + QLatin1Char('/') + entry.name).isFile())
                files << entry.name;
        }
    }
    return files;
}

// Ends at the first failure; nothing in the program folder has been patched by then, so there is
// nothing to restore.
bool clsUpdate::backUp(const QStringList& files, const QString& backupFolder)
{
    for (const QString& name : files) {
        if (!CopyFileChecked(m_setup.installedFolder, name, backupFolder, name).isEmpty())
            return abort(QStringLiteral("Could not backup file to patch !..."));
    }
    return true;
}

// Stops at the first file that cannot be put back and logs where the backups lie. A file that the
// patch added has no backup and is not removed here.
void clsUpdate::restore(const QStringList& files, const QString& backupFolder)
{
    for (const QString& name : files) {
        if (!CopyFileChecked(backupFolder, name, m_setup.installedFolder, name).isEmpty()) {
            logUpdate(QStringLiteral("COULD NOT RECOVER!..."), true);
            logUpdate(QStringLiteral("Recovery files located in ") + backupFolder, true);
            logUpdate(QStringLiteral("CONTACT TECHNICAL SUPPORT!"), true);
            return;
        }
    }
}

// The order matters: the patch is verified before anything is copied, and the backup is complete
// before anything is replaced. UpdateIsAvailable must have run for this version, since it writes
// the description read here.
bool clsUpdate::UpdateApplication(const QString& version, const QString& channel)
{
    if (m_cancel)
        return false;
    logUpdate(QStringLiteral("Update Available..."), false);
    const UpdateDescription description = UpdateDescription::read(readWhole(descriptionPath(version)));
    const QString patchName = description.patchLocation;
    logUpdate(QStringLiteral("Downloading Patchfile..."), false);
    if (m_cancel)
        return false;
    // "Empty" would pass as a bare file name, so the unset value needs its own test.
    if (!IsBareFileName(patchName) || patchName == IniEmpty)
        return abort(QStringLiteral("Could not download patch file!..."));
    const std::optional<QByteArray> patch = verifiedPatch(channel, patchName);
    // Tested before the missing patch, because a cancel ends the download and would otherwise be
    // logged as a failed one.
    if (m_cancel)
        return false;
    if (!patch)
        return abort(QStringLiteral("Could not download patch file!..."));

    logUpdate(QStringLiteral("Backing up file to be patched..."), false);
    // Worked out once, so that restore looks in the folder backUp wrote to even if the minute
    // changes meanwhile.
    const QString backupFolder = m_setup.installedFolder + QLatin1Char('/') + BackupFolderName(m_setup.now());
    if (m_cancel)
        return false;
    // Without the key the server file alone is backed up; a name that could leave the
    // program folder stops the update.
    QString refused;
    const std::optional<QStringList> listed = description.backupFiles == IniEmpty
                                                  ? std::optional<QStringList>(QStringList())
                                                  : BackupEntries(description.backupFiles, &refused);
    if (!listed)
        return abort(QStringLiteral("Could not backup file to patch !..."));
    const QStringList files = filesToBackUp(*listed, *patch);
    if (!backUp(files, backupFolder))
        return false;
    // The last point at which a cancel counts; from here the patch is either applied or followed
    // by recovery.
    if (m_cancel)
        return false;

    logUpdate(QStringLiteral("Applying patch"), false);
    const QString patchPath = updatesFolder() + QLatin1Char('/') + patchName;
    const std::int32_t code =
        ApplyPatch(m_setup.installedFolder, *patch, version, updatesFolder() + QLatin1Char('/') + version + QStringLiteral(".log"));
    if (code == PatchApplied) {
        logUpdate(QStringLiteral("The patch was successfully applied..."), false);
        logUpdate(description.releaseNotes, true);
        return true;
    }
    // Without this the next run would find both files present and apply the same patch again.
    QFile::remove(patchPath);
    QFile::remove(patchPath + QStringLiteral(".sig"));
    logUpdate(QStringLiteral("PATCH PROCESS FAILED!..."), true);
    logUpdate(QStringLiteral("Beginning Recovery Process!..."), true);
    restore(files, backupFolder);
    return false;
}

// Aborting makes the running request fail, so the step waiting for it returns and finds the flag.
// Between requests the flag alone stops the work.
void clsUpdate::UpdateForm_ClickedCancel(bool canceled)
{
    m_cancel = canceled;
    if (canceled)
        m_gateKeeper.HTTPCtrl().abort();
}

void clsUpdate::DonePressed()
{
    // Only the copy starts the server again, because in that case the server has ended.
    if (m_setup.runningAsCopy)
        m_setup.start(serverPath(), {});
    if (m_window) {
        // The member is cleared before unload, so that a log line or progress event arriving
        // meanwhile finds no window.
        UpdaterView* window = m_window;
        m_window = nullptr;
        window->unload();
    }
}

void clsUpdate::transferEvent_notification(const QString& tag, const rt::Variant& parameter)
{
    if (!m_window)
        return;
    const auto value = static_cast<std::int32_t>(rt::CLng(parameter));
    // Any tag other than "filesize" counts as progress, and its value is the total received so
    // far.
    if (tag == QStringLiteral("filesize"))
        m_window->initProgress(value);
    else
        m_window->incrementProgress(value);
}

// 50 of 200 gives "50 of 200  (25%)". An unknown or zero maximum gives the empty text, which also
// avoids a division by zero.
QString UpdaterProgressText(std::int32_t position, std::int32_t maximum)
{
    if (maximum <= 0)
        return QString();
    const double ratio = static_cast<double>(position) / static_cast<double>(maximum);
    // The unit word is empty, which leaves two blanks.
    return QString::number(position) + QStringLiteral(" of ") + QString::number(maximum) + QStringLiteral("  (") +
           rt::Format(rt::Variant(ratio), QStringLiteral("###%")) + QLatin1Char(')');
}
