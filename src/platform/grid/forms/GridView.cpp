/*
 * Turns Qt's mouse and key events into the grid's own signals, with positions scaled from pixels
 * to twips. Cell presses, drags and row steps go through a virtual hook first and are announced
 * afterwards, so a selChange handler sees what the derived view has already done. The mouse
 * handlers don't call QTableView's, which keeps its own press and drag handling out. Heading input
 * comes by another way, an event filter on the header's viewport.
 */
#include "GridView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

#include <cmath>

namespace grid {

namespace {

constexpr double TwipsPerInch = 1440.0;

} // namespace

GridView::GridView(QWidget* parent) : QTableView(parent)
{
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->viewport()->installEventFilter(this);
    // Stops only the user's own selecting; a derived view can still mark cells through
    // selectionModel().
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
}

double GridView::twipsPerPixel() const
{
    // Rounded to whole twips: 96 dpi gives 15, and 110 dpi gives 13 rather than 13.09. toPixels
    // divides by this and twips multiplies by it, so both directions share one scale.
    return std::round(TwipsPerInch / logicalDpiX());
}

int GridView::toPixels(int twips) const
{
    return static_cast<int>(std::lround(twips / twipsPerPixel()));
}

QPointF GridView::twips(const QPointF& pixels) const
{
    return pixels * twipsPerPixel();
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const QModelIndex at = indexAt(event->position().toPoint());
    // A press beyond the cells skips the hook and selChange but is still reported as mouseDown.
    if (at.isValid()) {
        pressCell(at.row(), at.column());
        Q_EMIT selChange();
    }
    const QPointF p = twips(event->position());
    Q_EMIT mouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void GridView::mouseMoveEvent(QMouseEvent* event)
{
    // selChange repeats for each move over a cell with the left button down, even within the same
    // cell.
    if (event->buttons() & Qt::LeftButton) {
        const QModelIndex at = indexAt(event->position().toPoint());
        if (at.isValid()) {
            dragToCell(at.row(), at.column());
            Q_EMIT selChange();
        }
    }
    const QPointF p = twips(event->position());
    Q_EMIT mouseMove(event->buttons(), event->modifiers(), p.x(), p.y());
}

void GridView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = twips(event->position());
    Q_EMIT mouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event in place of the second press, so a double click yields one mouseDown but
    // two mouseUps.
    if (indexAt(event->position().toPoint()).isValid())
        Q_EMIT dblClick();
}

int GridView::pageRows() const
{
    // The inner max prevents a division by zero when there is no row to measure; the outer one
    // keeps the page keys moving. With 20-pixel rows, a 300-pixel viewport steps 15 rows and a
    // 10-pixel one steps 1.
    return std::max(1, viewport()->height() / std::max(1, rowHeight(0)));
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Up:
        step = -1;
        break;
    case Qt::Key_Down:
        step = 1;
        break;
    case Qt::Key_PageUp:
        step = -pageRows();
        break;
    case Qt::Key_PageDown:
        step = pageRows();
        break;
    default:
        break;
    }
    if (step != 0) {
        stepRows(step);
        Q_EMIT keyStep(step);
        Q_EMIT selChange();
        return;
    }
    // Enter and Esc belong to the window round the list (its OK and Cancel, or its own
    // meaning of them), never to the list's typed characters.
    const QString text = event->text();
    if (text.size() != 1 || dialogKey(*event)) {
        QTableView::keyPressEvent(event);
        return;
    }
    // The signal carries the address of a local, so receivers must be connected directly and must
    // not keep the pointer.
    int key = text.front().unicode();
    Q_EMIT keyPress(&key);
}

bool GridView::dialogKey(const QKeyEvent& event)
{
    const int key = event.key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

bool GridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == horizontalHeader()->viewport() && headingEvent(event))
        return true;
    return QTableView::eventFilter(watched, event);
}

// Heading presses select the column as the grid control does; a press near a
// section edge stays the header's, for resizing.
bool GridView::headingEvent(QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const QPointF p = twips(QPointF(at.x(), 0));
    if (event->type() == QEvent::MouseButtonRelease) {
        Q_EMIT mouseUp(mouse->button(), mouse->modifiers(), p.x(), p.y());
        return false;
    }
    const int column = horizontalHeader()->logicalIndexAt(at);
    // Right of the last section the index is -1 and the press goes unreported.
    if (column < 0)
        return false;
    pressHeading(column);
    Q_EMIT mouseDown(mouse->button(), mouse->modifiers(), p.x(), p.y());
    Q_EMIT selChange();
    Q_EMIT headClick(column);
    return false;
}

} // namespace grid
