// The library switches a user starts (compact, save a copy, open, create new, restore,
// copy another library in) first close the windows that work on the current library,
// each with its own save question; a refusal leaves everything as it was.
#include "FakePortfolioService.h"
#include "LibMgrTestSupport.h"
#include "LibraryBuilder.h"

#include "portfolio/forms/PortfolioDialogWindows.h"
#include "study/clsQNTData.h"
#include "checklist/forms/QuennetWindows.h"
#include "shell/forms/frmVeldrin.h"
#include "study/clsTRS.h"
#include "study/forms/QtStudyWindows.h"
#include "study/forms/frmNote.h"
#include "workspace/clsCompanies.h"
#include "workspace/forms/WorkspaceDialogs.h"
#include "workspace/forms/frmCompany.h"

#include "frame/PathProcedures.h"
#include "library/CurrentLibrary.h"
#include "platform/db/Database.h"
#include "platform/zip/ZipArchive.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The library switches under test. A new value also needs a case in run(),
// runWithFileDialogCancelled(), libraryAfter() and nameOf(), and an entry in the parameter lists.
enum class Operation { Compact, SaveCopy, Open, CreateNew, Restore, CopyIn };

// Must differ from the name the fixture company is built with, because the name read back tells a
// saved edit from a discarded one.
const QString EditedName = QStringLiteral("Ashgrove Edited");
const QString NoteText = QStringLiteral("Written before the switch");

// The ten-year company with a price and a flag added. The restore test counts on companies built
// this way being evaluated when it expects a Rova window.
CompanyFixture RovaReadyCompany()
{
    CompanyFixture company = TenYearCompany();
    company.columns.emplace_back(QStringLiteral("CurrentPrice"), rt::Variant(30.0f));
    company.columns.emplace_back(QStringLiteral("SyncOutlierFlag"), rt::Variant(true));
    return company;
}

// The first company's name and its note in a library file, read while the file is not
// held, else through the library that holds it.
struct Written {
    // Empty when the library has no such company; the note is empty when its row is missing or
    // null.
    QString name;
    QString note;
};

// Takes a library that is already open, so it works both on the current one and on one opened just
// for reading. The end of each result is tested before its field is touched.
Written readBack(db::Database& library, std::int32_t companyId)
{
    Written written;
    db::Snapshot company =
        library.openQuery(QStringLiteral("SELECT Name FROM Company WHERE CompanyId = ?"), {rt::Variant(companyId)});
    written.name = company.eof() ? QString() : company.field(0).toString();
    db::Snapshot note =
        library.openQuery(QStringLiteral("SELECT note FROM Notes WHERE Companyid = ?"), {rt::Variant(companyId)});
    written.note = note.eof() || note.field(0).isNull() ? QString() : note.field(0).toString();
    return written;
}

// Builds a program folder with a current library of two companies, a second library beside it, and
// an old library and an archive outside it. The windows and services the switches have to close
// are registered for the whole process, so the destructor must take each of them back.
class LibrarySwitch : public testing::Test {
protected:
    LibrarySwitch()
    {
        {
            // The inner block destroys the built library object before the manager opens the same
            // file further down.
            CompanyFixture second = RovaReadyCompany();
            second.name = QStringLiteral("Second Instruments");
            second.ticker = QStringLiteral("SEC");
            BuiltLibrary built =
                BuildLibrary(program.file(QStringLiteral("vd.mdb")), {RovaReadyCompany(), second});
            // The ids come in the order in which the companies were passed.
            companyId = built.companyIds.at(0);
            secondId = built.companyIds.at(1);
        }
        MakeLibrary(program.file(QStringLiteral("other.mdb")), QStringLiteral("Other"));
        MakeLibrary(outside.filePath(QStringLiteral("old.mdb")), QStringLiteral("Old"));
        writeArchive();
        program.manager.LibOpenInitialDBFromIni();
        EXPECT_EQ(CurrentLibraryPath, program.file(QStringLiteral("vd.mdb")));
        // Opening the first library leaves its own events and dialog requests behind; cleared
        // here, the tests see those of their operation alone.
        program.databaseEvents.clear();
        program.dialogs.openRequests.clear();

        // These registrations hand out pointers to members of this fixture, so they must not
        // outlive it.
        setCompanies(&registry);
        RegisterWorkspaceDialogs();
        setStudyWindows(&notes);
        portfolios.makeRova = [this] { return portfolioWindows.newRova(); };
        setCheckListService(&checkLists);
        main = std::make_unique<frmVeldrin>(&program.manager);
        // The unique_ptr owns this window. If closing deleted it as well, it would be destroyed
        // twice.
        main->setAttribute(Qt::WA_DeleteOnClose, false);
        main->resize(1200, 900);
        main->show();
        main->closeHome();
    }

