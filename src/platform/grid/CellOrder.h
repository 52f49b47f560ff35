#pragma once

#include "FlexGrid.h"

#include <QString>

namespace grid {

// A cell read once for sorting: what kind of value it holds and its number.
struct CellKey {
    int kind = 0; // generic orders: 0 empty, 1 number, 2 text
    double number = 0;
    QString text;
};

CellKey MakeCellKey(const QString& cell, SortOrder order);
// Below 0, 0 or above 0, ascending or descending as the order says. A total order in
// every mode, so that sorting a column of numbers and words mixed is well defined.
int CompareCellKeys(const CellKey& a, const CellKey& b, SortOrder order);
int CompareCells(const QString& a, const QString& b, SortOrder order);

} // namespace grid
