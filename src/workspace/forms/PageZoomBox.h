#pragma once

#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QEvent;
class QObject;
class QWidget;

// The zoom box and zoom dialog steps of a window that shows a page; the window itself
// applies the zoom.

// The zoom of the box's entry at index, which the box then shows.
int ShowChosenZoom(QComboBox& box, int index);

// Commits the box's typed text against currentZoom (CheckTypedZoom): the box shows the
// check's text; a refused zoom is told and keeps the focus in the box; an accepted new
// zoom goes to apply, and the box's text is then selected.
void CommitTypedZoom(QComboBox& box, int currentZoom, const std::function<void(int percent)>& apply);

// For the window's event filter over the box's text: the text is selected when the box
// gets the focus, and commit runs when the box loses it (not to its own list) or on
// Enter, which the box itself would take as a choice of its current list entry. True
// when the event is taken.
bool FilterZoomBoxEvent(QComboBox& box, const QObject* watched, const QEvent& event,
                        const std::function<void()>& commit);

// Shows the zoom dialog, which starts from the zoom stored for viewName. The percentage
// chosen on OK; none on Cancel or when no percentage comes back.
std::optional<int> AskZoomPercent(QWidget& parent, const QString& viewName);
