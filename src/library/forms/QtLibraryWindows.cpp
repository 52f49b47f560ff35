/*
 * Opens the library's dialogs on the stack and blocks in exec() until they close. Answers come
 * back through the caller's bag, through calls on the manager or as a returned choice. The manager
 * and utilities windows get lambdas that hold the manager by reference, which stays valid because
 * the window is gone before the method returns. The repair progress window is the exception: it is
 * created on the heap and handed to the caller.
 */
#include "QtLibraryWindows.h"

#include "FrmRepairProgress.h"
#include "frmCompanyFinder.h"
#include "frmDBUtilities.h"
#include "frmDriveSelect.h"
#include "frmLibrary.h"
#include "frmOpenCompanyDB.h"
#include "frmOpenOrNew.h"

#include "frame/MainWindowService.h"
#include "library/clsLibMgr.h"

#include <QApplication>

namespace {

// Null when there is no main window service; the dialogs then open without a parent.
QWidget* mainWindow()
{
    MainWindowService* main = mainWindowService();
    return main ? main->window() : nullptr;
}

} // namespace

void QtLibraryWindows::showOpenOrNew(clsCollector& bag)
{
    frmOpenOrNew window(mainWindow());
    window.setParameters(&bag);
    window.exec();
}

void QtLibraryWindows::showDriveSelect(clsCollector& bag)
{
    frmDriveSelect window(bag, MountedVolumes(), mainWindow());
    window.exec();
}

void QtLibraryWindows::showLibraryManager(clsLibMgr& manager)
{
    frmLibrary window({[&manager] { return manager.DatabasePath(); }, [&manager] { manager.LibOpenExisting(); },
                       [&manager] { manager.LibSaveCopyAs(); }, [&manager] { manager.LibCreateNew(); }},
                      mainWindow());
    window.exec();
}

void QtLibraryWindows::showDBUtilities(clsLibMgr& manager)
{
    // The functions follow the member order of DatabaseUtilityActions. The last three have the
    // same type, so swapping them would compile and start the wrong action.
    frmDBUtilities window({[this](clsCollector& bag) { showDriveSelect(bag); },
                           [&manager](const QString& root, int type) { manager.backupto(root, type); },
                           [&manager] { manager.libRestore(); }, [&manager] { manager.CompactLibrary(); },
                           [&manager] { manager.OfferToUseOldDB(); }},
                          mainWindow());
    window.exec();
}

RepairProgress* QtLibraryWindows::showRepairProgress()
{
    return new FrmRepairProgress(mainWindow());
}

void QtLibraryWindows::showCompanyFinder(clsCollector& bag)
{
    frmCompanyFinder window(bag, QApplication::activeWindow());
    window.exec();
}

OpenCompanyDBChoice QtLibraryWindows::showOpenCompanyDB()
{
    frmOpenCompanyDB window(QApplication::activeWindow());
    window.exec();
    return window.result();
}