    ~LibrarySwitch() override
    {
        // Cleared first, so that closing the windows raises no save question that no script
        // answers.
        for (frmCompany* company : main->findChildren<frmCompany*>())
            company->setBlnDirty(false);
        registry.CloseALL();
        main->close();
        main.reset();
        // Deletions put off by deleteLater happen here, while the services those windows may use
        // are still registered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setCheckListService(nullptr);
        setStudyWindows(nullptr);
        UnregisterWorkspaceDialogs();
        setCompanies(nullptr);
    }

    // Called from the constructor, but a function of its own because ASSERT_TRUE cannot be used in
    // a constructor.
    void writeArchive()
    {
        const QString source = outside.filePath(QStringLiteral("restored.mdb"));
        MakeLibrary(source, QStringLiteral("Restored"));
        QString error;
        ASSERT_TRUE(zipfile::WriteArchive(archive(), {{QStringLiteral("restored.mdb"), FileBytes(source)}}, error))
            << error.toStdString();
        // From here on the restored library exists inside the archive alone, so finding the file
        // later proves that it was unpacked.
        QFile::remove(source);
    }

    QString archive() const { return outside.filePath(QStringLiteral("restored.VDB")); }

    // The company window with an edited study and its note window open, the note typed.
    frmCompany& editStudyWithNote()
    {
        registry.OpenCompanyFormById(companyId);
        auto* company = dynamic_cast<frmCompany*>(registry.GetOpenCompanybyIdOrTicker(companyId));
        EXPECT_NE(company, nullptr);
        // The name is set directly on the study, so the window has to be marked as edited by hand.
        company->trs->Name = EditedName;
        company->setBlnDirty(true);
        company->trs->ViewNote();
        frmNote* note = openNote();
        EXPECT_NE(note, nullptr);
        if (note)
            note->shownTextBox()->setPlainText(NoteText);
        return *company;
    }

    // A closed note can remain a child of the main window until it is deleted; one that has
    // reported no longer counts as open.
    frmNote* openNote() const
    {
        for (frmNote* note : main->findChildren<frmNote*>())
            if (!note->reported())
                return note;
        return nullptr;
    }

