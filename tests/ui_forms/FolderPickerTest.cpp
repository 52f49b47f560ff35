// The folder picker: it starts at the folder it is given and answers the folder chosen.
#include "ui/forms/FolderTree.h"
#include "ui/forms/frmGetPath.h"
#include "ui/forms/gelButtonPanel.h"

#include "frame/clsStrPass.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// The clsStrPass object carries data both ways. The title and the start folder go in, and okClick
// sets blnResult and replaces strResult with the chosen folder.
TEST(FolderPicker, StartsAtTheGivenFolderAndAnswersTheChosenOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("attachments/old")));
    clsStrPass pass;
    pass.strTitle = QStringLiteral("Select your e-mail attachments folder");
    pass.strResult = dir.filePath(QStringLiteral("attachments"));
    frmGetPath picker(pass, 235);
    EXPECT_EQ(picker.windowTitle(), pass.strTitle);
    EXPECT_EQ(picker.property("HelpContextID").toInt(), 235);
    EXPECT_EQ(picker.selectedFolder(), dir.filePath(QStringLiteral("attachments")));
    EXPECT_TRUE(picker.buttonPanel().okEnabled());

    // StartPath moves the selection as a choice in the tree would, so okClick must answer this
    // folder and not the one given at first.
    picker.StartPath(dir.filePath(QStringLiteral("attachments/old")));
    picker.okClick();
    EXPECT_TRUE(pass.blnResult);
    EXPECT_EQ(pass.strResult, dir.filePath(QStringLiteral("attachments/old")));

    clsStrPass cancelled;
    cancelled.strResult = dir.path();
    frmGetPath again(cancelled, 0);
    again.cancelClick();
    EXPECT_FALSE(cancelled.blnResult);
}

// The stored folder sits below many others, so that a tree that does not follow the
// folders as they load shows the top of the list, not the folder.
TEST(FolderTree, TheStartFolderIsShownOpenAndScrolledIntoViewOnceTheFoldersHaveLoaded)
{
    QTemporaryDir dir;
    // Two digits are used for each number, f00 to f59, so f57 sorts near the end. A tree 160
    // pixels high cannot show 60 rows, so the folder is in view only if the tree has scrolled.
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0'))));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("f57/stored")));
    const QString stored = QDir(dir.filePath(QStringLiteral("f57/stored"))).absolutePath();
    QWidget window;
    QFileSystemModel model;
    QTreeView* tree = CreateFolderTree(window, model, QStringLiteral("ftv1"));
    tree->setGeometry(0, 0, 240, 160);
    window.resize(240, 160);
    window.show();
    // This succeeds at once, although the model has not yet listed the folders around the stored
    // one.
    ASSERT_TRUE(ShowFolderInTree(*tree, model, stored));
    QElapsedTimer waited;
    waited.start();
    // QFileSystemModel reads folders on a thread of its own and adds the rows through events, so
    // the loop keeps handling events until all 60 are there or 3 seconds have passed.
    while (waited.elapsed() < 3000 && model.rowCount(model.index(dir.path())) < 60)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // A row count of 60 does not mean that sorting and scrolling are done, so some more rounds let
    // the remaining events through.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(model.rowCount(model.index(dir.path())), 60) << "the folders loaded";
    EXPECT_EQ(model.filePath(tree->currentIndex()), stored);
    EXPECT_TRUE(tree->isExpanded(model.index(dir.filePath(QStringLiteral("f57")))));
    // The rectangle is empty for an item that is not laid out, for instance one under a closed
    // folder. Its centre is tested, so a row cut at an edge still counts as shown.
    const QRect shown = tree->visualRect(tree->currentIndex());
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_TRUE(tree->viewport()->rect().contains(shown.center())) << "scrolled into view";
    EXPECT_FALSE(ShowFolderInTree(*tree, model, dir.filePath(QStringLiteral("missing"))));
}

} // namespace
