/*
 * Lets the user assemble the list of companies to compare by moving rows from an available list,
 * filled from the library, a portfolio or the open stocks, to a chosen one. The caller hands in a
 * collector through setParms, which fills the chosen list, and load then fills the available one.
 * Clicks and double clicks copy or remove rows, and the buttons follow what the lists hold. On
 * confirmation the chosen ids are read back from the grid, their records are loaded from the
 * library, and the collector receives them with a true result.
 */
#include "frmSelectMultiple.h"

#include "comparison/PVXWindowRules.h"
#include "comparison/clsPVXCompany.h"

#include "frame/PortfolioService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/WorkspaceService.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "frame/forms/WindowPlacement.h"
#include "library/CurrentLibrary.h"
#include "library/forms/ListGridEvents.h"
#include "ui/forms/DrawnControl.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/db/Database.h"
#include "platform/grid/forms/FlexGridView.h"
#include "platform/runtime/Error.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>

namespace {

constexpr int DialogWidth = 900;
constexpr int DialogHeight = 420;
constexpr int PanelHeight = 79; // the dialog button panel's design height
// These two ids share the drop-down with the real portfolios' ids and are passed to
// SetSqlFromPortId in the same way.
constexpr std::int32_t LibraryEntry = -1;
constexpr std::int32_t OpenStocksEntry = 0;

const QString Instruction = QStringLiteral(
    "Add to the list on the right by selecting companies from the left.  You may use the portolio drop-down "
    "menu to restrict the list on the left to companies within a portfolio.");

// Tells load whether any stock is open. The rows filled in are thrown away, and without a
// workspace service the answer is 0.
int openCompanyWindows()
{
    QStringList rows;
    WorkspaceService* open = workspaceService();
    return open ? open->FillStockList(rows, false) : 0;
}

} // namespace

// The controls must exist before setUpLists ties the grids to their views, and StyleLabels comes
// last so that the labels are there to be styled. The fixed size suits the absolute positions used
// throughout.
frmSelectMultiple::frmSelectMultiple(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectMultiple"));
    setWindowTitle(QStringLiteral("Select Companies To Compare"));
    setFixedSize(DialogWidth, DialogHeight);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    createControls();
    setUpLists();
    StyleLabels(*this);
}

// closeSteps lowers the count of open windows, so CheckOpenWindows has to come after it.
frmSelectMultiple::~frmSelectMultiple()
{
    closeSteps();
    CheckOpenWindows();
}

void frmSelectMultiple::createControls()
{
    // White over a black copy shifted by one pixel (15 twips).
    AddShadowedText(*this, Instruction, QRect(16, 8, DialogWidth - 32, 34), QStringLiteral("lblInstruction"),
                    QStringLiteral("lblShadow"), 8.25);
    const auto panel = [this](const QRect& area) {
        // The rounded panel is drawn where its marker stands; the controls go on a holder.
        auto* marker = new QFrame(this);
        marker->setGeometry(area);
        DrawRoundedPanel(*this, *marker);
        // Controls placed on the holder use positions relative to the panel, not to the dialog.
        auto* holder = new QWidget(this);
        holder->setGeometry(area);
        return holder;
    };
    // The chosen list takes from the available one's spare width the room for a long name.
    QWidget* left = panel(QRect(8, 48, 500, 280));
    QWidget* right = panel(QRect(628, 48, 264, 280));
    auto* portfolioLabel = new QLabel(QStringLiteral("Portfolio:"), left);
    portfolioLabel->setGeometry(10, 10, 70, 22);
    m_portfolios = new QComboBox(left);
    m_portfolios->setObjectName(QStringLiteral("cboPortfolio"));
    m_portfolios->setToolTip(QStringLiteral("Use this to change the list of companys to select from"));
    m_portfolios->setGeometry(84, 8, 300, 26);
    // The activated signal comes only from the user's choice, not from setCurrentIndex, which is
    // why load calls portfolioChosen itself.
    connect(m_portfolios, qOverload<int>(&QComboBox::activated), this, &frmSelectMultiple::portfolioChosen);
    m_availableView = new grid::FlexGridView(left);
    m_availableView->setObjectName(QStringLiteral("grdAvailable"));
    m_availableView->setToolTip(QStringLiteral("Choose companys from this list to move to the selected list"));
    m_availableView->setGeometry(10, 42, 480, 228);
    auto* chosenLabel = new QLabel(QStringLiteral("Companies To Compare:"), right);
    chosenLabel->setGeometry(10, 10, 220, 22);
    m_chosenView = new grid::FlexGridView(right);
    m_chosenView->setObjectName(QStringLiteral("grdChosen"));
    m_chosenView->setToolTip(QStringLiteral("This is the list of companys you have selected so far"));
    m_chosenView->setGeometry(10, 42, 244, 228);

    // The tag serves twice: with "cmd" before it as the object's name, and alone as the Tag
    // property that button() searches for. Each button starts disabled until there is something
    // for it to work on.
    const auto button = [this](const QString& caption, const QString& tag, int top) {
        auto* b = new DrawnControl(DrawnControl::Kind::RoundButton, QStringLiteral("cmd") + tag, caption, this);
        b->setProperty("Tag", tag);
        b->setGeometry(520, top, 96, 32);
        b->setEnabled(false);
        return b;
    };
    m_add = button(QStringLiteral("Add"), QStringLiteral("SelectSome"), 110);
    m_remove = button(QStringLiteral("Remove"), QStringLiteral("RemoveSome"), 160);
    m_removeAll = button(QStringLiteral("Remove All"), QStringLiteral("RemoveAll"), 210);
    connect(m_add, &ButtonPicture::clicked, this, &frmSelectMultiple::addClick);
    connect(m_remove, &ButtonPicture::clicked, this, &frmSelectMultiple::removeClick);
    connect(m_removeAll, &ButtonPicture::clicked, this, &frmSelectMultiple::removeAllClick);

    auto* note = new QLabel(QStringLiteral("Only companies with completed evaluations are displayed above."), this);
    note->setObjectName(QStringLiteral("lblEvaluatedOnly"));
    note->setStyleSheet(QStringLiteral("color: white;"));
    note->setGeometry(16, DialogHeight - PanelHeight + 28, 420, 22);
    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setOkText(QStringLiteral("Compare"));
    m_panel->setOkTipText(QStringLiteral("Ok"));
    m_panel->setCancelTipText(QStringLiteral("Cancel"));
    m_panel->setGeometry(DialogWidth / 2, DialogHeight - PanelHeight, DialogWidth / 2, PanelHeight);
    m_panel->setOkEnabled(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmSelectMultiple::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmSelectMultiple::cancelClick);
}

