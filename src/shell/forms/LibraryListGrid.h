#pragma once

#include "shell/StockLibraryLists.h"

#include <QTableWidget>

// One list of the stock library window: a heading row, whole-row selection, the rows
// of a stocklib list with its hidden columns, and the marks that sorting gives them.
// A press or release on a data row makes it the current row; a press on a heading or
// a double-click is passed on with the row (from 1) and the column.
class LibraryListGrid : public QTableWidget {
    Q_OBJECT
public:
    struct MarkColumns {
        int nameColumn;
        int studyColumn;
        int lockedColumn;
        int lockColumn;
        bool nameTips; // the red-name tooltip over incomplete studies
    };

    LibraryListGrid(const MarkColumns& marks, QWidget* parent = nullptr);

    void setColumns(const std::vector<stocklib::ListColumn>& columns);
    // Shows the rows (already sorted) and marks them.
    void showRows(const stocklib::ListRows& rows);
    const stocklib::ListRows& rows() const { return m_rows; }

    // The current data row (from 1), 0 when none is selected.
    int currentDataRow() const;
    // Row 0, column 0: no data row.
    void selectHeading();
    void selectDataRow(int row);
    // The id in column 0 of the current row; 0 when none.
    std::int32_t currentId() const;
    // The mouse button of the last press on the list.
    Qt::MouseButton lastButton() const { return m_lastButton; }
    // Whether Shift was down at the last press or release on the list.
    bool shiftDown() const { return m_shift; }

Q_SIGNALS:
    void headingClicked(int column);
    void headingPressed(int column, Qt::MouseButton button);
    void rowPressed(int row, Qt::MouseButton button);
    void rowDoubleClicked(int row);
    void selectionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void markRow(int index);
    void remember(const QMouseEvent& event);

    MarkColumns m_marks;
    stocklib::ListRows m_rows;
    std::vector<bool> m_leftAligned;
    Qt::MouseButton m_lastButton = Qt::NoButton;
    bool m_shift = false;
};
