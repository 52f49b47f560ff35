/*
 * Connects each signal of the grid view to one controller call, trimming the arguments to what the
 * controller takes. No state is kept here.
 */
#include "DBGridEvents.h"

#include "library/clsDBGridCtrl.h"
#include "platform/grid/forms/QueryGridView.h"

void ForwardDBGridEvents(grid::QueryGridView& view, clsDBGridCtrl& controller)
{
    using grid::QueryGridView;
    // The view is also the context object, so destroying it drops the connections. The lambdas
    // hold only a reference to the controller.
    QObject::connect(&view, &QueryGridView::mouseDown, &view,
                     [&controller](Qt::MouseButton, Qt::KeyboardModifiers, double x, double y) {
                         // Button and modifier keys are dropped, so a press of any button looks
                         // the same to the controller.
                         controller.mousedown(QPointF(x, y));
                     });
    QObject::connect(&view, &QueryGridView::mouseMove, &view,
                     [&controller](Qt::MouseButtons buttons, Qt::KeyboardModifiers, double x, double y) {
                         // Of the buttons held, only the left one is reported.
                         controller.mousemove(buttons.testFlag(Qt::LeftButton), QPointF(x, y));
                     });
    QObject::connect(&view, &QueryGridView::mouseUp, &view, [&controller] { controller.mouseup(); });
    QObject::connect(&view, &QueryGridView::headClick, &view,
                     [&controller](int column) { controller.HeadClick(column); });
    QObject::connect(&view, &QueryGridView::dblClick, &view, [&controller] { controller.DblClick(); });
    // The signal carries a pointer to the key, which must not be null because it is dereferenced
    // unchecked.
    QObject::connect(&view, &QueryGridView::keyPress, &view,
                     [&controller](int* key) { controller.KeyPress(*key); });
    QObject::connect(&view, &QueryGridView::keyStep, &view,
                     [&controller](int rows) { controller.moveSelection(rows); });
}
