/*
 * Lets the user pick one company from a grid and hands its id back through the caller's pass
 * record. The constructor reads its options from that record, builds and sizes the controls, then
 * fills the portfolio list, which runs the first query. Each choice in that list goes through
 * portfolioChosen, which builds the SQL and reloads the grid. Selecting a row enables OK, and both
 * the button and the grid's Selected signal end in okClick. The pass record is held by reference,
 * so it must outlive the dialog.
 */
#include "frmCompPicker.h"

#include "CompanyTransfer.h"

#include "frame/PortfolioService.h"
#include "frame/Settings.h"
#include "frame/clsStrPass.h"
#include "frame/forms/FormLoad.h"
#include "library/CurrentLibrary.h"
#include "library/clsDBGridCtrl.h"
#include "library/forms/DBGridEvents.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/grid/forms/QueryGridView.h"
#include "platform/runtime/Convert.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>

#include <optional>

namespace {

constexpr int DialogWidth = 420;
constexpr int PanelHeight = 79;
constexpr int GridTop = 64;
constexpr int Margin = 12;
// The item data that stands for the whole library in the portfolio list; other values are used as
// portfolio ids.
constexpr std::int32_t LibraryEntry = -1;

// The order matters: okClick reads the id from column 0, and the grid columns set in
// createControls follow the same sequence.
const QString Columns = QStringLiteral("SELECT Company.CompanyId, Company.Name, Company.Ticker, Exchange.Exchange ");
const QString LibraryFrom =
    QStringLiteral("FROM Company LEFT JOIN Exchange ON Company.ExchangeID = Exchange.ExchangeId");
// The left join keeps companies that have no exchange, while the inner join drops holdings without
// a company record. The portfolio id is bound to the question mark.
const QString HoldingsFrom = QStringLiteral(
    "FROM (PortfolioShares INNER JOIN Company ON PortfolioShares.CompanyID = Company.CompanyId) "
    "LEFT JOIN Exchange ON Company.ExchangeID = Exchange.ExchangeId WHERE PortfolioShares.PortfolioID = ?");
const QString Completed = QStringLiteral("Company.SyncOutlierFlag <> 0");

// The list entry chosen last in this run.
std::optional<std::int32_t>& lastChosenEntry()
{
    static std::optional<std::int32_t> entry;
    return entry;
}

} // namespace

// The request for completed evaluations is copied out of blnResult before the body clears that
// flag for use as the answer. A window closed by its title bar thus reports False without passing
// through cancelClick.
frmCompPicker::frmCompPicker(clsStrPass& istr_pass, std::int32_t HelpTopic, QWidget* parent)
    : QDialog(parent), m_pass(istr_pass), m_evaluatedOnly(istr_pass.blnResult),
      m_control(std::make_unique<clsDBGridCtrl>())
{
    setObjectName(QStringLiteral("frmCompPicker"));
    setWindowTitle(m_pass.strResult.isEmpty() ? QStringLiteral("Open Company Record") : m_pass.strResult);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    setProperty("HelpContextID", HelpTopic);
    m_pass.blnResult = false;
    createControls();
    fitToRows();
    PaintFormBackground(*this);
    KeepCaptionsReadable(*this);
    SetFormIcon(*this);
    // Last, because it loads the grid and sets the OK button, both of which must exist by then.
    fillPortfolios();
}

frmCompPicker::~frmCompPicker()
{
    m_panel->terminate();
}

