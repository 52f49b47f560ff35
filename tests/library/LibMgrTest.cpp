#include "HostileSchema.h"
#include "LibMgrTestSupport.h"
#include "OlderDatabaseFiles.h"
#include "QtPrinters.h"

#include "frame/Places.h"
#include "frame/Settings.h"
#include "library/CurrentLibrary.h"
#include "library/LibraryChecks.h"
#include "library/LibraryUpgrade.h"
#include "platform/db/Database.h"
#include "platform/runtime/Error.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString OpenFailed = QStringLiteral("An error occurred while attempting to open your database!  ");
const QString RepairNotice = QStringLiteral("  The system will attempt to repair it.  It is recommended that "
                                            "you restore your database from a backup copy.");
const QString RepairFailed =
    QStringLiteral("An error occurred opening the database, repair was unsuccessful.  ");

QString setupValue(const char* key)
{
    return GetIniSetting(QStringLiteral("Setup"), QString::fromLatin1(key));
}

// One expected message: its start and its end (the engine's description lies between).
struct Said {
    QString starts;
    QString ends;
};

struct StartCase {
    const char* name;
    std::function<void(ProgramUnderTest&)> prepare; // [Setup] Database names vd.mdb
    std::vector<Said> messages;
    bool published;
};

TEST(LibMgrStart, OpensTheLibraryOfTheSettingsOrFallsBackToTheOpenOrNewWindow)
{
    // The file that stays open elsewhere in the locked case.
    std::unique_ptr<db::Database> holder;
    const std::vector<StartCase> cases{
        {"a later start",
         [](ProgramUnderTest& p) { MakeLibrary(p.file(QStringLiteral("vd.mdb"))); },
         {},
         true},
        {"the library file is missing", [](ProgramUnderTest&) {}, {}, false},
        {"the file is no database at all (not one of ours): nothing to repair",
         [](ProgramUnderTest& p) { MakeForeignFile(p.file(QStringLiteral("vd.mdb"))); },
         {{OpenFailed + QStringLiteral("3343 "), QString()}},
         false},
        {"the file is locked by another user: no repair",
         [&holder](ProgramUnderTest& p) {
             MakeLibrary(p.file(QStringLiteral("vd.mdb")));
             holder = db::Database::open(p.file(QStringLiteral("vd.mdb")), db::OpenMode::Exclusive);
         },
         {{OpenFailed + QStringLiteral("3045 "), QStringLiteral("")}},
         false},
        {"the file is a database but not a library",
         [](ProgramUnderTest& p) {
             db::Database::create(p.file(QStringLiteral("vd.mdb")))
                 ->execute(QStringLiteral("CREATE TABLE Other (x INTEGER)"));
         },
         {{QString(), QStringLiteral("vd.mdb doesnt appear to be a valid Veldrin database!")}},
         false},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramUnderTest program;
        const QString path = program.file(QStringLiteral("vd.mdb"));
        c.prepare(program);
        const QByteArray before = FileBytes(path);

        program.manager.LibOpenInitialDBFromIni();

        const QStringList texts = program.messageTexts();
        ASSERT_EQ(texts.size(), static_cast<qsizetype>(c.messages.size()))
            << texts.join(QLatin1Char('\n')).toStdString();
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_TRUE(texts[i].startsWith(c.messages[i].starts)) << texts[i].toStdString();
            EXPECT_TRUE(texts[i].endsWith(c.messages[i].ends)) << texts[i].toStdString();
            EXPECT_FALSE(c.messages[i].ends != RepairNotice &&
                         texts[i].contains(QStringLiteral("repair it")));
        }
        EXPECT_EQ(program.window.openOrNewShows, c.published ? 0 : 1);
        EXPECT_EQ(program.window.programEnds, c.published ? 0 : 1) << "quitting the window ends the program";
        if (c.published) {
            ASSERT_NE(CurrentLibrary(), nullptr);
            EXPECT_EQ(CurrentLibrary(), program.manager.theDatabase());
            EXPECT_EQ(CurrentLibrary()->path(), path);
            EXPECT_EQ(CurrentLibraryPath, path);
            EXPECT_EQ(setupValue("Database"), path);
            EXPECT_EQ(program.databaseEvents, QStringList{QStringLiteral("Available")});
        } else {
            EXPECT_EQ(FileBytes(path), before) << "a file that fails is left as it was";
            EXPECT_EQ(CurrentLibrary(), nullptr);
            EXPECT_TRUE(program.databaseEvents.isEmpty());
        }
        holder.reset();
    }
    EXPECT_EQ(CurrentLibrary(), nullptr) << "the manager takes its library along when it ends";
}

