/*
 * Turns four signals of a grid view into plain calls on a list handler. The lambdas take no
 * arguments, so whatever a signal carries does not reach the handler.
 */
#include "ListGridEvents.h"

#include "library/clsListHandler.h"
#include "platform/grid/forms/FlexGridView.h"

void ForwardListGridEvents(grid::FlexGridView& view, clsListHandler& handler)
{
    QObject::connect(&view, &grid::FlexGridView::mouseDown, &view, [&handler] { handler.mousedown(); });
    QObject::connect(&view, &grid::FlexGridView::mouseMove, &view, [&handler] { handler.mousemove(); });
    QObject::connect(&view, &grid::FlexGridView::mouseUp, &view, [&handler] { handler.mouseup(); });
    QObject::connect(&view, &grid::FlexGridView::selChange, &view, [&handler] { handler.SelChange(); });
}
