/*
 * Runs the dialog wrappers, the printer check, the help calls and the shell launch against fakes
 * that record what they were asked and give back scripted answers. The fixture points the settings
 * file into a temporary home and starts without a printer. A test then sets an answer on a fake,
 * calls the free function, which is handed no fake as an argument, and reads back both the result
 * and the recorded request. Where a test sets no answer, the file, folder and colour dialogs
 * behave as cancelled.
 */
#include "frame/CommonDialogs.h"
#include "frame/DialogProcedures.h"
#include "frame/Settings.h"

#include "FakeMessageService.h"
#include "FakeShellService.h"
#include "PrinterDialogs.h"
#include "QtPrinters.h"
#include "RecordingHelp.h"
#include "TempHome.h"

#include <QDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

class DialogProceduresTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The settings functions find their file through this global, so it must point into this
        // test's own home before a setting is read or written; otherwise values left by an earlier
        // test would show up here.
        SettingsFilePath = home.file(QStringLiteral("vd.ini"));
        dialogs.printer.clear(); // no printer until a test gives one
    }

    // GoogleTest builds a new fixture for each test, so requests, answers and messages recorded in
    // one test do not reach the next. Being declared first, the home is also destroyed last, after
    // both fakes.
    TempHome home;
    PrinterDialogs dialogs;
    FakeMessageService messages;
};

TEST_F(DialogProceduresTest, OpenDialogStartsInTheStartPathsFolderWithItsName)
{
    // The start path is cut behind its last slash, and the slash stays with the folder:
    // "/data/studies/IBM.TRS" gives "/data/studies/" and "IBM.TRS", while a path that ends in a
    // slash leaves the name empty.
    const struct {
        const char* startPath;
        const char* folder;
        const char* name;
    } cases[] = {
        {"/data/studies/IBM.TRS", "/data/studies/", "IBM.TRS"},
        {"IBM.TRS", "", "IBM.TRS"}, // the dialog's own folder
        {"/data/studies/", "/data/studies/", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startPath);
        // The fake adds each request to this list, so it is emptied for the size check below to
        // prove that this row opened exactly one dialog.
        dialogs.openRequests.clear();
        ShowOpenDialog("Open", "TRS", c.startPath, "Company File|*.TRS");
        // This has to be an ASSERT: front() on an empty list is undefined behaviour, so the test
        // must stop here.
        ASSERT_EQ(dialogs.openRequests.size(), 1u);
        const FileDialogRequest& request = dialogs.openRequests.front();
        EXPECT_EQ(request.folder, QString::fromUtf8(c.folder));
        EXPECT_EQ(request.fileName, QString::fromUtf8(c.name));
        EXPECT_EQ(request.title, QStringLiteral("Open"));
        EXPECT_EQ(request.defaultExtension, QStringLiteral("TRS"));
        EXPECT_EQ(request.filter, QStringLiteral("Company File|*.TRS"));
    }
}

TEST_F(DialogProceduresTest, SaveDialogSetsNoFolderAndKeepsTheWholeName)
{
    dialogs.saveAnswer = QStringLiteral("/out/IBM.SDF");
    EXPECT_EQ(ShowSaveDialog("Export", "SDF", "/out/IBM.SDF", "SDF File|*.sdf"), QStringLiteral("/out/IBM.SDF"));
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    // A null and an empty QString compare equal, so this holds for either. The full path travels
    // in the file name instead, unlike in the open dialog, which splits it.
    EXPECT_EQ(dialogs.saveRequests.front().folder, QString());
    EXPECT_EQ(dialogs.saveRequests.front().fileName, QStringLiteral("/out/IBM.SDF"));
}

TEST_F(DialogProceduresTest, CancelledDialogsGiveTheirEmptyAnswer)
{
    // On cancel the colour dialog has no empty value to return; it answers with the colour it was
    // given and leaves the caller's variable alone, so 0x8000 is expected twice.
    std::int32_t colour = 0x8000;
    EXPECT_EQ(ShowOpenDialog("Open", "TRS", "/data/IBM.TRS", "Company File|*.TRS"), QString());
    EXPECT_EQ(ShowSaveDialog("Save", "TRS", "IBM.TRS", "Company File|*.TRS"), QString());
    EXPECT_EQ(BrowseForFolder(home.path(), "Folder", 646), QString());
    EXPECT_EQ(ChooseColor(colour), 0x8000);
    EXPECT_EQ(colour, 0x8000);
}

TEST_F(DialogProceduresTest, ChosenColourComesBackInBothPlaces)
{
    dialogs.chosenColour = 0xFF0000;
    std::int32_t colour = 0x8000;
    // The argument is both input and output: the choice is returned and also written over the
    // 0x8000 in the caller's variable.
    EXPECT_EQ(ChooseColor(colour), 0xFF0000);
    EXPECT_EQ(colour, 0xFF0000);
}

