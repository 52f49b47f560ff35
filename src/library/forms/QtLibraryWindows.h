#pragma once

#include "library/LibraryWindows.h"

// The library's windows on the screen: the open-or-new window, the drive selection, the
// library manager and the database utilities, modal over the main window when there is
// one; the company locator's windows, over the active window.
class QtLibraryWindows : public LibraryWindows {
public:
    void showOpenOrNew(clsCollector& bag) override;
    void showDriveSelect(clsCollector& bag) override;
    void showLibraryManager(clsLibMgr& manager) override;
    void showDBUtilities(clsLibMgr& manager) override;
    RepairProgress* showRepairProgress() override;
    void showCompanyFinder(clsCollector& bag) override;
    OpenCompanyDBChoice showOpenCompanyDB() override;
};
