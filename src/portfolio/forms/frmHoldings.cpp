/*
 * Shows which portfolios hold one company and how many shares each has. The constructor builds the
 * controls, sets up the grid and then runs two queries for the company id: one fills the name
 * label, the other adds the grid rows. The window's placement is restored at the end of
 * construction and saved on destruction.
 */
#include "frmHoldings.h"

#include "frame/MessageService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/forms/WindowPlacement.h"
#include "library/CurrentLibrary.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/db/Database.h"
#include "platform/grid/forms/FlexGridView.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QLabel>

namespace {

constexpr int WindowWidth = 340;
constexpr int WindowHeight = 300;
constexpr int PanelHeight = 79;
constexpr int Margin = 12;

const QString CompanyName = QStringLiteral("SELECT Name FROM Company WHERE CompanyId = ?");
// The inner join leaves out portfolios with no share record for the company and gives one row for
// each matching record.
const QString Holdings = QStringLiteral(
    "SELECT Portfolios.PortfolioID, Portfolios.Name, PortfolioShares.Shares "
    "FROM Portfolios INNER JOIN PortfolioShares ON Portfolios.PortfolioID = PortfolioShares.PortfolioID "
    "WHERE PortfolioShares.CompanyID = ?");

QString cellText(const rt::Variant& value)
{
    return value.isNull() || value.isEmpty() ? QString() : rt::CStr(value);
}

} // namespace

// createControls has to come first: setUpGrid needs the view, and loadHoldings writes to the
// label.
frmHoldings::frmHoldings(std::int32_t companyID, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHoldings"));
    setWindowTitle(QStringLiteral("Portfolio Holdings"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    createControls();
    StyleLabels(*this);
    setUpGrid();
    loadHoldings(companyID);
    RestoreWindowPlacement(*this);
}

// Saving the placement here covers the Close button and the close box alike. The panel still
// exists at this point, since child widgets are deleted after this body.
frmHoldings::~frmHoldings()
{
    SaveWindowPlacement(*this);
    m_panel->terminate();
    CheckOpenWindows();
}

void frmHoldings::createControls()
{
    m_lblName = new QLabel(this);
    m_lblName->setObjectName(QStringLiteral("lblName"));
    // Plain text: an "&" in the name shows as it is.
    m_lblName->setTextFormat(Qt::PlainText);
    m_lblName->setAlignment(Qt::AlignCenter);
    QFont bold = m_lblName->font();
    bold.setBold(true);
    m_lblName->setFont(bold);
    m_lblName->setGeometry(Margin, 8, WindowWidth - 2 * Margin, 26);

    m_view = new grid::FlexGridView(this);
    m_view->setObjectName(QStringLiteral("grdHoldings"));
    // The height is 300 - 79 - 48 = 173, so the grid ends at 213, 8 pixels above the panel at 221.
    m_view->setGeometry(Margin, 40, WindowWidth - 2 * Margin, WindowHeight - PanelHeight - 48);

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setOkVisible(false);
    m_panel->setHelpVisible(false);
    m_panel->setCancelText(QStringLiteral("Close"));
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    // The OK button is hidden, yet both signals lead to accept, so the dialog ends the same way
    // whichever one the panel sends.
    connect(m_panel, &gelButtonPanel::OkClicked, this, &QDialog::accept);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &QDialog::accept);
}

void frmHoldings::setUpGrid()
{
    m_grid.setCols(3);
    m_grid.setRows(1);
    m_grid.setFixedRows(1);
    // Column 0 holds the portfolio id and is hidden by its zero width.
    m_grid.setColWidth(0, 0);
    m_grid.setColWidth(1, 2500);
    m_grid.setColAlignment(1, grid::Alignment::Left);
    m_grid.setTextMatrix(0, 1, QStringLiteral("Portfolio Name"));
    m_grid.setTextMatrix(0, 2, QStringLiteral("Shares"));
    m_view->setGrid(&m_grid);
}

// With no open library both label and grid stay empty. An id that finds no company leaves the
// label blank, and the holdings query still runs. After an error the rows already added stay on
// show beneath the message.
void frmHoldings::loadHoldings(std::int32_t companyID)
{
    db::Database* library = CurrentLibrary();
    if (!library)
        return;
    try {
        db::Snapshot company = library->openQuery(CompanyName, {rt::Variant(companyID)});
        if (!company.eof())
            m_lblName->setText(cellText(company.field(0)));
        db::Snapshot rows = library->openQuery(Holdings, {rt::Variant(companyID)});
        for (; !rows.eof(); rows.moveNext())
            m_grid.addCells({cellText(rows.field(0)), cellText(rows.field(1)), cellText(rows.field(2))});
    } catch (const rt::Error& error) {
        ShowMessage(error.description(), MessageButtons::OK, MessageIcon::Critical);
    }
}

void frmHoldings::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_panel->refresh();
}

