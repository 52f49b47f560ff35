#pragma once

class clsCollector;
class clsLibMgr;
class RepairProgress;

// The answer of the "Find Company Database" window.
enum class OpenCompanyDBChoice { OpenExisting = 0, Cancel = 3 };

// Every window the library's computations open: the open-or-new window and ending the
// program when no library can be opened, the library manager's windows and the company
// locator's. The server registers the window-system implementation; tests register a
// fake. Each default shows nothing.
class LibraryWindows {
public:
    virtual ~LibraryWindows() = default;
    // Shows the open-or-new window modally; the user's choice is left in the bag's
    // "result": 0 open, 1 new, 2 restore, 3 quit. Without windows the answer is quit.
    virtual void showOpenOrNew(clsCollector& bag);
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
    // The locator window, modal, over the bag's "Database"; it leaves "result" and
    // "ticker" in the bag. Without windows the locator answers as if cancelled.
    virtual void showCompanyFinder(clsCollector& /*bag*/) {}
    // The window shown when the finder database is missing or invalid.
    virtual OpenCompanyDBChoice showOpenCompanyDB() { return OpenCompanyDBChoice::Cancel; }
};

// The windows are not owned; nullptr brings back the defaults, which show nothing,
// answer "quit" and end the program for real.
void setLibraryWindows(LibraryWindows* windows);
LibraryWindows& libraryWindows();
