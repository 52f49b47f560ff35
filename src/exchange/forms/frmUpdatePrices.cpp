/*
 * Lets the user walk through a list of companies and type new prices into boxes below the grid.
 * Choosing a list refills the grid, and selectRow moves the edit from row to row, writing a
 * pending entry before the boxes are loaded again. The pair m_editedRow and m_dirty says which row
 * the boxes belong to and whether they hold something to apply. Keyboard steps, grid selection and
 * the Close button all rely on that pair.
 */
#include "frmUpdatePrices.h"

#include "PriceGridKeys.h"

#include "exchange/PriceLines.h"
#include "exchange/PriceSupport.h"

#include "frame/DateProcedures.h"
#include "frame/PortfolioService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/grid/FlexGrid.h"
#include "platform/grid/forms/FlexGridView.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

constexpr int DialogWidth = 640;
constexpr int DialogHeight = 470;
constexpr int PanelHeight = 62;
// Stored as the combo entry's data and passed to ManualPriceRows in place of a portfolio id.
constexpr std::int32_t LibraryEntry = -1;

// One entry per grid column, in the order loadList adds its cells. A twip is 1/1440 inch, so the
// Id column's width of 1 practically hides it while its text stays readable to applyEntry.
struct Column {
    const char* caption;
    int twips;
    bool right;
};
// Exchange, Price Date and HWK Rec are wider than the design's 800, 900 and 750 twips, which
// cut their headings and a whole date in the fonts here.
constexpr Column Columns[] = {
    {"Id", 1, false},          {"Company", 2550, false},    {"Ticker", 850, false},
    {"Exchange", 1020, false}, {"Price Date", 1155, false}, {"Price", 750, true},
    {"52 High", 750, true},    {"52 Low", 750, true},       {"HWK Rec", 975, false},
};
// Indexes into Columns, for the cells that are read or rewritten after loading; they must move
// together with that table.
enum : int { IdCol = 0, PriceDateCol = 4, PriceCol = 5, HighCol = 6, LowCol = 7, RecCol = 8 };

} // namespace

frmUpdatePrices::frmUpdatePrices(db::Database& library, QWidget* parent)
    : QDialog(parent), m_library(library), m_grid(std::make_unique<grid::FlexGrid>())
{
    setObjectName(QStringLiteral("frmUpdatePrices"));
    setWindowTitle(QStringLiteral("Manually Enter Prices"));
    setFixedSize(DialogWidth, DialogHeight);
    PaintFormBackground(*this);
    RegisterFormLoad(*this);
    createControls();
    StyleLabels(*this);
    CenterForm(*this);
    setUpGrid();
    // The date must be set before loadList, whose first selectRow copies it into the New Date box.
    m_date->setText(PriceDateText(rt::Today()));
    fillPortList();
    loadList();
}

frmUpdatePrices::~frmUpdatePrices()
{
    m_panel->terminate();
    DecrementOpenWindowCount();
}

// Label and box together take 152 pixels, so boxes placed 160 apart, as at 10, 170 and 330, do not
// overlap.
QLineEdit* frmUpdatePrices::addBox(const char* name, const QString& caption, int x, int y)
{
    auto* label = new QLabel(caption, this);
    label->setGeometry(x, y, 70, 22);
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(x + 72, y, 80, 22);
    return box;
}

