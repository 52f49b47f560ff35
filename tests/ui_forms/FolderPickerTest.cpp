// The folder picker: it starts at the folder it is given and answers the folder chosen.
#include "ui/forms/frmGetPath.h"
#include "ui/forms/gelButtonPanel.h"

#include "frame/clsStrPass.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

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

} // namespace
