/*
 * Builds the stock library panel: a company list on top, a portfolio strip with a selector, and
 * the holdings list of the chosen portfolio. The constructor creates the widgets first, then the
 * toolbars and context menus that attach to them, then subscribes to three event channels and
 * fills the lists. Toolbar buttons and menu items reach the panel as a string key or a number,
 * which one handler per toolbar or menu receives. Bus notifications come in by tag and reload the
 * lists, reselect a portfolio or change how the panel is docked.
 */
#include "frmStockLibrary.h"
#include "frmStockLibraryParts.h"

#include "StockLibraryListView.h"
#include "ShellPictures.h"
#include "TitlePicture.h"

#include "shell/StockLibraryLists.h"

#include "frame/DialogProcedures.h"
#include "frame/PortfolioService.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "frame/forms/FormLoad.h"
#include "library/CurrentLibrary.h"
#include "ui/clsLightMenu.h"
#include "ui/clsMouseTracker.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/LightMenuPicture.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>

#include <algorithm>
#include <functional>

using namespace stocklib;
using namespace stocklibpanel;

namespace {

constexpr std::int32_t HelpContextId = 7500; // "Use the Stock Library"

// One toolbar button. The key is what the click handler receives and the caption is only what the
// user reads, so a caption can be reworded freely while a key must stay in step with its handler.
struct ToolButton {
    const char* key;
    const char* caption;
    const char* tip;
};

// Keys repeat across the three tables: "Delete" here means a company, in the next table a
// portfolio. They don't clash because each table goes into its own menu with its own handler.
const ToolButton CompanyButtons[] = {
    {"Open", "Open", "Open the selected company"},
    {"Delete", "Delete", "Delete the selected company from Library and Portfolios"},
    {"New", "New", "Add a new company to the stock library"},
    {"Export", "Export", "Export the selected company to an external file"},
    {"Holdings", "Holdings", "View all portfolios that contain this stock"},
};
// Key and caption differ for two buttons: the one reading "ROVA" sends "Open" and the one reading
// "Edit" sends "Rename".
const ToolButton PortfolioButtons[] = {
    {"New", "New", "Create a new (empty) portfolio"},
    {"Delete", "Delete", "Delete this portfolio"},
    {"Open", "ROVA", "Open the Rova for this portfolio"},
    {"Prices", "Prices", "Update all prices in this portfolio from the Internet"},
    {"Rename", "Edit", "Rename this portfolio"},
};
// The button reading "Remove" sends the key "Delete", handled by the holdings toolbar and not by
// the company one.
const ToolButton HoldingButtons[] = {
    {"Open", "Open", "Open the selected company"},
    {"Delete", "Remove", "Remove the selected company from the portfolio"},
    {"Add", "Add", "Add a new company to the portfolio"},
    {"Export", "Export", "Export the selected company to an external file."},
    {"Challenge", "Challenge", "Challenge the selected stock"},
};

// Takes the table by array reference so that its length is deduced, five for each of the tables
// above; a row added to a table needs no other change here. A plain pointer would lose the length.
template <std::size_t N>
void addButtons(clsLightMenu& menu, const ToolButton (&buttons)[N])
{
    for (const ToolButton& b : buttons) {
        menu.add(QString::fromLatin1(b.key), QString::fromLatin1(b.caption));
        // The tip is attached through the key, so the button has to be added first, and keys
        // within one table must be unique.
        menu.setToolTipText(QString::fromLatin1(b.key), QString::fromLatin1(b.tip));
    }
    menu.setMargins(13);
}

// The index identifies the command and is not a position: items appear in the order of the calls,
// and the numbers have gaps (10, 20, 30, 50). The action is copied into the connection, so callers
// may pass a local lambda that is gone when the item is chosen.
void addMenuItem(QMenu& menu, const char* caption, int index, const std::function<void(int)>& action)
{
    QAction* item = menu.addAction(QString::fromLatin1(caption));
    item->setData(index);
    QObject::connect(item, &QAction::triggered, &menu, [action, index] { action(index); });
}

// May return null; the constructor then makes a tracker of its own.
clsMouseTracker* programTracker()
{
    return MouseTracker();
}

} // namespace

