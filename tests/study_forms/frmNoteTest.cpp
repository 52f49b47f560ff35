// The note window: its two pages, its one report as it closes, and the note it saves
// for its study.

#include "FakeMessageService.h"
#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "FakeMainWindowService.h"
#include "MenuRouting.h"
#include "TempHome.h"

#include "study/VdxFile.h"
#include "study/clsTRS.h"
#include "study/forms/QtStudyWindows.h"
#include "study/forms/frmNote.h"

#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "library/CurrentLibrary.h"
#include "platform/db/Database.h"
#include "platform/runtime/Convert.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/gelButtonPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

using V = rt::Variant;
// Stands between the two pages in the one stored text: notes, separators, description.
const QString SS = note::Separators;

// Puts an event manager of its own in place and records each report of the note window as a pair
// of tag and note text. The tests then check how many reports came and which.
class NoteWindow : public ::testing::Test {
protected:
    NoteWindow()
    {
        // Must come before the window is opened, since the window has no other link to this bus:
        // open() hands it only the note.
        setEventMgr(&bus);
        event = bus.GetEventHandleFromId(V("NoteEvent"));
        subscription = event->notification.connect([this](const QString& tag, const rt::Variant& parameter) {
            // The parameter carries a collector. Its note is copied out as text at once, so the
            // record does not depend on what happens to the collector later.
            const auto bag = std::dynamic_pointer_cast<clsCollector>(parameter.object());
            reports.emplace_back(tag, rt::CStr(bag->item(QStringLiteral("note"))));
        });
    }
    // The body runs before the members are destroyed, so the program-wide pointer is cleared while
    // the bus still exists.
    ~NoteWindow() override { setEventMgr(nullptr); }

    // The window is created without a parent. The QPointer turns null once it is deleted, which is
    // how the tests see that it is gone.
    QPointer<frmNote> open(const QString& noteText)
    {
        auto bag = std::make_shared<clsCollector>();
        bag->add(V("Ashgrove Instruments"), QStringLiteral("Name"));
        bag->add(V(noteText), QStringLiteral("note"));
        QPointer<frmNote> window = new frmNote(bag);
        window->showNote();
        return window;
    }

    // The result of the lookup is dereferenced straight away, so the name must be that of an
    // existing page.
    static QPlainTextEdit& page(frmNote& window, const char* name)
    {
        return *window.findChild<QPlainTextEdit*>(QString::fromLatin1(name));
    }

