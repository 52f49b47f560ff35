#pragma once

#include <QString>

class QFileSystemModel;
class QTreeView;
class QWidget;

// The folder tree of the file windows and folder pickers: the file system's folders from
// its root (no files, no hidden folders), names only.
QTreeView* CreateFolderTree(QWidget& parent, QFileSystemModel& model, const QString& objectName);

// Makes the folder the tree's current one with the folders on the way open, scrolled
// into view. The model reads folders in the background, so the tree scrolls again as
// they arrive, until the user moves elsewhere. False for a folder that is not there.
bool ShowFolderInTree(QTreeView& tree, QFileSystemModel& model, const QString& folder);
