/*
 * Connects a QueryModel to the grid view: the model's signals drive column widths and highlighted
 * rows, while mouse input flows back only as a row number given to setMouseRow. The highlight
 * therefore changes when the model emits selectionMoved, not when a cell is pressed.
 */
#include "QueryGridView.h"

#include "platform/grid/QueryModel.h"

#include <QItemSelection>
#include <QMouseEvent>

namespace grid {

QueryGridView::QueryGridView(QWidget* parent) : GridView(parent)
{
}

void QueryGridView::setQueryModel(QueryModel* model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    // Must come before showSelection below, which needs the selection model that setModel creates.
    setModel(model);
    if (!model)
        return;
    connect(model, &QueryModel::geometryChanged, this, &QueryGridView::applyGeometry);
    connect(model, &QueryModel::modelReset, this, &QueryGridView::applyGeometry);
    connect(model, &QueryModel::selectionMoved, this, &QueryGridView::showSelection);
    applyGeometry();
    showSelection();
}

void QueryGridView::applyGeometry()
{
    if (!m_model)
        return;
    const std::vector<QueryModel::Column>& columns = m_model->columns();
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        // Width 0 only hides the column and leaves its section size alone. At 15 twips per pixel,
        // 1500 twips becomes 100 pixels.
        setColumnHidden(c, columns[c].width == 0);
        if (columns[c].width > 0)
            setColumnWidth(c, toPixels(columns[c].width));
    }
}

void QueryGridView::showSelection()
{
    if (!m_model || !selectionModel())
        return;
    QItemSelection selection;
    const int lastColumn = m_model->Cols() - 1;
    for (int row : m_model->selectedRows())
        selection.select(m_model->index(row, 0), m_model->index(row, lastColumn));
    // One call replaces the whole highlight, so an empty selection clears it. With four columns,
    // rows 2 and 5 become two ranges, each from column 0 to 3.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!m_model->selectedRows().empty())
        scrollTo(m_model->index(*m_model->selectedRows().begin(), 0));
}

void QueryGridView::pressCell(int viewRow, int /*column*/)
{
    if (m_model)
        m_model->setMouseRow(viewRow);
}

void QueryGridView::dragToCell(int viewRow, int /*column*/)
{
    if (m_model)
        m_model->setMouseRow(viewRow);
}

void QueryGridView::pressHeading(int /*column*/)
{
    // Row -1 tells the model that the mouse is over no data row.
    if (m_model)
        m_model->setMouseRow(-1);
}

// The controller moves the selection (keyStep).
void QueryGridView::stepRows(int /*rows*/)
{
}

void QueryGridView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_model) {
        const QModelIndex at = indexAt(event->position().toPoint());
        // Set before the base handler runs, so that mouseMove receivers find the model's mouse row
        // up to date.
        m_model->setMouseRow(at.isValid() ? at.row() : -1);
    }
    GridView::mouseMoveEvent(event);
}

} // namespace grid