TEST(LibMgrStart, AnUnreadableSettingsFileIsToldAndTheProgramFolderLibraryStillOpens)
{
    ProgramUnderTest program;
    const QString path = program.file(QStringLiteral("vd.mdb"));
    MakeLibrary(path);
    ASSERT_TRUE(QFile::remove(program.file(QStringLiteral("vd.ini"))));
    ASSERT_TRUE(QDir(program.home.path()).mkdir(QStringLiteral("vd.ini")));
    LoadSettings();

    program.manager.LibOpenInitialDBFromIni();

    const QStringList texts = program.messageTexts();
    ASSERT_EQ(texts.size(), 1) << texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("The settings file "))) << texts[0].toStdString();
    EXPECT_EQ(program.window.openOrNewShows, 0) << "not told as an invalid library";
    ASSERT_NE(CurrentLibrary(), nullptr);
    EXPECT_EQ(CurrentLibrary()->path(), path);
}

// Said before any edit, rather than at the first save that fails.
void expectReadOnlyToldAtOpen(ProgramUnderTest& program, const QString& path)
{
    program.manager.LibOpenInitialDBFromIni();

    EXPECT_EQ(program.messageTexts(),
              QStringList{QStringLiteral("The library ") + path +
                          QStringLiteral(" can only be opened read-only.  Changes to it cannot be saved.")});
    EXPECT_EQ(program.messages.last().icon, MessageIcon::Exclamation);
    ASSERT_NE(CurrentLibrary(), nullptr) << "it can still be read";
    EXPECT_EQ(MarkerOf(*CurrentLibrary()), QStringLiteral("Marker"));
}

TEST(LibMgrStart, ALibraryOpenedOnlyForReadingIsToldAtOpen)
{
    ProgramUnderTest program;
    const QString path = program.file(QStringLiteral("vd.mdb"));
    MakeLibrary(path);
    const ReadOnlyDatabaseFile readOnly(path);
    expectReadOnlyToldAtOpen(program, path);
}

