#pragma once

#include <QPoint>
#include <QSize>

#include <cstdint>

class QComboBox;
class QLineEdit;
class QMdiSubWindow;
class QWidget;

// The load step of every counted window: the main window's icon, a caption kept on one
// line (a stored name shown in it loses its control characters); then, for every
// window but the stock library window (design name "frmStockLibrary"), StockLibraryEvent
// "Hide" when AutoShowLibrary is set, and one more open window.
void RegisterFormLoad(QWidget& window);
// The main window's icon, or the program's icon while there is no main window.
void SetFormIcon(QWidget& window);
// A document window of the main window is centred in the main window's client area,
// any other window on its screen.
void CenterForm(QWidget& window);
// The frame of a document window of the main window (the window itself when it is
// one); nullptr for any other window.
QMdiSubWindow* DocumentFrame(QWidget& window);
// Puts the window into the main window's document area (its caption kept on one line,
// as RegisterFormLoad keeps it) and answers its frame; without
// a main window it stands alone, deletes itself when closed, and the answer is nullptr.
// The frame opens round the window's size at the call (its designed size), never
// smaller than the window's content needs; a stored placement may size it afterwards.
QMdiSubWindow* JoinMainWindow(QWidget& window);
// Sizes a document window's frame so that the window inside gets the inner size, or its
// content's minimum where that is larger.
void FrameAroundWindow(QMdiSubWindow& frame, const QWidget& window, QSize inner);
// Where a window of that size stands centred in the area.
QPoint CenteredPosition(QSize area, QSize window);

// Selects the whole text of a text box.
void SelectAllText(QWidget& textBox);
// From now on the box selects its whole text each time it takes the focus, by key or
// by a click (the selection follows the click's own placing of the cursor).
void SelectAllTextOnFocus(QLineEdit& box);
// The index of the first entry whose item data equals the value; -1 when none.
int ComboIndexOfItemData(const QComboBox& combo, std::int32_t value);
