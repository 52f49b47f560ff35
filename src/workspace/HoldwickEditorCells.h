#pragma once

#include "QuarterEditorCells.h"

class clsTRS;

// The cells of the Holdwick section 3 editor: six fiscal years of quarters, each with
// its EPS, trailing EPS and the three months after it with price and P/E. Keys 2, 5, 8
// and 11 are typed; row r is the quarter at position RowOffset + r.
class HoldwickEditorCells {
public:
    static constexpr int Keys = 12;
    static constexpr int Rows = 24;

    explicit HoldwickEditorCells(clsTRS& trs) : m_trs(trs) {}

    // Row 1 is the first quarter of Y - 5, Y the last quarter's fiscal year, one later
    // once that quarter is past the half year.
    void SetRowOffset();
    int RowOffset() const { return m_rowOffset; }

    // Null for an empty cell; "NMF" where a P/E has no meaning.
    rt::Variant getData(int key, int row) const;
    // Why the text cannot be stored in the cell; empty when it can.
    QString refusal(int key, const QString& text) const;
    // value is a number, or Null for an emptied cell.
    EditorChange SetData(int key, int row, const rt::Variant& value);

    static bool editable(int key) { return key == 2 || key == 5 || key == 8 || key == 11; }

private:
    // The year and month of a price column's month after the row's quarter.
    bool priceMonth(int key, int row, int& year, int& month) const;

    clsTRS& m_trs;
    int m_rowOffset = 0;
};