    static QString label(frmNote& window, const char* name)
    {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    TempHome home;
    FakeMessageService messages;
    clsEventMgr bus;
    std::shared_ptr<clsEvent> event;
    clsEvent::Subscription subscription;
    std::vector<std::pair<QString, QString>> reports;
};

TEST_F(NoteWindow, OpensWithBothPagesAndSwitchesBetweenThem)
{
    const QPointer<frmNote> window = open(QStringLiteral("Buy below 30") + SS + QStringLiteral("Makes gauges"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Notes for : Ashgrove Instruments"));
    EXPECT_EQ(page(*window, "txtNotes").toPlainText(), QStringLiteral("Buy below 30"));
    EXPECT_EQ(page(*window, "txtDescription").toPlainText(), QStringLiteral("Makes gauges"));
    EXPECT_EQ(label(*window, "lblTitle"), QStringLiteral("Notes:"));
    // The window's own idea of the shown page must be the same object as the notes box, not just
    // one with equal text.
    EXPECT_EQ(window->shownTextBox(), &page(*window, "txtNotes"));
    EXPECT_TRUE(page(*window, "txtNotes").isVisible());
    window->grab().save(QStringLiteral(VELDRIN_BINARY_DIR "/frmNote-notes.png"));

    // The picture's signal and switchPage() lead to the same switch. The test goes forward with
    // the one and back with the other.
    Q_EMIT window->findChild<ButtonPicture*>(QStringLiteral("picPage"))->clicked();
    EXPECT_EQ(window->shownPage(), 1);
    EXPECT_EQ(label(*window, "lblTitle"), QStringLiteral("Description:"));
    EXPECT_TRUE(page(*window, "txtDescription").isVisible());
    EXPECT_FALSE(page(*window, "txtNotes").isVisible());
    window->grab().save(QStringLiteral(VELDRIN_BINARY_DIR "/frmNote-description.png"));

    window->switchPage();
    EXPECT_EQ(window->shownPage(), 0);
    // The window was not closed here, so it is deleted while the bus is still there to take its
    // report.
    delete window.data();
}

// A text without separators belongs to the notes page as a whole. Closing saves it with the
// separators added, although nothing was edited.
TEST_F(NoteWindow, ANoteWithoutSeparatorsIsAllNotesAndIsSavedWithThem)
{
    const QPointer<frmNote> window = open(QStringLiteral("Only notes"));
    EXPECT_EQ(page(*window, "txtDescription").toPlainText(), QString());
    window->close();
    QApplication::processEvents();
    // Stops the test before reports[0] is read from an empty list.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], std::make_pair(QStringLiteral("Save"), QStringLiteral("Only notes") + SS));
}

// One way of closing the window and the tag it must report. The way is a plain function pointer,
// so the lambdas below cannot capture anything and get the window as their argument.
struct CloseCase {
    const char* name;
    void (*close)(frmNote&);
    const char* tag;
};

class NoteWindowCloses : public NoteWindow, public ::testing::WithParamInterface<CloseCase> {};

// Several steps of a closing window could each send a report, such as the button, the close event
// and the destructor. Whatever the way, exactly one may arrive.
TEST_P(NoteWindowCloses, ReportsOnceWithTheEditedText)
{
    const QPointer<frmNote> window = open(QString());
    page(*window, "txtNotes").setPlainText(QStringLiteral("Typed"));
    GetParam().close(*window);
    QApplication::processEvents();
    // processEvents() leaves deferred deletions waiting, so they are sent explicitly. Without this
    // the pointer could still be set when it is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    ASSERT_EQ(reports.size(), 1u);
    // The edited text comes with a Close report too, so the tag alone tells a listener whether to
    // keep it.
    EXPECT_EQ(reports[0], std::make_pair(QString::fromLatin1(GetParam().tag), QStringLiteral("Typed") + SS));
}

// Only Cancel and Escape give up the edits. The close box, the study closing and even a plain
// delete all save. The names become part of the test names, so they are single words.
INSTANTIATE_TEST_SUITE_P(
    Ways, NoteWindowCloses,
    ::testing::Values(CloseCase{"SaveButton", [](frmNote& w) { w.findChild<gelButtonPanel*>()->okClick(); }, "Save"},
                      CloseCase{"CancelButton", [](frmNote& w) { w.findChild<gelButtonPanel*>()->cancelClick(); }, "Close"},
                      CloseCase{"Escape", [](frmNote& w) {
                                    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                                    QApplication::sendEvent(&w, &escape);
                                }, "Close"},
                      CloseCase{"CloseBox", [](frmNote& w) { w.close(); }, "Save"},
                      CloseCase{"ItsStudy", [](frmNote& w) { w.closeNote(); }, "Save"},
                      CloseCase{"TakenDown", [](frmNote& w) { delete &w; }, "Save"}),
    [](const auto& test) { return std::string(test.param.name); });

// A text of that many characters in lines of a hundred: one line of megabytes would
// take the text box minutes to lay out.
QString linesOf(qsizetype length)
{
    QString text(length, QLatin1Char('n'));
    // The newline replaces a character instead of being inserted, so the length stays exact. A
    // text of 250 has its breaks at 99 and 199.
    for (qsizetype at = 99; at < length; at += 100)
        text[at] = QLatin1Char('\n');
    return text;
}

// One character past the cap across both pages and their separators.
struct TooLongCase {
    const char* name;
    void (*close)(frmNote&);
};

class NoteWindowTooLong : public NoteWindow, public ::testing::WithParamInterface<TooLongCase> {};

// The window refuses to close while the note is over the cap, reports nothing and shows a message.
// The same way of closing works once a single character is taken out.
TEST_P(NoteWindowTooLong, IsNotSavedAndStaysOpenUntilShortened)
{
    const QPointer<frmNote> window = open(QString());
    // Leaves room for the separators and ten more characters. The eleven of the description put
    // the whole one over the cap, and ten meet it exactly.
    const qsizetype notes = vdxfile::MaxTextBytes - SS.size() - 10;
    page(*window, "txtNotes").setPlainText(linesOf(notes));
    page(*window, "txtDescription").setPlainText(QString(11, QLatin1Char('d')));
    GetParam().close(*window);
    QApplication::processEvents();
    // Checked before the window is used again below, as a closed window would leave a null
    // pointer.
    ASSERT_FALSE(window.isNull()) << "still open";
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("This note is too long to save: a note holds at most 4 MB.  Shorten "
                                                   "it, or press Cancel to keep the note as it was."));

    page(*window, "txtDescription").setPlainText(QString(10, QLatin1Char('d'))); // at the cap
    GetParam().close(*window);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, QStringLiteral("Save"));
    // The saved text fills the cap to the last character, so the separators count towards it and
    // the limit itself is allowed.
    EXPECT_EQ(reports[0].second.size(), vdxfile::MaxTextBytes);
}

// Only ways that save and can be refused belong here. Closing with the study cannot be refused and
// has its own test below.
INSTANTIATE_TEST_SUITE_P(
    Ways, NoteWindowTooLong,
    ::testing::Values(TooLongCase{"SaveButton", [](frmNote& w) { w.findChild<gelButtonPanel*>()->okClick(); }},
                      TooLongCase{"CloseBox", [](frmNote& w) { w.close(); }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(NoteWindow, ATooLongNoteClosedWithItsStudyIsDropped)
{
    const QPointer<frmNote> window = open(QStringLiteral("Stored"));
    // The notes alone are as long as the cap, so the separators push the whole over it.
    page(*window, "txtNotes").setPlainText(linesOf(vdxfile::MaxTextBytes));
    window->closeNote();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    ASSERT_EQ(reports.size(), 1u);
    // The study is going, so the window cannot stay open to ask for a shorter text. It closes with
    // the tag that keeps the stored note, not with a cut one.
    EXPECT_EQ(reports[0].first, QStringLiteral("Close")) << "the stored note stays";
}

// Both pages have text, so a command that went to the hidden page would show up in it.
TEST_F(NoteWindow, EditWorksOnTheShownPage)
{
    const QPointer<frmNote> window = open(QStringLiteral("alpha") + SS + QStringLiteral("beta"));
    window->switchPage();
    // Cut needs a selection, and only the description has one.
    page(*window, "txtDescription").selectAll();
    QMenu* edit = nullptr;
    for (QAction* menu : window->findChild<QMenuBar*>()->actions())
        if (menu->text() == QLatin1String("&Edit"))
            edit = menu->menu();
    ASSERT_TRUE(edit);
    edit->actions().at(0)->trigger(); // Cut
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("beta"));
    EXPECT_EQ(page(*window, "txtDescription").toPlainText(), QString());
    EXPECT_EQ(page(*window, "txtNotes").toPlainText(), QStringLiteral("alpha"));
    // Pastes what Cut has just left on the clipboard, which brings the page back to its first
    // text.
    edit->actions().at(2)->trigger(); // Paste
    EXPECT_EQ(page(*window, "txtDescription").toPlainText(), QStringLiteral("beta"));
    delete window.data();
}

// Finds the menu by its title with the access key mark included. It gives null when there is none,
// so callers check before use.
QMenu* windowsMenu(QWidget& window)
{
    for (QAction* menu : window.findChild<QMenuBar*>()->actions())
        if (menu->text() == QLatin1String("&Windows"))
            return menu->menu();
    return nullptr;
}

TEST_F(NoteWindow, AnAmpersandInAWindowTitleIsShownInTheWindowsMenu)
{
    QMdiArea area;
    auto* company = new QWidget;
    company->setWindowTitle(QStringLiteral("S & P Fund"));
    area.addSubWindow(company);
    const QPointer<frmNote> window = open(QStringLiteral("alpha"));
    // The note window becomes a child of the area and goes with it at the end of the test, while
    // the bus still stands.
    area.addSubWindow(window.data());
    QMenu* windows = windowsMenu(*window);
    ASSERT_TRUE(windows);

    // The list of windows is made when the menu is about to open. Emitting the signal does that
    // without putting a menu on the screen.
    Q_EMIT windows->aboutToShow();

    QStringList entries;
    // In a menu text a single & marks the access key, so a real one must be doubled: "S & P Fund"
    // is entered as "S && P Fund".
    for (const QAction* entry : windows->actions())
        entries << entry->text();
    // Numbered as every Windows menu lists them, then the window's own item.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("&1 S && P Fund"),
                                    QStringLiteral("&2 Notes for : Ashgrove Instruments"),
                                    QStringLiteral("&Close All")}));
    EXPECT_FALSE(windows->actions().at(0)->isChecked());

