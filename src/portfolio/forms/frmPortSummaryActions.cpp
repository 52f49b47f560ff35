// The overview's holding and portfolio actions, its holdings grid's clicks and its keys.
#include "frmPortSummary.h"

#include "portfolio/clsPortfolioMgr.h"

#include "frame/MainWindowService.h"
#include "frame/MessageService.h"
#include "frame/clsCollector.h"
#include "library/CurrentLibrary.h"
#include "study/clsTRS.h"
#include "workspace/clsCompanies.h"

#include "platform/runtime/Error.h"

#include <QKeyEvent>

namespace {

// A missing bag, a bag without "result" and a value that will not convert to a Boolean all count
// as a no, so callers refresh only on a definite yes.
bool confirmed(const std::shared_ptr<clsCollector>& answer)
{
    if (!answer || answer->keyIsMissing(QStringLiteral("result")))
        return false;
    try {
        return answer->item(QStringLiteral("result")).toBoolean();
    } catch (const rt::Error&) {
        return false;
    }
}

// Null means either that there is no companies object or that the company has no open window. The
// update methods take null as the sign to work on the library's record directly.
CompanyWindow* openCompanyWindow(std::int32_t companyID)
{
    clsCompanies* companies = Companies();
    return companies ? companies->GetOpenCompanybyIdOrTicker(companyID) : nullptr;
}

} // namespace

bool frmPortSummary::holdingSelected() const
{
    // Rows are numbered from 0 with the headings first, so with one fixed row and four rows in
    // all, rows 1 to 3 count as holdings. A grid with headings only gives false.
    const int row = m_holdings.RowSel();
    return row >= m_holdings.FixedRows() && row < m_holdings.Rows();
}

std::int32_t frmPortSummary::selectedHoldingID() const
{
    // Reads the current row without checking it, so holdingSelected must be tested first, as
    // runAction does.
    return m_holdings.RowData(m_holdings.Row());
}

std::int32_t frmPortSummary::selectedCompanyID() const
{
    return m_holdings.TextMatrix(m_holdings.Row(), HoldingsOverview::CompanyId).toInt();
}

bool frmPortSummary::heldHere(std::int32_t companyID)
{
    try {
        return m_manager.CompanyInPortfolio(companyID, m_portfolioID);
    } catch (const rt::Error&) {
        // A library that cannot answer: refreshing shows what it still has.
        return true;
    }
}

void frmPortSummary::holdingsClicked(int row, int column, bool shiftDown)
{
    m_shiftDown = shiftDown;
    // Row 0 sorts and a holding's row is selected across its whole width. A click outside both
    // changes nothing in the grid, but the buttons are still brought up to date.
    if (row == 0)
        m_holdingsSort.headingClicked(m_holdings, column, shiftDown);
    else if (row >= m_holdings.FixedRows() && row < m_holdings.Rows())
        m_holdings.select(row, 0, row, m_holdings.Cols() - 1);
    enableButtons();
}

void frmPortSummary::holdingsDoubleClicked()
{
    if (!holdingSelected())
        return;
    if (clsCompanies* companies = Companies())
        companies->OpenCompanyFormById(selectedCompanyID());
}

void frmPortSummary::toggleRationalValue()
{
    m_rationalValue = !m_rationalValue;
    refresh();
}

void frmPortSummary::buttonClick(const QString& tag)
{
    if (isUnloaded())
        return;
    // An action can open dialogs or close this window while it runs. The guarded pointer turns
    // null if the window is destroyed, and it has to be tested before isUnloaded touches the
    // object.
    QPointer<frmPortSummary> self(this);
    try {
        runAction(tag);
    } catch (const rt::Error& error) {
        ShowMessage(error.description(), MessageButtons::OK, MessageIcon::Critical);
    }
    if (self && !isUnloaded())
        enableButtons();
}