void frmSelectMultiple::setUpLists()
{
    m_availableGrid.setCols(5);
    m_available.RegisterGrid(&m_availableGrid);
    // One twip wide: the id stays in the row for copying and for buildResult, but takes
    // practically no room on screen.
    m_available.SetCol(0, 1, QStringLiteral("Id"));
    // Wider than 2340, 525 and 750 twips: those cut long names and these headings in the
    // fonts here.
    m_available.SetCol(1, 2790, QStringLiteral("Company"));
    m_available.SetCol(2, 900, QStringLiteral("Ticker"));
    m_available.SetCol(3, 960, QStringLiteral("Exchange"));
    m_available.SetCol(4, 1800, QStringLiteral("Industry"));
    m_chosenGrid.setCols(3);
    m_chosen.RegisterGrid(&m_chosenGrid);
    m_chosen.SetCol(0, 1, QStringLiteral("id"));
    m_chosen.SetCol(1, 2790, QStringLiteral("Company"));
    m_chosen.SetCol(2, 840, QStringLiteral("Ticker"));
    m_chosen.SetSort(false);
    m_chosen.setMultiSelect(true);
    // Caps the chosen list at MaxChosen rows.
    m_chosen.MaxNumRows(MaxChosen);
    m_availableView->setGrid(&m_availableGrid);
    m_chosenView->setGrid(&m_chosenGrid);
    ForwardListGridEvents(*m_availableView, m_available);
    ForwardListGridEvents(*m_chosenView, m_chosen);
    // Only the first three columns, id, company and ticker, are copied, each to the same position.
    // Exchange and industry exist in the available list alone, so reordering its first columns
    // would need this mapping changed too.
    m_copier.Register(&m_available, &m_chosen, 3);
    for (int column = 0; column < 3; ++column)
        m_copier.RegisterCol(column, column);
    // Column 0, the id, is the key on both sides.
    m_copier.SetKeyColumns(0, 0);
    m_copier.SetSortColumns(1, 1);
    // Add and Remove wake up on a mouse release in their own list, and only if that list has rows.
    // Their click handlers put them to sleep again once the selection is used up.
    connect(m_availableView, &grid::GridView::mouseUp, this,
            [this] { m_add->setEnabled(!m_available.GridIsEmpty()); });
    connect(m_chosenView, &grid::GridView::mouseUp, this,
            [this] { m_remove->setEnabled(!m_chosen.GridIsEmpty()); });
    connect(m_availableView, &grid::GridView::dblClick, this, &frmSelectMultiple::addClick);
    connect(m_chosenView, &grid::GridView::dblClick, this, &frmSelectMultiple::removeClick);
}

// Takes the caller's collector and shows the companies already in it as chosen. A null collector
// is accepted; the dialog then has nowhere to leave a result.
void frmSelectMultiple::setParms(const std::shared_ptr<clsCollector>& collector)
{
    m_parms = collector;
    if (!m_parms)
        return;
    // One row is a tab-separated text in the chosen grid's column order, such as 7, a name and a
    // ticker, so the id lands in column 0.
    for (const clsPVXCompany& record : CompaniesOf(*m_parms))
        m_chosen.add(QString::number(record.companyID) + QLatin1Char('\t') + record.Name + QLatin1Char('\t') +
                     record.ticker);
    // Set to false at once, so that any way of closing other than Compare reads as a cancel.
    m_parms->item(QStringLiteral("result"), rt::Variant(false));
    // Before load has run there is nothing to do here, since load ends with the same update.
    if (m_loaded)
        updateButtons();
}

