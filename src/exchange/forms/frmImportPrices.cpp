/*
 * Shows the rows read from a price text in a grid, lets the user remove some and writes the rest
 * to the library. m_import holds the rows; the grid is only a picture of them that showRows
 * rebuilds, so grid row n is always import row n - 1 below the heading. LoadFileBeforeFormLoad
 * fills both and is meant to run before the window is shown. Removing a row and updating work on
 * m_import, and Cancel closes without applying anything.
 */
#include "frmImportPrices.h"

#include "PriceGridKeys.h"

#include "frame/MainWindowService.h"
#include "frame/MessageService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/DrawnControl.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/grid/FlexGrid.h"
#include "platform/grid/forms/FlexGridView.h"
#include "platform/runtime/PendingMessages.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

constexpr int DialogWidth = 620;
constexpr int DialogHeight = 420;
constexpr int PanelHeight = 62;

// Widths are in twips, 1440 to the inch, so a column of width 1 is in effect hidden while its
// cells keep their text.
struct Column {
    const char* caption;
    int twips;
    bool right;
};
// Price Date and HWK Rec are wider than the design's 1050 and 800 twips, which cut a whole
// date and the heading in the fonts here.
constexpr Column Columns[] = {
    {"Id", 1, false},         {"Company", 2550, false}, {"Ticker", 850, false}, {"Price Date", 1155, false},
    {"Price", 750, true},     {"High", 750, true},      {"Low", 750, true},     {"HWK Rec", 975, false},
    {"Current PE", 1, false}, {"Est Eps", 1, false},
};

// The ten texts are matched with the headings by position alone, so a change of order or number
// must be made here and in Columns together.
QStringList cells(const PricePreviewRow& row)
{
    return {row.id,   row.company, row.ticker, row.priceDate, row.price,
            row.high, row.low,     row.hwkRec, row.currentPE, row.estEps};
}

} // namespace