    // Scripts the dialogs that choose what the operation works on, then runs it.
    void run(Operation operation)
    {
        // Dialogs are answered from a script, so the answers must be in place before the manager
        // is called.
        switch (operation) {
        case Operation::Compact:
            program.manager.CompactLibrary();
            break;
        case Operation::SaveCopy:
            program.dialogs.saveAnswers = {program.file(QStringLiteral("copy.mdb"))};
            program.manager.LibSaveCopyAs();
            break;
        case Operation::Open:
            program.dialogs.openAnswers = {program.file(QStringLiteral("other.mdb"))};
            program.manager.LibOpenExisting();
            break;
        case Operation::CreateNew:
            program.dialogs.saveAnswers = {program.file(QStringLiteral("new.mdb"))};
            program.manager.LibCreateNew();
            break;
        case Operation::Restore:
            // Restore also looks at the drives, so the folder with the archive is offered as one.
            program.window.drives = {outside.path()};
            program.dialogs.openAnswers = {archive()};
            program.manager.libRestore();
            break;
        case Operation::CopyIn:
            program.dialogs.openAnswers = {outside.filePath(QStringLiteral("old.mdb"))};
            program.manager.OfferToUseOldDB();
            break;
        }
        // No event loop runs in a test, so closed windows are deleted here, before the checks look
        // for them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Only the dialogs of the operation, each cancelled.
    void runWithFileDialogCancelled(Operation operation)
    {
        // No answer is scripted, and a file dialog without one counts as cancelled. Compact opens
        // none and so has nothing to do here.
        switch (operation) {
        case Operation::Compact:
            break;
        case Operation::SaveCopy:
            program.manager.LibSaveCopyAs();
            break;
        case Operation::Open:
            program.manager.LibOpenExisting();
            break;
        case Operation::CreateNew:
            program.manager.LibCreateNew();
            break;
        case Operation::Restore:
            program.window.drives = {outside.path()};
            program.manager.libRestore();
            break;
        case Operation::CopyIn:
            program.manager.OfferToUseOldDB();
            break;
        }
    }

    // The library that must be current after a completed operation. Saving a copy moves on to the
    // copy, while restoring and copying in bring the file into the program folder under its own
    // name, so old.mdb from outside becomes old.mdb there.
    static QString libraryAfter(Operation operation, const LibrarySwitch& test)
    {
        switch (operation) {
        case Operation::Compact:
            return test.program.file(QStringLiteral("vd.mdb"));
        case Operation::SaveCopy:
            return test.program.file(QStringLiteral("copy.mdb"));
        case Operation::Open:
            return test.program.file(QStringLiteral("other.mdb"));
        case Operation::CreateNew:
            return test.program.file(QStringLiteral("new.mdb"));
        case Operation::Restore:
            return test.program.file(QStringLiteral("restored.mdb"));
        case Operation::CopyIn:
            return test.program.file(QStringLiteral("old.mdb"));
        }
        return {};
    }

    // What the library that was current before holds now.
    Written previousLibrary() const
    {
        const QString path = program.file(QStringLiteral("vd.mdb"));
        // After compacting or a cancel vd.mdb is still the current library and is read through the
        // open connection. After the other operations nobody holds it, so it is opened read-only.
        if (CurrentLibrary() && SamePlace(CurrentLibrary()->path(), path))
            return readBack(*CurrentLibrary(), companyId);
        std::unique_ptr<db::Database> library = db::Database::open(path, db::OpenMode::ReadOnly);
        return readBack(*library, companyId);
    }

    // Counts by the start of the title, as the rest of it varies with the company. Other messages
    // of an operation are left out.
    int savedQuestions() const
    {
        int asked = 0;
        for (const MessageRequest& request : program.messages.calls())
            if (request.title.startsWith(QStringLiteral("Save Data for")))
                ++asked;
        return asked;
    }
    bool savedQuestionAsked() const { return savedQuestions() > 0; }

    // Declared first and so destroyed last, since the main window below works with its manager.
    ProgramUnderTest program;
    QTemporaryDir outside;
    std::int32_t companyId = 0;
    std::int32_t secondId = 0;
    clsCompanies registry;
    QtStudyWindows notes;
    PortfolioDialogWindows portfolioWindows;
    FakePortfolioService portfolios;
    QuennetWindows checkLists;
    // Reset in the destructor body, before the services it uses are unregistered.
    std::unique_ptr<frmVeldrin> main;
};

const Operation AllOperations[] = {Operation::Compact, Operation::Open,    Operation::SaveCopy,
                                   Operation::CreateNew, Operation::Restore, Operation::CopyIn};

// Has no default case, so a compiler can warn when a new operation lacks a name. The empty text is
// for values outside the enum.
const char* nameOf(Operation operation)
{
    switch (operation) {
    case Operation::Compact:
        return "compact";
    case Operation::SaveCopy:
        return "save a copy";
    case Operation::Open:
        return "open";
    case Operation::CreateNew:
        return "create new";
    case Operation::Restore:
        return "restore";
    case Operation::CopyIn:
        return "copy another library in";
    }
    return "";
}

// The alias below is the same class, but googletest groups parameterized tests by the name written
// in TEST_P. That gives the file dialog tests a suite of their own, with a parameter list that
// leaves Compact out.
class EachSwitch : public LibrarySwitch, public testing::WithParamInterface<Operation> {};
using EachSwitchWithAFile = EachSwitch;

TEST_P(EachSwitch, SavingFirstKeepsTheEditsInThePreviousLibrary)
{
    editStudyWithNote();
    // One answer is enough: a single company window has edits, and the typed note is saved along
    // with it.
    program.messages.script({MessageAnswer::Yes});
    run(GetParam());

    EXPECT_TRUE(savedQuestionAsked());
    EXPECT_EQ(registry.Count(), 0);
    EXPECT_EQ(openNote(), nullptr);
    EXPECT_EQ(CurrentLibraryPath, libraryAfter(GetParam(), *this));
    // Read from vd.mdb, whichever library is current by now: the edits belong to the one they were
    // made in.
    const Written written = previousLibrary();
    EXPECT_EQ(written.name, EditedName);
    EXPECT_TRUE(written.note.contains(NoteText)) << written.note.toStdString();
}

TEST_P(EachSwitch, DiscardingRunsTheOperationWithoutTheEdits)
{
    editStudyWithNote();
    program.messages.script({MessageAnswer::No});
    run(GetParam());

    EXPECT_EQ(registry.Count(), 0);
    EXPECT_EQ(CurrentLibraryPath, libraryAfter(GetParam(), *this));
    // The edited name must not have reached the old library, which still holds the name it was
    // built with.
    EXPECT_EQ(previousLibrary().name, RovaReadyCompany().name);
}

TEST_P(EachSwitch, CancellingLeavesLibraryAndWindowsAsTheyWere)
{
    frmCompany& company = editStudyWithNote();
    // Comparing the pointer later, and not just the path, shows that the library was not closed
    // and opened again.
    db::Database* before = CurrentLibrary();
    program.messages.script({MessageAnswer::Cancel});
    run(GetParam());

    EXPECT_EQ(CurrentLibrary(), before);
    ASSERT_NE(CurrentLibrary(), nullptr);
    EXPECT_TRUE(CurrentLibrary()->isOpen());
    EXPECT_EQ(CurrentLibraryPath, program.file(QStringLiteral("vd.mdb")));
    // Windows react to these events, so a cancelled switch must not announce anything.
    EXPECT_TRUE(program.databaseEvents.isEmpty());
    EXPECT_EQ(registry.Count(), 1);
    EXPECT_TRUE(company.blnDirty());
    EXPECT_EQ(company.trs->Name, EditedName);
    EXPECT_NE(openNote(), nullptr);
    // The files the operations would have created, apart from other.mdb, which was there from the
    // start.
    for (const char* name : {"copy.mdb", "new.mdb", "restored.mdb", "old.mdb"})
        EXPECT_FALSE(QFile::exists(program.file(QString::fromLatin1(name)))) << name;
    EXPECT_EQ(RovaReadyCompany().name, previousLibrary().name);

    // The windows still work on the library: the study saves into it.
    program.messages.script({});
    // The script is empty now, so this save has to succeed without a question.
    EXPECT_TRUE(company.save());
    EXPECT_EQ(previousLibrary().name, EditedName);
}

TEST_P(EachSwitchWithAFile, ACancelledFileDialogKeepsEveryWindow)
{
    frmCompany& company = editStudyWithNote();
    // The file is chosen before any window is asked to close, so a cancel here costs the user
    // nothing and raises no save question.
    runWithFileDialogCancelled(GetParam());

    EXPECT_FALSE(savedQuestionAsked());
    EXPECT_EQ(registry.Count(), 1);
    EXPECT_TRUE(company.blnDirty());
    EXPECT_NE(openNote(), nullptr);
    EXPECT_EQ(CurrentLibraryPath, program.file(QStringLiteral("vd.mdb")));
}

std::string testName(const testing::TestParamInfo<Operation>& param)
{
    // Test names may not contain spaces, so "save a copy" becomes "save_a_copy".
    std::string name = nameOf(param.param);
    for (char& c : name)
        if (c == ' ')
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Operations, EachSwitch, testing::ValuesIn(AllOperations), testName);
// Compacting asks for no file.
INSTANTIATE_TEST_SUITE_P(Operations, EachSwitchWithAFile,
                         testing::Values(Operation::Open, Operation::SaveCopy, Operation::CreateNew,
                                         Operation::Restore, Operation::CopyIn),
                         testName);

TEST_F(LibrarySwitch, RestoreClosesRovaWindowsAndCheckListsBeforeTheSwitch)
{
    main->showPortById(-1);
    ASSERT_EQ(main->Rovas.Count(), 1) << "the company is evaluated";
    ASSERT_TRUE(checkLists.openCheckList(std::make_shared<clsQNTData>(), std::make_shared<clsTRS>(), false));
    // Stays -1 when the event never comes, so the check for 0 fails both then and when a window is
    // still open. With both windows open at that moment it would be 1 + 1 = 2.
    int openWhenPublished = -1;
    // The connection is kept in a variable so that it lasts through the run. It counts at the
    // moment of the announcement, because counts taken afterwards could not show the order.
    auto subscription = program.databaseEvent->notification.connect([&](const QString& tag, const rt::Variant&) {
        if (tag == QLatin1String("Available"))
            openWhenPublished = main->Rovas.Count() + checkLists.count();
    });

    run(Operation::Restore);

    EXPECT_EQ(openWhenPublished, 0);
    EXPECT_EQ(main->Rovas.Count(), 0);
    EXPECT_EQ(checkLists.count(), 0);
    EXPECT_EQ(CurrentLibraryPath, program.file(QStringLiteral("restored.mdb")));
}

// Two windows have unsaved edits. Cancelling the first question must end the whole operation, so
// exactly one question is recorded and both windows stay open with their edits.
TEST_F(LibrarySwitch, ACancelAsksNoFurtherWindow)
{
    frmCompany& first = editStudyWithNote();
    registry.OpenCompanyFormById(secondId);
    auto* second = dynamic_cast<frmCompany*>(registry.GetOpenCompanybyIdOrTicker(secondId));
    ASSERT_NE(second, nullptr);
    second->setBlnDirty(true);
    program.messages.script({MessageAnswer::Cancel});

    run(Operation::Compact);

    EXPECT_EQ(savedQuestions(), 1);
    EXPECT_EQ(registry.Count(), 2);
    EXPECT_TRUE(first.blnDirty());
    EXPECT_TRUE(second->blnDirty());
}

} // namespace