void frmUpdatePrices::createControls()
{
    m_portList = new QComboBox(this);
    m_portList->setObjectName(QStringLiteral("cboPortList"));
    m_portList->setGeometry(10, 10, 250, 24);
    m_date = addBox("txtDate", QStringLiteral("Date:"), 300, 10);
    m_view = new grid::FlexGridView(this);
    m_view->setObjectName(QStringLiteral("grdAvailable"));
    m_view->setGrid(m_grid.get());
    m_view->setGeometry(10, 44, DialogWidth - 20, DialogHeight - PanelHeight - 44 - 70);
    const int boxes = DialogHeight - PanelHeight - 60;
    m_priceDate = addBox("txtPriceDate", QStringLiteral("New Date:"), 10, boxes);
    m_price = addBox("txtPrice", QStringLiteral("New Price:"), 170, boxes);
    m_high = addBox("txtHigh", QStringLiteral("52Wk High:"), 330, boxes);
    m_low = addBox("txtLow", QStringLiteral("52Wk Low:"), 486, boxes); // clear of the high box
    m_panel = new gelButtonPanel(this);
    m_panel->leaveEnterAndEscToForm();
    m_panel->setGeometry(0, DialogHeight - PanelHeight, DialogWidth, PanelHeight);
    m_panel->setOkText(QStringLiteral("Close"));
    m_panel->setCancelvisible(false);
    m_panel->setHelpVisible(false);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmUpdatePrices::closeWindow);

    connect(m_portList, &QComboBox::currentIndexChanged, this, [this] { loadList(); });
    connect(m_view, &grid::GridView::selChange, this, [this] { selectRow(m_grid->Row()); });
    // For an empty grid the upper bound would be 0, below the lower bound of 1, which std::clamp
    // does not allow. The inner max keeps it at 1, and selectRow then rejects that row.
    connect(m_view, &grid::GridView::keyStep, this, [this](int rows) {
        selectRow(std::clamp(m_grid->Row() + rows, 1, std::max(1, m_grid->Rows() - 1)));
    });
    // textEdited fires for typing but not for setText, so loading a row does not mark it dirty.
    // New Date is not in this list: changing that date alone makes no entry to apply.
    for (QLineEdit* box : {m_price, m_high, m_low})
        connect(box, &QLineEdit::textEdited, this, &frmUpdatePrices::markDirty);
    SelectAllTextOnFocus(*m_date);
    SelectAllTextOnFocus(*m_priceDate);
    // The date at the top is the default for the rows: it goes into New Date now and again
    // whenever loadBoxes runs. A date typed in New Date therefore lasts only until the next load.
    connect(m_date, &QLineEdit::editingFinished, this, [this] {
        m_date->setText(NormalizeDateText(m_date->text()));
        m_priceDate->setText(m_date->text());
    });
    connect(m_priceDate, &QLineEdit::editingFinished, this,
            [this] { m_priceDate->setText(NormalizeDateText(m_priceDate->text())); });
}

void frmUpdatePrices::setUpGrid()
{
    m_grid->setCols(static_cast<int>(std::size(Columns)));
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    for (int c = 0; c < m_grid->Cols(); ++c) {
        m_grid->setTextMatrix(0, c, QString::fromLatin1(Columns[c].caption));
        m_grid->setColWidth(c, Columns[c].twips);
        if (Columns[c].right)
            m_grid->setColAlignment(c, grid::Alignment::Right);
    }
}

void frmUpdatePrices::fillPortList()
{
    // Adding the first item changes the current index, which would run loadList. The blocker holds
    // that back until this method ends, and the constructor loads the list once itself.
    const QSignalBlocker quiet(m_portList);
    m_portList->addItem(QStringLiteral("*Stock Library*"), LibraryEntry);
    // Without a portfolio service the library is the only choice.
    if (PortfolioService* portfolios = portfolioService())
        for (const PortfolioService::PortfolioEntry& entry : portfolios->PortList())
            m_portList->addItem(entry.name, entry.id);
    m_portList->setCurrentIndex(0);
}

void frmUpdatePrices::loadList()
{
    // Keeps the heading and drops the data rows. Edited row and flag are cleared before
    // selectRow(1), or text typed for the previous list could be applied to a company of the new
    // one.
    m_grid->setRows(1);
    m_editedRow = 0;
    m_dirty = false;
    try {
        for (const ManualPriceRow& row : ManualPriceRows(m_library, m_portList->currentData().toInt()))
            m_grid->addCells({QString::number(row.id), row.company, row.ticker, row.exchange, row.priceDate,
                              row.price, row.high, row.low, row.hwkRec});
    } catch (const rt::Error&) {
        // A library that cannot be read lists nothing.
    }
    if (m_grid->Rows() > 1)
        selectRow(1);
}

