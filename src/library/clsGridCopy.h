#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class clsListHandler;

// Copies rows of one list into another through a column map: a row whose key is
// already in the target is left out, the others go in at their sorted place, and the
// copy stops when the target is full.
class clsGridCopy {
public:
    // Not owned; numcols is how many columns RegisterCol will map.
    void Register(clsListHandler* sGrid, clsListHandler* dGrid, int numcols);
    // Maps the next column.
    void RegisterCol(int sCol, int dCol);
    void SetKeyColumns(int sCol, int dCol);
    void SetSortColumns(int sCol, int dCol);
    // The source rows between the two, either order, copied in ascending order.
    void Copy(int fromrow, int torow);

private:
    struct ColumnPair {
        int source = 0;
        int target = 0;
    };
    // The target row for the source row, or -1 when its key is there already.
    int targetPosition(int sourceRow) const;
    bool keyPresentAt(int targetRow, const QString& key) const;

    clsListHandler* m_source = nullptr;
    clsListHandler* m_target = nullptr;
    std::vector<ColumnPair> m_columns;
    std::optional<ColumnPair> m_key;
    std::optional<ColumnPair> m_sort;
};
