#pragma once

#include <QString>

namespace grid {
class FlexGrid;
}

// The sort of one of the overview's grids, kept in the settings section named after the
// grid ("SortCol", "SortOrder"). Order 1 is ascending and 2 descending, numbers compared
// as numbers; order 9 sorts the date column by date, its direction kept in
// "ShiftDownOnSort". Each sort makes the heading row current, so that nothing is selected.
class StoredGridSort {
public:
    static constexpr int DateOrder = 9;

    explicit StoredGridSort(QString section);

    // Clicks on this column store the date order (holdings grid: "Data Date").
    void setDateColumn(int column) { m_dateColumn = column; }
    // Clicks on the shown column sort by the key column (holdings grid: "Value" by its
    // plain number).
    void setKeyColumn(int shownColumn, int keyColumn);

    // Sorts by the stored column and order; column 1 ascending when none is stored.
    void apply(grid::FlexGrid& grid) const;
    // A click on a column's heading: stores the new column and order, then applies them.
    void headingClicked(grid::FlexGrid& grid, int column, bool shiftDown) const;

    // The date order of two "mm/dd/yyyy" texts; newestFirst puts empty dates first.
    static bool dateBefore(const QString& a, const QString& b, bool newestFirst);

private:
    QString setting(const char* key) const;
    void store(const char* key, const QString& value) const;

    QString m_section;
    int m_dateColumn = -1;
    int m_shownColumn = -1;
    int m_keyColumn = -1;
};
