#pragma once

namespace grid {
class FlexGridView;
}
class clsListHandler;

// Forwards a list view's mouse and selection events to its handler, as every window
// with a list does. The connections end with the view; the handler must outlive it.
void ForwardListGridEvents(grid::FlexGridView& view, clsListHandler& handler);