void frmCompPicker::createControls()
{
    auto* label = new QLabel(QStringLiteral("Portfolio:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setStyleSheet(QStringLiteral("color: white;"));
    label->setGeometry(Margin, 10, 70, 24);
    m_portfolios = new QComboBox(this);
    m_portfolios->setObjectName(QStringLiteral("cboPortList"));
    m_portfolios->setToolTip(
        QStringLiteral("Click here to select a portfolio, or choose Stock Library to see all stocks."));
    m_portfolios->setGeometry(Margin + 72, 8, DialogWidth - 2 * Margin - 72, 26);
    connect(m_portfolios, qOverload<int>(&QComboBox::activated), this, &frmCompPicker::portfolioChosen);
    m_evaluatedNote = new QLabel(QStringLiteral("Only companies with completed evaluations are displayed below."), this);
    m_evaluatedNote->setObjectName(QStringLiteral("lblEDone"));
    m_evaluatedNote->setStyleSheet(QStringLiteral("color: red;"));
    m_evaluatedNote->setGeometry(Margin, 38, DialogWidth - 2 * Margin, 20);
    m_evaluatedNote->setVisible(m_evaluatedOnly);

    // The id column has no caption and no width: it is there for okClick to read, not for the
    // user.
    m_rows.setColumns({{QString(), QStringLiteral("Company.CompanyId"), 0},
                       {QStringLiteral("Company "), QStringLiteral("Company.Name"), 3120},
                       {QStringLiteral("Ticker"), QStringLiteral("Company.Ticker"), 810},
                       {QStringLiteral("Exchange"), QStringLiteral("Exchange.Exchange"), 1000}});
    m_view = new grid::QueryGridView(this);
    m_view->setObjectName(QStringLiteral("gdPick"));
    m_view->setQueryModel(&m_rows);
    m_view->verticalHeader()->hide();
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_control->Register(&m_rows);
    m_control->SortColumn(1);
    ForwardDBGridEvents(*m_view, *m_control);
    // The panel is created further down and looked up when the signal comes, so nothing in between
    // may change the selection.
    connect(m_control.get(), &clsDBGridCtrl::SelChanged, this,
            [this](bool any) { m_panel->setOkEnabled(any); });
    connect(m_control.get(), &clsDBGridCtrl::Selected, this, &frmCompPicker::okClick);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setOkEnabled(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmCompPicker::okClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmCompPicker::cancelClick);
    // The list first: the arrow keys and typed letters choose a company at once.
    setTabOrder(m_view, m_portfolios);
    m_view->setFocus(Qt::TabFocusReason);
}

// Twelve whole rows and not a pixel of the next, and the window round the grid.
void frmCompPicker::fitToRows()
{
    // With a header of 24 pixels, rows of 30 and a frame of 1 on each side, the grid is 24 + 360 +
    // 2 = 386 high and the window 64 + 386 + 79 + 4 = 533.
    const int frame = 2 * m_view->frameWidth();
    const int height = m_view->horizontalHeader()->sizeHint().height() +
                       VisibleRows * m_view->verticalHeader()->defaultSectionSize() + frame;
    m_view->setGeometry(Margin, GridTop, DialogWidth - 2 * Margin, height);
    const int windowHeight = GridTop + height + PanelHeight + 4;
    m_panel->setGeometry(DialogWidth / 3, GridTop + height + 4, DialogWidth * 2 / 3, PanelHeight);
    setFixedSize(DialogWidth, windowHeight);
}

void frmCompPicker::fillPortfolios()
{
    CompanyTransfer::fillPortfolioChoice(*m_portfolios, PortfolioService::WithLibrary);
    // A remembered portfolio that is no longer in the list gives -1, and the first entry is taken
    // instead.
    const int remembered = lastChosenEntry() ? ComboIndexOfItemData(*m_portfolios, *lastChosenEntry()) : -1;
    m_portfolios->setCurrentIndex(remembered >= 0 ? remembered : 0);
    // Setting the index from code does not emit activated, so the grid has to be loaded
    // explicitly.
    portfolioChosen();
}

void frmCompPicker::portfolioChosen()
{
    const std::int32_t id = m_portfolios->currentData().toInt();
    lastChosenEntry() = id;
    m_control->setGridDatabase(CurrentLibrary());
    if (id == LibraryEntry) {
        // The library query has no condition yet and needs WHERE; the holdings query already ends
        // in one, so its extra condition joins with AND.
        m_control->setSql(Columns + LibraryFrom + (m_evaluatedOnly ? QStringLiteral(" WHERE ") + Completed : QString()));
    } else {
        m_control->setSql(Columns + HoldingsFrom + (m_evaluatedOnly ? QStringLiteral(" AND ") + Completed : QString()),
                          {rt::Variant(id)});
        // A portfolio is also written to the settings. Choosing the library leaves the stored
        // portfolio as it was and is remembered for this run alone.
        PutIniSetting(QStringLiteral("Global"), QStringLiteral("LastPortfolioSelected"), QString::number(id));
    }
    m_control->refreshDB();
    // The new rows start without a choice, so OK waits for the next selection.
    m_panel->setOkEnabled(false);
}

// OK is disabled first to keep a second click out. Without a numeric id the dialog stays open, the
// pass record is untouched, and OK comes back with the next selection.
void frmCompPicker::okClick()
{
    m_panel->setOkEnabled(false);
    const rt::Variant id = m_control->selectedRowColumnValues(0);
    if (!id.isNumber())
        return; // no row selected, or a row without an id
    m_pass.lngResult = rt::CLng(id);
    m_pass.blnResult = true;
    accept();
}

void frmCompPicker::cancelClick()
{
    m_panel->setOkEnabled(false);
    m_pass.blnResult = false;
    reject();
}

// The border lies outside the grid, so the dialog paints it, after its own background.
void frmCompPicker::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    Draw3DBorder(painter, *m_view);
}

void ShowCompanyPickerWindow(clsStrPass& istr_pass, std::int32_t HelpTopic)
{
    frmCompPicker window(istr_pass, HelpTopic);
    window.exec();
}
