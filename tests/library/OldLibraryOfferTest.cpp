/*
 * Covers the offer to take over an older library, made by LibOpenInitialDBFromIni on a first run
 * and by OfferToUseOldDB on request. Each test writes small libraries with a marker text, scripts
 * the answers of the file dialog and the message box, and then calls the manager. The answers must
 * be in place before that call, since the whole exchange happens inside it. Afterwards the marker
 * tells which library is current, the ini setting and the folder listing show what was adopted,
 * and byte comparisons show which files were left alone.
 */
#include "HostileSchema.h"
#include "LibMgrTestSupport.h"
#include "QtPrinters.h"

#include "frame/Settings.h"
#include "library/CurrentLibrary.h"
#include "library/LibraryChecks.h"
#include "library/LibraryFiles.h"
#include "library/LibraryUpgrade.h"
#include "platform/db/Database.h"
#include "platform/runtime/Error.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString SetupSection = QStringLiteral("Setup");

// A first run: [Setup] FirstTimeRun is "True" and a library lies in a folder of the
// user's outside the program folder.
struct FirstRun : ProgramUnderTest {
    // The base is constructed before this body runs, so the home folder is there for the new
    // subfolder.
    FirstRun()
    {
        PutIniSetting(SetupSection, QStringLiteral("FirstTimeRun"), QStringLiteral("True"));
        QDir(home.path()).mkdir(QStringLiteral("elsewhere"));
    }
    // Lists files only, so the "elsewhere" folder does not appear and its contents are not
    // searched. Hidden files are included so that a leftover would show, and the order by name
    // lets tests compare with a fixed list.
    QStringList programFiles() const
    {
        return QDir(home.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QString elsewhere(const char* name) const
    {
        return file(QStringLiteral("elsewhere/") + QString::fromLatin1(name));
    }
};

TEST(OldLibraryOffer, CancelledStillEndsTheFirstRunAndOpensTheSetLibrary)
{
    // No answer is scripted for the open dialog, which counts as the user cancelling it.
    FirstRun program;
    MakeLibrary(program.file(QStringLiteral("vd.mdb")), QStringLiteral("Set"));

    program.manager.LibOpenInitialDBFromIni();

    EXPECT_EQ(program.dialogs.openRequests.size(), 1u);
    EXPECT_EQ(GetIniSetting(SetupSection, QStringLiteral("FirstTimeRun")), QStringLiteral("False"));
    ASSERT_NE(CurrentLibrary(), nullptr);
    EXPECT_EQ(MarkerOf(*CurrentLibrary()), QStringLiteral("Set"));
    // The ini file and the set library are all there is: cancelling brought nothing into the
    // folder.
    EXPECT_EQ(program.programFiles(), (QStringList{QStringLiteral("vd.ini"), QStringLiteral("vd.mdb")}));
}

TEST(OldLibraryOffer, ALibraryInTheProgramFolderIsUsedWhereItIs)
{
    FirstRun program;
    MakeLibrary(program.file(QStringLiteral("old.mdb")), QStringLiteral("Old"));
    program.dialogs.openAnswers = {program.file(QStringLiteral("old.mdb"))};

    program.manager.LibOpenInitialDBFromIni();

    ASSERT_NE(CurrentLibrary(), nullptr);
    EXPECT_EQ(CurrentLibrary()->path(), program.file(QStringLiteral("old.mdb")));
    // The setting now names old.mdb itself, so the library is adopted under its own name and not
    // as vd.mdb.
    EXPECT_EQ(GetIniSetting(SetupSection, QStringLiteral("Database")),
              program.file(QStringLiteral("old.mdb")));
    EXPECT_EQ(program.programFiles(), (QStringList{QStringLiteral("old.mdb"), QStringLiteral("vd.ini")}))
        << "no copy";
    EXPECT_EQ(program.window.openOrNewShows, 0);
}

// The library every first start sets up is vd.mdb; an older one of that name replaces it
// only when the user agrees, and the replaced one is kept under a dated name.
TEST(OldLibraryOffer, ALibraryElsewhereReplacesTheProgramFolderFileOfItsNameOnlyWhenTheUserAgrees)
{
    for (const bool agree : {true, false}) {
        SCOPED_TRACE(agree ? "Yes" : "No");
        FirstRun program;
        const QString programFile = program.file(QStringLiteral("vd.mdb"));
        MakeLibrary(programFile, QStringLiteral("Program folder's"));
        MakeLibrary(program.elsewhere("vd.mdb"), QStringLiteral("Chosen"));
        // Both files are read before the manager runs, because afterwards the chosen one must be
        // unchanged and the program folder's one must survive, under its own name or a dated one.
        const QByteArray chosenBefore = FileBytes(program.elsewhere("vd.mdb"));
        const QByteArray programBefore = FileBytes(programFile);
        program.dialogs.openAnswers = {program.elsewhere("vd.mdb")};
        program.messages.script({agree ? MessageAnswer::Yes : MessageAnswer::No});

        program.manager.LibOpenInitialDBFromIni();

        ASSERT_FALSE(program.messages.calls().empty());
        // The question is the first message. When the user agrees, a later one says where the
        // replaced library was kept, so that text is looked for in the last message.
        const MessageRequest& question = program.messages.calls().front();
        EXPECT_EQ(question.buttons, MessageButtons::YesNo);
        EXPECT_TRUE(question.text.contains(programFile) && question.text.contains(program.elsewhere("vd.mdb")))
            << "names both files: " << question.text.toStdString();
        EXPECT_EQ(FileBytes(program.elsewhere("vd.mdb")), chosenBefore) << "the chosen file is left as it was";
        ASSERT_NE(CurrentLibrary(), nullptr);
        EXPECT_EQ(CurrentLibrary()->path(), programFile);
        const QStringList files = program.programFiles();
        if (agree) {
            EXPECT_EQ(MarkerOf(*CurrentLibrary()), QStringLiteral("Chosen"));
            ASSERT_EQ(files.size(), 3) << files.join(u' ').toStdString();
            // A space sorts before a dot, so the dated "vd ....mdb" comes first, ahead of vd.ini
            // and vd.mdb.
            const QString kept = program.file(files[0]);
            EXPECT_TRUE(files[0].startsWith(QStringLiteral("vd ")) && files[0].endsWith(QStringLiteral(".mdb")))
                << files[0].toStdString();
            EXPECT_EQ(FileBytes(kept), programBefore) << "the replaced library is kept whole";
            EXPECT_TRUE(program.messageTexts().constLast().contains(kept)) << "and the user is told where";
        } else {
            EXPECT_EQ(MarkerOf(*CurrentLibrary()), QStringLiteral("Program folder's"));
            EXPECT_EQ(files, (QStringList{QStringLiteral("vd.ini"), QStringLiteral("vd.mdb")}));
            // Closed first, so that the bytes are compared with no connection open on the file.
            CurrentLibrary()->close();
            EXPECT_EQ(FileBytes(programFile), programBefore) << "nothing in the program folder changed";
        }
    }
}

// Offered from the utilities window while a library is current: declining keeps that
// library current and open; agreeing replaces it only once it is closed.
TEST(OldLibraryOffer, TheCurrentLibraryStaysCurrentWhenTheUserDeclines)
{
    for (const bool agree : {true, false}) {
        SCOPED_TRACE(agree ? "Yes" : "No");
        ProgramUnderTest program;
        QDir(program.home.path()).mkdir(QStringLiteral("elsewhere"));
        const QString programFile = program.file(QStringLiteral("vd.mdb"));
        const QString chosen = program.file(QStringLiteral("elsewhere/vd.mdb"));
        MakeLibrary(programFile, QStringLiteral("Current"));
        MakeLibrary(chosen, QStringLiteral("Chosen"));
        program.manager.LibOpenInitialDBFromIni();
        // Kept to compare addresses later: after a refusal the very same object must still be
        // current, not one reopened on the same path.
        db::Database* before = CurrentLibrary();
        ASSERT_NE(before, nullptr);
        // Opening the library above may have recorded events; clearing them leaves only those
        // caused by the offer.
        program.databaseEvents.clear();
        program.dialogs.openAnswers = {chosen};
        program.messages.script({agree ? MessageAnswer::Yes : MessageAnswer::No});

        program.manager.OfferToUseOldDB();

        ASSERT_NE(CurrentLibrary(), nullptr);
        ASSERT_TRUE(CurrentLibrary()->isOpen());
        EXPECT_EQ(CurrentLibrary()->path(), programFile);
        EXPECT_EQ(MarkerOf(*CurrentLibrary()), agree ? QStringLiteral("Chosen") : QStringLiteral("Current"));
        if (!agree) {
            EXPECT_EQ(CurrentLibrary(), before) << "the same library, never closed";
            EXPECT_TRUE(program.databaseEvents.isEmpty());
        }
        // Holds for both answers, because the chosen library takes over the name of the file it
        // replaces.
        EXPECT_EQ(GetIniSetting(SetupSection, QStringLiteral("Database")), programFile);
    }
}

TEST(OldLibraryOffer, AFailedCopyLeavesTheProgramFolderAndTheCurrentLibraryAsTheyWere)
{
    // Each pass stops the exchange at a different step, and all of them must end in the same state
    // as before the offer.
    for (const FileStep failing : {FileStep::CopySynced, FileStep::KeptCopyWritten, FileStep::PreviousKept}) {
        SCOPED_TRACE(static_cast<int>(failing));
        ProgramUnderTest program;
        QDir(program.home.path()).mkdir(QStringLiteral("elsewhere"));
        const QString programFile = program.file(QStringLiteral("vd.mdb"));
        MakeLibrary(programFile, QStringLiteral("Current"));
        MakeLibrary(program.file(QStringLiteral("elsewhere/vd.mdb")), QStringLiteral("Chosen"));
        program.manager.LibOpenInitialDBFromIni();
        // The reference bytes are taken after one opening and closing, so anything the opening
        // itself writes is already in them. The library is then opened again, since the offer is
        // to be made while one is current.
        CurrentLibrary()->close();
        const QByteArray before = FileBytes(programFile);
        program.manager.LibOpenInitialDBFromIni();
        // The check is called with the step reached and throws only at the chosen one; the other
        // steps pass.
        program.manager.setFileStepCheck([failing](FileStep step) {
            if (step == failing)
                throw rt::Error(3043, QStringLiteral("Disk full"));
        });
        program.dialogs.openAnswers = {program.file(QStringLiteral("elsewhere/vd.mdb"))};
        program.messages.script({MessageAnswer::Yes});

        program.manager.OfferToUseOldDB();

        ASSERT_NE(CurrentLibrary(), nullptr);
        ASSERT_TRUE(CurrentLibrary()->isOpen());
        EXPECT_EQ(MarkerOf(*CurrentLibrary()), QStringLiteral("Current"));
        // Neither a partial copy nor a dated file may remain beside the ini file and the library.
        EXPECT_EQ(QDir(program.home.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("vd.ini"), QStringLiteral("vd.mdb")}));
        CurrentLibrary()->close();
        EXPECT_EQ(FileBytes(programFile), before);
    }
}

// A chosen file whose definitions are not the library's own, or whose Prices is a view:
// refused within a second, the user told which part differs. Then the repair, as for a
// damaged file, keeps the file as it came beside its rebuilt copy, which is taken in; or
// the file is left as it came, with its log, nothing copied and the set library current.
TEST(OldLibraryOffer, AChosenFileBeyondItsOwnDefinitionsIsRefusedAsItCame)
{
    const PlantTarget target{QStringLiteral("Company"), 28};
    std::vector<PlantedDefinition> planted = PlantedDefinitions();
    // Unlike an alteration made inside the chosen library, this entry removes the file and builds
    // another in its place, so it has no use for the target.
    planted.push_back({"Prices a view", QStringLiteral("valid Veldrin database"),
                       [](const QString& path, const PlantTarget&) {
                           QFile::remove(path);
                           MakeShadowedPricesLibrary(path);
                       }});
    for (const PlantedDefinition& definition : planted) {
        SCOPED_TRACE(definition.label);
        FirstRun program;
        const QString chosen = program.elsewhere("old.mdb");
        MakeLibrary(chosen, QStringLiteral("Chosen"));
        definition.plant(chosen, target);
        MakeLibrary(program.file(QStringLiteral("vd.mdb")), QStringLiteral("Set"));
        // Read after the definition is planted, so "as it came" means the altered file and not the
        // one MakeLibrary wrote.
        const QByteArray before = FileBytes(chosen);
        // SQLite keeps its write-ahead log beside the database under this suffix. It can hold
        // changes not yet in the main file, so it is compared as well.
        const QByteArray log = FileBytes(chosen + QStringLiteral("-wal"));
        program.dialogs.openAnswers = {chosen};

        // Started right before the call, so that making and altering the files does not count
        // towards the time limit.
        program.messages.startClock();
        program.manager.LibOpenInitialDBFromIni();
        ASSERT_FALSE(program.messages.shownAfterStart().empty());
        EXPECT_LT(program.messages.shownAfterStart().front(), 1000) << "the refusal";

        ASSERT_FALSE(program.messageTexts().isEmpty());
        const QString told = program.messageTexts().front();
        EXPECT_TRUE(told.contains(NamedInRefusal(definition, target))) << told.toStdString();
        ASSERT_NE(CurrentLibrary(), nullptr);
        // This file tells the two outcomes apart. If it exists, the repair kept the untouched file
        // under this name and the rebuilt one was copied into the program folder as old.mdb. If
        // not, the chosen file must be unchanged and the set library current.
        const QString kept = program.elsewhere("oldFile.mdb");
        if (QFile::exists(kept)) {
            EXPECT_EQ(FileBytes(kept), before);
            EXPECT_EQ(CurrentLibrary()->path(), program.file(QStringLiteral("old.mdb")));
            EXPECT_EQ(MarkerOf(*CurrentLibrary()), QStringLiteral("Chosen"));
            // An empty difference means that the rebuilt library's definitions match the library's
            // own.
            EXPECT_EQ(LibrarySchemaDifference(*CurrentLibrary()), QString());
            continue;
        }
        EXPECT_EQ(FileBytes(chosen), before);
        EXPECT_EQ(FileBytes(chosen + QStringLiteral("-wal")), log);
        EXPECT_EQ(MarkerOf(*CurrentLibrary()), QStringLiteral("Set"));
        EXPECT_EQ(program.programFiles(), (QStringList{QStringLiteral("vd.ini"), QStringLiteral("vd.mdb")}));
    }
}

} // namespace
