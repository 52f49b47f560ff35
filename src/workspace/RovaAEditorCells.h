#pragma once

#include "QuarterEditorCells.h"

class clsTRS;

// The cells of the Rova-A quarterly editor: nine fiscal years of quarters with EPS,
// pre-tax profit, sales and tax dollars (keys 2, 4, 7 and 9, typed up to the last
// quarter of data) and the changes and margin derived from them.
class RovaAEditorCells {
public:
    static constexpr int Keys = 9;
    static constexpr int Rows = 36;

    explicit RovaAEditorCells(clsTRS& trs) : m_trs(trs) {}

    // Row 1 is the first quarter of Y - 8, Y the last quarter's fiscal year.
    void SetRowOffset();
    int RowOffset() const { return m_rowOffset; }
    // The row of the last quarter of data.
    int LastEditRow() const { return m_lastEditRow; }

    rt::Variant getData(int key, int row) const;
    // Every number is welcome; a text that is none the grid refuses itself.
    QString refusal(const QString& /*text*/) const { return QString(); }
    EditorChange SetData(int key, int row, const rt::Variant& value);

    static bool editable(int key) { return key == 2 || key == 4 || key == 7 || key == 9; }

private:
    rt::Variant figure(int row, int index) const;

    clsTRS& m_trs;
    int m_rowOffset = 0;
    int m_lastEditRow = 0;
};
