// The main window's commands: button bar clicks, its own menu items, the popups
// and the one-shot update check.
#include "frmVeldrin.h"

#include "library/clsLibMgr.h"

#include "MainButtonBar.h"
#include "MainMenus.h"

#include "frmAbout.h"

#include "shell/HelpCommands.h"
#include "shell/RegistryCommands.h"

#include "frame/DialogProcedures.h"
#include "frame/ExchangeService.h"
#include "frame/MenuCommandService.h"
#include "frame/MessageService.h"
#include "frame/ServerMain.h"
#include "frame/SettingsDialogService.h"
#include "frame/Settings.h"
#include "frame/WebLinksService.h"
#include "frame/WebAddress.h"
#include "workspace/CompanyWindow.h"
#include "study/clsTRS.h"

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

// The help topic of the main window itself.
constexpr std::int32_t MainWindowHelpContext = 1;

} // namespace

// Compares the tag exactly and case-sensitively, one branch per button. A tag without a branch is
// dropped silently, so a new button needs its own branch here.
void frmVeldrin::buttonBarClicked(const QString& tag)
{
    if (tag == QStringLiteral("GRIPPER")) {
        showMainToolbar(QStringLiteral("Hide"));
    } else if (tag == QStringLiteral("TICKER")) {
        m_buttonbar->focusTicker();
    } else if (tag == QStringLiteral("COMPANY")) {
        m_buttonbar->focusCompanyName();
    } else if (tag == QStringLiteral("RETRIEVE")) {
        // retrieveTicker does not touch the busy state itself, so the pair of wait calls around it
        // belongs to the caller.
        wait(true);
        retrieveTicker();
        wait(false);
    } else if (tag == QStringLiteral("HOME")) {
        showHome();
    } else if (tag == QStringLiteral("WEB")) {
        showWebLinksMenu();
    } else if (tag == QStringLiteral("HELP")) {
        ShowHelpContext(MainWindowHelpContext);
    } else if (tag == QStringLiteral("COMPARE")) {
        ShowPVX();
    } else if (tag == QStringLiteral("STUDY")) {
        NewCompany();
    } else if (tag == QStringLiteral("PREFERENCES")) {
        showPreferences();
    } else if (tag == QStringLiteral("TOOLS")) {
        ShowDBUtilities();
    } else if (tag == QStringLiteral("FIND")) {
        FindSubscribedCompany();
    } else if (tag == QStringLiteral("ROVA")) {
        SelectAndShowRova();
    }
}

// The dialog ends the busy state once it has loaded.
void frmVeldrin::showPreferences()
{
    SettingsDialogService* dialogs = settingsDialogService();
    // Checked before wait(true), so the early return cannot leave the window in its busy state.
    if (!dialogs)
        return;
    wait(true);
    dialogs->ShowPreferences();
    wait(false);
}

void frmVeldrin::ShowDBUtilities()
{
    // Reached from the TOOLS button and from the "&Database Utilities" item. Without a library
    // manager both do nothing.
    if (m_libraryManager)
        m_libraryManager->ShowDBUtilities();
}

void frmVeldrin::retrieveTicker()
{
    // The text goes on exactly as typed. The second argument is true only when RetrieveOption is
    // 1; every other option gives false.
    OpenCompanyFromTicker(m_buttonbar->txtTicker().text(), RetrieveOption == 1);
}

// Sorts an item in three steps: a non-zero help context wins over the caption, then the captions
// this window handles itself, and whatever is left goes to DoMenuCommand. The captions are
// compared with their "&" included, so moving a mnemonic in the menu without changing it here
// would send the item to DoMenuCommand instead.
void frmVeldrin::menuItemChosen(QAction* item)
{
    const QString caption = item->text();
    if (const std::int32_t contextId = MainMenus::helpContextOf(*item)) {
        ShowHelpContext(contextId);
        return;
    }
    if (caption == QStringLiteral("E&xit")) {
        // This runs through closeEvent, so a document window that stays open can still keep the
        // program running.
        close();
        return;
    }
    if (caption == QStringLiteral("&Database Utilities")) {
        ShowDBUtilities();
        return;
    }
    // The update check and the About box are this window's own items.
    if (caption == QStringLiteral("Check For Updates")) {
        CheckForUpdates();
        return;
    }
    if (caption == QStringLiteral("&About Veldrin ...")) {
        ShowAboutBox(this);
        return;
    }
    DoMenuCommand(caption);
}

