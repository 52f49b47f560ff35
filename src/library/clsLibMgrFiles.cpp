// The library manager's file operations on the current library: a copy under a new
// name, compaction in place.
#include "clsLibMgr.h"

#include "LibraryFiles.h"
#include "LibraryWindows.h"

#include "frame/DialogProcedures.h"
#include "frame/MainWindowService.h"
#include "frame/MessageService.h"
#include "frame/PathProcedures.h"
#include "frame/Places.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/runtime/Date.h"

#include <QDate>

namespace {

// CompactLibrary hands this name to ReplaceKeepingPrevious along with the fresh copy and the
// library's own path.
const QString KeptPreviousName = QStringLiteral("vd.bak");

// Joins prefix, number and description: error 91 with the text "Not set" after "error: " reads
// "error: 91 ,Not set".
QString failureText(const QString& start, const rt::Error& error)
{
    return start + QString::number(error.number()) + QStringLiteral(" ,") + error.description();
}

} // namespace

QString clsLibMgr::askForCopyPath()
{
    // Two digits each for year, month and day, so 7 March 2025 proposes Vd250307.mdb.
    const QString proposed = QStringLiteral("Vd") +
                             rt::toQDate(rt::Today()).toString(QStringLiteral("yyMMdd")) +
                             QStringLiteral(".mdb");
    // Answering No brings the dialog back with the same proposed name. The loop ends on a
    // cancelled dialog (empty path), a path where no file exists, or a Yes.
    for (;;) {
        const QString path =
            ShowSaveDialog(QStringLiteral("Save Veldrin Stock Library As:"), QStringLiteral("mdb"), proposed,
                           QStringLiteral("Veldrin Database|*.mdb"), ProgramFolder());
        if (path.isEmpty() || !FileExists(path))
            return path;
        // The file there is replaced only once the copy is complete.
        if (ShowMessage(QStringLiteral("File already exists at the selected destination.  Do you want to "
                                       "overwrite it?"),
                        MessageButtons::YesNo, MessageIcon::None,
                        QStringLiteral("File Exists")) == MessageAnswer::Yes)
            return path;
    }
}

bool clsLibMgr::LibSaveCopyAs()
{
    if (!m_current || !m_current->isOpen())
        return false;
    const QString target = askForCopyPath();
    // The order matters: a cancelled dialog returns before CloseLibraryWindows is called, so the
    // library's windows stay as they were.
    if (target.isEmpty() || !CloseLibraryWindows())
        return false;
    try {
        // The copy is read from the current library, so retireCurrent has to wait until it is
        // written. An error thrown here skips the retiring and goes to the catch below.
        CompactLibraryInto(*m_current, target, m_fileStepCheck);
        retireCurrent();
        // The copy is the library just validated: it is not checked again.
        if (OpenLibraryFile(target)) {
            ShowMessage(QStringLiteral("Database saved successfully"));
            PublishLibrary();
            return true;
        }
        // The open has told why; there is no error of ours to add.
        ShowMessage(failureText(QStringLiteral("Database was not saved successfully, error: "), rt::Error(0, QString())));
    } catch (const rt::Error& error) {
        ShowMessage(failureText(QStringLiteral("Database was not saved successfully, error: "), error));
    }
    // Both the refused open and the caught error arrive here; success has already returned.
    reopenAfterFailure();
    return false;
}

void clsLibMgr::CompactLibrary()
{
    if (!m_current || !m_current->isOpen() || !CloseLibraryWindows())
        return;
    // Taken now because the path is needed after retireCurrent, when m_current can no longer be
    // asked.
    const QString path = m_current->path();
    try {
        const QString copy = WriteCompactedCopyBeside(*m_current, m_fileStepCheck);
        retireCurrent();
        ReplaceKeepingPrevious(copy, path, KeptPreviousName, m_fileStepCheck);
        ShowMessage(QStringLiteral("Database compacted successfully"));
    } catch (const rt::Error& error) {
        ShowMessage(failureText(QStringLiteral("Database was not compacted, error: "), error));
    }
    // Runs after success and failure alike. After a success it is the second retireCurrent in a
    // row, so that method must cope with having nothing left to retire.
    retireCurrent();
    LibOpenInitialDBFromIni();
}

void clsLibMgr::reopenAfterFailure()
{
    // LibSaveCopyAs may fail before or after its own retireCurrent; calling it here covers both
    // cases.
    retireCurrent();
    LibOpenInitialDBFromIni();
}

void clsLibMgr::ShowLibraryManager()
{
    libraryWindows().showLibraryManager(*this);
}

void clsLibMgr::ShowDBUtilities()
{
    libraryWindows().showDBUtilities(*this);
}
