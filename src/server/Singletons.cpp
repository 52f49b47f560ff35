/*
 * Builds the program's long-lived objects in dependency order and takes them down again. The
 * Singletons struct owns them, while global slots and the services object get only raw pointers to
 * them, so a pointer must be withdrawn before its object is destroyed. A full start runs
 * CreateSingletons; the updater's run creates just the bus and the gatekeeper, and the one
 * destructor serves both because it copes with members that are still null.
 */
#include "Singletons.h"

#include "UpwardServices.h"

#include "frame/Places.h"
#include "frame/Settings.h"
#include "frame/forms/PrinterPrintTarget.h"
#include "frame/forms/QtCommonDialogService.h"
#include "portfolio/forms/PortfolioDialogWindows.h"
#include "frame/forms/QtHelpService.h"
#include "frame/forms/QtShellService.h"
#include "frame/clsEventMgr.h"
#include "library/clsLibMgr.h"
#include "exchange/UrlDbWebLinks.h"
#include "online/clsGateKeeper.h"
#include "portfolio/clsPortfolioMgr.h"
#include "shell/clsTaskMgr.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/clsMouseTracker.h"
#include "ui/forms/QtCursorProbe.h"
#include "workspace/clsCompanies.h"

namespace {

// The gatekeeper and the task manager take their events from the bus as they are
// created, so the bus comes before them.
void createEventMgr(Singletons& singletons)
{
    singletons.eventMgr = std::make_unique<clsEventMgr>();
    setEventMgr(singletons.eventMgr.get());
}

void registerWindowServices(Singletons& singletons, QtCommonDialogService& dialogs)
{
    // The lambda holds dialogs by reference and asks for the printer each time it is called, so
    // dialogs must outlive the print target.
    singletons.printTarget =
        std::make_unique<PrinterPrintTarget>([&dialogs]() -> QPrinter& { return dialogs.printer(); });
    singletons.help = std::make_unique<QtHelpService>(InstalledFolder() + QStringLiteral("/help"));
    singletons.shell = std::make_unique<QtShellService>();
    singletons.cursorProbe = std::make_unique<QtCursorProbe>();
    setHelpService(singletons.help.get());
    setShellService(singletons.shell.get());
    setPrintTargetService(singletons.printTarget.get());
    setCursorProbe(singletons.cursorProbe.get());
}

void unregisterWindowServices(const Singletons& singletons)
{
    // The null test comes first, so after an updater run, which creates no window services, the
    // getter is not called at all. A slot that by now holds another object is left alone.
    if (singletons.help && &help() == singletons.help.get())
        setHelpService(nullptr);
    if (singletons.shell && &shell() == singletons.shell.get())
        setShellService(nullptr);
    if (singletons.printTarget && printTargetService() == singletons.printTarget.get())
        setPrintTargetService(nullptr);
    if (singletons.cursorProbe && &cursorProbe() == singletons.cursorProbe.get())
        setCursorProbe(nullptr);
}

} // namespace

Singletons::Singletons() : services(std::make_unique<UpwardServices>()) {}

// Each global slot is cleared only if it still points to this struct's object, so a replacement
// set by someone else stays in place.
Singletons::~Singletons()
{
    if (CtrlBitmaps() == ctrlBitmaps.get())
        setCtrlBitmaps(nullptr);
    ctrlBitmaps.reset();
    if (TaskMgr() == taskMgr.get())
        setTaskMgr(nullptr);
    taskMgr.reset();
    if (MouseTracker() == mouseTracker.get())
        setMouseTracker(nullptr);
    mouseTracker.reset();
    // No comparison is needed for the attach calls, since the services object belongs to this
    // struct.
    services->attachPortfolios(nullptr);
    portfolioMgr.reset();
    services->attachInternet(nullptr);
    gateKeeper.reset();
    libMgr.reset();
    if (EventMgr() == eventMgr.get())
        setEventMgr(nullptr);
    // The bus goes after the task manager and the gatekeeper, which take their events from it.
    eventMgr.reset();
    if (Companies() == companies.get())
        setCompanies(nullptr);
    services->attachWorkspace(nullptr);
    companies.reset();
    // Only the pointer is withdrawn here; the web-links object itself is freed with the remaining
    // members after this body.
    services->attachWebLinks(nullptr);
    unregisterWindowServices(*this);
}

void CreateSingletons(Singletons& singletons, QtCommonDialogService& dialogs)
{
    registerWindowServices(singletons, dialogs);
    singletons.webLinks = std::make_unique<UrlDbWebLinks>();
    singletons.services->attachWebLinks(singletons.webLinks.get());
    LoadSettings();
    // The registry comes before the bus and does not use it.
    singletons.companies = std::make_unique<clsCompanies>();
    setCompanies(singletons.companies.get());
    singletons.services->attachWorkspace(singletons.companies.get());
    createEventMgr(singletons);
    singletons.libMgr = std::make_unique<clsLibMgr>();
    singletons.gateKeeper = std::make_unique<clsGateKeeper>();
    singletons.services->attachInternet(singletons.gateKeeper.get());
    singletons.portfolioDialogs = std::make_unique<PortfolioDialogWindows>();
    // The manager gets a raw pointer to the dialogs, so they are created first, and the destructor
    // resets the manager while they still exist.
    singletons.portfolioMgr = std::make_unique<clsPortfolioMgr>(singletons.portfolioDialogs.get());
    singletons.services->attachPortfolios(singletons.portfolioMgr.get());
    singletons.mouseTracker = std::make_unique<clsMouseTracker>();
    setMouseTracker(singletons.mouseTracker.get());
    singletons.taskMgr = std::make_unique<clsTaskMgr>();
    setTaskMgr(singletons.taskMgr.get());
    singletons.ctrlBitmaps = std::make_unique<clsCtrlBitmaps>();
    setCtrlBitmaps(singletons.ctrlBitmaps.get());
}

// Companies and the other members stay null in this run.
void CreateUpdaterSingletons(Singletons& singletons)
{
    createEventMgr(singletons);
    singletons.gateKeeper = std::make_unique<clsGateKeeper>();
    singletons.services->attachInternet(singletons.gateKeeper.get());
}
