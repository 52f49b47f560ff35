// The package import window: the folder's packages, the duplicate answer, OK.

#include "portfolio/forms/frmPortImport.h"

#include "ReviewPictures.h"

#include "ui/forms/gelButtonPanel.h"

#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates an empty file, which is enough since the window goes by file names here. ASSERT_TRUE
// needs a void function, and a failure leaves this helper while the calling test runs on.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(PortfolioImportWindow, ListsThePackagesWithoutRegardToCaseAndHandsOverTheChoice)
{
    QTemporaryDir folder;
    // The folder offers two package names, one with its extension in capitals, and a text file, so
    // a count of 2 proves both the filter and its indifference to case.
    for (const char* name : {"club.VDP", "Growth.vdp", "notes.txt"})
        touch(folder.filePath(QString::fromLatin1(name)));
    QString imported;
    std::int16_t option = -1;
    frmPortImport window([&](const QString& path, std::int16_t answer) {
        imported = path;
        option = answer;
    });
    window.showFolder(folder.path());
    ASSERT_EQ(window.files().count(), 2);
    EXPECT_EQ(window.files().currentRow(), 0);
    EXPECT_TRUE(window.buttonPanel().okEnabled());
    EXPECT_TRUE(window.option(2).isChecked()) << "asking is the default";
    SaveForReview(window.grab().toImage(), QStringLiteral("portfolio_import"));

    window.files().setCurrentRow(1);
    window.option(1).setChecked(true);
    window.okClick();
    // The expected path is built from the row's own text, so the check holds whichever package
    // sorts second.
    EXPECT_EQ(imported, folder.filePath(window.files().item(1)->text()));
    EXPECT_EQ(option, 1);
}

TEST(PortfolioImportWindow, AFolderWithoutPackagesKeepsOkDisabled)
{
    QTemporaryDir folder;
    touch(folder.filePath(QStringLiteral("notes.txt")));
    bool called = false;
    frmPortImport window([&](const QString&, std::int16_t) { called = true; });
    window.showFolder(folder.path());
    EXPECT_EQ(window.files().count(), 0);
    EXPECT_FALSE(window.buttonPanel().okEnabled());
    // Calling the handler directly gets past the disabled button, so the handler itself must
    // refuse an empty list.
    window.okClick();
    EXPECT_FALSE(called);
}

} // namespace
