#pragma once

#include <QSize>

class QWidget;

// What the window's screen leaves a window (less the desktop's panels), in twips: the
// largest size a window can have been stored at.
QSize AvailableScreenTwips(const QWidget& window);

// Window positions kept in vd.ini, one section per window named after its design name
// (its object name, such as "frmCompany"). Positions and sizes are stored in twips.
// A document window of the main window is placed by its frame within the main window.

// A minimised window writes nothing; a maximised one only Maximized = "True"; a normal
// one Left and Top, with the size flag Width and Height, then Maximized = "False".
void SaveWindowPlacement(QWidget& window, bool withSize = false);
// Maximises when Maximized reads "True"; centres when no Left is stored; otherwise moves
// the window to Left and Top and, with the size flag, sizes it to Width and Height.
void RestoreWindowPlacement(QWidget& window, bool withSize = false);
