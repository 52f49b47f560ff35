#include "frmStockLibrary.h"

#include "StockLibraryListView.h"
#include "ShellPictures.h"
#include "TitlePicture.h"

#include "shell/RegistryCommands.h"
#include "shell/StockLibraryLists.h"

#include "frame/CommonDialogs.h"
#include "frame/DialogProcedures.h"
#include "frame/MainWindowService.h"
#include "frame/MessageService.h"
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
#include "workspace/clsCompanies.h"

#include "platform/forms/PendingMessages.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QComboBox>
#include <QStringList>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>
#include <functional>

using namespace stocklib;

namespace {

constexpr std::int32_t HelpContextId = 7500; // "Use the Stock Library"
const QString TabKey = QStringLiteral("LibraryTab");
const QString SplitterKey = QStringLiteral("Spliters");
const QString ShowTip = QStringLiteral("Click here to show the Stock Library Window");
const QString HideTip = QStringLiteral("Click here to hide the Stock Library Window");

int px(int twips)
{
    return twips / TwipsPerPixelX;
}

int pxY(int twips)
{
    return twips / TwipsPerPixelY;
}

int twipsY(int pixels)
{
    return pixels * TwipsPerPixelY;
}

struct ToolButton {
    const char* key;
    const char* caption;
    const char* tip;
};

const ToolButton CompanyButtons[] = {
    {"Open", "Open", "Open the selected company"},
    {"Delete", "Delete", "Delete the selected company from Library and Portfolios"},
    {"New", "New", "Add a new company to the stock library"},
    {"Export", "Export", "Export the selected company to an external file"},
    {"Holdings", "Holdings", "View all portfolios that contain this stock"},
};
const ToolButton PortfolioButtons[] = {
    {"New", "New", "Create a new (empty) portfolio"},
    {"Delete", "Delete", "Delete this portfolio"},
    {"Open", "ROVA", "Open the Rova for this portfolio"},
    {"Prices", "Prices", "Update all prices in this portfolio from the Internet"},
    {"Rename", "Edit", "Rename this portfolio"},
};
const ToolButton HoldingButtons[] = {
    {"Open", "Open", "Open the selected company"},
    {"Delete", "Remove", "Remove the selected company from the portfolio"},
    {"Add", "Add", "Add a new company to the portfolio"},
    {"Export", "Export", "Export the selected company to an external file."},
    {"Challenge", "Challenge", "Challenge the selected stock"},
};

template <std::size_t N>
void addButtons(clsLightMenu& menu, const ToolButton (&buttons)[N])
{
    for (const ToolButton& b : buttons) {
        menu.add(QString::fromLatin1(b.key), QString::fromLatin1(b.caption));
        menu.setToolTipText(QString::fromLatin1(b.key), QString::fromLatin1(b.tip));
    }
    menu.setMargins(13);
}

void addMenuItem(QMenu& menu, const char* caption, int index, const std::function<void(int)>& action)
{
    QAction* item = menu.addAction(QString::fromLatin1(caption));
    item->setData(index);
    QObject::connect(item, &QAction::triggered, &menu, [action, index] { action(index); });
}

QWidget* mainWindow()
{
    MainWindowService* main = mainWindowService();
    return main ? main->window() : nullptr;
}

clsMouseTracker* programTracker()
{
    return MouseTracker();
}

void openLibraryCompany(std::int32_t id)
{
    if (clsCompanies* companies = Companies())
        companies->OpenCompanyFormById(id);
}

// A library that fails a command is told, never passed on to the event loop.
void runTellingFailures(const std::function<void()>& command)
{
    try {
        command();
    } catch (const rt::Error& error) {
        ShowMessage(error.description(), MessageButtons::OK, MessageIcon::Critical);
    }
}

void runPortfolioCommand(const std::function<void(PortfolioService&)>& command)
{
    if (PortfolioService* portfolios = portfolioService())
        runTellingFailures([&command, portfolios] { command(*portfolios); });
}

std::int32_t companyOfHolding(const clsCollector* holding)
{
    const rt::Variant companyID = holding ? holding->item(QStringLiteral("companyID")) : rt::Variant::null();
    return rt::IsNumeric(companyID) ? rt::CLng(companyID) : 0;
}

} // namespace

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
    m_helpButton.terminate();
    m_stockLibraryEvent = {};
    m_databaseEvent = {};
    m_portfolioEvent = {};
    for (auto* menu : {m_companyMenu.get(), m_portMenu.get(), m_holdingsMenu.get()})
        menu->terminate();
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
    m_tab->setMouseTracking(true);
    m_tab->installEventFilter(this);

    createTitles();

    m_companyList = new StockLibraryListView(CompanyMarks, company::OptionalDate, true, m_stockLibFrame);
    m_companyList->setObjectName(QStringLiteral("CompanyList"));
    m_companyList->move(0, pxY(CompanyTitleHeight));
    connect(m_companyList, &StockLibraryListView::headingClicked, this, &frmStockLibrary::companyHeadingClicked);
    connect(m_companyList, &StockLibraryListView::headingPressed, this, [this](int column, Qt::MouseButton button) {
        if (button == Qt::RightButton && column == company::OptionalDate && m_companyList->list().Rows() > 1)
            m_optionalFields->popup(QCursor::pos());
    });
    connect(m_companyList, &StockLibraryListView::rowPressed, this, &frmStockLibrary::companyRowPressed);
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
    m_portTitle->installEventFilter(this);
    auto* caption = new QLabel(QStringLiteral("Portfolios"), m_portTitle);
    caption->setObjectName(QStringLiteral("lblPortfolios"));
    caption->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    caption->adjustSize();
    caption->move(8, pxY(GuideLine1));

    m_companyToolbarPicture = new LightMenuPicture(m_portTitle);
    m_companyToolbarPicture->setObjectName(QStringLiteral("CompanyToolbar"));
    m_companyToolbarPicture->move(0, pxY(CompanyToolbarTop));
    m_portfolioList = new QComboBox(m_portTitle);
    m_portfolioList->setObjectName(QStringLiteral("PortFolioList"));
    m_portfolioList->setFont(QFont(QStringLiteral("Arial"), 12));
    m_portfolioList->move(4, pxY(SelectorTop));
    m_portfolioList->setFixedHeight(pxY(ToolbarHeight));
    connect(m_portfolioList, &QComboBox::activated, this, [this](int) { portfolioChosen(); });
    m_portToolbarPicture = new LightMenuPicture(m_portTitle);
    m_portToolbarPicture->setObjectName(QStringLiteral("PortToolBar"));
    m_portToolbarPicture->move(0, pxY(PortToolbarTop));
}

