#pragma once

#include "shell/StockLibraryLists.h"

#include "platform/grid/FlexGrid.h"
#include "platform/grid/forms/FlexGridView.h"

#include <cstdint>

// One list of the stock library window on its own grid. A press or release on a data
// row makes it current and highlights it from column 0 through the last highlighted
// column; the window hears heading clicks and presses, row presses, double clicks and
// selection changes. The tooltips tell what the red marks mean.
class StockLibraryListView : public grid::FlexGridView {
    Q_OBJECT
public:
    StockLibraryListView(const stocklib::MarkColumns& marks, int lastHighlightedColumn, bool nameTips,
                         QWidget* parent = nullptr);

    grid::FlexGrid& list() { return m_list; }
    const grid::FlexGrid& list() const { return m_list; }
    // The current data row (from 1); 0 while the heading row is current.
    int currentDataRow() const;
    std::int32_t currentId() const;
    void selectDataRow(int row);
    Qt::MouseButton lastButton() const { return m_lastButton; }
    // Shift at the last press or release on the list.
    bool shiftDown() const { return m_shift; }

Q_SIGNALS:
    // A left click on a heading.
    void headingClicked(int column);
    void headingPressed(int column, Qt::MouseButton button);
    void rowPressed(int row, Qt::MouseButton button);
    void rowDoubleClicked(int row);
    void currentRowChanged();

private:
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void released(Qt::KeyboardModifiers modifiers);
    void showTip();

    grid::FlexGrid m_list;
    stocklib::MarkColumns m_marks;
    int m_lastHighlighted;
    bool m_nameTips;
    Qt::MouseButton m_lastButton = Qt::NoButton;
    bool m_shift = false;
};