TEST(LibMgrStart, ALibraryTheUserMayNotWriteIsToldAtOpen)
{
    ProgramUnderTest program;
    const QString path = program.file(QStringLiteral("vd.mdb"));
    MakeLibrary(path);
    QFile::setPermissions(path, QFile::ReadOwner);
    if (QFile(path).open(QIODevice::ReadWrite)) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        GTEST_SKIP() << "the file stays writable (running as root)";
    }
    expectReadOnlyToldAtOpen(program, path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

TEST(LibMgrStart, FirstStartCreatesTheNewLibraryThatTheUserNames)
{
    ProgramUnderTest program;
    const QString chosen = program.file(QStringLiteral("Vd261218.mdb"));
    program.window.openOrNewChoices = {1};
    program.dialogs.saveAnswers = {chosen};

    program.manager.LibOpenInitialDBFromIni();

    EXPECT_TRUE(program.messageTexts().isEmpty()) << "a missing library is no error";
    EXPECT_EQ(program.window.openOrNewShows, 1);
    EXPECT_EQ(program.window.programEnds, 0);
    ASSERT_EQ(program.dialogs.saveRequests.size(), 1u);
    const FileDialogRequest& asked = program.dialogs.saveRequests.front();
    EXPECT_EQ(asked.title, QStringLiteral("Create New Veldrin Stock Library As:"));
    EXPECT_EQ(asked.defaultExtension, QStringLiteral("mdb"));
    EXPECT_EQ(asked.fileName, QStringLiteral("Vd261218.mdb")) << "today's date as yymmdd";
    EXPECT_EQ(asked.filter, QStringLiteral("Veldrin Database|*.mdb"));
    EXPECT_EQ(asked.folder, ProgramFolder()) << "the dialog opens in the program folder";
    ASSERT_NE(CurrentLibrary(), nullptr);
    EXPECT_EQ(CurrentLibrary()->path(), chosen);
    EXPECT_EQ(CurrentLibrary()->openTable(QStringLiteral("Exchange")).recordCount(), 7)
        << "a complete new library";
    EXPECT_EQ(setupValue("Database"), chosen);
    EXPECT_EQ(program.databaseEvents, QStringList{QStringLiteral("Available")});
}

TEST(LibMgrStart, TheOpenOrNewWindowComesBackUntilAnActionSucceeds)
{
    ProgramUnderTest program;
    // Open, then cancel the file dialog; an error from the window; restore with the drive
    // window cancelled;
    // then new.
    program.window.openOrNewChoices = {0, FakeLibraryWindows::Throws, 2, 1};
    program.dialogs.saveAnswers = {program.file(QStringLiteral("new.mdb"))};

    program.manager.LibOpenInitialDBFromIni();

    EXPECT_EQ(program.window.openOrNewShows, 4);
    EXPECT_EQ(program.window.programEnds, 0);
    EXPECT_EQ(program.dialogs.openRequests.size(), 1u);
    EXPECT_EQ(
        program.messageTexts(),
        QStringList{QStringLiteral("Error has occurredInvalid procedure call or argument 5 Veldrin5Server")});
    ASSERT_NE(CurrentLibrary(), nullptr);
    EXPECT_EQ(CurrentLibrary()->path(), program.file(QStringLiteral("new.mdb")));
}

TEST(LibMgrStart, AWindowClosedWithoutAChoiceEndsTheProgram)
{
    ProgramUnderTest program;
    // Restore with the drive window cancelled shows the window again; no choice at all is giving up, as
    // a window that a quitting application closes at once would come back for ever.
    program.window.openOrNewChoices = {2, FakeLibraryWindows::NoChoice, 1};

    program.manager.LibOpenInitialDBFromIni();

    EXPECT_EQ(program.window.openOrNewShows, 2);
    EXPECT_EQ(program.window.programEnds, 1);
    EXPECT_EQ(CurrentLibrary(), nullptr);
}

// A program whose current library is vd.mdb, marked "Current".
struct ProgramWithLibrary : ProgramUnderTest {
    ProgramWithLibrary()
    {
        MakeLibrary(current, QStringLiteral("Current"));
        manager.LibOpenInitialDBFromIni();
        published = CurrentLibrary();
        databaseEvents.clear();
    }
    QString current = file(QStringLiteral("vd.mdb"));
    db::Database* published = nullptr;
};

// Opens the file as the library the settings name at start-up, or from the open dialog
// while another library is current; what the open dialog's open answered (True at start).
bool openAsTheUserDoes(ProgramUnderTest& program, const QString& path, bool atStart)
{
    if (atStart) {
        program.manager.LibOpenInitialDBFromIni();
        return true;
    }
    MakeLibrary(program.file(QStringLiteral("vd.mdb")), QStringLiteral("Current"));
    program.manager.LibOpenInitialDBFromIni();
    program.dialogs.openAnswers = {path};
    return program.manager.LibOpenExisting();
}

// Definitions another program put into a library: the file is refused before any of
// them runs, at once, and the user told which part differs and how; the repair then
// rebuilds the rows into the program's own definitions and keeps the file as it came
// beside them, or the file is left as it came, its log with it.
TEST(LibMgrOpenExisting, ALibraryBeyondItsOwnDefinitionsIsRefusedBeforeAnyOfThemRuns)
{
    const PlantTarget target{QStringLiteral("Company"), 28};
    for (const PlantedDefinition& definition : PlantedDefinitions()) {
        for (const bool atStart : {true, false}) {
            SCOPED_TRACE(std::string(definition.label) + (atStart ? ", the start-up open" : ", the open dialog"));
            ProgramUnderTest program;
            const QString path = program.file(atStart ? QStringLiteral("vd.mdb") : QStringLiteral("outside.mdb"));
            MakeLibrary(path, QStringLiteral("Planted"));
            definition.plant(path, target);
            const QByteArray before = FileBytes(path);
            const QByteArray log = FileBytes(path + QStringLiteral("-wal"));

            program.messages.startClock();
            const bool opened = openAsTheUserDoes(program, path, atStart);
            ASSERT_FALSE(program.messages.shownAfterStart().empty());
            EXPECT_LT(program.messages.shownAfterStart().front(), 1000) << "the refusal";

            ASSERT_FALSE(program.messageTexts().isEmpty());
            const QString told = program.messageTexts().front();
            EXPECT_TRUE(told.contains(path + QStringLiteral(" differs from the library Veldrin makes: ")) &&
                        told.contains(NamedInRefusal(definition, target)))
                << told.toStdString();
            const QString kept = program.file(QStringLiteral("oldFile.mdb"));
            if (!QFile::exists(kept)) {
                EXPECT_TRUE(CurrentLibrary() == nullptr || CurrentLibrary()->path() != path);
                EXPECT_EQ(FileBytes(path), before);
                EXPECT_EQ(FileBytes(path + QStringLiteral("-wal")), log);
                continue;
            }
            EXPECT_EQ(FileBytes(kept), before);
            EXPECT_TRUE(opened);
            ASSERT_NE(CurrentLibrary(), nullptr);
            EXPECT_EQ(CurrentLibrary()->path(), path);
            EXPECT_EQ(LibrarySchemaDifference(*CurrentLibrary()), QString());
            EXPECT_EQ(MarkerOf(*CurrentLibrary()), QStringLiteral("Planted"));
        }
    }
}

// A view named Prices standing over the renamed table: the file is no library, and a
// refused file is left byte for byte as it came (its view was once dropped, and the
// removal told, before the table check refused it).
TEST(LibMgrOpenExisting, ALibraryWhosePricesIsAViewIsRefusedAsItCame)
{
    for (const bool atStart : {true, false}) {
        SCOPED_TRACE(atStart ? "the start-up open" : "the open dialog");
        ProgramUnderTest program;
        const QString path = program.file(atStart ? QStringLiteral("vd.mdb") : QStringLiteral("outside.mdb"));
        MakeShadowedPricesLibrary(path);
        const QByteArray before = FileBytes(path);
        EXPECT_EQ(openAsTheUserDoes(program, path, atStart), atStart) << "the open dialog's open fails";

        EXPECT_EQ(FileBytes(path), before);
        EXPECT_EQ(program.messageTexts(),
                  QStringList{path + QStringLiteral(" doesnt appear to be a valid Veldrin database!")});
    }
}

// The refused file in write-ahead form with a change still in its log: neither its
// header nor its log is touched by the open.
TEST(LibMgrOpenExisting, ARefusedLibraryInWriteAheadFormKeepsItsLog)
{
    ProgramUnderTest program;
    const QString path = program.file(QStringLiteral("outside.mdb"));
    MakeShadowedPricesLibrary(path);
    LeaveInWriteAheadForm(path, QStringLiteral("UPDATE Company SET Name = 'Logged'"));
    const QByteArray before = FileBytes(path);
    const QByteArray logged = FileBytes(path + QStringLiteral("-wal"));
    ASSERT_FALSE(logged.isEmpty());

    EXPECT_FALSE(openAsTheUserDoes(program, path, false));

    EXPECT_EQ(JournalFormBytes(path), QByteArray("\x02\x02", 2));
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(FileBytes(path + QStringLiteral("-wal")), logged);
}

TEST(LibMgrOpenExisting, AFileThatFailsKeepsTheCurrentLibraryOpen)
{
    ProgramWithLibrary program;
    ASSERT_NE(program.published, nullptr);
    MakeForeignFile(program.file(QStringLiteral("damaged.mdb")));
    db::Database::create(program.file(QStringLiteral("plain.mdb")));
    program.dialogs.openAnswers = {program.file(QStringLiteral("damaged.mdb")),
                                   program.file(QStringLiteral("plain.mdb"))};

    EXPECT_FALSE(program.manager.LibOpenExisting()) << "cancelled after two failures";

    EXPECT_EQ(program.dialogs.openRequests.size(), 3u) << "each failure brings the file dialog back";
    const FileDialogRequest& asked = program.dialogs.openRequests.front();
    EXPECT_EQ(asked.title, QStringLiteral("Locate Veldrin Library"));
    EXPECT_EQ(asked.defaultExtension, QStringLiteral("mdb"));
    EXPECT_EQ(asked.filter, QStringLiteral("Veldrin Library|*.mdb"));
    EXPECT_EQ(asked.folder + asked.fileName, program.current) << "starts at the current library";
    EXPECT_EQ(program.messageTexts().size(), 2) << "no database, not a library";
    EXPECT_EQ(CurrentLibrary(), program.published);
    EXPECT_EQ(program.manager.theDatabase(), program.published);
    ASSERT_TRUE(CurrentLibrary()->isOpen());
    EXPECT_EQ(MarkerOf(*CurrentLibrary()), QStringLiteral("Current"));
    EXPECT_EQ(setupValue("Database"), program.current);
    EXPECT_TRUE(program.databaseEvents.isEmpty());
    EXPECT_NO_THROW(db::Database::open(program.file(QStringLiteral("plain.mdb")), db::OpenMode::Exclusive))
        << "the rejected file is let go";
}

TEST(LibMgrOpenExisting, AnotherLibraryReplacesTheCurrentOneOnlyOnceItValidated)
{
    ProgramWithLibrary program;
    MakeLibrary(program.file(QStringLiteral("other.mdb")), QStringLiteral("Other"));
    program.dialogs.openAnswers = {program.file(QStringLiteral("other.mdb"))};

    ASSERT_TRUE(program.manager.LibOpenExisting());

    ASSERT_NE(CurrentLibrary(), nullptr);
    EXPECT_EQ(MarkerOf(*CurrentLibrary()), QStringLiteral("Other"));
    EXPECT_EQ(CurrentLibraryPath, program.file(QStringLiteral("other.mdb")));
    EXPECT_EQ(setupValue("Database"), program.file(QStringLiteral("other.mdb")));
    EXPECT_EQ(program.databaseEvents, QStringList{QStringLiteral("Available")});
    EXPECT_FALSE(program.published->isOpen()) << "the previous library is closed";
    EXPECT_THROW(program.published->openTable(QStringLiteral("Company")), rt::Error)
        << "its holders get an error";
    EXPECT_NO_THROW(db::Database::open(program.current, db::OpenMode::Exclusive)) << "and its file is free";
}

TEST(LibMgrOpenExisting, ChoosingTheCurrentLibraryAgainKeepsItOpen)
{
    ProgramWithLibrary program;
    program.dialogs.openAnswers = {program.current};

    ASSERT_TRUE(program.manager.LibOpenExisting());

    EXPECT_TRUE(program.messageTexts().isEmpty());
    EXPECT_EQ(CurrentLibrary(), program.published);
    EXPECT_TRUE(CurrentLibrary()->isOpen());
    EXPECT_EQ(program.databaseEvents, QStringList{QStringLiteral("Available")});
}

TEST(LibMgrMakeNewLib, AnExistingFileBringsTheDialogBackWhicheverButtonIsPressed)
{
    ProgramUnderTest program;
    const QString taken = program.file(QStringLiteral("taken.mdb"));
    QFile(taken).open(QIODevice::WriteOnly);
    const QString fresh = program.file(QStringLiteral("fresh.mdb"));
    program.dialogs.saveAnswers = {taken, taken, fresh};
    program.messages.script({MessageAnswer::OK, MessageAnswer::Cancel});

    EXPECT_EQ(program.manager.MakeNewLib(), fresh);

    EXPECT_EQ(program.dialogs.saveRequests.size(), 3u);
    for (const FileDialogRequest& asked : program.dialogs.saveRequests)
        EXPECT_EQ(asked.fileName, QStringLiteral("Vd261218.mdb"));
    ASSERT_EQ(program.messages.calls().size(), 2u);
    for (const MessageRequest& said : program.messages.calls()) {
        EXPECT_EQ(said.text, QStringLiteral("File already exists at the selected destination."));
        EXPECT_EQ(said.buttons, MessageButtons::OKCancel);
        EXPECT_EQ(said.title, QStringLiteral("File Exists"));
    }
    EXPECT_EQ(FileBytes(taken), QByteArray()) << "the existing file is not touched";
    ASSERT_NE(program.manager.theDatabase(), nullptr);
    EXPECT_EQ(program.manager.DatabasePath(), fresh);
    EXPECT_TRUE(program.manager.theDatabase()->isOpen()) << "left open as the manager's own database";
    EXPECT_EQ(CurrentLibrary(), nullptr) << "but not published";
    EXPECT_TRUE(program.databaseEvents.isEmpty());
}

TEST(LibMgrMakeNewLib, AReleasedNewLibraryCanBeOpenedByItsPathAndTheCurrentOneStays)
{
    ProgramWithLibrary program;
    const QString fresh = program.file(QStringLiteral("fresh.mdb"));
    program.dialogs.saveAnswers = {fresh};
    ASSERT_EQ(program.manager.MakeNewLib(), fresh);
    EXPECT_THROW(db::Database::open(fresh, db::OpenMode::Exclusive), rt::Error) << "held by the manager";
    program.manager.ReleaseNewLib();
    EXPECT_NO_THROW(db::Database::open(fresh, db::OpenMode::Exclusive)->close());
    EXPECT_EQ(program.manager.theDatabase(), program.published);
    EXPECT_EQ(CurrentLibrary(), program.published);
    EXPECT_TRUE(program.published->isOpen());
}

TEST(LibMgrMakeNewLib, CancelAndFailureAnswerEmptyAndKeepTheDatabaseItHad)
{
    ProgramWithLibrary program;
    EXPECT_EQ(program.manager.MakeNewLib(), QString()) << "cancelled";
    EXPECT_TRUE(program.messageTexts().isEmpty());

    program.dialogs.saveAnswers = {program.file(QStringLiteral("no such folder/new.mdb"))};
    EXPECT_FALSE(program.manager.LibCreateNew());

    ASSERT_EQ(program.messageTexts().size(), 1);
    EXPECT_TRUE(
        program.messageTexts().front().startsWith(QStringLiteral("An error occurred creating database: ")))
        << program.messageTexts().front().toStdString();
    EXPECT_EQ(program.manager.theDatabase(), program.published);
    EXPECT_EQ(CurrentLibrary(), program.published);
    EXPECT_TRUE(program.published->isOpen());
    EXPECT_FALSE(QDir(program.file(QStringLiteral("no such folder"))).exists());
}

} // namespace
