#pragma once

#include <memory>

class CursorProbe;
class HelpService;
class PortfolioDialogs;
class PrintTargetService;
class QtCommonDialogService;
class ShellService;
class UpwardServices;
class WebLinksService;
class clsCompanies;
class clsCtrlBitmaps;
class clsEventMgr;
class clsGateKeeper;
class clsLibMgr;
class clsMouseTracker;
class clsPortfolioMgr;
class clsTaskMgr;

// The program-wide singletons. They live until the program ends and go in the
// reverse order of their creation.
struct Singletons {
    Singletons();
    ~Singletons();
    Singletons(const Singletons&) = delete;
    Singletons& operator=(const Singletons&) = delete;

    // The window-system services behind the help, shell and cursor seams: registered
    // before any singleton, unregistered after the last.
    std::unique_ptr<HelpService> help;
    std::unique_ptr<ShellService> shell;
    std::unique_ptr<CursorProbe> cursorProbe;
    // Documents on the program's printer, the one its print set-up chooses.
    std::unique_ptr<PrintTargetService> printTarget;
    // The subsystems' upward services, registered for the singletons' lifetime; the
    // singletons below join them as they are created.
    std::unique_ptr<UpwardServices> services;
    // The web-links database for the windows below the data exchange: attached before
    // any singleton, detached after the last.
    std::unique_ptr<WebLinksService> webLinks;

    std::unique_ptr<clsCompanies> companies;
    std::unique_ptr<clsEventMgr> eventMgr;
    std::unique_ptr<clsLibMgr> libMgr;
    std::unique_ptr<clsGateKeeper> gateKeeper;
    // The manager's dialogs, which outlive it.
    std::unique_ptr<PortfolioDialogs> portfolioDialogs;
    std::unique_ptr<clsPortfolioMgr> portfolioMgr;
    std::unique_ptr<clsMouseTracker> mouseTracker;
    std::unique_ptr<clsTaskMgr> taskMgr;
    std::unique_ptr<clsCtrlBitmaps> ctrlBitmaps;
};

// Loads the settings (writing their defaults on the first run), then creates every
// singleton in its fixed order and registers the event bus. The program's dialogs are
// registered by their owner, who keeps them beyond the singletons; the documents
// printed go to their printer.
void CreateSingletons(Singletons& singletons, QtCommonDialogService& dialogs);
// The updater's few: the event bus, then the internet gatekeeper.
void CreateUpdaterSingletons(Singletons& singletons);
