#pragma once

#include "GridView.h"

namespace grid {

class QueryModel;

// Shows a QueryModel: its headings, widths from twips (0 hides a column) and its
// selected rows, whole. The view selects nothing itself: it tells the model which row
// is under the mouse, and the grid's controller chooses the selection.
class QueryGridView : public GridView {
    Q_OBJECT
public:
    explicit QueryGridView(QWidget* parent = nullptr);

    // Not owned.
    void setQueryModel(QueryModel* model);
    QueryModel* queryModel() const { return m_model; }

protected:
    void pressCell(int viewRow, int column) override;
    void dragToCell(int viewRow, int column) override;
    void pressHeading(int column) override;
    void stepRows(int rows) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void applyGeometry();
    void showSelection();

    QueryModel* m_model = nullptr;
};

} // namespace grid