    // Opened again, the list is made afresh, not added to.
    Q_EMIT windows->aboutToShow();
    // Two windows and Close All. A list that was added to would have grown beyond three.
    EXPECT_EQ(windows->actions().size(), 3);
}

TEST_F(NoteWindow, CloseAllGoesToTheCommandRouter)
{
    // The router is built on this service, so the service comes first.
    FakeMainWindowService mainWindow;
    RecordingRouter router{mainWindow};
    const QPointer<frmNote> window = open(QStringLiteral("alpha"));
    QMenu* windows = windowsMenu(*window);
    ASSERT_TRUE(windows);
    // Fills the menu first, since Close All is looked up as its last item.
    Q_EMIT windows->aboutToShow();
    windows->actions().last()->trigger();
    // The caption arrives with its access key mark, and just once.
    EXPECT_EQ(router.captions, QStringList{QStringLiteral("&Close All")});
}

// Its titles carry the main window's access keys; its own items are the Edit ones and
// the help topics, and every other item reaches the command router by a caption it acts on.
TEST_F(NoteWindow, EveryMenuItemIsActedOnByTheWindowOrTheRouter)
{
    FakeMainWindowService mainWindow;
    RecordingRouter router{mainWindow};
    const QPointer<frmNote> window = open(QStringLiteral("alpha"));
    QMenuBar& bar = *window->findChild<QMenuBar*>();
    EXPECT_EQ(MenuTitles(bar), (QStringList{"&File", "&Edit", "&Options", "&Windows", "&Help"}));
    // The captions the window handles itself. They are compared as text, access key marks
    // included, so a renamed item has to be changed here as well.
    const QStringList own{"Cu&t", "&Copy", "&Paste", "&Help", "Begin a new TRS", "Use the Judgement Audit",
                          "Add Stocks to a Portfolio", "Import Data", "Use the Stock Library", "Change Stock Prices",
                          "Change Number of Shares in a Portfolio", "Add Notes to a Stock", "Compare a Stock",
                          "Challenge a Stock", "Backup My Data"};
    const MenuRouting routing = ChooseEveryRoutedItem(bar, router, own);
    // An item in this list would be one that does nothing when chosen.
    EXPECT_EQ(routing.actedOnByNeither, QStringList());
    // The other direction: an entry of own that is no longer in the menu.
    EXPECT_EQ(routing.ownMissing, QStringList());
    // Names one item that must have gone through the router, so the empty lists above do not stand
    // alone.
    EXPECT_TRUE(routing.routed.contains(QStringLiteral("&About Veldrin ...")));
    delete window.data();
}

