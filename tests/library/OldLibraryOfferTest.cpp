#include "HostileSchema.h"
#include "LibMgrTestSupport.h"
#include "QtPrinters.h"

#include "frame/Settings.h"
#include "library/CurrentLibrary.h"
#include "library/LibraryChecks.h"
#include "library/LibraryFiles.h"
#include "platform/db/Database.h"
#include "platform/runtime/Error.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

const QString SetupSection = QStringLiteral("Setup");

// A first run: [Setup] FirstTimeRun is "True" and a library lies in a folder of the
// user's outside the program folder.
struct FirstRun : ProgramUnderTest {
    FirstRun()
    {
        PutIniSetting(SetupSection, QStringLiteral("FirstTimeRun"), QStringLiteral("True"));
        QDir(home.path()).mkdir(QStringLiteral("elsewhere"));
    }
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
    FirstRun program;
    MakeLibrary(program.file(QStringLiteral("vd.mdb")), QStringLiteral("Set"));

    program.manager.LibOpenInitialDBFromIni();

    EXPECT_EQ(program.dialogs.openRequests.size(), 1u);
    EXPECT_EQ(GetIniSetting(SetupSection, QStringLiteral("FirstTimeRun")), QStringLiteral("False"));
    ASSERT_NE(CurrentLibrary(), nullptr);
    EXPECT_EQ(MarkerOf(*CurrentLibrary()), QStringLiteral("Set"));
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
        const QByteArray chosenBefore = FileBytes(program.elsewhere("vd.mdb"));
        const QByteArray programBefore = FileBytes(programFile);
        program.dialogs.openAnswers = {program.elsewhere("vd.mdb")};
        program.messages.script({agree ? MessageAnswer::Yes : MessageAnswer::No});

        program.manager.LibOpenInitialDBFromIni();

        ASSERT_FALSE(program.messages.calls().empty());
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
            const QString kept = program.file(files[0]);
            EXPECT_TRUE(files[0].startsWith(QStringLiteral("vd ")) && files[0].endsWith(QStringLiteral(".mdb")))
                << files[0].toStdString();
            EXPECT_EQ(FileBytes(kept), programBefore) << "the replaced library is kept whole";
            EXPECT_TRUE(program.messageTexts().constLast().contains(kept)) << "and the user is told where";
        } else {
            EXPECT_EQ(MarkerOf(*CurrentLibrary()), QStringLiteral("Program folder's"));
            EXPECT_EQ(files, (QStringList{QStringLiteral("vd.ini"), QStringLiteral("vd.mdb")}));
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
        db::Database* before = CurrentLibrary();
        ASSERT_NE(before, nullptr);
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
        EXPECT_EQ(GetIniSetting(SetupSection, QStringLiteral("Database")), programFile);
    }
}

TEST(OldLibraryOffer, AFailedCopyLeavesTheProgramFolderAndTheCurrentLibraryAsTheyWere)
{
    for (const FileStep failing : {FileStep::CopySynced, FileStep::KeptCopyWritten, FileStep::PreviousKept}) {
        SCOPED_TRACE(static_cast<int>(failing));
        ProgramUnderTest program;
        QDir(program.home.path()).mkdir(QStringLiteral("elsewhere"));
        const QString programFile = program.file(QStringLiteral("vd.mdb"));
        MakeLibrary(programFile, QStringLiteral("Current"));
        MakeLibrary(program.file(QStringLiteral("elsewhere/vd.mdb")), QStringLiteral("Chosen"));
        program.manager.LibOpenInitialDBFromIni();
        CurrentLibrary()->close();
        const QByteArray before = FileBytes(programFile);
        program.manager.LibOpenInitialDBFromIni();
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
        EXPECT_EQ(QDir(program.home.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("vd.ini"), QStringLiteral("vd.mdb")}));
        CurrentLibrary()->close();
        EXPECT_EQ(FileBytes(programFile), before);
    }
}

