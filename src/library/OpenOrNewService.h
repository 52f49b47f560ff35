#pragma once

class clsCollector;
class clsLibMgr;
class RepairProgress;

// What the library manager asks of the window side when no library can be opened: the
// open-or-new window, and ending the program when the user gives up. The server
// registers the window-system implementation; tests register a fake.
class OpenOrNewService {
public:
    virtual ~OpenOrNewService() = default;
    // Shows the open-or-new window modally; the user's choice is left in the bag's
    // "result": 0 open, 1 new, 2 restore, 3 quit. No result counts as quit.
    virtual void showOpenOrNew(clsCollector& bag) = 0;
    // Shows the drive selection window modally with the bag's "Mode", "Caption" and
    // "Label"; leaves "result" (True for OK) and, after OK, the chosen volume's root in
    // "Drive" and its kind (DriveType) in "DriveType". Without windows nothing is chosen.
    virtual void showDriveSelect(clsCollector& bag);
    // The library manager and database utilities windows, modal, over the manager's
    // operations. Without windows nothing is shown.
    virtual void showLibraryManager(clsLibMgr& /*manager*/) {}
    virtual void showDBUtilities(clsLibMgr& /*manager*/) {}
    // The repair's progress window, shown (not modal) until the user closes it after the
    // repair; it owns itself. nullptr without windows.
    virtual RepairProgress* showRepairProgress() { return nullptr; }
    // Ends the program at once: no shut-down step runs, nothing is saved.
    virtual void endProgram();
};

// The service is not owned; nullptr brings back the default, which shows nothing,
// answers "quit" and ends the program for real.
void setOpenOrNewService(OpenOrNewService* service);
OpenOrNewService& openOrNewService();