void frmStockLibrary::createToolbars()
{
    const auto build = [this](LightMenuPicture* picture, const auto& buttons,
                              void (frmStockLibrary::*handler)(const QString&)) {
        auto menu = std::make_unique<clsLightMenu>(m_tracker);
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
    const auto handler = [this](void (frmStockLibrary::*member)(const QString&, const rt::Variant&)) {
        return [this, member](const QString& tag, const rt::Variant& parameter) { (this->*member)(tag, parameter); };
    };
    m_portfolioEvent = {QStringLiteral("PortfolioEvent"), handler(&frmStockLibrary::PortfolioEvent_notification)};
    m_databaseEvent = {QStringLiteral("DatabaseEvent"), handler(&frmStockLibrary::DatabaseEvent_notification)};
    m_stockLibraryEvent = {QStringLiteral("StockLibraryEvent"),
                           handler(&frmStockLibrary::StockLibraryEvent_notification)};
}

// Lists

void frmStockLibrary::refreshLists()
{
    loadCompanyList();
    loadPortfolioList();
}

void frmStockLibrary::loadCompanyList()
{
    LoadCompanyList(m_companyList->list(), CurrentLibrary(), OptionalFieldSetting());
    sortCompanyList();
}

void frmStockLibrary::sortCompanyList()
{
    SortAndMark(m_companyList->list(), ReadSortSetting(CompanySortSection), CompanyMarks);
    enableCompanyButtons();
}

void frmStockLibrary::loadPortfolioList()
{
    m_portfolioList->clear();
    if (PortfolioService* portfolios = portfolioService()) {
        for (const PortfolioService::PortfolioEntry& entry : portfolios->PortList())
            m_portfolioList->addItem(entry.name, entry.id);
    }
    if (m_portfolioList->count() == 0) {
        loadPortfolioHoldings();
        enablePortfolioButtons(false);
        return;
    }
    m_portfolioList->setCurrentIndex(0);
    portfolioChosen();
    enablePortfolioButtons(true);
}

void frmStockLibrary::portfolioChosen()
{
    forms::LetPendingMessagesRun();
    loadPortfolioHoldings();
    m_portfolioId = currentPortfolioId();
    m_portfolioIndex = m_portfolioList->currentIndex();
}

std::int32_t frmStockLibrary::currentPortfolioId() const
{
    if (m_portfolioList->count() == 0 || m_portfolioList->currentIndex() < 0)
        return -1;
    return static_cast<std::int32_t>(m_portfolioList->currentData().toLongLong());
}

void frmStockLibrary::selectPortfolioById(std::int32_t id)
{
    const int index = ComboIndexOfItemData(*m_portfolioList, id);
    if (index < 0) {
        m_portfolioId = id;
        return;
    }
    m_portfolioList->setCurrentIndex(index);
    portfolioChosen();
}

void frmStockLibrary::loadPortfolioHoldings()
{
    LoadHoldingList(m_holdingsList->list(), CurrentLibrary(), currentPortfolioId());
    sortHoldings();
}

void frmStockLibrary::sortHoldings()
{
    SortAndMark(m_holdingsList->list(), ReadSortSetting(HoldingSortSection), HoldingMarks);
    enableHoldingButtons();
}

void frmStockLibrary::companyHeadingClicked(int column)
{
    WriteSortSetting(CompanySortSection, CompanySortColumnForHeading(column), m_companyList->shiftDown());
    sortCompanyList();
}

void frmStockLibrary::holdingHeadingClicked(int column)
{
    WriteSortSetting(HoldingSortSection, column, m_holdingsList->shiftDown());
    sortHoldings();
}

void frmStockLibrary::companyRowPressed(int row, Qt::MouseButton button)
{
    if (row > 0 && button == Qt::RightButton)
        m_libraryActions->popup(QCursor::pos());
}

void frmStockLibrary::holdingRowPressed(int row, Qt::MouseButton button)
{
    if (row > 0 && button == Qt::RightButton)
        m_holdingActions->popup(QCursor::pos());
}

// Tool bars and commands

void frmStockLibrary::enableCompanyButtons()
{
    const bool selected = m_companyList->currentDataRow() > 0;
    for (const char* key : {"Open", "Delete", "Export", "Holdings"})
        m_companyMenu->setEnabled(QString::fromLatin1(key), selected);
    m_companyMenu->refresh();
}

void frmStockLibrary::enableHoldingButtons()
{
    const bool selected = m_holdingsList->currentDataRow() > 0;
    for (const char* key : {"Open", "Delete", "Export", "Challenge"})
        m_holdingsMenu->setEnabled(QString::fromLatin1(key), selected);
    m_holdingsMenu->refresh();
}

void frmStockLibrary::enablePortfolioButtons(bool on)
{
    for (const char* key : {"Open", "Delete", "Prices", "Rename"})
        m_portMenu->setEnabled(QString::fromLatin1(key), on);
    m_portMenu->refresh();
}

void frmStockLibrary::companyToolbarCtrl_click(const QString& key)
{
    const QString action = key.toUpper();
    const std::int32_t id = m_companyList->currentId();
    if (action == QStringLiteral("OPEN") && id > 0)
        openLibraryCompany(id);
    else if (action == QStringLiteral("DELETE") && id > 0)
        QueryDeleteCompany(id);
    else if (action == QStringLiteral("NEW"))
        NewCompany();
    else if (action == QStringLiteral("EXPORT") && id > 0)
        ExportOneCompany(id);
    else if (action == QStringLiteral("HOLDINGS") && id > 0)
        runPortfolioCommand([id](PortfolioService& portfolios) { portfolios.showHoldings(id); });
    giveMainWindowFocus();
}

void frmStockLibrary::PortToolbarCtrl_click(const QString& key)
{
    const QString action = key.toUpper();
    const std::int32_t id = currentPortfolioId();
    runPortfolioCommand([&action, id](PortfolioService& portfolios) {
        if (action == QStringLiteral("NEW")) {
            portfolios.getNewPortfolioInfo(); // its "Add" selects the new portfolio here
            return;
        }
        if (id <= 0)
            return; // the selector is empty: the other buttons are disabled
        if (action == QStringLiteral("DELETE"))
            portfolios.DeletePortfolioByID(id);
        else if (action == QStringLiteral("OPEN"))
            portfolios.PortfolioSummary(id);
        else if (action == QStringLiteral("PRICES"))
            portfolios.priceUpdateById(id);
        else if (action == QStringLiteral("RENAME"))
            portfolios.editPortfolio(id);
    });
    giveMainWindowFocus();
}

void frmStockLibrary::HoldingsToolbarCtrl_click(const QString& key)
{
    holdingAction(key);
}

void frmStockLibrary::holdingAction(const QString& action)
{
    const QString command = action.toUpper();
    const std::int32_t holdingID = m_holdingsList->currentDataRow() > 0 ? m_holdingsList->currentId() : 0;
    if (command == QStringLiteral("CHALLENGE") && holdingID > 0) {
        if (MainWindowService* main = mainWindowService())
            runTellingFailures([main, holdingID] { main->challengeHolding(holdingID); });
        return;
    }
    const std::int32_t portfolioID = currentPortfolioId();
    runPortfolioCommand([&command, holdingID, portfolioID](PortfolioService& portfolios) {
        if (command == QStringLiteral("ADD")) {
            // Without a portfolio in the selector there is nothing to add to.
            if (portfolioID > 0)
                portfolios.selectAndAddCompanyToPortfolio(portfolioID);
            return;
        }
        if (holdingID <= 0)
            return;
        const std::shared_ptr<clsCollector> holding = portfolios.getHoldingInfo(holdingID);
        if (command == QStringLiteral("OPEN") && companyOfHolding(holding.get()) > 0)
            openLibraryCompany(companyOfHolding(holding.get()));
        else if (command == QStringLiteral("SHARES"))
            portfolios.changeHolding(holdingID);
        else if (command == QStringLiteral("DELETE"))
            portfolios.removeCompanyFromPortfolio(holdingID);
        else if (command == QStringLiteral("EXPORT") && companyOfHolding(holding.get()) > 0)
            ExportOneCompany(companyOfHolding(holding.get()));
    });
    giveMainWindowFocus();
}

void frmStockLibrary::PortfolioHoldings_DblClick()
{
    if (m_holdingsList->lastButton() == Qt::RightButton && m_holdingsList->currentDataRow() > 0)
        holdingAction(QStringLiteral("OPEN"));
    else if (m_holdingsList->currentDataRow() > 0)
        holdingAction(QStringLiteral("SHARES"));
}

void frmStockLibrary::mnuLibAction(int index)
{
    switch (index) {
    case 10:
        companyToolbarCtrl_click(QStringLiteral("Open"));
        return;
    case 20:
        companyToolbarCtrl_click(QStringLiteral("Delete"));
        return;
    case 30:
        companyToolbarCtrl_click(QStringLiteral("Export"));
        return;
    case 50:
        addToSelectedPortfolio();
        return;
    default:
        return;
    }
}

void frmStockLibrary::addToSelectedPortfolio()
{
    const std::int32_t companyID = m_companyList->currentDataRow() > 0 ? m_companyList->currentId() : 0;
    const std::int32_t portfolioID = currentPortfolioId();
    if (companyID <= 0 || portfolioID <= 0)
        return;
    runPortfolioCommand(
        [companyID, portfolioID](PortfolioService& portfolios) { portfolios.addHolding(portfolioID, companyID); });
}

void frmStockLibrary::mnuHoldingAction(int index)
{
    switch (index) {
    case 10:
        holdingAction(QStringLiteral("OPEN"));
        return;
    case 15:
        holdingAction(QStringLiteral("SHARES"));
        return;
    case 20:
        holdingAction(QStringLiteral("DELETE"));
        return;
    case 30:
        holdingAction(QStringLiteral("EXPORT"));
        return;
    case 40:
        holdingAction(QStringLiteral("CHALLENGE"));
        return;
    default:
        return;
    }
}

void frmStockLibrary::mnuOptionalFields(int index)
{
    if (index != DateUpdated && index != DateOfData && index != PriceDate)
        return;
    setOptionalFieldSetting(static_cast<std::int16_t>(index));
    loadCompanyList();
}

void frmStockLibrary::giveMainWindowFocus()
{
    if (QWidget* main = mainWindow()) {
        main->activateWindow();
        main->setFocus();
    }
}

// Events

void frmStockLibrary::StockLibraryEvent_notification(const QString& tag, const rt::Variant& parameter)
{
    (void)parameter;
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

void frmStockLibrary::PortfolioEvent_notification(const QString& tag, const rt::Variant& parameter)
{
    const std::shared_ptr<clsCollector> bag = parameter.objectAs<clsCollector>();
    const auto idOf = [&bag](const char* key) {
        const rt::Variant id = bag ? bag->item(QString::fromLatin1(key)) : rt::Variant::null();
        return rt::IsNumeric(id) ? rt::CLng(id) : std::int32_t{-1};
    };
    if (tag == QStringLiteral("Add")) {
        loadPortfolioList();
        selectPortfolioById(idOf("Id"));
    } else if (tag == QStringLiteral("Update")) {
        loadPortfolioList();
        selectPortfolioById(idOf("PortID"));
    } else if (tag == QStringLiteral("Delete")) {
        loadPortfolioList();
    } else if (tag == QStringLiteral("ChangeHoldings")) {
        loadPortfolioHoldings();
    }
}

// Sliding

void frmStockLibrary::toggleLibrary()
{
    if (clsEventMgr* bus = EventMgr())
        bus->FireEvent(QStringLiteral("StockLibraryEvent"), m_shown ? QStringLiteral("Hide") : QStringLiteral("Show"));
}

void frmStockLibrary::dockLib()
{
    if (!m_shown)
        return;
    m_shown = false;
    m_tab->setToolTip(ShowTip);
    move(m_tab->width() - width(), panelTop());
    forms::LetPendingMessagesRun();
}

void frmStockLibrary::unDockLib()
{
    if (m_shown)
        return;
    m_shown = true;
    m_tab->setToolTip(HideTip);
    move(0, panelTop());
    forms::LetPendingMessagesRun();
}

void frmStockLibrary::fitToMainWindow()
{
    QWidget* main = mainWindow();
    if (main && main->isMinimized())
        return;
    hide();
    if (parentWidget()) {
        const int height = parentWidget()->height() - panelTop();
        if (height != this->height())
            resize(width(), height);
    }
    move(m_shown ? 0 : m_tab->width() - width(), panelTop());
    // A main window not yet shown has no size of its own: the stored divider waits for it.
    if (!m_fitted && parentWidget() && (!main || main->isVisible())) {
        m_fitted = true;
        arrangePanel();
    }
    show();
}

// Directly under the main window's bars: the top of its client area when the panel
// stands on the window around it, else the button bar's height.
int frmStockLibrary::panelTop() const
{
    MainWindowService* main = mainWindowService();
    QWidget* client = main ? main->clientArea() : nullptr;
    if (client && parentWidget() && client != parentWidget() && parentWidget()->isAncestorOf(client))
        return client->mapTo(parentWidget(), QPoint()).y() + 1;
    return (main ? pxY(main->bbHeight()) : 0) + 1;
}

// Layout

int frmStockLibrary::innerWidthTwips() const
{
    return width() * TwipsPerPixelX;
}

int frmStockLibrary::innerHeightTwips() const
{
    return twipsY(height());
}

void frmStockLibrary::initLayout()
{
    move(0, panelTop());
    m_divider = StoredDivider();
    const int frameWidth = px(innerWidthTwips() - TabWidth - 120);
    m_stockLibFrame->move(px(Inset), pxY(Inset) + 1);
    m_companyTitle->move(0, 0);
    m_companyList->move(0, m_companyTitle->height());
    m_portTitle->move(0, 0);
    m_portFrame->setFixedHeight(m_portTitle->height());
    m_holdingsList->move(0, 0);
    for (QWidget* w : {m_stockLibFrame, static_cast<QWidget*>(m_companyTitle), m_portFrame,
                       static_cast<QWidget*>(m_portTitle), m_holdingsFrame, static_cast<QWidget*>(m_companyList),
                       static_cast<QWidget*>(m_holdingsList)})
        w->setFixedWidth(frameWidth);
    m_picHelp->move(frameWidth - m_picHelp->width() - 6, (m_companyTitle->height() - m_picHelp->height()) / 2);
    m_portfolioList->setFixedWidth(frameWidth - 8);
    m_laidOut = true;
    arrangePanel();
    setMask(getWindowRegion());
}

void frmStockLibrary::arrangePanel()
{
    // Until the panel stands at the main window's inner height, the divider is checked
    // only for drawing.
    const int divider = CheckedDivider(m_divider, innerHeightTwips());
    if (m_fitted)
        m_divider = divider;
    m_tab->move(width() - m_tab->width(), 0);
    const PanelBlocks blocks = ArrangeBlocks(divider, innerHeightTwips());
    m_stockLibFrame->setFixedHeight(std::max(0, pxY(blocks.companyBlockHeight) - 1));
    m_companyList->setFixedHeight(std::max(0, m_stockLibFrame->height() - m_companyList->y()));
    m_portFrame->move(px(Inset), pxY(blocks.portBlockTop));
    m_holdingsFrame->move(px(Inset), pxY(blocks.holdingsBlockTop));
    const int holdingsHeight = std::max(0, pxY(blocks.holdingsBlockHeight));
    m_holdingsFrame->setFixedHeight(holdingsHeight);
    m_holdingsToolbarPicture->move(0, std::max(0, holdingsHeight - m_holdingsToolbarPicture->height()));
    m_holdingsList->setFixedHeight(std::max(0, holdingsHeight - m_holdingsToolbarPicture->height() - 1));
    update();
}

QRegion frmStockLibrary::getWindowRegion(bool fullWidth) const
{
    const int widthPixels = fullWidth ? px(PanelWidth) : width();
    return WindowRegion(QSize(widthPixels, height()), QSize(px(TabWidth), pxY(TabHeight)));
}

void frmStockLibrary::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_laidOut || isMinimized())
        return;
    setMask(getWindowRegion());
    arrangePanel();
}

