// The company file windows: the import of one file by kind, the file finder over a
// temporary tree, and the selection of several files for a batch.
#include "FakeCheckListService.h"
#include "RegistrySupport.h"
#include "WidgetReview.h"

#include "exchange/forms/FolderFiles.h"
#include "exchange/forms/frmFindFile.h"
#include "exchange/forms/frmImportFile.h"
#include "exchange/forms/frmSelectTRSs.h"

#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "ui/cButtonRoundRect.h"
#include "ui/forms/DrawnControl.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/zip/ZipArchive.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace {

// The study used throughout these tests. Its company name, Ashgrove Instruments, is what the
// window captions and check lists are compared with.
QByteArray fixtureFile()
{
    QFile file(QStringLiteral(VELDRIN_TEST_DATA "/AGI.TRS"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Builds a small tree in which each file is there for a case: two studies of one name in different
// folders, a note that is no study, and archives that differ in name, case, depth and content.
class FileWindows : public Registry {
protected:
    FileWindows()
    {
        // Kind and folder are remembered in the settings, so each test gets a file of its own and
        // starts without stored values.
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        folder = home.file(QStringLiteral("files"));
        // A folder with a dot in its name and the same start as the archives; the finder has to
        // search in it and not take it for a file.
        QDir().mkpath(folder + QStringLiteral("/deeper/IBM.old"));
        QDir().mkpath(folder + QStringLiteral("/other"));
        const QByteArray study = fixtureFile();
        write(QStringLiteral("AGI.TRS"), study);
        write(QStringLiteral("other/AGI.TRS"), study);
        write(QStringLiteral("note.txt"), "a note");
        zip(QStringLiteral("IBM.zip"), {{QStringLiteral("AGI.TRS"), study}});
        // Its name fits a search for "ibm" but it holds no study, so only a look inside can rule
        // it out.
        zip(QStringLiteral("IBMNOTE.ZIP"), {{QStringLiteral("note.txt"), "a note"}});
        // The mixed case of the archive's extension and the small letters of "x.trs" check that
        // neither comparison depends on case.
        zip(QStringLiteral("deeper/IBM.old/ibm2.Zip"), {{QStringLiteral("x.trs"), study}});
        // The opposite case: it holds a study, but its name does not fit the search.
        zip(QStringLiteral("OTHER.ZIP"), {{QStringLiteral("AGI.TRS"), study}});
    }
    ~FileWindows() override { SettingsFilePath.clear(); }

    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(folder + QLatin1Char('/') + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void zip(const QString& name, const std::vector<zipfile::ZipEntry>& entries) const
    {
        QString error;
        EXPECT_TRUE(zipfile::WriteArchive(folder + QLatin1Char('/') + name, entries, error));
    }
    // Paths are made relative to the test folder, so that the expected lists do not depend on
    // where the temporary home lies.
    QStringList listed(const QListWidget& list) const
    {
        QStringList names;
        for (int i = 0; i < list.count(); ++i)
            names << QDir(folder).relativeFilePath(list.item(i)->text());
        return names;
    }

    QString folder;
};

TEST_F(FileWindows, TheImportWindowOffersTheKindsInOrderAndOpensTheChosenFile)
{
    frmImportFile window;
    window.show();
    EXPECT_EQ(window.kind(), frmImportFile::VDX) << "no stored kind";
    // Compares the positions on the window, which need not follow the numbers of the kinds.
    EXPECT_LT(window.kindButton(frmImportFile::SDF).y(), window.kindButton(frmImportFile::VDX).y());
    EXPECT_LT(window.kindButton(frmImportFile::VDX).y(), window.kindButton(frmImportFile::TRS).y());
    EXPECT_LT(window.kindButton(frmImportFile::TRS).y(), window.kindButton(frmImportFile::ZIP).y());
    ASSERT_TRUE(window.folderFiles().goTo(folder));
    EXPECT_FALSE(window.buttonPanel().okEnabled()) << "no .VDX file here";
    window.grab().toImage().save(QStringLiteral(VELDRIN_BINARY_DIR "/review/frmImportFile.png"));

    window.kindClicked(frmImportFile::ZIP);
    // The chosen kind is stored at the click, before any file is opened.
    EXPECT_EQ(GetIniSetting(QStringLiteral("FileImport"), QStringLiteral("DefaultExt")), QStringLiteral("2"));
    // IBM.zip, IBMNOTE.ZIP and OTHER.ZIP. The fourth archive lies in a subfolder, which this list
    // does not show.
    ASSERT_EQ(window.folderFiles().files().count(), 3);
    window.folderFiles().files().setCurrentRow(1); // IBMNOTE.ZIP holds no study
    window.OkClicked();
    EXPECT_TRUE(window.isVisible()) << "another file may be chosen";
    EXPECT_EQ(registry.Count(), 0);
    // IBM.zip holds the study, so this time the window closes and one company is registered.
    window.folderFiles().files().setCurrentRow(0);
    window.OkClicked();
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(registry.Count(), 1);
    EXPECT_EQ(windows.back()->Caption(), QStringLiteral("Ashgrove Instruments (Imported)"));
    EXPECT_EQ(GetIniSetting(QStringLiteral("FileImport"), QStringLiteral("LastLocation")), folder);

    // A new window starts from the stored kind and folder, not from anything the first one kept in
    // memory.
    frmImportFile again;
    EXPECT_EQ(again.kind(), frmImportFile::ZIP);
    EXPECT_EQ(again.folderFiles().folder(), folder);
}

// Each check list opened: its study's company name and whether it opened marked changed.
std::vector<std::pair<QString, bool>> namesAndFlags(const FakeCheckListService& checkLists)
{
    std::vector<std::pair<QString, bool>> opened;
    // Reduced to pairs so that a whole list can be compared at once.
    for (const FakeCheckListService::Opened& list : checkLists.opened)
        opened.emplace_back(list.trs->Name, list.dirty);
    return opened;
}

// Runs once for a plain study and once for an archive; the first row is AGI.TRS and then IBM.zip.
// Both have to reach the check-list service and leave the registry empty.
TEST_F(FileWindows, WithTheCheckListFlagTheChosenFileOpensAsACheckList)
{
    FakeCheckListService checkLists;
    for (const auto kind : {frmImportFile::TRS, frmImportFile::ZIP}) {
        frmImportFile window;
        // Set before the file is chosen, since it decides what OkClicked opens.
        window.OpenQNT = true;
        window.show();
        ASSERT_TRUE(window.folderFiles().goTo(folder));
        window.kindClicked(kind);
        ASSERT_GT(window.folderFiles().files().count(), 0);
        window.folderFiles().files().setCurrentRow(0);
        window.OkClicked();
    }
    EXPECT_EQ(registry.Count(), 0) << "no company window";
    // Two equal pairs, one for each kind, both opened as changed.
    const std::vector<std::pair<QString, bool>> expected(2, {QStringLiteral("Ashgrove Instruments"), true});
    EXPECT_EQ(namesAndFlags(checkLists), expected);
}

TEST_F(FileWindows, TheFinderListsOnlyArchivesThatHoldAStudyAndStartsFromTheKindHandedOver)
{
    frmFindFile fromSdf;
    // The finder has no button for this kind: none of its three is checked, and the extension
    // becomes VDX.
    fromSdf.initialSelection = frmImportFile::SDF;
    fromSdf.load();
    EXPECT_EQ(fromSdf.extension(), QStringLiteral("VDX"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(fromSdf.kindButton(i).isChecked());

    frmFindFile finder;
    // The number under which the import window stores the ZIP kind.
    finder.initialSelection = 2;
    finder.load();
    EXPECT_TRUE(finder.kindButton(2).isChecked());
    // Puts the test folder at the head of the drive list in the form of a drive entry, so that the
    // search runs over the small tree.
    finder.drives().insertItem(0, folder + QStringLiteral(": -Fixed"));
    finder.drives().setCurrentIndex(0);
    // Small letters still find IBM.zip and ibm2.Zip. IBMNOTE.ZIP drops out for lack of a study and
    // OTHER.ZIP because of its name.
    finder.nameBox().setText(QStringLiteral("ibm"));
    finder.show();
    finder.findAllClicked();
    EXPECT_EQ(listed(finder.results()), (QStringList{"IBM.zip", "deeper/IBM.old/ibm2.Zip"}));
    EXPECT_TRUE(messages.calls().empty());
    finder.grab().toImage().save(QStringLiteral(VELDRIN_BINARY_DIR "/review/frmFindFile.png"));

    finder.nameBox().setText(QStringLiteral("NONE"));
    finder.findAllClicked();
    EXPECT_EQ(messages.last().text, QStringLiteral("Sorry, no files found."));
    EXPECT_EQ(messages.last().title, QStringLiteral("No Matches"));
    // Finding nothing leaves the window open for another search, which the next steps use.
    EXPECT_TRUE(finder.isVisible());

    finder.nameBox().setText(QStringLiteral("IBM"));
    finder.findAllClicked();
    // The second result is the archive in the subfolder, so the study is opened from the full path
    // found and not from the start folder.
    finder.results().setCurrentRow(1);
    finder.okClick();
    ASSERT_EQ(registry.Count(), 1);
    EXPECT_EQ(windows.back()->Caption(), QStringLiteral("Ashgrove Instruments (Imported)"));
}

TEST_F(FileWindows, TheSelectionKeepsOneFileOfAName)
{
    FakeMainWindowService graphs;
    // Takes the place of the fixture's main window service, so that the quick views asked for can
    // be read back; the last line restores it before this local object goes.
    setMainWindowService(&graphs);
    auto parms = std::make_shared<clsCollector>();
    parms->item(QStringLiteral("Extension"), rt::Variant(QStringLiteral("TRS")));
    frmSelectTRSs window;
    window.setParms(parms);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Select TRS files to be imported"));
    EXPECT_TRUE(window.button(frmSelectTRSs::QuickViewAvailable).isVisible());
    SaveWidgetForReview(window, QStringLiteral("select-company-files"));
    for (const auto which : {frmSelectTRSs::Add, frmSelectTRSs::QuickViewAvailable, frmSelectTRSs::Remove,
                             frmSelectTRSs::QuickViewChosen}) {
        const DrawnControl& button = window.button(which);
        EXPECT_TRUE(static_cast<const cButtonRoundRect&>(button.painter()).captionFits()) << button.text().toStdString();
    }
    // Both folders hold an AGI.TRS, so the second round offers a name that has already been
    // chosen.
    for (const char* sub : {"", "/other"}) {
        ASSERT_TRUE(window.folderFiles().goTo(folder + QString::fromLatin1(sub)));
        window.folderFiles().files().selectAll();
        window.addClicked();
    }
    ASSERT_EQ(window.files().size(), 1u);
    // The name alone decides: the file from "other" is passed over although its path differs.
    EXPECT_EQ(window.files().items().front().path, folder) << "the first one stays";
    EXPECT_TRUE(window.buttonPanel().okEnabled());
    window.chosen().setCurrentRow(0);
    window.quickView(frmSelectTRSs::QuickViewChosen);
    // The quick view gets the full path, built from the folder of the file that was kept.
    EXPECT_EQ(graphs.graphFiles, QStringList{QDir(folder).filePath(QStringLiteral("AGI.TRS"))});
    window.removeClicked();
    // With its only file removed the selection is empty, so there is nothing to confirm.
    EXPECT_FALSE(window.buttonPanel().okEnabled());
    setMainWindowService(&mainWindow);
}

} // namespace
