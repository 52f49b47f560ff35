/*
 * Lists the companies with data due and updates either the selected one or the whole list. The
 * constructor fills the grid once from the library; after that the grid is the sole source of ids
 * and tickers for both update paths. The outcome goes back through the caller's m_params rather
 * than the dialog's return code, so each path writes its entries there before it closes the
 * dialog. A single update runs behind BusyWindow with the dialog still visible, whereas updating
 * all hides it in favour of a progress display.
 */
#include "frmUpdateData.h"

#include "workspace/CompanyDialogs.h"

#include "frame/WindowBookkeeping.h"
#include "frame/clsCollector.h"
#include "frame/forms/FormLoad.h"
#include "library/CurrentLibrary.h"
#include "study/clsTRS.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/grid/FlexGrid.h"
#include "platform/grid/forms/FlexGridView.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace {

constexpr int Width = 357; // 5355 x 6000 twips
constexpr int Height = 400;
constexpr int PanelHeight = 79;
// Blue is the high byte: 0xE0 is 224 blue, 0xEE is 238 green and 0xF0 is 240 red.
constexpr draw::Colour Stripe = 0xE0EEF0; // RGB(240,238,224)
// The name gives the date some of its width: a whole date needs more than 950 twips here.
constexpr std::array<int, 5> ColumnWidths{0, 750, 2600, 310, 1150};

// Hourglass and a disabled window while one company is updated.
class BusyWindow {
public:
    explicit BusyWindow(QWidget& window) : m_window(window)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_window.setEnabled(false);
    }
    // Runs on every way out of the scope, an exception included, so the window does not stay
    // disabled under an hourglass.
    ~BusyWindow()
    {
        m_window.setEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time and enable the window too early.
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

private:
    QWidget& m_window;
};

} // namespace

frmUpdateData::frmUpdateData(clsCollector& params, db::Database* library, rt::Date today, QWidget* parent)
    : QDialog(parent), m_params(params), m_grid(std::make_unique<grid::FlexGrid>())
{
    setObjectName(QStringLiteral("frmUpdateData"));
    setWindowTitle(QStringLiteral("Update Data"));
    setFixedSize(Width, Height);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    createControls();
    StyleLabels(*this);
    CenterForm(*this);
    fillList(library, today);
    m_view->setGrid(m_grid.get());
    selectWholeRow();
    m_updateSelected->setEnabled(m_grid->Rows() > 0);
    // Preset here because Escape and the title bar's close button go to reject without passing
    // through cancelClick; they too then report False.
    m_params.item(QStringLiteral("result"), rt::Variant(false));
}

frmUpdateData::~frmUpdateData()
{
    m_panel->terminate();
    DecrementOpenWindowCount();
    CheckOpenWindows();
}

void frmUpdateData::createControls()
{
    auto* title = new QLabel(QStringLiteral("Update Company Data"), this);
    title->setObjectName(QStringLiteral("Label1"));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSizeF(15.75);
    font.setBold(true);
    title->setFont(font);
    title->setGeometry(8, 6, Width - 16, 30);
    title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_view = new grid::FlexGridView(this);
    m_view->setObjectName(QStringLiteral("msfGrid"));
    m_view->setGeometry(12, 42, Width - 24, Height - PanelHeight - 92);
    m_view->setShowGrid(false);
    m_updateSelected = new QPushButton(QStringLiteral("Update Selected Company"), this);
    m_updateSelected->setObjectName(QStringLiteral("picButton"));
    m_updateSelected->setGeometry((Width - 200) / 2, Height - PanelHeight - 42, 200, 30);
    connect(m_updateSelected, &QPushButton::clicked, this, &frmUpdateData::updateSelectedClick);
    // A double-click can arrive while the button is disabled for an empty grid, so
    // updateSelectedClick tests the row count itself.
    connect(m_view, &grid::GridView::dblClick, this, &frmUpdateData::updateSelectedClick);
    connect(m_view, &grid::GridView::mouseUp, this, &frmUpdateData::selectWholeRow);
    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    m_panel->setOkText(QStringLiteral("Update All"));
    m_panel->setOkTipText(QStringLiteral("Update all Companies"));
    m_panel->setCancelTipText(QStringLiteral("Cancel Update Process"));
    m_panel->setGeometry(0, Height - PanelHeight, Width, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmUpdateData::updateAllClick);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &frmUpdateData::cancelClick);
}

