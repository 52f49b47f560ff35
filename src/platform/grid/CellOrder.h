#pragma once

#include "FlexGrid.h"

#include <QString>

namespace grid {

// How two cells compare in a sort order: below 0, 0 or above 0, ascending or
// descending as the order says. A total order in every mode, so that sorting a
// column of numbers and words mixed is well defined.
int CompareCells(const QString& a, const QString& b, SortOrder order);

} // namespace grid
