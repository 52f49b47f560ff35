#pragma once

#include <QString>

#include <span>

class clsQuarter;

// The quarters of a company in time order, oldest first; position p is element p - 1.
using QuarterSpan = std::span<clsQuarter* const>;

// Recomputes the trailing four-quarter totals of one figure (quarter data code 0-3) for
// positions first to last: each the sum of its own quarter and the three before it,
// absent when one of the four is absent. Positions 1 to 3 have no four quarters to
// add up: their totals in the range become absent.
void Calc4QtrTotals(QuarterSpan quarters, int first, int last, int index);
// Totals of positions 1 to 3 absent, the rest recomputed.
void Reset4QtrTotals(QuarterSpan quarters, int index);
// The smallest key among the quarters with figures, compared as text; "20201" when none.
QString EarliestQuarterKey(QuarterSpan quarters);
// The message for an entered figure outside its range; empty when it lies inside.
QString RangeErrorText(float value, float min, double max);