TEST_F(DialogProceduresTest, BrowseForFolderStartsInTheCurrentFolderWhenTheStartIsGone)
{
    // An existing folder is passed on unchanged. A folder that was never created and an empty
    // start both fall back to the current folder of the process, which is why that expectation is
    // computed at run time.
    const struct {
        QString start;
        QString expected;
    } cases[] = {
        {home.path(), home.path()},
        {home.file("vanished"), QDir::currentPath()},
        {QString(), QDir::currentPath()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toStdString());
        BrowseForFolder(c.start, "Select New Default Path For Export", 646);
        EXPECT_EQ(dialogs.folderAsked.start, c.expected);
        EXPECT_EQ(dialogs.folderAsked.title, QStringLiteral("Select New Default Path For Export"));
        EXPECT_EQ(dialogs.folderAsked.help, 646);
    }
}

TEST_F(DialogProceduresTest, AttachmentFolderIsStoredOnlyWhenOneWasChosen)
{
    // The stored folder has two roles here: it is where the dialog must start, and it is the value
    // that a cancelled dialog must leave in place.
    PutIniSetting("Default", "AttachmentPath", home.path());

    EXPECT_FALSE(ChooseAttachmentFolder());
    EXPECT_EQ(dialogs.folderAsked.start, home.path());
    EXPECT_EQ(dialogs.folderAsked.title, QStringLiteral("Select your e-mail attachments folder"));
    EXPECT_EQ(dialogs.folderAsked.help, 235);
    EXPECT_EQ(GetIniSetting("Default", "AttachmentPath"), home.path());

    // From here the fake chooses a folder instead of cancelling, so the result turns true and the
    // setting is replaced.
    dialogs.folderAnswer = QStringLiteral("/mail/attachments");
    EXPECT_TRUE(ChooseAttachmentFolder());
    EXPECT_EQ(GetIniSetting("Default", "AttachmentPath"), QStringLiteral("/mail/attachments"));
}

TEST_F(DialogProceduresTest, PrinterAvailableSaysSoWhenThePrinterCannotBeReached)
{
    EXPECT_FALSE(PrinterAvailable());
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("There seems to be a problem with your printer.  Please check "
                                                   "your printer setup and try your request again."));
    EXPECT_EQ(messages.last().title, QStringLiteral("Printer Error"));
    EXPECT_EQ(messages.last().icon, MessageIcon::Critical);
    EXPECT_EQ(messages.last().buttons, MessageButtons::OK);

    dialogs.printer = QStringLiteral("Office");
    EXPECT_TRUE(PrinterAvailable());
    // The count is still the 1 from the failed call above, so a printer that can be reached adds
    // no message.
    EXPECT_EQ(messages.calls().size(), 1u);
}

// With no system printer the set-up dialog is offered first; a PDF file chosen there prints.
TEST_F(DialogProceduresTest, PrinterAvailableOffersTheSetUpWithoutASystemPrinter)
{
    dialogs.setupChoice = QStringLiteral("/home/user/study.pdf");
    dialogs.acceptSetup = true;
    EXPECT_TRUE(PrinterAvailable());
    // One entry means the set-up was shown once and not again after it was accepted; 64 is the
    // flag value the printer check hands to it.
    EXPECT_EQ(dialogs.setups, std::vector<std::int16_t>{64});
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(DialogProceduresTest, PrinterDialogPassesItsFlags)
{
    ShowPrinterDialog(64);
    EXPECT_EQ(dialogs.setups, std::vector<std::int16_t>{64});
}

TEST_F(DialogProceduresTest, HelpOpensTheTopicOfTheContextIdOrKeyword)
{
    RecordingHelp services;
    ShowHelpContext(6900);
    ShowHelpTopic(25);
    ShowHelpTopic(QStringLiteral("Portfolio"));
    // The number overload of ShowHelpTopic ends up in the same list as ShowHelpContext, in call
    // order, while the string overload goes to the keywords. The outer parentheses keep the macro
    // from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(services.contexts, (std::vector<std::int32_t>{6900, 25}));
    EXPECT_EQ(services.keywords, std::vector<QString>{QStringLiteral("Portfolio")});
}

TEST_F(DialogProceduresTest, ShellFailureShowsTheOneMessage)
{
    FakeShellService services;
    OpenWithShell(QStringLiteral("https://example.com/"));
    EXPECT_TRUE(messages.calls().empty());

    services.opens = false;
    OpenWithShell(QStringLiteral("javascript:alert(1)"));
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Error launching Internet browser"));
    EXPECT_EQ(messages.last().buttons, MessageButtons::OK);
    // The list counts attempts, not successes: the refused second address is recorded too, which
    // makes 2.
    EXPECT_EQ(services.opened.size(), 2u);
}

} // namespace