// Uses the program's mouse tracker if there is one, otherwise a private one held by m_ownTracker.
// The reference m_tracker is bound by looking at m_ownTracker, so that member must be declared
// before m_tracker in the class.
frmStockLibrary::frmStockLibrary(QWidget* parent)
    : QWidget(parent),
      m_ownTracker(programTracker() ? nullptr : std::make_unique<clsMouseTracker>()),
      m_tracker(m_ownTracker ? *m_ownTracker : *programTracker())
{
    setObjectName(QStringLiteral("frmStockLibrary"));
    setWindowTitle(QStringLiteral("Stock Library"));
    setWindowFlag(Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    resize(px(PanelWidth), 600);
    RegisterFormLoad(*this);
    RegisterShellPictures();
    // The order of these calls matters: createToolbars attaches menus to pictures made here, and
    // createHelpButton draws on m_picHelp, also made here. Subscribing comes after them because
    // the notification handlers work on these controls.
    createControls();
    createToolbars();
    createMenus();
    subscribe();
    m_shown = true;
    refreshLists();
    createHelpButton();
}

frmStockLibrary::~frmStockLibrary()
{
    // The help button and the menus are members to which child pictures hold raw pointers. Members
    // are destroyed after this body and child widgets only later, in the QWidget destructor, so
    // everything is terminated here while both sides still exist.
    m_helpButton.terminate();
    m_stockLibraryEvent = {};
    m_databaseEvent = {};
    m_portfolioEvent = {};
    for (auto* menu : {m_companyMenu.get(), m_portMenu.get(), m_holdingsMenu.get()})
        menu->terminate();
    // Must happen in this body: the two widgets are still alive, and so is the tracker, which may
    // be the panel's own and would go with the members.
    m_tracker.unregister(this, m_tab);
    m_tracker.unregister(this, m_portTitle);
}

void frmStockLibrary::createControls()
{
    m_tab = new QLabel(this);
    m_tab->setObjectName(QStringLiteral("picTab"));
    m_tab->setPixmap(QPixmap::fromImage(LibraryTabPicture(false)));
    m_tab->setFixedSize(px(TabWidth), pxY(TabHeight));
    m_tab->setCursor(Qt::PointingHandCursor);
    m_tab->setToolTip(HideTip);
    // Without mouse tracking Qt reports moves only while a button is held; with it, eventFilter
    // also sees the pointer merely passing over the tab.
    m_tab->setMouseTracking(true);
    m_tab->installEventFilter(this);

    // Creates m_stockLibFrame, the parent of the company list, so it has to run before the list is
    // made.
    createTitles();

    m_companyList = new StockLibraryListView(CompanyMarks, company::OptionalDate, true, m_stockLibFrame);
    m_companyList->setObjectName(QStringLiteral("CompanyList"));
    m_companyList->move(0, pxY(CompanyTitleHeight));
    connect(m_companyList, &StockLibraryListView::headingClicked, this, &frmStockLibrary::companyHeadingClicked);
    // A right press on the optional date heading opens the menu that picks which date the column
    // shows. Other headings and other buttons do nothing here, nor does a list whose Rows() is 1
    // or less.
    connect(m_companyList, &StockLibraryListView::headingPressed, this, [this](int column, Qt::MouseButton button) {
        if (button == Qt::RightButton && column == company::OptionalDate && m_companyList->list().Rows() > 1)
            m_optionalFields->popup(QCursor::pos());
    });
    connect(m_companyList, &StockLibraryListView::rowPressed, this, &frmStockLibrary::companyRowPressed);
    // Goes through the toolbar handler with the "Open" key, so a double click and the Open button
    // share one path. The row number is dropped.
    connect(m_companyList, &StockLibraryListView::rowDoubleClicked, this,
            [this](int) { companyToolbarCtrl_click(QStringLiteral("Open")); });
    connect(m_companyList, &StockLibraryListView::currentRowChanged, this, &frmStockLibrary::enableCompanyButtons);

    m_holdingsFrame = new QWidget(this);
    m_holdingsFrame->setObjectName(QStringLiteral("HoldingsFrame"));
    m_holdingsList = new StockLibraryListView(HoldingMarks, holding::Locked, false, m_holdingsFrame);
    m_holdingsList->setObjectName(QStringLiteral("portfolioHoldings"));
    connect(m_holdingsList, &StockLibraryListView::headingClicked, this, &frmStockLibrary::holdingHeadingClicked);
    connect(m_holdingsList, &StockLibraryListView::rowPressed, this, &frmStockLibrary::holdingRowPressed);
    connect(m_holdingsList, &StockLibraryListView::rowDoubleClicked, this, [this](int) { PortfolioHoldings_DblClick(); });
    connect(m_holdingsList, &StockLibraryListView::currentRowChanged, this, &frmStockLibrary::enableHoldingButtons);
    m_holdingsToolbarPicture = new LightMenuPicture(m_holdingsFrame);
    m_holdingsToolbarPicture->setObjectName(QStringLiteral("picHoldingsBackground"));

    // A plain grey bar, hidden until needed. It is created after the frames, and Qt stacks later
    // siblings on top, so it appears over them by default. The palette colour shows only because
    // autoFillBackground is on.
    m_ghostBar = new QWidget(this);
    m_ghostBar->setObjectName(QStringLiteral("picResize"));
    m_ghostBar->setAutoFillBackground(true);
    QPalette ghost = m_ghostBar->palette();
    ghost.setColor(QPalette::Window, QColor(90, 90, 90));
    m_ghostBar->setPalette(ghost);
    m_ghostBar->hide();
}

void frmStockLibrary::createTitles()
{
    m_stockLibFrame = new QWidget(this);
    m_stockLibFrame->setObjectName(QStringLiteral("StockLibFrame"));
    m_companyTitle = new TitlePicture(QStringLiteral("Stock Library"), m_stockLibFrame);
    m_companyTitle->setObjectName(QStringLiteral("picCompanyTitle"));
    m_companyTitle->setFixedHeight(pxY(CompanyTitleHeight));
    m_picHelp = new ButtonPicture(m_companyTitle);
    m_picHelp->setObjectName(QStringLiteral("picHelp"));

    m_portFrame = new QWidget(this);
    m_portFrame->setObjectName(QStringLiteral("PortFrame"));
    m_portTitle = new TitlePicture(QString(), m_portFrame);
    m_portTitle->setObjectName(QStringLiteral("picPortTitleBackground"));
    m_portTitle->setFixedHeight(pxY(PortTitleHeight));
    m_portTitle->setMouseTracking(true);
    // The same eventFilter serves this strip and the tab, so it must tell them apart by the
    // watched object.
    m_portTitle->installEventFilter(this);
    auto* caption = new QLabel(QStringLiteral("Portfolios"), m_portTitle);
    caption->setObjectName(QStringLiteral("lblPortfolios"));
    // The style is set before adjustSize because bold text is wider; the label is in no layout and
    // would otherwise keep a size that doesn't fit.
    caption->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    caption->adjustSize();
    caption->move(8, pxY(GuideLine1));

    // The company toolbar is a child of the portfolio strip, not of the company frame, so it moves
    // with the strip although its buttons act on the company list.
    m_companyToolbarPicture = new LightMenuPicture(m_portTitle);
    m_companyToolbarPicture->setObjectName(QStringLiteral("CompanyToolbar"));
    m_companyToolbarPicture->move(0, pxY(CompanyToolbarTop));
    m_portfolioList = new QComboBox(m_portTitle);
    m_portfolioList->setObjectName(QStringLiteral("PortFolioList"));
    m_portfolioList->setFont(QFont(QStringLiteral("Arial"), 12));
    m_portfolioList->move(4, pxY(SelectorTop));
    m_portfolioList->setFixedHeight(pxY(ToolbarHeight));
    // activated fires only when the user picks an entry, not when code changes the current one, so
    // reloading the selector or selecting by id doesn't call portfolioChosen through this
    // connection.
    connect(m_portfolioList, &QComboBox::activated, this, [this](int) { portfolioChosen(); });
    m_portToolbarPicture = new LightMenuPicture(m_portTitle);
    m_portToolbarPicture->setObjectName(QStringLiteral("PortToolBar"));
    m_portToolbarPicture->move(0, pxY(PortToolbarTop));
}

void frmStockLibrary::createToolbars()
{
    // Makes one menu for a picture and wires its clicks to the given member function. The table is
    // taken as const auto& to stay an array, which addButtons needs to deduce its length. The
    // caller must keep the returned menu, since the picture holds only a raw pointer to it.
    const auto build = [this](LightMenuPicture* picture, const auto& buttons,
                              void (frmStockLibrary::*handler)(const QString&)) {
        auto menu = std::make_unique<clsLightMenu>(m_tracker);
        // Sized before the next line, which asks for a background of exactly the picture's size.
        picture->resize(px(PanelWidth - TabWidth - 120), pxY(ToolbarHeight));
        picture->setPicture(MenuBackgroundPicture(picture->size()));
        menu->Register(picture);
        picture->setMenu(menu.get());
        addButtons(*menu, buttons);
        menu->refresh();
        connect(menu.get(), &clsLightMenu::clicked, this, [this, handler](const QString& key) { (this->*handler)(key); });
        return menu;
    };
    m_companyMenu = build(m_companyToolbarPicture, CompanyButtons, &frmStockLibrary::companyToolbarCtrl_click);
    m_portMenu = build(m_portToolbarPicture, PortfolioButtons, &frmStockLibrary::PortToolbarCtrl_click);
    m_holdingsMenu = build(m_holdingsToolbarPicture, HoldingButtons, &frmStockLibrary::HoldingsToolbarCtrl_click);
}

void frmStockLibrary::createMenus()
{
    m_libraryActions = new QMenu(QStringLiteral("Stock Library Actions"), this);
    m_libraryActions->setObjectName(QStringLiteral("StockLibraryBar"));
    const auto lib = [this](int index) { mnuLibAction(index); };
    addMenuItem(*m_libraryActions, "Open Company", 10, lib);
    addMenuItem(*m_libraryActions, "Delete Company", 20, lib);
    addMenuItem(*m_libraryActions, "Export Company", 30, lib);
    addMenuItem(*m_libraryActions, "Add To Selected Portfolio", 50, lib);

    m_holdingActions = new QMenu(QStringLiteral("Holdings Actions"), this);
    m_holdingActions->setObjectName(QStringLiteral("HoldingsBar"));
    const auto hold = [this](int index) { mnuHoldingAction(index); };
    // Numbers shared with the library menu (10 open, 20 delete or remove, 30 export) mean the like
    // action, but they arrive at a different handler; 15 and 40 exist only here.
    addMenuItem(*m_holdingActions, "Open Company", 10, hold);
    addMenuItem(*m_holdingActions, "Change Shares", 15, hold);
    addMenuItem(*m_holdingActions, "Remove Company", 20, hold);
    addMenuItem(*m_holdingActions, "Export Company", 30, hold);
    addMenuItem(*m_holdingActions, "Challenge", 40, hold);

    m_optionalFields = new QMenu(QStringLiteral("Optional Fields"), this);
    m_optionalFields->setObjectName(QStringLiteral("stockLibraryOptionalFieldsBar"));
    const auto fields = [this](int index) { mnuOptionalFields(index); };
    addMenuItem(*m_optionalFields, "Date Updated", 10, fields);
    addMenuItem(*m_optionalFields, "Date of Data", 20, fields);
    addMenuItem(*m_optionalFields, "Price Date", 30, fields);
}

void frmStockLibrary::createHelpButton()
{
    m_helpButton.loadPicture(QStringLiteral("GIF"), QStringLiteral("Help"), 1);
    m_helpButton.loadPicture(QStringLiteral("GIF"), QStringLiteral("Help_over"), 2);
    m_helpButton.loadPicture(QStringLiteral("GIF"), QStringLiteral("Help_Down"), 3);
    m_helpButton.setCanvas(m_picHelp);
    m_picHelp->setPainter(&m_helpButton);
    m_picHelp->setToolTip(QStringLiteral("Help"));
    connect(m_picHelp, &ButtonPicture::clicked, this, [] { ShowHelpContext(HelpContextId); });
    m_helpButton.show();
}

void frmStockLibrary::subscribe()
{
    // Turns a member function into a callable that a subscription can hold. It captures this, so
    // no subscription may outlive the panel.
    const auto handler = [this](void (frmStockLibrary::*member)(const QString&, const rt::Variant&)) {
        return [this, member](const QString& tag, const rt::Variant& parameter) { (this->*member)(tag, parameter); };
    };
    m_portfolioEvent = {QStringLiteral("PortfolioEvent"), handler(&frmStockLibrary::PortfolioEvent_notification)};
    m_databaseEvent = {QStringLiteral("DatabaseEvent"), handler(&frmStockLibrary::DatabaseEvent_notification)};
    m_stockLibraryEvent = {QStringLiteral("StockLibraryEvent"),
                           handler(&frmStockLibrary::StockLibraryEvent_notification)};
}

// Events

void frmStockLibrary::StockLibraryEvent_notification(const QString& tag, const rt::Variant& parameter)
{
    (void)parameter;
    // The first notification of this channel triggers the layout, whatever its tag, so the docking
    // and resizing below start from a panel that has been laid out.
    if (!m_laidOut)
        initLayout();
    if (tag == QStringLiteral("Hide")) {
        dockLib();
    } else if (tag == QStringLiteral("Show")) {
        unDockLib();
    } else if (tag == QStringLiteral("Resize")) {
        fitToMainWindow();
    } else if (tag == QStringLiteral("AddRemoveCompany")) {
        loadCompanyList();
        loadPortfolioHoldings();
    } else if (tag == QStringLiteral("UpdateCompanyData")) {
        refreshLists();
    }
}

void frmStockLibrary::DatabaseEvent_notification(const QString& tag, const rt::Variant& parameter)
{
    (void)parameter;
    if (tag == QStringLiteral("Available") || tag == QStringLiteral("Updated"))
        refreshLists();
}

// Portfolio changes arrive with an optional collector that carries the portfolio's id. "Add" names
// it "Id" and "Update" names it "PortID".
void frmStockLibrary::PortfolioEvent_notification(const QString& tag, const rt::Variant& parameter)
{
    const std::shared_ptr<clsCollector> bag = parameter.objectAs<clsCollector>();
    // Reads an id without failing on bad input: an entry of 12 gives 12, while a value that
    // IsNumeric refuses gives -1, which is passed on to selectPortfolioById as it is.
    const auto idOf = [&bag](const char* key) {
        const rt::Variant id = bag ? bag->item(QString::fromLatin1(key)) : rt::Variant::null();
        return rt::IsNumeric(id) ? rt::CLng(id) : std::int32_t{-1};
    };
    if (tag == QStringLiteral("Add")) {
        // Reload first, then select: the new portfolio is not in the selector until the list has
        // been read again.
        loadPortfolioList();
        selectPortfolioById(idOf("Id"));
    } else if (tag == QStringLiteral("Update")) {
        loadPortfolioList();
        selectPortfolioById(idOf("PortID"));
    } else if (tag == QStringLiteral("Delete")) {
        // No id is read and none is selected afterwards, as the portfolio concerned is gone.
        loadPortfolioList();
    } else if (tag == QStringLiteral("ChangeHoldings")) {
        loadPortfolioHoldings();
    }
}
