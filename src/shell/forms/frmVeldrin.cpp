#include "frmVeldrin.h"

#include "MainButtonBar.h"
#include "MainMenus.h"
#include "MouseWheelReport.h"
#include "ShellPictures.h"
#include "frmAbout.h"
#include "frmStockLibrary.h"
#include "shell/HelpCommands.h"

#include "shell/MainWindowRules.h"

#include "frame/HeldEvent.h"
#include "frame/Settings.h"
#include "frame/WindowBookkeeping.h"
#include "frame/clsEventMgr.h"
#include "frame/forms/WindowPlacement.h"
#include "ui/clsMouseTracker.h"
#include "ui/forms/WindowListMenu.h"

#include "platform/forms/PendingMessages.h"

#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr int UpdateCheckDelayMs = 1000;

const QString StockLibraryEventName = QStringLiteral("StockLibraryEvent");

// The menu bar a document window carries as its own direct child, if any.
QMenuBar* DocumentMenuBar(QWidget& window)
{
    return window.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
}

int pixelsOf(int twips)
{
    return twips / TwipsPerPixelX;
}

} // namespace

frmVeldrin::frmVeldrin(clsLibMgr* libraryManager, QWidget* parent)
    : QMainWindow(parent), m_mdiArea(new QMdiArea(this)), m_router(libraryManager),
      m_libraryManager(libraryManager)
{
    // One main window per run: closing it ends it.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmVeldrin"));
    setWindowTitle(QStringLiteral("Veldrin"));
    // Document windows and dialogs take this window's icon as they load.
    setWindowIcon(ProgramIcon());
    m_mdiArea->setBackground(QColor(128, 128, 128));
    // Closing a window returns to the one the user came from.
    m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(m_mdiArea);
    // The router's About item, from any document window, shows this window's box.
    setAboutBox([this] { ShowAboutBox(this); });
    load();
}

frmVeldrin::~frmVeldrin()
{
    qApp->removeEventFilter(this);
    setAboutBox({});
    // The documents go with the client area; this window's menus need not follow them.
    disconnect(m_menuDocumentGone);
    m_mdiArea->disconnect(this);
    unloadWindow();
}

void frmVeldrin::load()
{
    clsMouseTracker* tracker = MouseTracker();
    if (!tracker) {
        m_ownTracker = std::make_unique<clsMouseTracker>();
        tracker = m_ownTracker.get();
    }
    subscribeToEvents();
    setMainCaption();
    restoreSize();
    createButtonBar(*tracker);
    createMenus();
    showMainToolbar(MainToolbarShown() ? QStringLiteral("Show") : QStringLiteral("Hide"));
    setMainWindowService(this);
    createStockLibrary();
    if (GetIniSetting(QStringLiteral("Setup"), QStringLiteral("StartWithHome")) != QStringLiteral("False"))
        showHome();
    m_webLinksStale = true;
    m_updateTimer.setSingleShot(true);
    m_updateTimer.setInterval(UpdateCheckDelayMs);
    connect(&m_updateTimer, &QTimer::timeout, this, &frmVeldrin::updateCheck);
    qApp->installEventFilter(this);
}

void frmVeldrin::subscribeToEvents()
{
    if (!EventMgr())
        return;
    m_stockLibraryEvent = std::make_unique<HeldEvent>(StockLibraryEventName);
    m_mouseWheelEvent = std::make_unique<HeldEvent>(QStringLiteral("MouseWheelEvent"));
    m_databaseEvent = std::make_unique<HeldEvent>(QStringLiteral("DatabaseEvent"));
    m_urlUpdateEvent = std::make_unique<HeldEvent>(QStringLiteral("URLUpdateEvent"));
    m_stockLibrarySubscription = m_stockLibraryEvent->event().notification.connect(
        [this](const QString& tag, const rt::Variant& parameter) { StockLibraryEvent_notification(tag, parameter); });
    m_databaseSubscription = m_databaseEvent->event().notification.connect(
        [this](const QString& tag, const rt::Variant& parameter) { DatabaseEvent_notification(tag, parameter); });
    m_urlUpdateSubscription = m_urlUpdateEvent->event().notification.connect(
        [this](const QString& tag, const rt::Variant& parameter) { urlUpdateEvent_notification(tag, parameter); });
}

