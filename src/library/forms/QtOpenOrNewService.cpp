/*
 * Shows the library manager's windows one at a time, each a local dialog whose exec() holds the
 * caller until it closes. The open-or-new and drive windows answer through the bag they are given,
 * while the manager and utilities windows act through lambdas that call the manager. Only the
 * repair progress window outlives its method, as a pointer for the caller.
 */
#include "QtOpenOrNewService.h"

#include "FrmRepairProgress.h"
#include "frmDBUtilities.h"
#include "frmDriveSelect.h"
#include "frmLibrary.h"
#include "frmOpenOrNew.h"

#include "frame/MainWindowService.h"
#include "library/clsLibMgr.h"

namespace {

QWidget* mainWindow()
{
    MainWindowService* main = mainWindowService();
    return main ? main->window() : nullptr;
}

} // namespace

void QtOpenOrNewService::showOpenOrNew(clsCollector& bag)
{
    frmOpenOrNew window(mainWindow());
    // The bag has to be handed over before exec(), which returns only after the window has closed.
    window.setParameters(&bag);
    window.exec();
}

void QtOpenOrNewService::showDriveSelect(clsCollector& bag)
{
    frmDriveSelect window(bag, MountedVolumes(), mainWindow());
    window.exec();
}

void QtOpenOrNewService::showLibraryManager(clsLibMgr& manager)
{
    frmLibrary window({[&manager] { return manager.DatabasePath(); }, [&manager] { manager.LibOpenExisting(); },
                       [&manager] { manager.LibSaveCopyAs(); }, [&manager] { manager.LibCreateNew(); }},
                      mainWindow());
    window.exec();
}

void QtOpenOrNewService::showDBUtilities(clsLibMgr& manager)
{
    // Backup asks for its drive through this object's own showDriveSelect, so that dialog opens
    // while the utilities window's exec() is still running.
    frmDBUtilities window({[this](clsCollector& bag) { showDriveSelect(bag); },
                           [&manager](const QString& root, int type) { manager.backupto(root, type); },
                           [&manager] { manager.libRestore(); }, [&manager] { manager.CompactLibrary(); },
                           [&manager] { manager.OfferToUseOldDB(); }},
                          mainWindow());
    window.exec();
}

RepairProgress* QtOpenOrNewService::showRepairProgress()
{
    return new FrmRepairProgress(mainWindow());
}
