#pragma once

#include <QEvent>

class QMdiArea;
class QMenu;
class QWidget;

// Every Windows menu of the program lists the open document windows the same way:
// numbered "&1 ...", "&2 ..." in the document area's order (two windows of one file are
// told apart by their numbers), the active one checked, choosing one activates it. The
// list stands before the menu's own items and is made afresh whenever the menu opens.
void ListOpenWindows(QMenu& menu, QMdiArea& documents);

// Keeps a document window's Windows menu listing the windows of the document area the
// window stands in; outside a document area the menu holds its own items only.
void KeepWindowList(QMenu& menu, QWidget& document);

// Sent by the main window to a document window when its document area makes it the
// active one (an MDI child receives no window activation of its own).
QEvent::Type DocumentActivatedEventType();