void frmVeldrin::restoreSize()
{
    if (const auto stored = StoredMainWindowSize(AvailableScreenTwips(*this)))
        resize(pixelsOf(stored->width()), stored->height() / TwipsPerPixelY);
    else
        setWindowState(windowState() | Qt::WindowMaximized);
    m_sizingAllowed = true;
}

void frmVeldrin::createButtonBar(clsMouseTracker& tracker)
{
    auto* top = new QWidget(this);
    auto* layout = new QVBoxLayout(top);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_buttonbar = new MainButtonBar(tracker, top);
    layout->addWidget(m_buttonbar);
    setMenuWidget(top);
    connect(m_buttonbar, &MainButtonBar::fullBarClicked, this, &frmVeldrin::buttonBarClicked);
    connect(m_buttonbar, &MainButtonBar::collapsedStripClicked, this,
            [this] { showMainToolbar(QStringLiteral("Show")); });
    connect(m_buttonbar, &MainButtonBar::retrieveRequested, this, &frmVeldrin::retrieveTicker);
}

void frmVeldrin::createMenus()
{
    m_menus = new MainMenus(*m_mdiArea, this);
    menuWidget()->layout()->addWidget(m_menus->menuBar());
    m_documentMenus = new QMenuBar(menuWidget());
    m_documentMenus->setObjectName(QStringLiteral("documentMenuBar"));
    m_documentMenus->hide();
    menuWidget()->layout()->addWidget(m_documentMenus);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &frmVeldrin::documentActivated);
    connect(m_menus, &MainMenus::itemChosen, this, &frmVeldrin::menuItemChosen);
    connect(m_menus, &MainMenus::libActionChosen, this, &frmVeldrin::mnuLibAction);
    connect(m_menus, &MainMenus::holdingActionChosen, this, &frmVeldrin::mnuHoldingAction);
    connect(m_menus, &MainMenus::optionalFieldChosen, this, &frmVeldrin::mnuOptionalFields);
    connect(m_menus, &MainMenus::priceUpdateChosen, this, &frmVeldrin::priceUpdateChosen);
    connect(m_menus->mnuWebLinksBar(), &QMenu::triggered, this,
            [this](QAction* item) { webLinkChosen(static_cast<int>(m_menus->mnuWebLinksBar()->actions().indexOf(item))); });
}

// The stock library panel is a child of this window, not a document window; the
// popup items of its menus reach it by their index.
void frmVeldrin::createStockLibrary()
{
    auto* library = new frmStockLibrary(this);
    m_stockLibrary = library;
    connect(this, &frmVeldrin::mnuLibAction, library, &frmStockLibrary::mnuLibAction);
    connect(this, &frmVeldrin::mnuHoldingAction, library, &frmStockLibrary::mnuHoldingAction);
    connect(this, &frmVeldrin::mnuOptionalFields, library, &frmStockLibrary::mnuOptionalFields);
    library->show();
    library->raise();
    if (!AutoShowLibrary)
        HideStockLibrary();
}

void frmVeldrin::setMainCaption()
{
    setWindowTitle(MainCaption(ShowLibraryOptions, CurrentLibraryPath));
}

void frmVeldrin::SetMDIMenu()
{
    m_menus->SetMDIMenu(ShowLibraryOptions);
}

std::int32_t frmVeldrin::bbHeight()
{
    return m_buttonbar->bbHeight();
}

void frmVeldrin::showMainToolbar(const QString& showOrHide)
{
    const bool shown = showOrHide == QStringLiteral("Show");
    m_buttonbar->showMainToolbar(shown);
    StoreMainToolbarShown(shown);
    fireStockLibraryEvent(QStringLiteral("Resize"));
}

void frmVeldrin::wait(bool busy)
{
    m_buttonbar->setLogoBusy(busy);
    setMousePointerBusy(busy);
}

