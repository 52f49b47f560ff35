#pragma once

#include "LibraryFiles.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace db {
class Database;
}
struct RestorePlan;

// The library manager: one program-wide instance that opens the library named in the
// settings, loops through the open-or-new window until some library is open or the
// user quits, creates new libraries and publishes whichever library becomes current
// (CurrentLibrary, CurrentLibraryPath, [Setup] Database, DatabaseEvent "Available").
//
// A library being opened is held beside the current one until it has opened and
// validated: a failure leaves the program on the library it had. Libraries that were
// current once are closed when replaced but kept until the manager ends, so that code
// still holding one gets the engine's "object closed" error rather than a dangling one.
class clsLibMgr {
public:
    clsLibMgr();
    ~clsLibMgr();
    clsLibMgr(const clsLibMgr&) = delete;
    clsLibMgr& operator=(const clsLibMgr&) = delete;

    // The full file name of the manager's own database: the library it most recently
    // created or opened and kept; the empty text when it has none.
    QString DatabasePath() const;
    // The manager's own database; after publishing it is CurrentLibrary.
    db::Database* theDatabase() const;

    // The start-up open, also the reopening step after other file operations: the old
    // library offer on the first run, then the library of [Setup] Database, or the
    // open-or-new window when that does not open and validate.
    void LibOpenInitialDBFromIni();
    // Lets the user pick an existing library, copies it into the program folder and uses
    // the copy. A file of the same name there is replaced only when the user agrees, by a
    // complete copy, and is kept beside it under a dated name; declining changes nothing.
    void OfferToUseOldDB();
    // Asks for a library file until one opens and validates, then publishes it; False
    // when the user cancels, and the current library stays.
    bool LibOpenExisting();
    // Asks for a new file, creates an empty library there and publishes it; False when
    // cancelled or failed.
    bool LibCreateNew();
    // Asks for a new file name and creates an empty library there, kept open as the
    // manager's own database (not published); its path, or "" when cancelled or failed.
    QString MakeNewLib();
    // Closes the library MakeNewLib created, for a caller that fills it through its path;
    // the current library stays.
    void ReleaseNewLib();
    // Repairs a damaged library file in place; False when it could not.
    bool FixDB(const QString& path);

    // Asks for a file name, writes a compacted copy of the current library there (a file
    // there is replaced only by the complete copy) and publishes the copy; False when
    // cancelled or failed, and the previous library is reopened.
    bool LibSaveCopyAs();
    // Compacts the current library in place, its previous content kept as "vd.bak"
    // beside it; the outcome is told and the library reopened either way.
    void CompactLibrary();

    // Backs the current library up into "<base name>.VDB" on the volume with that root:
    // at the root of a removable one, in a folder the user picks on any other. The
    // outcome is told; the library stays open.
    void backupto(const QString& driveRoot, int driveType);
    // Asks for the volume to restore from, then restores; False when cancelled.
    bool libRestore();
    // Asks for a backup archive there and restores its library into the program folder;
    // True when the restored library was published. A refused archive writes nothing; a
    // restored library that does not open and validate is told as a failure and the
    // files and library that were there before come back.
    bool restorefrom(const QString& driveRoot);

    // The library manager window (a new one each time) and the database utilities
    // window, modal, through the window service.
    void ShowLibraryManager();
    void ShowDBUtilities();

    // Called at each step of a file replacement; tests throw from it to fail that step.
    void setFileStepCheck(FileStepCheck check) { m_fileStepCheck = std::move(check); }

private:
    void EnsureLibraryOrEnd();
    bool ShowOpenOrNew();
    bool runOpenOrNewChoice(int choice);
    void PublishLibrary();
    // How far a file is checked before it becomes the current library: the start-up
    // open relies on the engine's own errors; a file from outside gets the integrity
    // and foreign-key checks as well.
    enum class LibraryCheck { Engine, Full };
    // What an opened file goes through: nothing more, the validity check alone (a file
    // to be copied, which stays as it is), or validation and upgrade in place.
    enum class Validation { None, CheckOnly, Upgrade };
    enum class OpenAttempt { Ready, Refused, Damaged };

    bool OpenLibraryFile(const QString& path);
    bool ValidateAndUpgrade();
    bool openAndValidate(const QString& path, LibraryCheck check = LibraryCheck::Engine);
    bool openChecked(const QString& path, Validation validation, LibraryCheck check);
    OpenAttempt attemptOpen(const QString& path, Validation validation, LibraryCheck check, QString& damage);
    void openSetLibrary();
    bool chooseLibrary(Validation validation);
    bool copyIntoProgramFolder(const QString& target);
    static bool passesValidation(db::Database& library, Validation validation);
    static bool copyValidated(const QString& copy, const QString& target);
    static bool userAgreesToReplace(const QString& target, const QString& chosen);
    enum class ClosingLibraryWindows { No, Yes };
    QString createNewLib(ClosingLibraryWindows closing);
    QString askForNewLibraryPath();
    QString askForCopyPath();
    void reopenAfterFailure();
    QString chooseBackupFolder(const QString& driveRoot, int driveType);
    bool restorePlanned(const QString& archive, const RestorePlan& plan);
    QStringList keepPreviousLibraries(const QString& previous, const QString& target);
    bool writeBackup(const QString& archive, QString& error);

    bool isCurrentLibraryFile(const QString& path) const;
    void dropCandidate();
    void retireCurrent();

    std::shared_ptr<db::Database> m_own;
    std::shared_ptr<db::Database> m_current;
    std::vector<std::shared_ptr<db::Database>> m_retired;
    FileStepCheck m_fileStepCheck;
};
