#pragma once

namespace grid {
class QueryGridView;
}
class clsDBGridCtrl;

// Forwards a data-bound view's mouse, heading, double-click and key events to its
// controller. The connections end with the view; the controller must outlive it.
void ForwardDBGridEvents(grid::QueryGridView& view, clsDBGridCtrl& controller);
