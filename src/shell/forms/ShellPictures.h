#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>

// The pictures of the stock library window and the home page, our own artwork filed
// as "GIF" resources, and the shared help button's pictures.

// Registers the resources of the shell's windows (and the help button's); acts once.
void RegisterShellPictures();
// The tab of the stock library window, normal or highlighted.
QImage LibraryTabPicture(bool highlighted);
// The small menu background, stretched over a tool bar of that size.
QImage MenuBackgroundPicture(QSize size);
// The program's icon: the main window's, and through it every window's.
QIcon ProgramIcon();
// A "GIF" picture stretched to that size.
QImage ScaledShellPicture(const QString& name, QSize size);