void frmUpdateData::fillList(db::Database* library, rt::Date today)
{
    // The id column has width 0: it is out of sight, but idOfRow reads it. With no fixed rows, row
    // 0 is already a company. A null library leaves the columns set up and no rows.
    m_grid->setCols(static_cast<int>(ColumnWidths.size()));
    m_grid->setRows(0);
    m_grid->setFixedRows(0);
    for (std::size_t c = 0; c < ColumnWidths.size(); ++c)
        m_grid->setColWidth(static_cast<int>(c), ColumnWidths[c]);
    if (!library)
        return;
    try {
        for (const DueCompany& company : CompaniesWithDataDue(*library, today)) {
            m_grid->addCells({QString::number(company.id), company.ticker, company.name, company.nextQuarter,
                              rt::Format(rt::Variant(company.nextQuarterEnd))});
            // Rows() already counts the row just added, so an odd count means an even index: the
            // first company makes it 1 and stripes row 0, the third makes it 3 and stripes row 2.
            if (m_grid->Rows() % 2 == 1) {
                for (int c = 0; c < m_grid->Cols(); ++c)
                    m_grid->setCellBackColor(m_grid->Rows() - 1, c, Stripe);
            }
        }
    } catch (const rt::Error&) {
        // A library that cannot be read lists nothing.
    }
}

void frmUpdateData::selectWholeRow()
{
    // Must come before the clamp: with no rows its upper bound would be -1, below the lower bound
    // 0, which std::clamp does not permit.
    if (m_grid->Rows() == 0)
        return;
    // One row is kept even if several were marked. In a grid of 5 rows, -1 becomes row 0 and 7
    // becomes row 4.
    const int row = std::clamp(m_grid->selEndRow(), 0, m_grid->Rows() - 1);
    m_grid->select(row, 0, row, m_grid->Cols() - 1);
}

std::int32_t frmUpdateData::idOfRow(int row) const
{
    return m_grid->TextMatrix(row, 0).toInt();
}

void frmUpdateData::updateSelectedClick()
{
    if (m_grid->Rows() == 0)
        return;
    const std::int32_t id = idOfRow(std::clamp(m_grid->Row(), 0, m_grid->Rows() - 1));
    bool updated = false;
    {
        // Declared first and so destroyed last, after trs. The block ends before the result is
        // examined, so the window is usable again if it stays open.
        const BusyWindow busy(*this);
        bool cancel = false;
        std::int16_t discrepancyChoice = -1;
        clsTRS trs(CurrentLibrary());
        updated = trs.UpdateData(id, 0, cancel, discrepancyChoice);
    }
    // Without an update the dialog stays open for another try, and "result" is still the False set
    // at load.
    if (!updated)
        return;
    m_params.item(QStringLiteral("companyID"), rt::Variant(id));
    // Nothing is removed from the grid, so Rows() includes the company just updated: a list of 1
    // or 2 gives True, a list of 3 or more gives False. "companyID" is set in both cases.
    m_params.item(QStringLiteral("result"), rt::Variant(m_grid->Rows() < 3));
    accept();
}

void frmUpdateData::updateAllClick()
{
    std::vector<CompanyToUpdate> companies;
    for (int row = 0; row < m_grid->Rows(); ++row)
        companies.push_back({idOfRow(row), m_grid->TextMatrix(row, 1)});
    bool cancelled = false;
    {
        std::unique_ptr<ImportProgress> progress =
            NewImportProgress(UpdateProgressCaption(), static_cast<std::int32_t>(companies.size()), UpdateProgressItems());
        hide();
        // 0 is the value frmUpdate passes for a full update. A cancelled run also ends in accept,
        // so "result" alone tells the two apart.
        cancelled = UpdateCompanies(companies, 0, *progress);
    }
    m_params.item(QStringLiteral("result"), rt::Variant(!cancelled));
    accept();
}

void frmUpdateData::cancelClick()
{
    m_params.item(QStringLiteral("result"), rt::Variant(false));
    reject();
}

void ShowUpdateDataOnScreen(clsCollector& params)
{
    // The return value of exec is dropped, as the caller reads the outcome from params. The window
    // keeps a reference to params, which must outlive it.
    frmUpdateData window(params, CurrentLibrary(), rt::Today(), QApplication::activeWindow());
    window.exec();
}
