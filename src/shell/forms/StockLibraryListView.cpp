/*
 * Shows one list and turns the grid view's raw mouse signals into signals about rows and headings.
 * The selection lives in m_list, and both press and release move it through selectDataRow, which
 * accepts data rows only. A press also records its button and the Shift key, which later handlers
 * and callers read.
 */
#include "StockLibraryListView.h"

#include <QFont>
#include <QHeaderView>

namespace {

const QString LockedTip =
    QStringLiteral("This column indicates locked companies.  Locked companies will have a red indicator");
const QString IncompleteTip = QStringLiteral("Company names highlighted in red have incomplete judgment");
constexpr int RowHeightPixels = 16;

} // namespace

StockLibraryListView::StockLibraryListView(const stocklib::MarkColumns& marks, int lastHighlightedColumn,
                                           bool nameTips, QWidget* parent)
    : grid::FlexGridView(parent), m_marks(marks), m_lastHighlighted(lastHighlightedColumn), m_nameTips(nameTips)
{
    setFont(QFont(QStringLiteral("Arial"), 8));
    horizontalHeader()->setFont(font());
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(RowHeightPixels);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without tracking, move events come only while a button is held, and the tips would not
    // follow the pointer.
    setMouseTracking(true);
    // A fresh grid has no column widths to show yet: give it its columns first.
    m_list.setCols(m_marks.lock + 1);
    setGrid(&m_list);
    connect(this, &grid::GridView::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double, double) {
                pressed(button, modifiers);
            });
    connect(this, &grid::GridView::mouseUp, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers, double, double) { released(modifiers); });
    // The signal carries the column but no button, so the button recorded by the press before it
    // decides; a right click on a heading is reported by headingPressed alone.
    connect(this, &grid::GridView::headClick, this, [this](int column) {
        if (m_lastButton == Qt::LeftButton)
            Q_EMIT headingClicked(column);
    });
    connect(this, &grid::GridView::dblClick, this, [this] {
        // While a heading row is current this is 0, so a double click there is not passed on.
        if (currentDataRow() > 0)
            Q_EMIT rowDoubleClicked(currentDataRow());
    });
    connect(this, &grid::GridView::mouseMove, this, [this] { showTip(); });
    connect(&m_list, &grid::FlexGrid::selectionMoved, this, &StockLibraryListView::currentRowChanged);
}

int StockLibraryListView::currentDataRow() const
{
    return m_list.Row() >= m_list.FixedRows() ? m_list.Row() : 0;
}

std::int32_t StockLibraryListView::currentId() const
{
    return stocklib::RowId(m_list, currentDataRow());
}

void StockLibraryListView::selectDataRow(int row)
{
    // A row outside the data rows leaves the present selection as it is.
    if (row >= m_list.FixedRows() && row < m_list.Rows())
        m_list.select(row, 0, row, m_lastHighlighted);
}

void StockLibraryListView::pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Recorded before any test of the row, so that a heading click finds them too.
    m_lastButton = button;
    m_shift = modifiers.testFlag(Qt::ShiftModifier);
    const int row = m_list.MouseRow();
    if (row == 0) {
        m_list.select(0, 0, 0, 0); // a heading press selects no data row here
        Q_EMIT headingPressed(m_list.MouseCol(), button);
        return;
    }
    // Further fixed rows and places past the last row select nothing and emit nothing.
    if (row < m_list.FixedRows() || row >= m_list.Rows())
        return;
    selectDataRow(row);
    Q_EMIT rowPressed(row, button);
}

void StockLibraryListView::released(Qt::KeyboardModifiers modifiers)
{
    m_shift = modifiers.testFlag(Qt::ShiftModifier);
    const int row = m_list.MouseRow();
    // Selecting again on release makes a drag from row 3 to row 5 end with row 5 alone
    // highlighted. rowPressed is not repeated.
    if (row >= m_list.FixedRows() && row < m_list.Rows())
        selectDataRow(row);
}

void StockLibraryListView::showTip()
{
    if (m_list.Rows() <= m_list.FixedRows())
        return; // an empty list keeps its tip
    const int row = m_list.MouseRow();
    const int col = m_list.MouseCol();
    QString tip;
    // The lock column shows its tip in any row, the heading included. The name column shows one
    // only on data rows whose study is not marked "True"; elsewhere the empty text clears the
    // former tip.
    if (col == m_marks.lock)
        tip = LockedTip;
    else if (m_nameTips && col == m_marks.name && row >= m_list.FixedRows() &&
             m_list.TextMatrix(row, m_marks.studyComplete) != QStringLiteral("True"))
        tip = IncompleteTip;
    setToolTip(tip);
}