// ---- with its study ----

TEST_F(NoteWindow, TheStudySavesItsNoteAndReadsItBackAfterReopening)
{
    BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("vd.mdb")), {TenYearCompany()});
    // The library and the study windows are reached through program-wide pointers to objects of
    // this test. Both are cleared at the end, before those objects go.
    setCurrentLibrary(built.database.get());
    QtStudyWindows windows;
    setStudyWindows(&windows);
    const std::int32_t id = built.companyIds.at(0);
    {
        clsTRS trs;
        ASSERT_TRUE(trs.DBtoTRS(id));
        // Note windows of earlier tests may still stand: this study's is the new one.
        const QWidgetList before = QApplication::topLevelWidgets();
        trs.ViewNote();
        frmNote* window = nullptr;
        // Takes the note window that was not there before ViewNote(). The earlier ones are only
        // compared by address.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* note = qobject_cast<frmNote*>(top); note && !before.contains(top))
                window = note;
        ASSERT_TRUE(window);
        // The text is only typed. The test never saves or closes the window, leaving that to the
        // end of the study's scope.
        page(*window, "txtNotes").setPlainText(QStringLiteral("Check the backlog"));
    } // closing the company closes its note window, which saves
    // Lets the closed window be deleted before the study is read again.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A second study object, so the note can only come from the library and not from memory.
    clsTRS reopened;
    ASSERT_TRUE(reopened.DBtoTRS(id));
    EXPECT_TRUE(reopened.hasnote);
    // The stored text has the separators although no description was written.
    EXPECT_EQ(reopened.getCompanyData(29), V(QStringLiteral("Check the backlog") + SS));
    setStudyWindows(nullptr);
    setCurrentLibrary(nullptr);
}

} // namespace
