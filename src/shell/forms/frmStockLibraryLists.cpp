// The stock library panel's lists and the commands of its tool bars and menus.
#include "frmStockLibrary.h"
#include "frmStockLibraryParts.h"

#include "StockLibraryListView.h"

#include "shell/RegistryCommands.h"
#include "shell/StockLibraryLists.h"

#include "frame/CommonDialogs.h"
#include "frame/DialogProcedures.h"
#include "frame/MainWindowService.h"
#include "frame/MessageService.h"
#include "frame/PortfolioService.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "library/CurrentLibrary.h"
#include "ui/clsLightMenu.h"
#include "workspace/clsCompanies.h"

#include "platform/forms/PendingMessages.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QComboBox>
#include <QStringList>
#include <QMenu>

#include <functional>

using namespace stocklib;
using namespace stocklibpanel;

namespace {

// Fills the panel's company, portfolio and holdings lists and carries out the commands of its tool
// bars, menus and double clicks. Each load of companies or holdings ends in a sort by the stored
// setting and then in new button states, so a heading click need only change the setting and sort
// again. Choosing a portfolio reloads the holdings. Menu items and tool bar buttons share the same
// handlers, which compare keys in upper case, and an id of 0 or less means that nothing is
// selected.
void openLibraryCompany(std::int32_t id)
{
    if (clsCompanies* companies = Companies())
        companies->OpenCompanyFormById(id);
}

// A library that fails a command is told, never passed on to the event loop.
void runTellingFailures(const std::function<void()>& command)
{
    // Only rt::Error is turned into a message; any other exception passes through to the caller.
    try {
        command();
    } catch (const rt::Error& error) {
        ShowMessage(error.description(), MessageButtons::OK, MessageIcon::Critical);
    }
}

void runPortfolioCommand(const std::function<void(PortfolioService&)>& command)
{
    // Without a portfolio service the command is silently skipped. The references captured here
    // stay valid because the command runs before this call returns.
    if (PortfolioService* portfolios = portfolioService())
        runTellingFailures([&command, portfolios] { command(*portfolios); });
}

std::int32_t companyOfHolding(const clsCollector* holding)
{
    const rt::Variant companyID = holding ? holding->item(QStringLiteral("companyID")) : rt::Variant::null();
    // A missing holding or a company id that is not numeric gives 0, which callers reject with
    // their test for more than 0.
    return rt::IsNumeric(companyID) ? rt::CLng(companyID) : 0;
}

} // namespace

// Lists

void frmStockLibrary::refreshLists()
{
    // The holdings need no call of their own: loadPortfolioList reloads them in both of its
    // branches.
    loadCompanyList();
    loadPortfolioList();
}

void frmStockLibrary::loadCompanyList()
{
    // The optional field is read from the settings on each load, so a changed choice takes effect
    // by loading again.
    LoadCompanyList(m_companyList->list(), CurrentLibrary(), OptionalFieldSetting());
    sortCompanyList();
}

void frmStockLibrary::sortCompanyList()
{
    SortAndMark(m_companyList->list(), ReadSortSetting(CompanySortSection), CompanyMarks);
    // The states depend on the current row, so they are worked out again after every load and
    // sort.
    enableCompanyButtons();
}

void frmStockLibrary::loadPortfolioList()
{
    m_portfolioList->clear();
    if (PortfolioService* portfolios = portfolioService()) {
        // The id travels as the item's data, which currentPortfolioId and selectPortfolioById rely
        // on.
        for (const PortfolioService::PortfolioEntry& entry : portfolios->PortList())
            m_portfolioList->addItem(entry.name, entry.id);
    }
    if (m_portfolioList->count() == 0) {
        // With an empty selector the id is -1; the holdings are still loaded with it, so that the
        // list does not go on showing an earlier portfolio.
        loadPortfolioHoldings();
        enablePortfolioButtons(false);
        return;
    }
    // A reload goes back to the first portfolio; a caller that wants another one must select it
    // afterwards.
    m_portfolioList->setCurrentIndex(0);
    portfolioChosen();
    enablePortfolioButtons(true);
}

void frmStockLibrary::portfolioChosen()
{
    // Pending messages run first, so the id and index below are read from the selector as it
    // stands after them.
    forms::LetPendingMessagesRun();
    loadPortfolioHoldings();
    m_portfolioId = currentPortfolioId();
    m_portfolioIndex = m_portfolioList->currentIndex();
}

