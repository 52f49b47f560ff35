#pragma once

#include <QString>

#include <cstdint>
#include <memory>

class MenuCommandService;
class PrintableWindow;
class QMdiSubWindow;
class clsCollector;
class QWidget;

// What shared code asks of the main window (frmVeldrin), its command router included.
// The main window registers itself while it loads and unregisters when it unloads;
// tests register a fake.
class MainWindowService {
public:
    virtual ~MainWindowService() = default;

    // The busy state: on starts the busy-logo animation and the hourglass, off stops both.
    virtual void wait(bool busy) = 0;
    // Brings back the home page and the stock library once no counted window is open.
    virtual void checkopenwindows() = 0;
    // The main window itself, for its icon and its client area.
    virtual QWidget* window() = 0;
    // The central command router; nullptr when there is none.
    virtual MenuCommandService* menuRouter() { return nullptr; }

    // Takes a document window into the client area; nullptr when there is none (the
    // window then stands on its own).
    virtual QMdiSubWindow* addDocumentWindow(QWidget& /*window*/) { return nullptr; }
    // The client area that document windows fit themselves into.
    virtual QWidget* clientArea() { return window(); }
    // Tells the open comparison and Rova windows that a company was saved or repriced.
    virtual void RefreshSavedCompany(std::int32_t /*companyID*/) {}
    // The company picker, then a new comparison window on its choice.
    virtual void ShowPVX() {}
    // A comparison window leaves the main window's list by its tag.
    virtual void ClosePVX(const QString& /*tag*/) {}
    // The challenge of a holding: its dialogs, then a new challenge window.
    virtual void challengeHolding(std::int32_t /*holdingID*/) {}
    // A challenge window leaves the main window's list by its tag.
    virtual void CloseChallenge(const QString& /*tag*/) {}
    // The portfolio chooser: the whole library opens a Rova window, a portfolio its overview.
    virtual void SelectAndShowRova() {}
    // A new Rova window for the portfolio (-1 the whole library), on its evaluation page.
    virtual void showPortById(std::int32_t /*portfolioID*/) {}
    // A Rova window leaves the main window's list by its tag.
    virtual void CloseRova(const QString& /*tag*/) {}
    // The one portfolio overview window, shown for the portfolio and brought to the front.
    virtual void showPortSummaryByID(std::int32_t /*portfolioID*/) {}
    // The overview window is unloading: the main window lets it go.
    virtual void closeSummary() {}
    // The one quick graph window, shown inside the main window and aimed at the study
    // the bag holds under "trs".
    virtual void QuickGraph(const std::shared_ptr<clsCollector>& /*parameters*/) {}
    // The quick graph of a library company; nothing for an id not in the library.
    virtual void QuickGraphCompany(std::int32_t /*companyID*/) {}
    // The quick graph of a company data file (.TRS, or a kind the file import reads);
    // nothing when the file does not load.
    virtual void QuickGraphFile(const QString& /*path*/) {}
    // The quick graph of the data subscription's study of the ticker; nothing when the
    // subscription has none. Ends the busy state.
    virtual void QuickGraphSubscribedTicker(const QString& /*ticker*/) {}
    // The height of the button bar in whole twips: the stock library panel stands
    // directly under it.
    virtual std::int32_t bbHeight() { return 0; }

    // The hourglass on the main window alone, without the busy logo.
    virtual void setMousePointerBusy(bool /*busy*/) {}
    // Unloads the active document window.
    virtual void closeActiveWindow() {}
    // The active document window when it prints, else nullptr.
    virtual PrintableWindow* activePrintableWindow() { return nullptr; }
    // Closes every comparison, Rova, challenge, company and check-list window; True when none
    // stayed open.
    virtual bool CloseALL() { return true; }
    // Before the current library is closed for another: closes every window that writes to
    // it or shows its rows by company id, in the shut-down's order, each through its own
    // save question; stops at the first window that stays open. True when all closed.
    virtual bool closeLibraryWindows() { return true; }
    // Unloads the main window: the shut-down, which a window that stays open refuses.
    virtual void closeMainWindow() {}
};

// The service is not owned; nullptr unregisters it. nullptr while no main window exists.
void setMainWindowService(MainWindowService* service);
MainWindowService* mainWindowService();
// True once the main window has unloaded: the shut-down is under way.
bool MainWindowHasGone();

// The library's windows closed before a library switch; True with no main window.
bool CloseLibraryWindows();