// Rows count from 1, and an m_editedRow of 0 means that none has been loaded.
void frmUpdatePrices::selectRow(int row)
{
    if (row < 1 || row >= m_grid->Rows())
        return;
    // The entry must be applied before loadBoxes overwrites the text it reads. With row 3 dirty,
    // selecting row 5 writes row 3 first and then loads row 5.
    if (m_dirty && m_editedRow >= 1 && m_editedRow != row)
        applyEntry();
    m_grid->select(row, 0, row, m_grid->Cols() - 1);
    // Selecting the edited row again while it is dirty leaves the boxes alone, so half-typed text
    // survives.
    if (row != m_editedRow || !m_dirty)
        loadBoxes(row);
}

void frmUpdatePrices::loadBoxes(int row)
{
    m_priceDate->setText(m_date->text());
    m_high->setText(m_grid->TextMatrix(row, HighCol));
    m_low->setText(m_grid->TextMatrix(row, LowCol));
    m_price->setText(m_grid->TextMatrix(row, PriceCol));
    for (QLineEdit* box : {m_priceDate, m_high, m_low, m_price})
        box->selectAll();
    // Focus goes to the price with its text selected, so typing replaces the old value at once.
    m_price->setFocus();
    m_dirty = false;
    m_editedRow = row;
}

void frmUpdatePrices::markDirty(const QString& text)
{
    // A text read as zero does not mark the entry, but neither does it clear a mark set by earlier
    // typing.
    if (rt::ValOrInfinity(text) != 0)
        m_dirty = true;
}

// Works on m_editedRow, not on the grid's current row, which may already have moved on.
void frmUpdatePrices::applyEntry()
{
    const int row = m_editedRow;
    const ManualPriceResult result =
        ApplyManualPrice(m_grid->TextMatrix(row, IdCol).toInt(),
                         {m_priceDate->text(), m_price->text(), m_high->text(), m_low->text()});
    // Cleared whether or not the entry is accepted, so the same text is not applied a second time.
    m_dirty = false;
    if (!result.failure.isEmpty()) {
        m_price->clear();
        return;
    }
    // The row shows the values returned with the result, not the typed text, so the grid need not
    // be reloaded.
    m_grid->setTextMatrix(row, PriceDateCol, result.priceDate);
    m_grid->setTextMatrix(row, PriceCol, result.price);
    m_grid->setTextMatrix(row, HighCol, result.high);
    m_grid->setTextMatrix(row, LowCol, result.low);
    m_grid->setTextMatrix(row, RecCol, result.hwkRec);
}

void frmUpdatePrices::closeWindow()
{
    if (m_dirty && m_editedRow >= 1)
        applyEntry();
    accept();
}

void frmUpdatePrices::keyPressEvent(QKeyEvent* event)
{
    // Escape leaves without applying a pending entry, unlike closeWindow.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    const int step = PriceGridStep(*event);
    if (step == 0) {
        QDialog::keyPressEvent(event);
        return;
    }
    const int last = m_grid->Rows() - 1;
    if (last >= 1) {
        // With four companies, a step of 1 from row 4 is clamped from 5 back to 4. selectRow does
        // not apply an entry when the row stays the same, so that case is handled here.
        const int target = std::clamp(m_grid->Row() + step, 1, last);
        // Enter on the last row still hands a typed price to its row.
        if (target == m_editedRow && m_dirty)
            applyEntry();
        selectRow(target);
    }
    // A step key is consumed even when the list is empty, so QDialog does not act on it.
    event->accept();
}

void frmUpdatePrices::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    // Drawn on the dialog itself, after the base class has painted.
    Draw3DBorder(painter, *m_view);
}