frmImportPrices::frmImportPrices(db::Database& library, QWidget* parent)
    : QDialog(parent), m_import(library), m_grid(std::make_unique<grid::FlexGrid>())
{
    setObjectName(QStringLiteral("frmImportPrices"));
    setWindowTitle(QStringLiteral("Import Prices"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(DialogWidth, DialogHeight);
    PaintFormBackground(*this);
    SetFormIcon(*this);
    createControls();
    setUpGrid();
    CenterForm(*this);
    SetBusy(QStringLiteral("off"));
}

frmImportPrices::~frmImportPrices()
{
    m_panel->terminate();
}

void frmImportPrices::createControls()
{
    m_view = new grid::FlexGridView(this);
    m_view->setObjectName(QStringLiteral("grdAvailable"));
    // The view gets a plain pointer; m_grid keeps the ownership.
    m_view->setGrid(m_grid.get());
    // Enter in the list moves its selection (keyPressEvent), never OK.
    gelButtonPanel::keepEnter(*m_view);
    // Room under the grid for the sprite and its caption.
    m_view->setGeometry(10, 10, DialogWidth - 20, DialogHeight - PanelHeight - 72);
    m_remove = new DrawnControl(QStringLiteral("picDelete"),
                                {QStringLiteral("X"), QStringLiteral("x_over"), QStringLiteral("x_down")},
                                QStringLiteral("Remove"), this);
    m_remove->move(10, DialogHeight - PanelHeight - 56);
    connect(m_remove, &ButtonPicture::clicked, this, &frmImportPrices::removeCurrentRow);
    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setGeometry(0, DialogHeight - PanelHeight, DialogWidth, PanelHeight);
    m_panel->setOkText(QStringLiteral("Update"));
    m_panel->setHelpVisible(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmImportPrices::update);
    connect(m_panel, &gelButtonPanel::CancelClicked, this, &QDialog::reject);
    connect(m_view, &grid::GridView::keyStep, this, [this](int rows) {
        const int last = m_grid->Rows() - 1;
        // With only the heading left, last is 0 and the lower bound drops to 0 as well, because
        // std::clamp needs its bounds in order. With last 6, a step of 5 from row 3 stops at 6.
        const int row = std::clamp(m_grid->Row() + rows, std::min(1, last), last);
        m_grid->select(row, 0, row, m_grid->Cols() - 1);
    });
}

void frmImportPrices::setUpGrid()
{
    m_grid->setCols(static_cast<int>(std::size(Columns)));
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    for (int c = 0; c < m_grid->Cols(); ++c) {
        const Column& column = Columns[c];
        m_grid->setTextMatrix(0, c, QString::fromLatin1(column.caption));
        m_grid->setColWidth(c, column.twips);
        if (column.right)
            m_grid->setColAlignment(c, grid::Alignment::Right);
    }
}

bool frmImportPrices::LoadFileBeforeFormLoad(const QString& fileText, int parceType)
{
    const bool read =
        parceType == 0 ? m_import.loadUserDefined(fileText) : m_import.load(fileText, PriceFileLayout{});
    // The rows are shown whether or not the reading succeeded, so the grid always matches what
    // m_import holds.
    showRows();
    return read;
}

void frmImportPrices::showRows()
{
    // One row is the heading alone, so this drops the old data rows.
    m_grid->setRows(1);
    // One more than the data rows for the heading: 25 prices reserve 26 rows.
    m_grid->reserveRows(static_cast<int>(m_import.rows().size()) + 1);
    for (const PricePreviewRow& row : m_import.rows())
        m_grid->addCells(cells(row));
    if (m_grid->Rows() > 1)
        m_grid->select(1, 0, 1, m_grid->Cols() - 1);
}

void frmImportPrices::removeCurrentRow()
{
    const int row = m_grid->Row();
    // Row 0 is the heading and must not reach the subtraction below, where it would become a huge
    // unsigned index.
    if (row < 1 || row >= m_grid->Rows())
        return;
    m_import.removeRow(static_cast<std::size_t>(row - 1));
    showRows();
    // showRows has selected row 1, so the place is set again. Removing row 2 of 5 selects the row
    // that moved up into 2; removing row 5 selects 4; removing the only row leaves 0 and nothing
    // is selected.
    const int next = std::min(row, m_grid->Rows() - 1);
    if (next >= 1)
        m_grid->select(next, 0, next, m_grid->Cols() - 1);
}

// The buttons are put out of use first, so a second click cannot start the update again and Cancel
// offers no way back that apply does not have.
void frmImportPrices::update()
{
    m_panel->setOkEnabled(false);
    m_panel->setCancelvisible(false);
    // apply holds this thread until it is done, so the changed buttons get their chance to be
    // drawn now.
    rt::LetPendingMessagesRun();
    const PriceImport::Outcome outcome = m_import.apply();
    // The prices stand once the update has committed; open comparisons take them now.
    if (MainWindowService* main = mainWindowService())
        for (const std::int32_t id : outcome.updatedIds)
            main->RefreshSavedCompany(id);
    ShowMessage(PriceImport::summary(outcome));
    accept();
}

void frmImportPrices::keyPressEvent(QKeyEvent* event)
{
    const int last = m_grid->Rows() - 1;
    const int step = PriceGridStep(*event);
    // A step of 0 means that the key is not one for the grid; it goes on to QDialog, which closes
    // the window on Escape.
    if (step == 0) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Without data rows last is 0, and a clamp between 1 and 0 would be undefined. The key still
    // counts as handled.
    if (last >= 1) {
        const int row = std::clamp(m_grid->Row() + step, 1, last);
        m_grid->select(row, 0, row, m_grid->Cols() - 1);
    }
    event->accept();
}

void frmImportPrices::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // The painter works on the dialog and not on the grid view, so the border lies on the dialog's
    // surface around the view.
    QPainter painter(this);
    Draw3DBorder(painter, *m_view);
}