void frmSelectMultiple::load()
{
    // A second call would otherwise fill the drop-down again and lose the user's choice in it.
    if (m_loaded)
        return;
    m_portfolios->clear();
    m_portfolios->addItem(QStringLiteral("*Stock Library*"), LibraryEntry);
    if (PortfolioService* portfolios = portfolioService()) {
        for (const PortfolioService::PortfolioEntry& entry : portfolios->PortList())
            m_portfolios->addItem(entry.name, entry.id);
    }
    m_portfolios->addItem(QStringLiteral("Open Stocks"), OpenStocksEntry);
    // Open Stocks was added last, so its index is the count less one: with two portfolios the
    // entries run from 0 to 3 and it is 3. With no stock open the dialog starts on the library,
    // entry 0.
    m_portfolios->setCurrentIndex(openCompanyWindows() > 0 ? m_portfolios->count() - 1 : 0);
    portfolioChosen();
    RestoreWindowPlacement(*this);
    m_loaded = true;
    updateButtons();
}

void frmSelectMultiple::portfolioChosen()
{
    // The entry's id comes from the item's data, so the order and wording of the entries do not
    // matter here.
    const std::int32_t id = m_portfolios->currentData().toInt();
    try {
        m_available.SetSqlFromPortId(id, true);
    } catch (const rt::Error&) {
        // The list shows as empty.
    }
    updateButtons();
}

void frmSelectMultiple::addClick()
{
    if (m_available.GridIsEmpty())
        return;
    // Copies the selected range of rows. The selection is then cleared and Add disabled, so the
    // next copy needs a new click in the list.
    m_copier.Copy(m_availableGrid.selStartRow(), m_availableGrid.selEndRow());
    m_available.SelectNothing();
    m_add->setEnabled(false);
    updateButtons();
}

// Also reached by a double click on the chosen list, whatever the Remove button's state, hence its
// own check for an empty list.
void frmSelectMultiple::removeClick()
{
    if (m_chosen.GridIsEmpty())
        return;
    m_chosen.RemoveRows(m_chosenGrid.selStartRow(), m_chosenGrid.selEndRow());
    m_chosen.SelectNothing();
    m_remove->setEnabled(false);
    updateButtons();
}

void frmSelectMultiple::removeAllClick()
{
    if (!m_chosen.GridIsEmpty())
        m_chosen.RemoveRows(1, m_chosenGrid.Rows() - 1);
    m_chosen.SelectNothing();
    m_remove->setEnabled(false);
    updateButtons();
}

// Remove All and Compare depend only on whether anything is chosen. Add and Remove are left out
// because they depend on a click in their lists.
void frmSelectMultiple::updateButtons()
{
    const bool any = !m_chosen.GridIsEmpty();
    m_removeAll->setEnabled(any);
    m_panel->setOkEnabled(any);
}

DrawnControl& frmSelectMultiple::button(const QString& tag) const
{
    for (DrawnControl* b : {m_add, m_remove, m_removeAll})
        if (b->property("Tag").toString() == tag)
            return *b;
    // A reference has to be returned, so an unknown tag yields the Add button.
    return *m_add;
}

void frmSelectMultiple::okClick()
{
    if (m_chosen.GridIsEmpty())
        return;
    // The companies are stored before the result turns true, so a true result is never seen beside
    // the old list.
    buildResult();
    if (m_parms)
        m_parms->item(QStringLiteral("result"), rt::Variant(true));
    accept();
}

// A chosen company deleted from the library meanwhile is left out.
void frmSelectMultiple::buildResult()
{
    // Only the ids are taken from the grid; each record is read anew from the library. The result
    // keeps the order of the rows, and without a library it is an empty list.
    auto result = std::make_shared<PVXCompanies>();
    if (db::Database* library = CurrentLibrary()) {
        for (int row = 1; row < m_chosenGrid.Rows(); ++row) {
            bool ok = false;
            // A cell that holds no number leaves ok false, and the row is skipped without asking
            // the library.
            const std::int32_t id = m_chosenGrid.TextMatrix(row, 0).toInt(&ok);
            clsPVXCompany record;
            try {
                if (ok && LoadPVXCompany(*library, id, record))
                    result->items.push_back(std::move(record));
            } catch (const rt::Error&) {
                // A company that cannot be read is left out like a deleted one.
            }
        }
    }
    if (m_parms)
        m_parms->item(QStringLiteral("Companies"), rt::Variant(rt::ObjectRef(result)));
}

void frmSelectMultiple::cancelClick()
{
    // The collector still holds the false result from setParms, and its "Companies" entry has not
    // been touched.
    reject();
}

void frmSelectMultiple::closeSteps()
{
    // Runs once however often it is called: a second pass would lower the count of open windows
    // twice for one dialog.
    if (m_closed)
        return;
    m_closed = true;
    m_panel->terminate();
    m_parms.reset();
    SaveWindowPlacement(*this);
    DecrementOpenWindowCount();
}
