#pragma once

#include "GridView.h"

namespace grid {

class FlexGrid;

// Shows a FlexGrid: its headings in the header, column widths and row heights from
// twips (width 0 hides a column), its selection, top row and colours. The mouse moves
// the grid's selection as the grid control does: a press makes the cell current, a
// drag extends the selection, a heading press selects that column's data rows.
class FlexGridView : public GridView {
    Q_OBJECT
public:
    explicit FlexGridView(QWidget* parent = nullptr);

    // Not owned.
    void setGrid(FlexGrid* grid);
    FlexGrid* grid() const { return m_grid; }

protected:
    void pressCell(int viewRow, int column) override;
    void dragToCell(int viewRow, int column) override;
    void pressHeading(int column) override;
    void stepRows(int rows) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void applyGeometry();
    void showSelection();
    void showTopRow();
    void followScrolling(int value);

    FlexGrid* m_grid = nullptr;
};

} // namespace grid
