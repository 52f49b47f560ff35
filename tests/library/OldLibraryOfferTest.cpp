#include "LibMgrTestSupport.h"
#include "QtPrinters.h"

#include "frame/Settings.h"
#include "library/CurrentLibrary.h"
#include "platform/db/Database.h"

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
    EXPECT_EQ(program.window.shows, 0);
}

TEST(OldLibraryOffer, ALibraryElsewhereReplacesTheProgramFolderFileOfItsName)
{
    FirstRun program;
    MakeLibrary(program.file(QStringLiteral("lib.mdb")), QStringLiteral("Program folder's"));
    MakeLibrary(program.elsewhere("lib.mdb"), QStringLiteral("Chosen"));
    const QByteArray chosenBefore = FileBytes(program.elsewhere("lib.mdb"));
    program.dialogs.openAnswers = {program.elsewhere("lib.mdb")};

    program.manager.LibOpenInitialDBFromIni();

    ASSERT_NE(CurrentLibrary(), nullptr);
    EXPECT_EQ(CurrentLibrary()->path(), program.file(QStringLiteral("lib.mdb")));
    EXPECT_EQ(MarkerOf(*CurrentLibrary()), QStringLiteral("Chosen"));
    EXPECT_EQ(FileBytes(program.elsewhere("lib.mdb")), chosenBefore) << "the chosen file is left as it was";
    EXPECT_EQ(program.programFiles(), (QStringList{QStringLiteral("lib.mdb"), QStringLiteral("vd.ini")}));
    // The offer publishes the chosen library and then its copy; the start-up open that
    // follows publishes the copy once more.
    EXPECT_EQ(program.databaseEvents.size(), 3);
    EXPECT_TRUE(program.messageTexts().isEmpty());
}

} // namespace