// Acts on indexes 10 and 20 only; any other index, or a missing exchange service, does nothing.
void frmVeldrin::priceUpdateChosen(int index)
{
    ExchangeService* prices = exchangeService();
    if (!prices)
        return;
    if (index == 10)
        prices->UpdateAllPrices();
    else if (index == 20)
        prices->ShowStalePrices();
}

CompanyWindow* frmVeldrin::activeCompanyWindow() const
{
    QMdiSubWindow* active = m_mdiArea->activeSubWindow();
    // The cast yields nullptr when the active document is of another kind, such as the home page,
    // so callers need only one null check.
    return active ? dynamic_cast<CompanyWindow*>(active->widget()) : nullptr;
}

void frmVeldrin::showWebLinksMenu()
{
    // The list is rebuilt only while it is stale, but it is filtered at every showing, because
    // another document window may have become active since the last one.
    if (m_webLinksStale)
        buildWebLinksMenu();
    filterWebLinksMenu();
    m_menus->mnuWebLinksBar()->popup(QCursor::pos());
}

void frmVeldrin::buildWebLinksMenu()
{
    WebLinksService* links = webLinksService();
    // False both when there is no service and when the database does not open. The items are then
    // built from the ini settings without any query result.
    const bool opened = links && links->openUrlDb();
    m_webLinkItems = BuildWebLinkItems(WebLinkSettings::fromIni(),
                                       opened ? links->queryLinks() : std::nullopt);
    QMenu* menu = m_menus->mnuWebLinksBar();
    menu->clear();
    // Each item adds exactly one action, separators included, so both lists share their indexes.
    // With the items A, "-", B, the action for B is at 2, just as in m_webLinkItems;
    // filterWebLinksMenu relies on this.
    for (const WebLinkItem& item : m_webLinkItems) {
        if (item.caption == QStringLiteral("-"))
            menu->addSeparator();
        else
            menu->addAction(item.caption);
    }
    // After a failed opening the list stays stale, so the next showing of the popup tries the
    // database again.
    m_webLinksStale = !opened;
}

void frmVeldrin::filterWebLinksMenu()
{
    const bool companyActive = activeCompanyWindow() != nullptr;
    const QList<QAction*> items = m_menus->mnuWebLinksBar()->actions();
    for (int i = 0; i < items.size() && i < m_webLinkItems.size(); ++i)
        items[i]->setVisible(WebLinkItemVisible(i, m_webLinkItems[i], companyActive));
}

void frmVeldrin::webLinkChosen(int index)
{
    // The index must fall inside the list as last built; anything else is ignored before the list
    // is read.
    if (index < 0 || index >= static_cast<int>(m_webLinkItems.size()))
        return;
    CompanyWindow* company = activeCompanyWindow();
    // The ticker is empty when no company window is active or when the active one has no study
    // yet.
    const QString ticker = company && company->trs ? company->trs->ticker : QString();
    const WebLinkAction action = WebLinkClicked(index, m_webLinkItems[index], ticker);
    switch (action.kind) {
    case WebLinkAction::OpenCompanyUrl:
        if (company)
            company->OpenCompanyURL();
        break;
    case WebLinkAction::OpenAddress:
        OpenWebLink(action.address);
        break;
    case WebLinkAction::ManageWebLinks:
        if (ExchangeService* links = exchangeService())
            links->ShowInternetAccess();
        break;
    case WebLinkAction::Nothing:
        break;
    }
}

void frmVeldrin::updateCheck()
{
    // Stopping the timer first makes the check run once per start of the timer, whatever happens
    // below.
    m_updateTimer.stop();
    if (LaunchedWithArgument)
        return;
    // Only the exact text "False" switches the check off; any other value lets it go on.
    if (GetIniSetting(QStringLiteral("Setup"), QStringLiteral("AutocheckUpdate")) == QStringLiteral("False"))
        return;
    OfferUpdateAtStartUp();
}
