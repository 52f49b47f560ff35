/*
 * Drives the file and colour dialogs, the printer name, the shell and the help service without a
 * user. A dialog call returns only when its dialog closes, so a test first queues its answer with
 * onNextDialog and then calls the service; the answer runs in the dialog's own event loop. A
 * Watchdog closes whatever is left unanswered. The shell and help services are given a function
 * that records each address and returns a chosen answer, so no browser or document viewer starts.
 */
#include "frame/forms/QtCommonDialogService.h"
#include "frame/forms/QtHelpService.h"
#include "frame/forms/QtShellService.h"

#include "FakeMessageService.h"
#include "QtPrinters.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The permissions are set after the content is written, so a file can also be made without write
// permission. A failed open ends only this helper, not the calling test, though the test is marked
// as failed.
void writeFile(const QString& path, QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    file.setPermissions(permissions);
}

// Runs the step on the next modal dialog of that type once it shows.
template <typename Dialog>
void onNextDialog(std::function<void(Dialog&)> step, int tries = 0)
{
    // Looks every 10 ms, 301 times at most, so it gives up after about three seconds. A modal
    // window of another type counts as not yet there. The step is captured by value because this
    // function has returned long before the timer fires.
    QTimer::singleShot(10, [step, tries] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget()))
            step(*dialog);
        else if (tries < 300)
            onNextDialog<Dialog>(step, tries + 1);
    });
}

// Closes, one every few seconds, the dialogs that the test failed to answer, so that a fault fails the test
// instead of hanging it.
class Watchdog {
public:
    Watchdog()
    {
        // The cast gives null when no modal dialog is open, and that tick then does nothing. The
        // connection ends with the timer, so no tick comes after the test.
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        // The period counts from the Watchdog's construction, not from the moment a dialog opens.
        m_timer.start(3000);
    }

private:
    QTimer m_timer;
};

// The names the dialog lists in its current folder, once the folder has been read.
QStringList listedNames(QFileDialog& dialog, int expected)
{
    // Found by the object name used inside Qt's own file dialog. Without such a view the result is
    // an empty list.
    auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    QStringList names;
    QElapsedTimer clock;
    clock.start();
    // The file dialog's model reads the folder in the background, so the rows arrive only while
    // events are processed. The wait ends once enough names are there or after five seconds.
    while (view && clock.elapsed() < 5000) {
        // Each round reads all rows anew, so names from the round before must go first.
        names.clear();
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row)
            names.append(view->model()->index(row, 0, root).data().toString());
        // More names than expected also end the wait, and the caller's comparison then shows the
        // surplus.
        if (names.size() >= expected)
            break;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Sorting makes the result independent of the view's order. Capitals come first, so "A.MDB"
    // stands before "b.mdb".
    names.sort();
    return names;
}

// Types the name into the file name box, as a user does, and presses the dialog's OK.
void typeAndAccept(QFileDialog& dialog, const QString& name)
{
    // This name also belongs to Qt's own dialog; a native dialog of the platform has no such
    // widget.
    auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nameBox, nullptr);
    nameBox->setText(name);
    // Through QDialog: the file dialog's own accept() is protected.
    static_cast<QDialog&>(dialog).accept();
}

TEST(NameFiltersFromPairs, TurnsDescriptionAndPatternPairsIntoDialogFilters)
{
    // Patterns separated by semicolons become patterns separated by blanks. A description without
    // a pattern gives no filter.
    const struct {
        const char* pairs;
        QStringList filters;
    } cases[] = {
        {"Text File|*.txt", {"Text File (*.txt)"}},
        {"Company File|*.TRS|All Files|*.*", {"Company File (*.TRS)", "All Files (*.*)"}},
        {"Studies|*.trs;*.sdf", {"Studies (*.trs *.sdf)"}},
        {"Dangling", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameFiltersFromPairs(QString::fromUtf8(c.pairs)), c.filters) << c.pairs;
}

// Each test gets a new folder with two library files whose extensions differ in case and one text
// file that the library filter must hide.
class FileDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        writeFile(dir.filePath("A.MDB"));
        writeFile(dir.filePath("b.mdb"));
        writeFile(dir.filePath("c.txt"));
    }

    QTemporaryDir dir;
    QtCommonDialogService service;
    Watchdog watchdog;
};

TEST_F(FileDialogTest, OpenListsPatternsWithoutRegardToCaseAndGivesTheChosenFile)
{
    QStringList listed;
    // Queued before openFile, which blocks until the dialog closes. The captured references stay
    // valid because the step runs inside that call.
    onNextDialog<QFileDialog>([&](QFileDialog& dialog) {
        // The list is read before the answer, as accepting closes the dialog.
        listed = listedNames(dialog, 2);
        typeAndAccept(dialog, QStringLiteral("A.MDB"));
    });
    const QString chosen = service.openFile({"Open Library", "mdb", dir.path(), QString(), "Library|*.mdb"});
    // The pattern "*.mdb" finds "A.MDB" too, while "c.txt" is left out.
    EXPECT_EQ(listed, (QStringList{"A.MDB", "b.mdb"}));
    EXPECT_EQ(chosen, dir.filePath("A.MDB"));
}

