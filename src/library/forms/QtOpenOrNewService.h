#pragma once

#include "library/OpenOrNewService.h"

// The library manager's windows on the screen, modal over the main window when there is
// one: the open-or-new window, the drive selection, the library manager and the
// database utilities.
class QtOpenOrNewService : public OpenOrNewService {
public:
    void showOpenOrNew(clsCollector& bag) override;
    void showDriveSelect(clsCollector& bag) override;
    void showLibraryManager(clsLibMgr& manager) override;
    void showDBUtilities(clsLibMgr& manager) override;
    RepairProgress* showRepairProgress() override;
};