// The chosen file is only looked at: one that is no library (its Prices a view over the
// renamed table) is refused as it came, and what an accepted one may not carry goes in
// the copy, never in the user's file.
TEST(OldLibraryOffer, TheChosenFileIsLeftAsItCame)
{
    for (const bool library : {false, true}) {
        SCOPED_TRACE(library ? "a library with a trigger and a view" : "Prices a view");
        FirstRun program;
        const QString chosen = program.elsewhere("old.mdb");
        if (library) {
            MakeLibrary(chosen, QStringLiteral("Chosen"));
            std::unique_ptr<db::Database> file = db::Database::open(chosen);
            file->connection().exec(
                QStringLiteral("CREATE TRIGGER wipe AFTER UPDATE ON Company BEGIN DELETE FROM Notes; END"));
            file->connection().exec(QStringLiteral("CREATE VIEW names AS SELECT Name FROM Company"));
        } else {
            MakeShadowedPricesLibrary(chosen);
        }
        MakeLibrary(program.file(QStringLiteral("vd.mdb")), QStringLiteral("Set"));
        const QByteArray before = FileBytes(chosen);
        program.dialogs.openAnswers = {chosen};

        program.manager.LibOpenInitialDBFromIni();

        EXPECT_EQ(FileBytes(chosen), before);
        ASSERT_NE(CurrentLibrary(), nullptr);
        const QString copy = program.file(QStringLiteral("old.mdb"));
        if (library) {
            EXPECT_EQ(CurrentLibrary()->path(), copy);
            EXPECT_EQ(MarkerOf(*CurrentLibrary()), QStringLiteral("Chosen"));
            EXPECT_TRUE(ForeignSchemaObjects(*CurrentLibrary()).isEmpty());
            ASSERT_EQ(program.messageTexts().size(), 1);
            EXPECT_TRUE(program.messageTexts()[0].startsWith(copy) &&
                        program.messageTexts()[0].contains(QStringLiteral("wipe")))
                << "told of the copy: " << program.messageTexts()[0].toStdString();
        } else {
            EXPECT_EQ(MarkerOf(*CurrentLibrary()), QStringLiteral("Set"));
            EXPECT_EQ(program.programFiles(), (QStringList{QStringLiteral("vd.ini"), QStringLiteral("vd.mdb")}));
            EXPECT_EQ(program.dialogs.openRequests.size(), 2u) << "asked again, then cancelled";
        }
    }
}

// The chosen file's schema table written into by another program: the file is left as
// it came; the copy lacks what the engine can drop, and a trigger it would not drop makes
// the file refused, with nothing copied.
TEST(OldLibraryOffer, PlantedSchemaRowsStayOutOfTheCopyOrTheFileIsRefused)
{
    for (const PlantedSchemaRow& row : PlantedSchemaRows(QStringLiteral("Company"))) {
        SCOPED_TRACE(row.label);
        FirstRun program;
        const QString chosen = program.elsewhere("old.mdb");
        MakeLibrary(chosen, QStringLiteral("Chosen"));
        PlantSchemaRow(chosen, row);
        MakeLibrary(program.file(QStringLiteral("vd.mdb")), QStringLiteral("Set"));
        const QByteArray before = FileBytes(chosen);
        program.dialogs.openAnswers = {chosen};

        program.manager.LibOpenInitialDBFromIni();

        EXPECT_EQ(FileBytes(chosen), before);
        ASSERT_NE(CurrentLibrary(), nullptr);
        if (row.removable) {
            EXPECT_EQ(CurrentLibrary()->path(), program.file(QStringLiteral("old.mdb")));
            EXPECT_EQ(MarkerOf(*CurrentLibrary()), QStringLiteral("Chosen"));
            EXPECT_EQ(SchemaRowsNamed(*CurrentLibrary(), row.name), 0);
        } else {
            EXPECT_EQ(MarkerOf(*CurrentLibrary()), QStringLiteral("Set"));
            EXPECT_EQ(program.programFiles(), (QStringList{QStringLiteral("vd.ini"), QStringLiteral("vd.mdb")}));
            ASSERT_FALSE(program.messageTexts().isEmpty());
            EXPECT_TRUE(program.messageTexts().front().startsWith(chosen + QStringLiteral(" holds parts")))
                << program.messageTexts().front().toStdString();
        }
    }
}

} // namespace
