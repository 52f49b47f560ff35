#pragma once

#include "platform/draw/Colour.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace grid {

// Column alignments, numbered as the original grid numbered them.
enum class Alignment { Left = 1, Center = 4, Right = 7, General = 9 };

// The grid's sort orders. Generic orders put empty cells first, then numbers by
// value, then other texts without regard to case; the numeric orders read each cell's
// leading number; the text orders compare with or without regard to case.
enum class SortOrder {
    GenericAscending = 1,
    GenericDescending = 2,
    NumericAscending = 3,
    NumericDescending = 4,
    TextNoCaseAscending = 5,
    TextNoCaseDescending = 6,
    TextAscending = 7,
    TextDescending = 8,
};

// A flexible grid: Rows by Cols text cells, the first FixedRows rows being headings,
// with per-column widths (twips) and alignments, per-cell colours and bold text, a
// current cell and a selection, rows added from TAB-separated text, and sorting.
//
// The selection is the rectangle between the current cell (Row, Col) and the other
// corner (RowSel, ColSel); moving the current cell collapses it there. Its rows as a
// Qt model are the rows below the headings; the last heading row gives the header.
class FlexGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FlexGrid(QObject* parent = nullptr);

    int Rows() const { return static_cast<int>(m_cells.size()); }
    void setRows(int rows);
    int Cols() const { return m_cols; }
    void setCols(int cols);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);

    // Cells out of range read as the empty text and ignore writes.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The row's cells joined with tabs.
    QString rowText(int row) const;

    // Adds one row whose cells are the tab-separated pieces of the text (missing ones
    // empty, extra ones dropped), before row index, or at the end when index is -1 or
    // Rows. An index out of that range is ignored.
    void AddItem(const QString& tabText, int index = -1);
    // One row of those cells at the end (missing ones empty, extra ones dropped). Unlike
    // AddItem's text, a cell that holds a TAB stays one cell: a stored text cannot move
    // the cells after it.
    void addCells(const QStringList& cells);
    // Room for that many rows in all, for a list about to be filled.
    void reserveRows(int rows);
    // Removes one row; a row out of range is ignored.
    void RemoveItem(int row);
    // Empties every cell and its look; the rows and columns stay.
    void Clear();

    // A number kept with the row, which moves with it when the grid sorts; 0 until set.
    std::int32_t RowData(int row) const;
    void setRowData(int row, std::int32_t value);

    // Twips; -1 is the default width, 0 hides the column.
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // Twips; -1 is the default height.
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    Alignment ColAlignment(int col) const;
    void setColAlignment(int col, Alignment alignment);
    // The alignment of the column's heading; left until set.
    Alignment FixedAlignment(int col) const;
    void setFixedAlignment(int col, Alignment alignment);
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);

    std::optional<draw::Colour> CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, draw::Colour colour);
    std::optional<draw::Colour> CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, draw::Colour colour);
    bool CellFontBold(int row, int col) const;
    void setCellFontBold(int row, int col, bool bold);
    // The selection's highlight; unset means the platform's.
    std::optional<draw::Colour> ForeColorSel() const { return m_foreColorSel; }
    void setForeColorSel(draw::Colour colour);
    std::optional<draw::Colour> BackColorSel() const { return m_backColorSel; }
    void setBackColorSel(draw::Colour colour);

    int Row() const { return m_row; }
    int Col() const { return m_col; }
    int RowSel() const { return m_rowSel; }
    int ColSel() const { return m_colSel; }
    void setRow(int row);
    void setCol(int col);
    void setRowSel(int row);
    void setColSel(int col);
    // The current cell and the other corner at once.
    void select(int row, int col, int rowSel, int colSel);
    int selStartRow() const { return std::min(m_row, m_rowSel); }
    int selEndRow() const { return std::max(m_row, m_rowSel); }
    int selStartCol() const { return std::min(m_col, m_colSel); }
    int selEndCol() const { return std::max(m_col, m_colSel); }
    bool isSelected(int row, int col) const;

    // The first data row in view; the view reports scrolling back through it.
    int TopRow() const { return m_topRow; }
    void setTopRow(int row);
    // The cell under the mouse, as the view last reported it (-1 outside the cells).
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }
    void setMouseCell(int row, int col);

    // Sorts the selected rows (all rows below the headings when the selection is one
    // row) by the selected columns, left to right. The sort is stable.
    void Sort(SortOrder order);
    // Sorts every row below the headings by one column with the caller's order of two
    // cell texts (true when the first goes before the second). The sort is stable.
    void sortRowsBy(int col, const std::function<bool(const QString&, const QString&)>& before);

    // Off: changes are gathered and the views hear of them once it is on again.
    bool Redraw() const { return m_redraw; }
    void setRedraw(bool on);

    // The Qt model: rows below the headings.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    int gridRow(const QModelIndex& index) const { return index.row() + m_fixedRows; }

Q_SIGNALS:
    // The current cell or the selection changed.
    void selectionMoved();
    void topRowMoved();
    // Widths, heights, alignment or word wrap changed.
    void geometryChanged();

private:
    struct Cell {
        QString text;
        std::optional<draw::Colour> back;
        std::optional<draw::Colour> fore;
        bool bold = false;
    };
    // A row's cells with its row data, so that both move together.
    struct RowCells : std::vector<Cell> {
        using std::vector<Cell>::vector;
        std::int32_t data = 0;
    };

    bool inRange(int row, int col) const;
    RowCells rowFromText(const QString& tabText) const;
    void insertRow(RowCells&& cells, int index);
    void clampSelection();
    void cellsChanged(int row, int col);
    void beginStructure();
    void endStructure();

    std::vector<RowCells> m_cells;
    std::vector<int> m_rowHeights;
    std::vector<int> m_colWidths;
    std::vector<Alignment> m_alignments;
    std::vector<Alignment> m_fixedAlignments;
    int m_cols = 2;
    int m_fixedRows = 1;
    bool m_wordWrap = false;
    std::optional<draw::Colour> m_foreColorSel;
    std::optional<draw::Colour> m_backColorSel;
    int m_row = 1;
    int m_col = 0;
    int m_rowSel = 1;
    int m_colSel = 0;
    int m_topRow = 1;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    bool m_redraw = true;
};

} // namespace grid
