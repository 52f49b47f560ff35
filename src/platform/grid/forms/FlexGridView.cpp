/*
 * Keeps a Qt table view and a FlexGrid in step. Signals from the grid lead to applyGeometry,
 * showSelection and showTopRow, which push its state into the view, while mouse presses, drags,
 * row steps and scrolling are written back into the grid. The selection belongs to the grid: input
 * handlers call its select, and its signal then updates what the view highlights. View rows start
 * below the headings, so each crossing adds or subtracts FixedRows.
 */
#include "FlexGridView.h"

#include "platform/grid/FlexGrid.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace grid {

FlexGridView::FlexGridView(QWidget* parent) : GridView(parent)
{
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FlexGridView::followScrolling);
}

void FlexGridView::setGrid(FlexGrid* grid)
{
    // Without this the previous grid would go on driving the view after it was replaced.
    if (m_grid)
        disconnect(m_grid, nullptr, this, nullptr);
    m_grid = grid;
    setModel(grid);
    if (!grid)
        return;
    // Connected after setModel because Qt calls slots in connection order: on modelReset the
    // view's own handling comes first, and then the widths and selection are restored.
    connect(grid, &FlexGrid::geometryChanged, this, &FlexGridView::applyGeometry);
    connect(grid, &FlexGrid::modelReset, this, &FlexGridView::applyGeometry);
    connect(grid, &FlexGrid::selectionMoved, this, &FlexGridView::showSelection);
    connect(grid, &FlexGrid::modelReset, this, &FlexGridView::showSelection);
    connect(grid, &FlexGrid::rowsInserted, this, &FlexGridView::showSelection);
    connect(grid, &FlexGrid::topRowMoved, this, &FlexGridView::showTopRow);
    applyGeometry();
    showSelection();
}

void FlexGridView::applyGeometry()
{
    // While Redraw is off the grid is in the middle of a reset; it signals again when drawing
    // returns.
    if (!m_grid || !m_grid->Redraw())
        return;
    horizontalHeader()->setVisible(m_grid->FixedRows() > 0);
    for (int c = 0; c < m_grid->Cols(); ++c) {
        const int width = m_grid->ColWidth(c);
        // Width 0 hides the column. A width of -1 shows it and leaves the view's present width
        // alone.
        setColumnHidden(c, width == 0);
        if (width > 0)
            setColumnWidth(c, toPixels(width));
    }
    if (m_grid->FixedRows() > 0) {
        const int heading = m_grid->RowHeight(m_grid->FixedRows() - 1);
        if (heading > 0)
            horizontalHeader()->setFixedHeight(toPixels(heading));
    }
    setWordWrap(m_grid->WordWrap());
}

void FlexGridView::showSelection()
{
    if (!m_grid || !m_grid->Redraw() || !selectionModel())
        return;
    QPalette colours = palette();
    if (m_grid->ForeColorSel())
        colours.setColor(QPalette::HighlightedText, draw::ToQColor(*m_grid->ForeColorSel()));
    if (m_grid->BackColorSel())
        colours.setColor(QPalette::Highlight, draw::ToQColor(*m_grid->BackColorSel()));
    setPalette(colours);

    const int fixed = m_grid->FixedRows();
    // With one heading and rows 0 to 3 selected, top is max(0, 1) - 1 = 0 and bottom is 3 - 1 = 2.
    const int top = std::max(m_grid->selStartRow(), fixed) - fixed;
    const int bottom = m_grid->selEndRow() - fixed;
    QItemSelection selection;
    // A selection wholly inside the headings gives a negative bottom; the empty selection then
    // just clears the highlight.
    if (bottom >= 0 && bottom >= top)
        selection.select(model()->index(top, m_grid->selStartCol()),
                         model()->index(bottom, m_grid->selEndCol()));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void FlexGridView::showTopRow()
{
    if (!m_grid)
        return;
    const int viewRow = m_grid->TopRow() - m_grid->FixedRows();
    if (viewRow >= 0 && viewRow < model()->rowCount())
        scrollTo(model()->index(viewRow, 0), QAbstractItemView::PositionAtTop);
}

void FlexGridView::followScrolling(int /*value*/)
{
    if (!m_grid)
        return;
    // rowAt gives -1 when no row lies at the top edge, as in an empty table, and the grid then
    // keeps its top row.
    const int viewRow = rowAt(0);
    if (viewRow >= 0) {
        // Blocks topRowMoved, which would otherwise call showTopRow and scroll the view again in
        // the middle of the user's scrolling.
        const QSignalBlocker quiet(m_grid);
        m_grid->setTopRow(viewRow + m_grid->FixedRows());
    }
}

void FlexGridView::pressCell(int viewRow, int column)
{
    if (!m_grid)
        return;
    const int row = viewRow + m_grid->FixedRows();
    // Stored before select, whose signal runs its listeners at once; they can then already read
    // the new mouse cell.
    m_grid->setMouseCell(row, column);
    m_grid->select(row, column, row, column);
}

void FlexGridView::dragToCell(int viewRow, int column)
{
    if (!m_grid)
        return;
    const int row = viewRow + m_grid->FixedRows();
    m_grid->setMouseCell(row, column);
    // The current cell stays as the anchor and only the opposite corner follows the mouse.
    m_grid->select(m_grid->Row(), m_grid->Col(), row, column);
}

void FlexGridView::pressHeading(int column)
{
    if (!m_grid)
        return;
    m_grid->setMouseCell(0, column);
    const int fixed = m_grid->FixedRows();
    // Selects the column's data rows. With no data rows, max keeps the end from falling before the
    // start, and the grid clamps both.
    m_grid->select(fixed, column, std::max(m_grid->Rows() - 1, fixed), column);
}

void FlexGridView::stepRows(int rows)
{
    // Also guarantees that the bounds of the clamp below are in order.
    if (!m_grid || m_grid->Rows() <= m_grid->FixedRows())
        return;
    const int row = std::clamp(m_grid->Row() + rows, m_grid->FixedRows(), m_grid->Rows() - 1);
    // Collapses the rows to one but keeps the selected span of columns. With one heading, stepping
    // -5 from row 3 stops at row 1.
    m_grid->select(row, m_grid->Col(), row, m_grid->ColSel());
    const int viewRow = row - m_grid->FixedRows();
    scrollTo(model()->index(viewRow, 0));
}

void FlexGridView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_grid) {
        const QModelIndex at = indexAt(event->position().toPoint());
        if (at.isValid())
            m_grid->setMouseCell(at.row() + m_grid->FixedRows(), at.column());
        else
            m_grid->setMouseCell(-1, -1);
    }
    GridView::mouseMoveEvent(event);
}

} // namespace grid