TEST_F(FileDialogTest, SaveAddsTheDefaultExtensionAndNeverAsksAboutOverwriting)
{
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"report", "report.mdb"}, // a new name gets the extension
        {"b.mdb", "b.mdb"},       // an existing file is taken as it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Only the file dialog gets an answer. A question about overwriting would stay open until
        // the Watchdog rejected it, and "b.mdb" would not come back as chosen.
        onNextDialog<QFileDialog>([&](QFileDialog& dialog) {
            typeAndAccept(dialog, QString::fromUtf8(c.typed));
        });
        // The extension is given here with its point and in the other tests without; "report" must
        // still become "report.mdb" with a single point.
        const QString chosen = service.saveFile({"Save Library", ".mdb", dir.path(), QString(), "Library|*.mdb"});
        EXPECT_EQ(chosen, dir.filePath(QString::fromUtf8(c.expected)));
    }
}

// The path must exist: a name in a folder that is not there is refused with a word,
// and the dialog asks again with the name typed, until a folder that exists or Cancel.
TEST_F(FileDialogTest, AFolderThatDoesNotExistIsToldAndAskedAgain)
{
    FakeMessageService messages;
    const struct {
        const char* name;
        const char* second; // typed in the dialog shown again; "" cancels it
        const char* expected;
    } cases[] = {
        {"then a folder that exists", "x.pdf", "x.pdf"},
        {"then cancel", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rows share one message service, so the count before the row shows which message is
        // new.
        const std::size_t before = messages.calls().size();
        QString retyped;
        onNextDialog<QFileDialog>([&](QFileDialog& first) {
            typeAndAccept(first, QStringLiteral("nodir/x.pdf"));
            // Queued only after the first answer, so that it meets the dialog shown again and not
            // the first one.
            onNextDialog<QFileDialog>([&](QFileDialog& again) {
                // Read before anything is typed, to see the name that the service itself put back.
                retyped = again.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                if (*c.second)
                    typeAndAccept(again, QString::fromUtf8(c.second));
                else
                    again.reject();
            });
        });
        const QString chosen = service.saveFile({"Print to File", "pdf", dir.path(), QString(), "PDF File|*.pdf"});
        EXPECT_EQ(chosen, *c.expected ? dir.filePath(QString::fromUtf8(c.expected)) : QString());
        EXPECT_EQ(retyped, QStringLiteral("x.pdf")) << "the name typed, in the folder the user was in";
        ASSERT_EQ(messages.calls().size(), before + 1);
        EXPECT_EQ(messages.last().title, QStringLiteral("Print to File"));
        EXPECT_EQ(messages.last().text, QDir::toNativeSeparators(dir.filePath(QStringLiteral("nodir"))) +
                                            QStringLiteral("\nThe folder does not exist.  Please check the name "
                                                           "and try again."));
        // Being told of the missing folder must not create it.
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nodir"))));
    }
}

TEST_F(FileDialogTest, CancelGivesTheEmptyText)
{
    onNextDialog<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    // A file name is proposed to the dialog, yet Cancel must not hand it back.
    EXPECT_EQ(service.openFile({"Open", "mdb", dir.path(), "A.MDB", "Library|*.mdb"}), QString());
}

TEST(ColourDialog, AnswersBlueGreenRedAndTheGivenColourAfterCancel)
{
    Watchdog watchdog;
    QtCommonDialogService service;
    onNextDialog<QColorDialog>([](QColorDialog& dialog) {
        dialog.setCurrentColor(QColor(0, 0, 255));
        dialog.accept();
    });
    // Red is in the lowest byte and blue in the highest, so QColor(0, 0, 255) comes back as
    // 0xFF0000.
    EXPECT_EQ(service.chooseColour(0x8000), 0xFF0000);

    onNextDialog<QColorDialog>([](QColorDialog& dialog) {
        dialog.setCurrentColor(QColor(0, 0, 255));
        dialog.reject();
    });
    // Blue was picked before the cancel; the answer is still the colour passed in.
    EXPECT_EQ(service.chooseColour(0x8000), 0x8000);
}

TEST(ProgramPrinter, WithoutPrintersItsNameIsEmpty)
{
    // The empty name can only be expected where no printer is installed, so other machines skip
    // the test.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    QtCommonDialogService service;
    EXPECT_EQ(service.printerName(), QString());
}

class ShellTest : public testing::Test {
protected:
    // The function given to the service writes to this fixture, so the service must not outlive
    // it. The flag is the answer the desktop gives to every request.
    QtShellService shellWith(bool desktopOpens)
    {
        return QtShellService([this, desktopOpens](const QUrl& url) {
            opened.push_back(url);
            return desktopOpens;
        });
    }

    QTemporaryDir dir;
    std::vector<QUrl> opened;
};

TEST_F(ShellTest, OpensOnlyWebAddressesAndPlainDocuments)
{
    writeFile(dir.filePath("report.pdf"));
    writeFile(dir.filePath("run.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeFile(dir.filePath("app.desktop"));
    // Blanks around an address are removed, and the scheme may be in capitals. An address without
    // a host or scheme is refused. Among files, "run.sh" has the execute permission and
    // "app.desktop" does not, yet both are refused, as are a folder and a missing file.
    const struct {
        QString text;
        QUrl expected; // empty: refused
    } cases[] = {
        {"https://example.com/quote?t=IBM", QUrl("https://example.com/quote?t=IBM")},
        {"  http://example.com/  ", QUrl("http://example.com/")},
        {"HTTPS://EXAMPLE.COM/", QUrl("HTTPS://EXAMPLE.COM/")},
        {dir.filePath("report.pdf"), QUrl::fromLocalFile(dir.filePath("report.pdf"))},
        {"file://" + dir.filePath("report.pdf"), QUrl()},
        {"ftp://example.com/", QUrl()},
        {"javascript:alert(1)", QUrl()},
        {"mailto:someone@example.com", QUrl()},
        {"https:///nohost", QUrl()},
        {"www.example.com", QUrl()},
        {dir.filePath("run.sh"), QUrl()},
        {dir.filePath("app.desktop"), QUrl()},
        {dir.path(), QUrl()},
        {dir.filePath("missing.pdf"), QUrl()},
        {"", QUrl()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The record belongs to the fixture and would otherwise still hold the address of the row
        // before.
        opened.clear();
        QtShellService shell = shellWith(true);
        EXPECT_EQ(shell.open(c.text), !c.expected.isEmpty());
        // The return value alone is not enough: a refused text must not have reached the desktop
        // at all.
        EXPECT_EQ(opened, c.expected.isEmpty() ? std::vector<QUrl>{} : std::vector<QUrl>{c.expected});
    }
}

TEST_F(ShellTest, ADesktopThatCannotOpenIsAFailure)
{
    QtShellService shell = shellWith(false);
    EXPECT_FALSE(shell.open("https://example.com/"));
    // The address was passed on once, and the desktop's refusal is the result; there is no second
    // try.
    EXPECT_EQ(opened.size(), 1u);
}

class HelpTest : public testing::Test {
protected:
    // The temporary folder serves as the help folder, so a test decides by writeFile which pages
    // exist.
    QtHelpService helpWith(bool desktopOpens)
    {
        return QtHelpService(dir.path(), [this, desktopOpens](const QUrl& url) {
            opened.push_back(url);
            return desktopOpens;
        });
    }

    QTemporaryDir dir;
    FakeMessageService messages;
    std::vector<QUrl> opened;
};

TEST_F(HelpTest, AContextIdOpensItsOwnPage)
{
    writeFile(dir.filePath("235.html"));
    // The page's file name is the context number with ".html".
    helpWith(true).showContext(235);
    EXPECT_EQ(opened, std::vector<QUrl>{QUrl::fromLocalFile(dir.filePath("235.html"))});
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(HelpTest, AMissingTopicOrAFailedOpenSaysSo)
{
    writeFile(dir.filePath("25.html"));
    // There is no "6900.html", so the desktop is not asked and only the message appears.
    helpWith(true).showContext(6900);
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("The help topic 6900 could not be found."));

    // This page exists but the desktop refuses it, which gives a different message. The messages
    // add up through the test, hence the counts 1, 2 and 3.
    helpWith(false).showContext(25);
    ASSERT_EQ(messages.calls().size(), 2u);
    // With no desktop to open it, the page's file is named for the user to open by hand.
    EXPECT_EQ(messages.last().text, QStringLiteral("The help topic 25 could not be opened. Open the file %1 in a web "
                                                   "browser.")
                                        .arg(dir.filePath("25.html")));

    writeFile(dir.filePath("index.html"));
    helpWith(false).showKeyword("Portfolio");
    ASSERT_EQ(messages.calls().size(), 3u);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("The help index could not be opened. Open the file %1 in a web browser.")
                  .arg(dir.filePath("index.html")));
}

TEST_F(HelpTest, AKeywordOpensTheIndexAtThatKeyword)
{
    writeFile(dir.filePath("index.html"));
    helpWith(true).showKeyword("Portfolio");
    QUrl expected = QUrl::fromLocalFile(dir.filePath("index.html"));
    // The keyword travels as the fragment, so the address ends in "index.html#Portfolio".
    expected.setFragment("Portfolio");
    EXPECT_EQ(opened, std::vector<QUrl>{expected});
}

} // namespace