void frmStockLibrary::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    const int bodyWidth = width() - m_tab->width() - 1;
    const QPalette& colours = palette();
    qDrawShadePanel(&painter, QRect(0, 0, bodyWidth, height()), colours, false, 2);
    const int inset = px(Inset);
    qDrawShadePanel(&painter, QRect(inset, inset - 1, bodyWidth - 2 * inset, height() - 2 * inset + 1), colours,
                    true, 1);
}

// The tab and the splitter

bool frmStockLibrary::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    const bool leftButton = type != QEvent::MouseMove && mouse->button() == Qt::LeftButton;
    if (watched == m_tab) {
        if (type == QEvent::MouseMove)
            tabMouseMove();
        else if (type == QEvent::MouseButtonRelease && leftButton)
            toggleLibrary();
    } else if (watched == m_portTitle) {
        const int windowY = twipsY(m_portTitle->mapTo(this, mouse->position().toPoint()).y());
        if (type == QEvent::MouseMove) {
            if (m_dragging == SplitterLine::None)
                splitterHover(windowY);
            else
                splitterMove(windowY);
        } else if (type == QEvent::MouseButtonPress && leftButton) {
            splitterPress(windowY, false);
        } else if (type == QEvent::MouseButtonRelease && leftButton) {
            splitterRelease();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmStockLibrary::tabMouseMove()
{
    if (m_overTab)
        return;
    m_overTab = true;
    m_tab->setPixmap(QPixmap::fromImage(LibraryTabPicture(true)));
    m_tracker.Register(this, m_tab, TabKey);
}

void frmStockLibrary::mouseExit(const QString& key, const QObject* window)
{
    (void)window;
    if (key == TabKey) {
        m_overTab = false;
        m_tab->setPixmap(QPixmap::fromImage(LibraryTabPicture(false)));
        return;
    }
    m_overSplitter = false;
    unsetCursor();
}

void frmStockLibrary::splitterHover(int y)
{
    const bool near = LineNear(y, m_divider) != SplitterLine::None;
    if (near && !m_overSplitter) {
        m_overSplitter = true;
        setCursor(Qt::SizeVerCursor);
        m_tracker.Register(this, m_portTitle, SplitterKey);
    } else if (!near && m_overSplitter) {
        m_overSplitter = false;
        unsetCursor();
        m_tracker.unregister(this, m_portTitle);
    }
}

void frmStockLibrary::splitterPress(int y, bool onBackground)
{
    m_dragging = LineNear(y, m_divider);
    if (m_dragging == SplitterLine::None) {
        unsetCursor();
        return;
    }
    m_ghostBar->setGeometry(0, pxY(y), width() - m_tab->width(), pxY(GhostBarHeight));
    m_ghostBar->setVisible(!onBackground);
    m_ghostBar->raise();
}

void frmStockLibrary::splitterMove(int y)
{
    if (LineInRange(m_dragging, y, innerHeightTwips()))
        m_ghostBar->move(0, pxY(y));
}

void frmStockLibrary::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        splitterPress(twipsY(event->position().toPoint().y()), true);
}

void frmStockLibrary::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_dragging != SplitterLine::None) {
        m_ghostBar->move(0, event->position().toPoint().y());
        splitterRelease();
    }
}

void frmStockLibrary::splitterRelease()
{
    if (m_dragging == SplitterLine::None)
        return;
    m_ghostBar->hide();
    m_divider = DividerAfterDrag(m_dragging, twipsY(m_ghostBar->y()));
    m_dragging = SplitterLine::None;
    arrangePanel();
    storeDivider(m_divider);
}