void frmVeldrin::setMousePointerBusy(bool busy)
{
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

// A document window's own menu bar is shown in this window's place while the document
// is active, as an MDI program's child menus are: one bar, never two.
QMdiSubWindow* frmVeldrin::addDocumentWindow(QWidget& window)
{
    if (QMenuBar* own = DocumentMenuBar(window))
        own->hide();
    return m_mdiArea->addSubWindow(&window);
}

void frmVeldrin::documentActivated(QMdiSubWindow* frame)
{
    // While another program or a dialog is active the last active document stays current;
    // a closing one does not.
    if (!frame)
        frame = m_mdiArea->currentSubWindow();
    if (frame && !frame->isVisible())
        frame = nullptr;
    QWidget* document = frame ? frame->widget() : nullptr;
    QMenuBar* own = document ? DocumentMenuBar(*document) : nullptr;
    disconnect(m_menuDocumentGone);
    m_documentMenus->clear();
    if (own) {
        m_documentMenus->addActions(own->actions());
        m_menuDocumentGone =
            connect(own, &QObject::destroyed, this, [this] { documentActivated(m_mdiArea->activeSubWindow()); });
    }
    m_documentMenus->setVisible(own != nullptr);
    m_menus->menuBar()->setVisible(own == nullptr);
    // Its own activation step: a document window inside this area never sees one.
    if (document && frame == m_mdiArea->activeSubWindow()) {
        QEvent activation(DocumentActivatedEventType());
        QCoreApplication::sendEvent(document, &activation);
    }
}

QMenuBar* frmVeldrin::shownMenuBar() const
{
    return m_documentMenus->isVisibleTo(menuWidget()) ? m_documentMenus : m_menus->menuBar();
}

QWidget* frmVeldrin::clientArea()
{
    return m_mdiArea->viewport();
}

void frmVeldrin::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activated();
}

// The keys given to this window go to its active document window, so that the document's
// shortcuts act at once (the stock library panel gives the focus here after opening one).
void frmVeldrin::focusInEvent(QFocusEvent* event)
{
    QMainWindow::focusInEvent(event);
    QMdiSubWindow* frame = m_mdiArea->currentSubWindow();
    QWidget* document = frame ? frame->widget() : nullptr;
    if (!document || !frame->isVisible())
        return;
    QWidget* last = document->focusWidget();
    (last && last->isVisible() ? last : document)->setFocus(Qt::OtherFocusReason);
}

void frmVeldrin::activated()
{
    SetMDIMenu();
    if (m_firstActivationDone)
        return;
    m_firstActivationDone = true;
    m_buttonbar->logo().buildLogoStrip();
}

void frmVeldrin::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    sizeChanged();
}

void frmVeldrin::sizeChanged()
{
    if (!m_sizingAllowed || isMinimized())
        return;
    const bool maximized = isMaximized();
    if (!maximized) {
        const QSize twips(width() * TwipsPerPixelX, height() * TwipsPerPixelY);
        const QSize enforced = EnforceMinimumMainSize(twips);
        if (enforced != twips) {
            // Whole pixels that reach the minimum.
            resize((enforced.width() + TwipsPerPixelX - 1) / TwipsPerPixelX,
                   (enforced.height() + TwipsPerPixelY - 1) / TwipsPerPixelY);
        }
    }
    forms::LetPendingMessagesRun();
    fireStockLibraryEvent(QStringLiteral("Resize"));
    StoreMainWindowSize(QSize(width() * TwipsPerPixelX, height() * TwipsPerPixelY), maximized);
}

void frmVeldrin::fireStockLibraryEvent(const QString& tag)
{
    if (m_stockLibraryEvent)
        m_stockLibraryEvent->event().FireEvent(tag);
}

void frmVeldrin::DatabaseEvent_notification(const QString&, const rt::Variant&)
{
    setMainCaption();
}

void frmVeldrin::StockLibraryEvent_notification(const QString&, const rt::Variant&)
{
    // Subscribed only so that the bus keeps the event while the window lives.
}

void frmVeldrin::urlUpdateEvent_notification(const QString&, const rt::Variant&)
{
    m_webLinksStale = true;
}

bool frmVeldrin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        auto* under = qobject_cast<QWidget*>(watched);
        // A wheel turn that no widget takes travels up to the parents: reported once.
        const bool alreadyReported = wheel == m_lastWheel && wheel->timestamp() == m_lastWheelTime;
        if (under && under->window() == this && !alreadyReported) {
            m_lastWheel = wheel;
            m_lastWheelTime = wheel->timestamp();
            reportMouseWheel(under, wheel->angleDelta().y() / 120);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmVeldrin::reportMouseWheel(QObject* under, int step)
{
    if (m_mouseWheelEvent && step != 0)
        m_mouseWheelEvent->event().FireEvent(WheelWindowTag(*under), static_cast<std::int16_t>(step));
}
