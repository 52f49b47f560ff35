#pragma once

#include "shell/MenuRouter.h"
#include "shell/WebLinksMenu.h"
#include "shell/WindowList.h"

#include "frame/MainWindowService.h"
#include "frame/clsEvent.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <memory>

class PortfolioOverview;
class clsCollector;
class clsTRS;

class CompanyWindow;
class HeldEvent;
class MainButtonBar;
class MainMenus;
class QAction;
class QMdiArea;
class QMenuBar;
class clsLibMgr;
class clsMouseTracker;

// The main window: an MDI frame with the graphic button bar and the menus at its
// top, holding the document windows. One for the whole run. While it lives it is the
// program's main-window service and its command router is the program's router.
class frmVeldrin : public QMainWindow, public MainWindowService {
    Q_OBJECT
public:
    // The library manager behind the router's library items; none in most tests.
    explicit frmVeldrin(clsLibMgr* libraryManager = nullptr, QWidget* parent = nullptr);
    ~frmVeldrin() override;

    QMdiArea* mdiArea() const { return m_mdiArea; }
    MainButtonBar& buttonbar() const { return *m_buttonbar; }
    MainMenus& menus() const { return *m_menus; }
    MenuRouter& router() { return m_router; }
    // The menu bar the user sees: this window's own, or the menus of the active document
    // window that has its own.
    QMenuBar* shownMenuBar() const;

    // MainWindowService
    void wait(bool busy) override;
    void checkopenwindows() override;
    QWidget* window() override { return this; }
    MenuCommandService* menuRouter() override { return &m_router; }
    QMdiSubWindow* addDocumentWindow(QWidget& window) override;
    QWidget* clientArea() override;
    void RefreshSavedCompany(std::int32_t companyID) override;
    void ShowPVX() override;
    void setMousePointerBusy(bool busy) override;
    void closeActiveWindow() override;
    PrintableWindow* activePrintableWindow() override;
    bool CloseALL() override;
    bool closeLibraryWindows() override;
    void closeMainWindow() override;

    // The bar's height in twips; the stock library panel places itself under it.
    std::int32_t bbHeight() override;
    void SetMDIMenu();
    void setMainCaption();
    // "Show" shows the full bar, anything else the collapsed strip.
    void showMainToolbar(const QString& showOrHide);
    void retrieveTicker();
    void showPreferences();
    void showWebLinksMenu();
    // The popup's items as last built, in order.
    const QList<WebLinkItem>& webLinkItems() const { return m_webLinkItems; }
    bool webLinksPopupStale() const { return m_webLinksStale; }
    // Starts the one-shot update check, one second from now.
    void enableUpdateCheck() { m_updateTimer.start(); }

    // Window lists and the single windows.
    WindowList Parivoxes;
    WindowList Rovas;
    WindowList Challenges;
    QPointer<QWidget> Home;
    void ClosePVX(const QString& tag) override;
    void CloseRova(const QString& tag) override;
    void showPortById(std::int32_t portfolioID) override;
    void SelectAndShowRova() override;
    void CloseChallenge(const QString& tag) override;
    void challengeHolding(std::int32_t holdingID) override;
    void showPortSummaryByID(std::int32_t portfolioID) override;
    void closeSummary() override;
    // The portfolio overview window while it is open.
    PortfolioOverview* portSummary() const { return m_summaryWindow ? m_summary : nullptr; }
    void QuickGraph(const std::shared_ptr<clsCollector>& parameters) override;
    void QuickGraphCompany(std::int32_t companyID) override;
    void QuickGraphFile(const QString& path) override;
    void QuickGraphSubscribedTicker(const QString& ticker) override;
    // The quick graph window while it is open.
    QWidget* quickGraphWindow() const { return m_quickGraph; }
    // Does nothing unless the collector's "result" is True.
    void ShowChallenge(const std::shared_ptr<clsCollector>& challenge);
    void showHome();
    void closeHome();
    // Unloads the quick graph window when there is one.
    void closeQuickGraph();
    bool WindowsOpen() const;
    // The company window that is the active document window, or nullptr.
    CompanyWindow* activeCompanyWindow() const;

    void DatabaseEvent_notification(const QString& tag, const rt::Variant& parameter);
    void StockLibraryEvent_notification(const QString& tag, const rt::Variant& parameter);
    void urlUpdateEvent_notification(const QString& tag, const rt::Variant& parameter);

Q_SIGNALS:
    // Items of the stock library's popup menus, by their index; the stock library
    // panel acts on them.
    void mnuLibAction(int index);
    void mnuHoldingAction(int index);
    void mnuOptionalFields(int index);

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void load();
    void subscribeToEvents();
    void restoreSize();
    void createButtonBar(clsMouseTracker& tracker);
    void createMenus();
    void createStockLibrary();
    void documentActivated(QMdiSubWindow* frame);
    void activated();
    void sizeChanged();

    void buttonBarClicked(const QString& tag);
    void menuItemChosen(QAction* item);
    void ShowDBUtilities();
    void priceUpdateChosen(int index);
    void buildWebLinksMenu();
    void filterWebLinksMenu();
    void webLinkChosen(int index);
    void updateCheck();
    void reportMouseWheel(QObject* under, int step);
    void fireStockLibraryEvent(const QString& tag);
    // Shows the study in the quick graph; nothing for none.
    void showQuickGraphOf(const std::shared_ptr<clsTRS>& study);

    // The shut-down once every document window has closed, in its fixed order.
    void unloadWindow();

    QMdiArea* m_mdiArea;
    std::unique_ptr<clsMouseTracker> m_ownTracker; // when the program has none
    MainButtonBar* m_buttonbar = nullptr;
    MainMenus* m_menus = nullptr;
    // Holds the items of the active document window's own menu bar while it is active.
    QMenuBar* m_documentMenus = nullptr;
    QMetaObject::Connection m_menuDocumentGone;
    MenuRouter m_router;
    clsLibMgr* m_libraryManager;
    std::unique_ptr<HeldEvent> m_stockLibraryEvent;
    std::unique_ptr<HeldEvent> m_mouseWheelEvent;
    std::unique_ptr<HeldEvent> m_databaseEvent;
    std::unique_ptr<HeldEvent> m_urlUpdateEvent;
    clsEvent::Subscription m_stockLibrarySubscription;
    clsEvent::Subscription m_databaseSubscription;
    clsEvent::Subscription m_urlUpdateSubscription;
    QTimer m_updateTimer;
    QList<WebLinkItem> m_webLinkItems;
    QPointer<QWidget> m_stockLibrary;
    QPointer<QWidget> m_quickGraph;
    PortfolioOverview* m_summary = nullptr;
    QPointer<QObject> m_summaryWindow; // the same window, for knowing when it is gone
    const QEvent* m_lastWheel = nullptr;
    quint64 m_lastWheelTime = 0;
    bool m_webLinksStale = true;
    bool m_firstActivationDone = false;
    bool m_sizingAllowed = false;
    bool m_closing = false;
    bool m_unloaded = false;
};
