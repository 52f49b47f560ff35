#pragma once

#include "EntryControls.h"

#include "platform/runtime/Variant.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace draw {
class Canvas;
}

// The window that hosts table grids; one owner may serve several grids told apart by
// their id.
class TableGridOwner {
public:
    virtual ~TableGridOwner() = default;
    // Null draws an empty cell.
    virtual rt::Variant getData(std::int16_t gridId, const rt::Variant& key, std::int16_t row) = 0;
    // May rewrite the box's text; False after the owner showed why the text is refused.
    virtual bool ValidData(std::int16_t gridId, const rt::Variant& key, std::int16_t row, EntryBox& box) = 0;
    virtual void SetData(std::int16_t gridId, const rt::Variant& key, std::int16_t row, const rt::Variant& value) = 0;
};

// A table of cells (columns by rows) on a canvas in twips, with one entry box that
// moves from cell to cell. Which cells can be entered comes from each column's row
// range alone; the status only chooses the colours.
class clsDataGrid {
public:
    struct Column {
        std::int16_t width = 0;
        QString format;
        std::int16_t startleft = 0;
        rt::Variant SourcePosition;
        std::int16_t firstRow = 0;
        std::int16_t lastRow = 0;
        std::int16_t Allign = 0;
    };
    struct Cell {
        std::int16_t col = 0;
        std::int16_t row = 0;
        bool operator==(const Cell&) const = default;
    };

    std::int16_t Gridid = 0;
    std::int16_t fldheight = 285;
    std::int16_t FldMARGIN = 45;
    std::int16_t FldTOPMARGIN = 0;
    std::int16_t DisabledStatus = EntryStatus::DisplayOnly;

    void setInActive(bool locked) { m_inActive = locked; }
    bool inActive() const { return m_inActive; }
    std::int16_t Cols() const { return m_cols; }
    std::int16_t Rows() const { return m_rows; }
    Cell activeCell() const { return m_active; }

    void RegisterGrid(std::int16_t id, TableGridOwner& owner, draw::Canvas& canvas, EntryBox& aEntryField,
                      std::int16_t aCols, std::int16_t aRows, GridFieldPainter painter);
    void SetStatus(std::int16_t aCol, std::int16_t aStartRow, std::int16_t aEndRow, std::int16_t aStatus);
    std::int16_t status(std::int16_t col, std::int16_t row) const;
    void SetFldDef(std::int16_t col, std::int16_t width, const QString& format, std::int16_t startleft,
                   const rt::Variant& SourcePosition, std::int16_t firstRow, std::int16_t lastRow, std::int16_t Allign);
    const Column& column(std::int16_t col) const { return m_columns.at(col - 1); }

    void RestoreEntryFields();
    void SetActiveCell(std::int16_t col, std::int16_t row);
    // The first editable cell, or the last one with atEnd.
    void setdataEntry(bool atEnd = false);
    // The Tab stepping without the commit; False (cell unchanged) when no cell is editable.
    bool GetNextActiveCell(Cell& cell, int direction) const;
    bool CellInRange(std::int16_t col, std::int16_t row) const;
    double rowTop(std::int16_t row) const;

    void DrawAllFields();
    void DrawDataField(std::int16_t col, std::int16_t row);

    void mousedown(double x, double y);
    void mouseup(double x, double y);
    // True when the pointer should be the I-beam.
    bool mousemove(double x, double y) const;
    void click();
    void SetEntryFocus();
    // The cell under a point; False past the columns or rows or outside the editable rows.
    bool ConvertXY(double x, double y, Cell& cell) const;

    Cell TabPressed(bool shift);
    Cell ReturnPressed(bool shift);
    void RestoreOriginalValue();
    bool Accepttext() { return DetectAndRecordDataChanged(); }
    bool DetectAndRecordDataChanged();
    // The typing filter of the entry box, by the active column's format: a change bringing
    // a character the column cannot take is undone. True when the text was put back.
    bool TextChange();
    void SetTopOfGrid(std::int16_t top) { FldTOPMARGIN = top; }
    // The owner's value of a cell as the entry box shows it.
    QString storedText(std::int16_t col, std::int16_t row);

private:
    void StoreEntry();
    void ShowEntryBox();
    bool MoveAlongRow(Cell& cell, int direction) const;
    bool MoveDownColumn(Cell& cell, int direction) const;
    std::int16_t pitch() const { return static_cast<std::int16_t>(fldheight + FldMARGIN); }

    TableGridOwner* m_owner = nullptr;
    draw::Canvas* m_canvas = nullptr;
    EntryBox* m_entry = nullptr;
    GridFieldPainter m_painter;
    std::int16_t m_cols = 0;
    std::int16_t m_rows = 0;
    std::vector<Column> m_columns;
    std::vector<std::int16_t> m_status; // row-major, rows 1..m_rows by columns 1..m_cols
    Cell m_active;
    Cell m_pressed;
    bool m_changed = false;
    bool m_clickConfirmed = false;
    bool m_inActive = false;
    EntryTypingFilter m_typing;
};
