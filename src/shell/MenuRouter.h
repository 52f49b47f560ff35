#pragma once

#include "MenuCommands.h"

#include "frame/MenuCommandService.h"

class clsLibMgr;

// The central command router: every menu item that a window does not handle itself
// arrives here by its caption. The main window's pointer shows the hourglass while
// an action runs and is restored on every path.
class MenuRouter : public MenuCommandService {
public:
    // The library manager behind the library items; without one they do nothing.
    explicit MenuRouter(clsLibMgr* libraryManager = nullptr);

    void DoMenuCommand(const QString& caption) override;
    void run(MenuAction action);

private:
    bool runLibraryAction(MenuAction action);
    bool runWindowAction(MenuAction action);
    bool runCompanyAction(MenuAction action);
    bool runPrintingAction(MenuAction action);
    QString makeExportLibrary();

    clsLibMgr* m_libraryManager;
};
