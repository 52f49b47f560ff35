#include "clsLibMgr.h"

#include "CurrentLibrary.h"
#include "LibraryChecks.h"
#include "LibraryFiles.h"
#include "LibraryRepair.h"
#include "LibrarySchema.h"
#include "LibraryUpgrade.h"
#include "LibraryWindows.h"

#include "frame/DialogProcedures.h"
#include "frame/MainWindowService.h"
#include "frame/MessageService.h"
#include "frame/PathProcedures.h"
#include "frame/Places.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/runtime/Date.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

namespace {

const QString Setup = QStringLiteral("Setup");
const QString DatabaseKey = QStringLiteral("Database");
const QString FirstTimeRunKey = QStringLiteral("FirstTimeRun");
const QString ErrorSource = QStringLiteral("Veldrin5Server");

// The choices of the open-or-new window.
constexpr int OpenChoice = 0;
constexpr int NewChoice = 1;
constexpr int RestoreChoice = 2;
constexpr int QuitChoice = 3;

const QString OpenFailedText = QStringLiteral("An error occurred while attempting to open your database!  ");

QString errorText(const rt::Error& error)
{
    return QString::number(error.number()) + QLatin1Char(' ') + error.description();
}

// [Setup] Database; the library the settings loader chose when that cannot be read
// (a settings file that cannot be read or written keeps no key).
QString initialLibraryPath()
{
    const QString stored = GetIniSetting(Setup, DatabaseKey);
    return stored == IniEmpty ? CurrentLibraryPath : stored;
}

// Such a file opens, but every save would fail: the user learns it now, before any edit.
void reportReadOnly(db::Database& library)
{
    if (!library.isReadOnly())
        return;
    ShowMessage(QStringLiteral("The library ") + library.path() +
                    QStringLiteral(" can only be opened read-only.  Changes to it cannot be saved."),
                MessageButtons::OK, MessageIcon::Exclamation);
}

// What the repair left out, so that the user knows what to take from a backup.
QString repairedText(const RepairOutcome& outcome)
{
    QString text = QStringLiteral("The library was rebuilt; the damaged file is kept beside it as oldFile.mdb.  ");
    if (!outcome.leftOutTables.isEmpty())
        text += QStringLiteral("Tables that Veldrin does not make were left out: ") +
                outcome.leftOutTables.join(QStringLiteral(", ")) + QStringLiteral(".  ");
    if (outcome.droppedRows.empty() && outcome.unreadableTables.isEmpty())
        return text + QStringLiteral("No rows were left out.");
    if (!outcome.droppedRows.empty()) {
        QStringList counts;
        for (const auto& [table, rows] : outcome.droppedRows)
            counts << table + QLatin1Char(' ') + QString::number(rows);
        text += QStringLiteral("Rows left out: ") + counts.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    if (!outcome.unreadableTables.isEmpty())
        text += QStringLiteral("  Some rows of ") + outcome.unreadableTables.join(QStringLiteral(", ")) +
                QStringLiteral(" could not be read.");
    return text;
}

void closeQuietly(db::Database& library)
{
    try {
        library.close();
    } catch (const rt::Error&) {
    }
}

} // namespace

clsLibMgr::clsLibMgr() = default;

clsLibMgr::~clsLibMgr()
{
    bool published = CurrentLibrary() && CurrentLibrary() == m_current.get();
    for (const auto& library : m_retired)
        published = published || CurrentLibrary() == library.get();
    if (published)
        setCurrentLibrary(nullptr);
}

QString clsLibMgr::DatabasePath() const
{
    return m_own ? m_own->path() : QString();
}

db::Database* clsLibMgr::theDatabase() const
{
    return m_own.get();
}

void clsLibMgr::LibOpenInitialDBFromIni()
{
    if (GetIniSetting(Setup, FirstTimeRunKey) == QLatin1String("True")) {
        OfferToUseOldDB();
        PutIniSetting(Setup, FirstTimeRunKey, QStringLiteral("False"));
    }
    openSetLibrary();
}

void clsLibMgr::openSetLibrary()
{
    if (openAndValidate(initialLibraryPath()))
        PublishLibrary();
    else
        EnsureLibraryOrEnd();
}

void clsLibMgr::OfferToUseOldDB()
{
    // The chosen file is only checked: what a library may not carry goes, and an older
    // one is upgraded, in the copy (or in place once it is the program folder's own).
    if (!chooseLibrary(Validation::CheckOnly))
        return;
    QString folder;
    QString name;
    SplitPath(m_own->path(), folder, name);
    const QString target = AddBackslash(ProgramFolder()) + name;
    const bool copying = !SamePlace(folder, ProgramFolder());
    // Declined or failed: nothing in the program folder changed, and the library current
    // before stays current (at the first start, the caller opens the set one). The
    // windows working on that library close only once the user has agreed.
    if (copying && FileExists(target) && !userAgreesToReplace(target, m_own->path())) {
        dropCandidate();
        return;
    }
    if (!CloseLibraryWindows()) {
        dropCandidate();
        return;
    }
    if (copying && !copyIntoProgramFolder(target))
        return;
    dropCandidate();
    PutIniSetting(Setup, DatabaseKey, target);
    if (openAndValidate(GetIniSetting(Setup, DatabaseKey)))
        PublishLibrary();
    else
        EnsureLibraryOrEnd();
}

// The chosen library, open as the manager's own database, goes into the program folder
// under its file name (the user has agreed to replace a library there of that name, which
// is kept beside it under a dated name); False when the copy failed (told), and then the
// program folder is as it was.
bool clsLibMgr::copyIntoProgramFolder(const QString& target)
{
    const bool replacing = FileExists(target);
    bool replacingCurrent = false;
    QString kept;
    try {
        const QString copy = WriteCompactedCopyFor(*m_own, target, m_fileStepCheck);
        dropCandidate();
        if (!copyValidated(copy, target))
            return false;
        kept = replacing ? DatedNameBeside(target) : QString();
        replacingCurrent = isCurrentLibraryFile(target);
        if (replacingCurrent)
            retireCurrent(); // the current library is closed here, and only here
        if (replacing)
            ReplaceKeepingPrevious(copy, target, QFileInfo(kept).fileName(), m_fileStepCheck);
        else
            ReplaceWithCopy(copy, target);
        if (replacing)
            ShowMessage(QStringLiteral("The library that was in the Veldrin folder is kept as ") + kept);
        return true;
    } catch (const rt::Error& error) {
        dropCandidate();
        // The replacement stopped before its last rename: the library there is whole, and
        // the copy kept of it is not needed.
        if (!kept.isEmpty())
            QFile::remove(kept);
        ShowMessage(QStringLiteral("The library could not be copied into the program folder: ") +
                    errorText(error));
    }
    // The current library's file is as it was: it is current again.
    if (replacingCurrent)
        openSetLibrary();
    return false;
}

bool clsLibMgr::userAgreesToReplace(const QString& target, const QString& chosen)
{
    return ShowMessage(QStringLiteral("The Veldrin folder already holds a library of that name: ") + target +
                           QStringLiteral("\n\nReplace it with a copy of ") + chosen +
                           QStringLiteral("?  The library it replaces is kept beside it under a dated name."),
                       MessageButtons::YesNo, MessageIcon::Question,
                       QStringLiteral("File Exists")) == MessageAnswer::Yes;
}

// Asks for a library file until one opens, passes its checks and validates; it is then
// the manager's own database, not yet published. False when the user cancels.
bool clsLibMgr::chooseLibrary(Validation validation)
{
    for (;;) {
        const QString path = ShowOpenDialog(QStringLiteral("Locate Veldrin Library"), QStringLiteral("mdb"),
                                            CurrentLibraryPath, QStringLiteral("Veldrin Library|*.mdb"));
        if (path.isEmpty())
            return false;
        if (openChecked(path, validation, LibraryCheck::Full))
            return true;
    }
}

bool clsLibMgr::LibOpenExisting()
{
    if (!chooseLibrary(Validation::Upgrade))
        return false;
    if (!CloseLibraryWindows()) {
        dropCandidate();
        return false;
    }
    PublishLibrary();
    return true;
}

bool clsLibMgr::LibCreateNew()
{
    if (createNewLib(ClosingLibraryWindows::Yes).isEmpty())
        return false;
    PublishLibrary();
    return true;
}

QString clsLibMgr::MakeNewLib()
{
    return createNewLib(ClosingLibraryWindows::No);
}

// A library about to become current first closes the windows of the current one; a file
// is created only once they all closed.
QString clsLibMgr::createNewLib(ClosingLibraryWindows closing)
{
    try {
        const QString path = askForNewLibraryPath();
        if (path.isEmpty())
            return {};
        if (closing == ClosingLibraryWindows::Yes && !CloseLibraryWindows())
            return {};
        std::shared_ptr<db::Database> created = CreateLibrarySchema(path);
        dropCandidate();
        m_own = std::move(created);
        return m_own->path();
    } catch (const rt::Error& error) {
        ShowMessage(QStringLiteral("An error occurred creating database: ") + errorText(error));
        return {};
    }
}

void clsLibMgr::ReleaseNewLib()
{
    dropCandidate();
}

QString clsLibMgr::askForNewLibraryPath()
{
    const QString proposed = QStringLiteral("Vd") +
                             rt::toQDate(rt::Today()).toString(QStringLiteral("yyMMdd")) +
                             QStringLiteral(".mdb");
    for (;;) {
        const QString path =
            ShowSaveDialog(QStringLiteral("Create New Veldrin Stock Library As:"), QStringLiteral("mdb"),
                           proposed, QStringLiteral("Veldrin Database|*.mdb"), ProgramFolder());
        if (path.isEmpty() || !FileExists(path))
            return path;
        // Either answer brings the file dialog back.
        ShowMessage(QStringLiteral("File already exists at the selected destination."),
                    MessageButtons::OKCancel, MessageIcon::None, QStringLiteral("File Exists"));
    }
}

bool clsLibMgr::FixDB(const QString& path)
{
    const RepairOutcome outcome = RepairLibraryFile(path, libraryWindows().showRepairProgress());
    if (!outcome.repaired) {
        ShowMessage(outcome.failure);
        return false;
    }
    ShowMessage(repairedText(outcome));
    return true;
}

void clsLibMgr::EnsureLibraryOrEnd()
{
    if (!ShowOpenOrNew())
        libraryWindows().endProgram();
}

bool clsLibMgr::ShowOpenOrNew()
{
    for (;;) {
        try {
            clsCollector bag;
            libraryWindows().showOpenOrNew(bag);
            const rt::Variant result = bag.item(QStringLiteral("result"));
            // Closed without a choice (or not shown at all, as in a quitting application):
            // showing it again would only be closed again, for ever.
            const int choice = result.isNull() ? QuitChoice : result.toLong();
            if (choice == QuitChoice)
                return false;
            if (runOpenOrNewChoice(choice))
                return true;
        } catch (const rt::Error& error) {
            ShowMessage(QStringLiteral("Error has occurred") + error.description() + QLatin1Char(' ') +
                        QString::number(error.number()) + QLatin1Char(' ') + ErrorSource);
        }
    }
}

// Any other value shows the window again.
bool clsLibMgr::runOpenOrNewChoice(int choice)
{
    switch (choice) {
    case OpenChoice:
        return LibOpenExisting();
    case NewChoice:
        return LibCreateNew();
    case RestoreChoice:
        return libRestore();
    default:
        return false;
    }
}

void clsLibMgr::PublishLibrary()
{
    if (!m_own)
        return;
    if (m_current != m_own)
        retireCurrent();
    m_current = m_own;
    setCurrentLibrary(m_current.get());
    CurrentLibraryPath = m_current->path();
    PutIniSetting(Setup, DatabaseKey, CurrentLibraryPath);
    if (clsEventMgr* bus = EventMgr())
        bus->FireEvent(QStringLiteral("DatabaseEvent"), QStringLiteral("Available"));
}

bool clsLibMgr::OpenLibraryFile(const QString& path)
{
    return openChecked(path, Validation::None, LibraryCheck::Engine);
}

bool clsLibMgr::ValidateAndUpgrade()
{
    if (!m_own)
        return false;
    try {
        if (::ValidateAndUpgrade(*m_own))
            return true;
    } catch (const rt::Error& error) {
        ShowMessage(OpenFailedText + errorText(error));
    }
    dropCandidate();
    return false;
}

bool clsLibMgr::openAndValidate(const QString& path, LibraryCheck check)
{
    return openChecked(path, Validation::Upgrade, check);
}

// A file the engine finds damaged (at open, in validation or in the integrity check)
// is told, repaired once and tried once more, the repaired file with the full check.
bool clsLibMgr::openChecked(const QString& path, Validation validation, LibraryCheck check)
{
    dropCandidate();
    if (path == IniEmpty || !FileExists(path))
        return false;
    // Held by us already: a second exclusive open would find it in use.
    if (isCurrentLibraryFile(path))
        return validation != Validation::Upgrade || ValidateAndUpgrade();
    for (bool repaired = false;; repaired = true) {
        QString damage;
        switch (attemptOpen(path, validation, repaired ? LibraryCheck::Full : check, damage)) {
        case OpenAttempt::Ready:
            return true;
        case OpenAttempt::Refused:
            return false;
        case OpenAttempt::Damaged:
            break;
        }
        if (repaired) {
            ShowMessage(QStringLiteral("An error occurred opening the database, repair was unsuccessful.  ") + damage);
            return false;
        }
        ShowMessage(OpenFailedText + damage +
                    QStringLiteral("  The system will attempt to repair it.  It is recommended that you "
                                   "restore your database from a backup copy."));
        FixDB(path);
    }
}

clsLibMgr::OpenAttempt clsLibMgr::attemptOpen(const QString& path, Validation validation, LibraryCheck check,
                                              QString& damage)
{
    try {
        m_own = db::Database::open(path, db::OpenMode::Exclusive);
        reportReadOnly(*m_own);
        if (check == LibraryCheck::Full) {
            // The integrity check evaluates the file's constraints: its definitions first.
            if (!ValidateLibrary(*m_own)) {
                dropCandidate();
                return OpenAttempt::Refused;
            }
            const QString fault = LibraryIntegrityFault(*m_own);
            if (!fault.isEmpty()) {
                dropCandidate();
                damage = QString::number(db::err::Corrupt) + QLatin1Char(' ') + fault;
                return OpenAttempt::Damaged;
            }
        }
        if (!passesValidation(*m_own, validation)) {
            dropCandidate();
            return OpenAttempt::Refused;
        }
        return OpenAttempt::Ready;
    } catch (const rt::Error& error) {
        dropCandidate();
        if (error.number() == db::err::Corrupt) {
            damage = errorText(error);
            return OpenAttempt::Damaged;
        }
        // Locked, missing, or no database at all: nothing to repair, and the file stays as it is.
        ShowMessage(OpenFailedText + errorText(error));
        return OpenAttempt::Refused;
    }
}

bool clsLibMgr::passesValidation(db::Database& library, Validation validation)
{
    switch (validation) {
    case Validation::None:
        return true;
    case Validation::CheckOnly:
        return ValidateLibrary(library);
    case Validation::Upgrade:
        break;
    }
    return ::ValidateAndUpgrade(library);
}

// The copy of a chosen library loses what a library may not carry, and is upgraded,
// before it replaces anything; shown in messages as the file it is to become. False
// (told, and the copy removed) when it does not validate.
bool clsLibMgr::copyValidated(const QString& copy, const QString& target)
{
    bool valid = false;
    try {
        std::unique_ptr<db::Database> library = db::Database::open(copy, db::OpenMode::Exclusive);
        valid = ::ValidateAndUpgrade(*library, target);
        library->close();
    } catch (const rt::Error& error) {
        ShowMessage(OpenFailedText + errorText(error));
    }
    if (!valid)
        QFile::remove(copy);
    return valid;
}

bool clsLibMgr::isCurrentLibraryFile(const QString& path) const
{
    return m_current && m_current->isOpen() && SamePlace(path, m_current->path());
}

// A library opened or created but not published is let go; the manager's own database
// is the current library again.
void clsLibMgr::dropCandidate()
{
    if (m_own && m_own != m_current)
        closeQuietly(*m_own);
    m_own = m_current;
}

void clsLibMgr::retireCurrent()
{
    if (!m_current)
        return;
    closeQuietly(*m_current);
    if (m_own == m_current)
        m_own.reset();
    m_retired.push_back(std::move(m_current));
    m_current.reset();
}