void frmPortSummary::runAction(const QString& tag)
{
    MainWindowService* main = mainWindowService();
    // The order decides what a tag needs: portfolio actions run without a selected row, alert
    // actions check their own grids, and whatever is left needs a selected holding. Without one
    // the tag is dropped silently.
    if (tag == QStringLiteral("UpdatePortfolioPrices")) {
        m_manager.priceUpdateById(m_portfolioID);
        refresh();
    } else if (tag == QStringLiteral("UpdatePortfolioData")) {
        m_manager.dataUpdateByID(m_portfolioID);
        refresh();
    } else if (tag == QStringLiteral("Reports")) {
        if (main)
            main->showPortById(m_portfolioID);
    } else if (tag == QStringLiteral("Add")) {
        if (confirmed(m_manager.selectAndAddCompanyToPortfolio(m_portfolioID)))
            refresh();
    } else if (runAlertAction(tag)) {
        // True means the tag belonged to the alerts, even if no alert row was selected. It must
        // not go on to the holding actions, which would apply it to the other grid's row.
        return;
    } else if (holdingSelected()) {
        runHoldingAction(tag);
    }
}

// The actions on the selected holding; its events refresh the window as they come.
void frmPortSummary::runHoldingAction(const QString& tag)
{
    // Both ids are read before any action starts, because a refresh during the action can change
    // the grid's current row.
    const std::int32_t holdingID = selectedHoldingID();
    const std::int32_t companyID = selectedCompanyID();
    if (tag == QStringLiteral("Change")) {
        m_manager.changeHolding(holdingID);
    } else if (tag == QStringLiteral("Delete")) {
        if (confirmed(m_manager.removeCompanyFromPortfolio(holdingID)))
            refresh();
    } else if (tag == QStringLiteral("DataUpdate")) {
        updateHoldingData(companyID);
        refresh();
    } else if (tag == QStringLiteral("PriceUpdate")) {
        updateHoldingPrice(companyID);
        refresh();
    } else if (tag == QStringLiteral("ChallengeHolding")) {
        if (MainWindowService* main = mainWindowService())
            main->challengeHolding(holdingID);
    }
}

void frmPortSummary::updateHoldingData(std::int32_t companyID)
{
    if (CompanyWindow* window = openCompanyWindow(companyID)) {
        // Companies() cannot be null here, since a window was found through it.
        Companies()->updateCompanyData(window);
        return;
    }
    clsTRS study(CurrentLibrary());
    bool cancel = false;
    // A discrepancy is taken without asking, as for an open company.
    std::int16_t discrepancyChoice = 0;
    study.UpdateData(companyID, 0, cancel, discrepancyChoice);
}

void frmPortSummary::updateHoldingPrice(std::int32_t companyID)
{
    if (CompanyWindow* window = openCompanyWindow(companyID)) {
        Companies()->updateCompanyPrice(window);
        return;
    }
    // The steps depend on each other: if loading fails no price is fetched, and if the price
    // update fails nothing is saved, so the stored record stays as it was.
    clsTRS study(CurrentLibrary());
    // The save tells the library's listeners once it is committed.
    if (study.DBtoTRS(companyID) && study.UpdatePrice())
        study.SaveTRSToExistingDBRecord();
}

bool frmPortSummary::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ToolTip && !isUnloaded() && alertTip(watched, event))
        return true;
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QWidget::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys pressed in other windows pass through untouched and leave m_shiftDown alone.
    if (!widget || (widget != this && !isAncestorOf(widget)) || isUnloaded())
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    m_shiftDown = key->modifiers().testFlag(Qt::ShiftModifier);
    const bool altR = key->key() == Qt::Key_R && key->modifiers().testFlag(Qt::AltModifier);
    // Accepting the override makes Qt deliver the combination as an ordinary key press instead of
    // triggering a shortcut. The toggle itself waits for that key press, so one stroke does not
    // switch the value twice.
    if (altR && type == QEvent::ShortcutOverride) {
        // Ours, not a menu's.
        event->accept();
        return true;
    }
    if (altR && type == QEvent::KeyPress) {
        toggleRationalValue();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
