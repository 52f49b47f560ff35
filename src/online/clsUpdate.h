#pragma once

#include "frame/HeldEvent.h"
#include "frame/clsEvent.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class clsGateKeeper;
class QLockFile;
struct UpdateDescription;

// The updater window as the update object drives it.
class UpdaterView {
public:
    virtual ~UpdaterView() = default;
    virtual void showWindow() = 0;
    virtual void UpdateStatusProcess(const QString& message, bool showInNotes) = 0;
    virtual void initProgress(std::int32_t maximum) = 0;
    virtual void incrementProgress(std::int32_t position) = 0;
    virtual void terminateProgress() = 0;
    // Cancel becomes Done; the window stays until the user presses it.
    virtual void done() = 0;
    virtual void unload() = 0;
};

// What an update run works with; the server fills it, tests replace the parts that
// reach out of the process.
struct UpdateSetup {
    // Where the server executable and every file a patch replaces are found, with the
    // copy that patches them and their backups: the folder of the running executable.
    QString installedFolder;
    // Where the downloads (the "Updates" folder), "Update.Log" and "VUD5Update.lock"
    // are kept: the program folder, $VELDRIN_HOME when set.
    QString programFolder;
    QString systemFolder;
    // Only patches signed by the secret half of this key are applied.
    QByteArray publicKey;
    // The run is the updater copy of the server, not the server itself.
    bool runningAsCopy = false;
    // In the copy: the server process that must have ended before anything is patched.
    qint64 serverPid = 0;
    std::function<QDateTime()> now;
    // Starts a program detached, as a normal window; False when it cannot be started.
    std::function<bool(const QString& program, const QStringList& arguments)> start;
    // The normal shut-down (open company windows asked to save); False when refused.
    std::function<bool()> shutDown;
    // Ends the server at once, after the copy has started.
    std::function<void()> endProgram;

    // The program's own: the places of the running program, the built-in key, the clock,
    // QProcess; a shut-down that always succeeds and an end that does nothing.
    static UpdateSetup forThisProgram();
};

// One update check or one update run. It follows the transfers of the gatekeeper
// ("TransferEvent") from its creation to its end.
class clsUpdate {
public:
    clsUpdate(clsGateKeeper& gateKeeper, UpdateSetup setup);
    ~clsUpdate();
    clsUpdate(const clsUpdate&) = delete;
    clsUpdate& operator=(const clsUpdate&) = delete;

    // -1 off line, 1 when an update is offered for the installed version, else 0.
    std::int16_t QueryUpdateAvailable();
    // Fetches the version's description afresh; True when it offers an update.
    bool UpdateIsAvailable(const QString& version, const QString& channel);
    // One whole run with the window: check, hand over to the copy, or (in the copy) the
    // chain of patches.
    void UpdateProcess(UpdaterView& window);
    // The window's button: Cancel while running, Done at the end.
    void UpdateForm_ClickedCancel(bool canceled);
    void DonePressed();

    void logUpdate(const QString& message, bool showInNotes);

    static QString ServerFileName() { return QStringLiteral("Veldrin5Server"); }
    static QString CopyFileName() { return QStringLiteral("VUD5Update"); }

private:
    void runUpdate(const QString& channel);
    void handOverToCopy();
    void patchChain(const QString& channel);
    bool UpdateApplication(const QString& version, const QString& channel);
    bool fetchUpdateDescription(const QString& channel, const QString& version);
    std::optional<QByteArray> verifiedPatch(const QString& channel, const QString& patchName);
    bool downloadInto(const QString& url, const QString& path, qint64 maxBytes);
    bool backUp(const QStringList& files, const QString& backupFolder);
    void restore(const QStringList& files, const QString& backupFolder);
    bool abort(const QString& message);
    bool waitForServerEnd();
    QStringList filesToBackUp(const QStringList& listed, const QByteArray& package) const;
    void transferEvent_notification(const QString& tag, const rt::Variant& parameter);

    QString updatesFolder() const;
    QString descriptionPath(const QString& version) const;
    QString serverPath() const;

    clsGateKeeper& m_gateKeeper;
    UpdateSetup m_setup;
    bool m_cancel = false;
    bool m_handedOver = false;
    UpdaterView* m_window = nullptr;
    HeldEvent m_transferEvent;
    clsEvent::Subscription m_transfers;
    std::unique_ptr<QLockFile> m_lock;
};

// The file, copied to the destination under its name: "" on success, "NOROOM" when the
// destination's volume has less room than the file, "FILE NOT FOUND" for a missing
// source, else the upper-cased error. An existing destination is replaced by rename.
QString CopyFileChecked(const QString& sourceFolder, const QString& name, const QString& destFolder,
                        const QString& destName);

// The updater's progress text: "<position> of <maximum>  (<###%>)"; "" without a maximum.
QString UpdaterProgressText(std::int32_t position, std::int32_t maximum);