std::int32_t frmStockLibrary::currentPortfolioId() const
{
    // -1 covers both an empty selector and one with no current entry; commands treat it as no
    // portfolio.
    if (m_portfolioList->count() == 0 || m_portfolioList->currentIndex() < 0)
        return -1;
    return static_cast<std::int32_t>(m_portfolioList->currentData().toLongLong());
}

void frmStockLibrary::selectPortfolioById(std::int32_t id)
{
    const int index = ComboIndexOfItemData(*m_portfolioList, id);
    // An id not in the selector is just remembered: the selection and the holdings shown stay as
    // they are.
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
    // A company heading's position is not its sort column, so it is translated first; holding
    // headings are used as they come. The state of Shift is passed along with the column.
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
    // Data rows count from 1, so a right click on row 0 or outside the rows opens no menu.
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
    // These keys need a selected company. "New" is left out, since it works without one.
    for (const char* key : {"Open", "Delete", "Export", "Holdings"})
        m_companyMenu->setEnabled(QString::fromLatin1(key), selected);
    m_companyMenu->refresh();
}

void frmStockLibrary::enableHoldingButtons()
{
    const bool selected = m_holdingsList->currentDataRow() > 0;
    // "Add" is not among them: it acts on the chosen portfolio and needs no selected holding.
    for (const char* key : {"Open", "Delete", "Export", "Challenge"})
        m_holdingsMenu->setEnabled(QString::fromLatin1(key), selected);
    m_holdingsMenu->refresh();
}

void frmStockLibrary::enablePortfolioButtons(bool on)
{
    // "New" keeps its state, so that a first portfolio can be made while the selector is empty.
    for (const char* key : {"Open", "Delete", "Prices", "Rename"})
        m_portMenu->setEnabled(QString::fromLatin1(key), on);
    m_portMenu->refresh();
}

void frmStockLibrary::companyToolbarCtrl_click(const QString& key)
{
    const QString action = key.toUpper();
    // The id is checked again for each command that needs one, because menu items come through
    // here too, without regard to the buttons' states. An unknown key does nothing but move the
    // focus.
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
    // Read before the command runs, so the command acts on the portfolio chosen at the click even
    // if it changes the selector.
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
    // The id counts only while a data row is current; otherwise 0 makes every command but "ADD" do
    // nothing.
    const std::int32_t holdingID = m_holdingsList->currentDataRow() > 0 ? m_holdingsList->currentId() : 0;
    if (command == QStringLiteral("CHALLENGE") && holdingID > 0) {
        if (MainWindowService* main = mainWindowService())
            runTellingFailures([main, holdingID] { main->challengeHolding(holdingID); });
        // Returns without giving the main window the focus, unlike the other commands.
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
        // Looked up for every remaining command, but only "OPEN" and "EXPORT" use it: they act on
        // the holding's company, while "SHARES" and "DELETE" take the holding's own id.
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
    // A double click with the right button opens the company; with another button it changes the
    // number of shares through "SHARES".
    if (m_holdingsList->lastButton() == Qt::RightButton && m_holdingsList->currentDataRow() > 0)
        holdingAction(QStringLiteral("OPEN"));
    else if (m_holdingsList->currentDataRow() > 0)
        holdingAction(QStringLiteral("SHARES"));
}

void frmStockLibrary::mnuLibAction(int index)
{
    // The numbers are the menu items' indexes and must match those the menus send. 50 has its own
    // path, as it needs both a company and a portfolio; unknown numbers are ignored.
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
    // Both sides must be chosen: with an empty selector portfolioID is -1 and nothing is added.
    if (companyID <= 0 || portfolioID <= 0)
        return;
    runPortfolioCommand(
        [companyID, portfolioID](PortfolioService& portfolios) { portfolios.addHolding(portfolioID, companyID); });
}

void frmStockLibrary::mnuHoldingAction(int index)
{
    // Same numbering rule as in mnuLibAction. 10, 20 and 30 mean open, delete and export in both
    // menus; 15 and 40 exist only here.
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
    // Stored before the reload, because loadCompanyList reads the setting back instead of taking
    // the index.
    setOptionalFieldSetting(static_cast<std::int16_t>(index));
    loadCompanyList();
}

void frmStockLibrary::giveMainWindowFocus()
{
    if (QWidget* main = mainWindow()) {
        // Activated first, then focused: the main window hands the focus on to its current
        // document, so that document's shortcuts work straight after a command.
        main->activateWindow();
        main->setFocus();
    }
}
