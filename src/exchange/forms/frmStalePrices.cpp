/*
 * Lists the companies with stale prices in a grid and records the one the user double-clicks. The
 * constructor builds the controls, then reads the library once; no reference to the database is
 * kept. Closing and choosing both just hide the window, so its creator can still read the chosen
 * company before destroying it.
 */
#include "frmStalePrices.h"

#include "exchange/PriceSupport.h"

#include "frame/forms/WindowPlacement.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/grid/FlexGrid.h"
#include "platform/grid/forms/FlexGridView.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

#include <QLabel>

namespace {

constexpr int DialogWidth = 330;
constexpr int DialogHeight = 380;
constexpr int PanelHeight = 62;

} // namespace

frmStalePrices::frmStalePrices(db::Database& library, QWidget* parent)
    : QDialog(parent), m_grid(std::make_unique<grid::FlexGrid>())
{
    setObjectName(QStringLiteral("frmStalePrices"));
    setWindowTitle(QStringLiteral("Companies with Stale Price Data"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(DialogWidth, DialogHeight);
    PaintFormBackground(*this);
    createControls();
    KeepCaptionsReadable(*this);
    fill(library);
    RestoreWindowPlacement(*this);
}

frmStalePrices::~frmStalePrices()
{
    // Saved here because hiding the window does not store its placement.
    SaveWindowPlacement(*this);
    m_panel->terminate();
}

void frmStalePrices::createControls()
{
    auto* label = new QLabel(QStringLiteral("Double click company to Open:"), this);
    label->setStyleSheet(QStringLiteral("color: white;"));
    label->setGeometry(10, 6, DialogWidth - 20, 18);
    m_view = new grid::FlexGridView(this);
    m_view->setObjectName(QStringLiteral("grid"));
    m_view->setGrid(m_grid.get());
    // The height is 380 - 62 - 32 = 286, so the grid ends at 312, six pixels above the panel.
    m_view->setGeometry(10, 26, DialogWidth - 20, DialogHeight - PanelHeight - 32);
    connect(m_view, &grid::GridView::dblClick, this, &frmStalePrices::chooseCurrentRow);
    m_panel = new gelButtonPanel(this);
    m_panel->setGeometry(0, DialogHeight - PanelHeight, DialogWidth, PanelHeight);
    m_panel->setOkVisible(false);
    m_panel->setHelpVisible(false);
    m_panel->setCancelText(QStringLiteral("Close"));
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &QDialog::hide);
}

void frmStalePrices::fill(db::Database& library)
{
    m_grid->setCols(3);
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    m_grid->setTextMatrix(0, 1, QStringLiteral("Company Name"));
    m_grid->setTextMatrix(0, 2, QStringLiteral("Price Date"));
    // Column 0 holds the company id at zero width: unseen by the user, but read back by
    // chooseCurrentRow.
    m_grid->setColWidth(0, 0);
    m_grid->setColWidth(1, 2500);
    // The heading row already exists, so a failed read still leaves a valid grid.
    try {
        for (const StaleCompany& company : StaleCompanies(library))
            m_grid->addCells({QString::number(company.id), company.name, rt::CStr(rt::Variant(company.priceDate))});
    } catch (const rt::Error&) {
        // A library that cannot be read lists nothing.
    }
}

void frmStalePrices::chooseCurrentRow()
{
    // Row 0 is the heading. With three companies Rows() is 4, so rows 1 to 3 are accepted and an
    // empty list accepts none.
    const int row = m_grid->Row();
    if (row < 1 || row >= m_grid->Rows())
        return;
    m_chosen = m_grid->TextMatrix(row, 0).toInt();
    hide();
}
