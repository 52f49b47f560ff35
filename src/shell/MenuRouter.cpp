/*
 * Turns a menu caption into an action and runs it, with the hourglass showing meanwhile.
 * DoMenuCommand looks the caption up and passes the action to run, which offers it to four groups
 * in turn: library, window, company and printing. A group answers true when the action is its own,
 * and the search ends there. The services behind the actions are fetched at the moment of use, and
 * an absent one makes the command do nothing.
 */
#include "MenuRouter.h"

#include "HelpCommands.h"
#include "MenuProcedures.h"
#include "RegistryCommands.h"

#include "frame/ExchangeService.h"
#include "frame/ExportWindows.h"
#include "frame/MainWindowService.h"
#include "frame/PrintableWindow.h"
#include "frame/SettingsDialogService.h"
#include "library/CompanyLocator.h"
#include "library/clsLibMgr.h"

#include "platform/runtime/Error.h"

namespace {

// The service is asked for anew on each call, so a command that leaves no main window behind skips
// the reset and touches no old pointer.
void setMainPointerBusy(bool busy)
{
    if (MainWindowService* main = mainWindowService())
        main->setMousePointerBusy(busy);
}

// The hourglass for the length of one command, restored however the command ends.
class BusyPointer {
public:
    BusyPointer() { setMainPointerBusy(true); }
    ~BusyPointer() { setMainPointerBusy(false); }
    // A copy would switch the hourglass off at its own end, while the command was still running.
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace

// The router keeps the pointer but does not own it: the library manager must outlive the router.
MenuRouter::MenuRouter(clsLibMgr* libraryManager) : m_libraryManager(libraryManager)
{
}

void MenuRouter::DoMenuCommand(const QString& caption)
{
    // Declared outside the try, so the pointer is restored only after the handler has finished,
    // and also when an exception of another type passes through.
    const BusyPointer busy;
    try {
        run(ActionForCaption(caption));
    } catch (const rt::Error&) {
        // The actions report their own failures; none may reach the window system.
    }
}

// A direct caller gets neither the hourglass nor the catch of DoMenuCommand, so an rt::Error from
// the action reaches that caller.
void MenuRouter::run(MenuAction action)
{
    if (action == MenuAction::None || ActionIsWaiting(action))
        return;
    // True means "this action is mine", not "it worked": an action whose service is missing still
    // stops the search. No action appears in two groups, so their order does not change the
    // result.
    if (runLibraryAction(action) || runWindowAction(action) || runCompanyAction(action))
        return;
    // The last group's answer is not needed, as nothing comes after it.
    runPrintingAction(action);
}

bool MenuRouter::runLibraryAction(MenuAction action)
{
    switch (action) {
    case MenuAction::OpenLibrary:
        if (m_libraryManager)
            m_libraryManager->LibOpenExisting();
        return true;
    case MenuAction::NewLibrary:
        if (m_libraryManager)
            m_libraryManager->LibCreateNew();
        return true;
    case MenuAction::LibraryManager:
        if (m_libraryManager)
            m_libraryManager->ShowLibraryManager();
        return true;
    case MenuAction::SaveLibraryAs:
        if (m_libraryManager)
            m_libraryManager->LibSaveCopyAs();
        return true;
    case MenuAction::CompactDatabase:
        if (m_libraryManager)
            m_libraryManager->CompactLibrary();
        return true;
    case MenuAction::ExportData:
        // The new library is made only if the dialog calls back. The callback holds this, so the
        // router must still exist whenever it is called.
        ShowExportDialog([this] { return makeExportLibrary(); });
        return true;
    default:
        return false;
    }
}

// The export fills the new library through its path, so the manager lets it go again.
QString MenuRouter::makeExportLibrary()
{
    // Without a manager the export receives an empty path, which its caller has to be ready for.
    if (!m_libraryManager)
        return {};
    const QString path = m_libraryManager->MakeNewLib();
    m_libraryManager->ReleaseNewLib();
    return path;
}

bool MenuRouter::runWindowAction(MenuAction action)
{
    // May be null; the cases that use it test it and still return true, since the action belongs
    // here either way.
    MainWindowService* main = mainWindowService();
    switch (action) {
    case MenuAction::CloseActiveWindow:
        if (main)
            main->closeActiveWindow();
        return true;
    case MenuAction::CloseAll:
        if (main)
            main->CloseALL();
        return true;
    case MenuAction::Exit:
        if (main)
            main->closeMainWindow();
        return true;
    case MenuAction::FinancialCalculator:
        StartFinancialCalculator();
        return true;
    case MenuAction::NewChallenge:
        NewChallengeMoved();
        return true;
    case MenuAction::About:
        ShowAbout();
        return true;
    case MenuAction::NewParivox:
        if (main)
            main->ShowPVX();
        return true;
    case MenuAction::OpenPortfolioRova:
        if (main)
            main->SelectAndShowRova();
        return true;
    case MenuAction::Preferences:
        if (SettingsDialogService* dialogs = settingsDialogService())
            dialogs->ShowPreferences();
        return true;
    // The braces are required: without them the later case labels would jump over the construction
    // of ticker, which C++ does not allow.
    case MenuAction::CompanyLocator: {
        // The router only shows the locator; the ticker chosen there is not used.
        QString ticker;
        FindCompanyDialog(ticker);
        return true;
    }
    case MenuAction::InternetAccess:
        if (ExchangeService* links = exchangeService())
            links->ShowInternetAccess();
        return true;
    default:
        return false;
    }
}

bool MenuRouter::runCompanyAction(MenuAction action)
{
    switch (action) {
    case MenuAction::NewCompany:
        // This menu item goes to OpenNewCompany, not to the procedure called NewCompany, which
        // makes a different registry call.
        OpenNewCompany();
        return true;
    case MenuAction::OpenCompany:
        SelectAndOpenCompany();
        return true;
    case MenuAction::DeleteCompanies:
        DeleteCompanies();
        return true;
    case MenuAction::ImportOtherDataFiles:
        ImportOtherDataFiles();
        return true;
    case MenuAction::ImportLocalFile:
        ImportOneLocalFile();
        return true;
    case MenuAction::ImportSubscribedFile:
        FindSubscribedCompany();
        return true;
    case MenuAction::ImportAmbrelDataFiles:
        ImportAmbrelDataFiles();
        return true;
    case MenuAction::UpdateCompanies:
        ShowUpdateCompanies();
        return true;
    case MenuAction::ManualPrices:
        ShowManualPrices();
        return true;
    case MenuAction::UpdateAllPrices:
        if (ExchangeService* prices = exchangeService())
            prices->UpdateAllPrices();
        return true;
    case MenuAction::ImportPriceFile:
    // Both captions share one call and differ only in its argument: false for ImportPriceFile,
    // true for ImportUserDefinedPriceFile.
    case MenuAction::ImportUserDefinedPriceFile:
        if (ExchangeService* prices = exchangeService())
            prices->ImportPriceFile(action == MenuAction::ImportUserDefinedPriceFile);
        return true;
    default:
        return false;
    }
}

bool MenuRouter::runPrintingAction(MenuAction action)
{
    switch (action) {
    case MenuAction::PrinterSetup:
        ShowPrinterSetup();
        return true;
    case MenuAction::Print:
        if (MainWindowService* main = mainWindowService()) {
            // Null when the active window cannot print or none is active; Print then does nothing.
            if (PrintableWindow* window = main->activePrintableWindow())
                window->PrintSheet();
        }
        return true;
    case MenuAction::PrinterMargins:
        if (SettingsDialogService* dialogs = settingsDialogService())
            dialogs->ShowMarginsDialog();
        return true;
    default:
        return false;
    }
}
