/*
 * Runs compaction and save-a-copy through a whole manager, with real files in the program's home
 * folder. A test builds an OpenProgram, may queue dialog answers or a failing step, makes the
 * manager call, and then compares messages, events, the ini entry and the bytes on disk. The
 * current library is reached through the global CurrentLibrary(), so the program has to exist
 * before anything asks for it. The recorded events are cleared before the call under test, because
 * the shared check expects exactly one.
 */
#include "LibMgrTestSupport.h"

#include "frame/Places.h"
#include "frame/Settings.h"
#include "library/CurrentLibrary.h"
#include "library/LibraryFiles.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Sorted by name, so a result can be compared with a literal list. Hidden files are not listed.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Fails the one step, as a full disk would.
FileStepCheck failAt(FileStep step)
{
    // The step is captured by value, because the returned check runs after failAt has returned.
    // Steps other than the chosen one pass without effect.
    return [step](FileStep reached) {
        if (reached == step)
            throw db::err::make(db::err::DiskError);
    };
}

// A program whose current library is vd.mdb with the marker company and some rows that
// were deleted again, so that compaction has something to drop.
struct OpenProgram : ProgramUnderTest {
    OpenProgram()
    {
        // The file has to exist with its marker before the manager opens it as the current
        // library.
        MakeLibrary(library(), QStringLiteral("Marker"));
        manager.LibOpenInitialDBFromIni();
        // 200 notes of 500 characters make about 100,000 characters, enough for the file to be
        // measurably smaller once the deleted rows' space is dropped.
        for (int i = 0; i < 200; ++i)
            CurrentLibrary()->execute(QStringLiteral("INSERT INTO Notes (Companyid, note) VALUES (?, ?)"),
                                      {rt::Variant(std::int32_t{1000 + i}), rt::Variant(QString(500, 'n'))});
        CurrentLibrary()->execute(QStringLiteral("DELETE FROM Notes"));
        // Forgets the events of the opening above, so that a test sees just those of its own call.
        databaseEvents.clear();
    }
    QString library() const { return file(QStringLiteral("vd.mdb")); }
};

// The fatal assertion guards the dereferences below it, but it leaves just this helper; the
// calling test goes on.
void expectCurrentIs(const OpenProgram& program, const QString& path)
{
    ASSERT_NE(CurrentLibrary(), nullptr);
    EXPECT_TRUE(CurrentLibrary()->isOpen());
    EXPECT_EQ(CurrentLibrary()->path(), path);
    EXPECT_EQ(MarkerOf(*CurrentLibrary()), QStringLiteral("Marker"));
    EXPECT_EQ(GetIniSetting(QStringLiteral("Setup"), QStringLiteral("Database")), path);
    // The whole list is compared, so a second event or a different one fails as well.
    EXPECT_EQ(program.databaseEvents, QStringList{QStringLiteral("Available")});
}

} // namespace

TEST(CompactLibrary, CompactsInPlaceKeepingThePreviousFileAsVdBak)
{
    OpenProgram program;
    const QString path = program.library();
    CurrentLibrary()->close(); // so that its bytes on disk are final
    // Compaction works on the current library, so it is opened again after the close. That records
    // events anew, which is why they are cleared once more below.
    program.manager.LibOpenInitialDBFromIni();
    const QByteArray first = FileBytes(path);
    program.databaseEvents.clear();

    program.manager.CompactLibrary();

    EXPECT_EQ(program.messageTexts(), QStringList{QStringLiteral("Database compacted successfully")});
    expectCurrentIs(program, path);
    EXPECT_EQ(FileBytes(program.file(QStringLiteral("vd.bak"))), first);
    EXPECT_LT(FileBytes(path).size(), first.size()) << "the deleted rows' pages are gone";

    // The second round takes the bytes of the already compacted file. Finding these in vd.bak
    // shows that the backup of the first round was replaced and not kept beside it.
    CurrentLibrary()->close();
    const QByteArray second = FileBytes(path);
    program.manager.LibOpenInitialDBFromIni();
    program.manager.CompactLibrary();
    EXPECT_EQ(FileBytes(program.file(QStringLiteral("vd.bak"))), second) << "only the latest previous file";
    EXPECT_EQ(filesIn(program.home.path()),
              (QStringList{QStringLiteral("vd.bak"), QStringLiteral("vd.ini"), QStringLiteral("vd.mdb")}));
}

TEST(CompactLibrary, AFailingStepLeavesTheLibraryAsItWasToldAndReopened)
{
    for (FileStep step : {FileStep::CopyWritten, FileStep::CopySynced, FileStep::PreviousKept}) {
        SCOPED_TRACE(static_cast<int>(step));
        OpenProgram program;
        const QString path = program.library();
        CurrentLibrary()->close();
        program.manager.LibOpenInitialDBFromIni();
        const QByteArray before = FileBytes(path);
        program.databaseEvents.clear();
        program.manager.setFileStepCheck(failAt(step));

        program.manager.CompactLibrary();

        const QStringList texts = program.messageTexts();
        // Fatal, because texts[0] is read next.
        ASSERT_EQ(texts.size(), 1);
        // 3043 is the number under which the DiskError thrown by failAt reaches the message.
        EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Database was not compacted, error: 3043 ,")))
            << texts[0].toStdString();
        expectCurrentIs(program, path);
        CurrentLibrary()->close();
        EXPECT_EQ(FileBytes(path), before);
        // Whether vd.bak exists depends on the step that failed. removeAll does nothing when the
        // name is absent, so one expectation serves all three steps.
        QStringList left = filesIn(program.home.path());
        left.removeAll(QStringLiteral("vd.bak")); // a complete copy of the library when there
        EXPECT_EQ(left, (QStringList{QStringLiteral("vd.ini"), QStringLiteral("vd.mdb")})) << "no work files";
    }
}

TEST(SaveLibraryCopy, AsksBeforeOverwritingAndPublishesTheCopy)
{
    OpenProgram program;
    const QString target = program.file(QStringLiteral("Copy.mdb"));
    MakeLibrary(target, QStringLiteral("Old copy"));
    // The target is queued twice, because the first No leads to a second request for a file name.
    program.dialogs.saveAnswers = {target, target};
    program.messages.script({MessageAnswer::No, MessageAnswer::Yes});

    EXPECT_TRUE(program.manager.LibSaveCopyAs());

    ASSERT_EQ(program.dialogs.saveRequests.size(), 2u) << "No brings the dialog back";
    for (const FileDialogRequest& asked : program.dialogs.saveRequests) {
        EXPECT_EQ(asked.title, QStringLiteral("Save Veldrin Stock Library As:"));
        EXPECT_EQ(asked.fileName, QStringLiteral("Vd261218.mdb"));
        EXPECT_EQ(asked.filter, QStringLiteral("Veldrin Database|*.mdb"));
        EXPECT_EQ(asked.defaultExtension, QStringLiteral("mdb"));
    }
    const std::vector<MessageRequest>& calls = program.messages.calls();
    // The overwrite question answered No, the same question answered Yes, and the final report
    // make three calls, so the report is calls[2].
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].text,
              QStringLiteral("File already exists at the selected destination.  Do you want to overwrite it?"));
    EXPECT_EQ(calls[0].title, QStringLiteral("File Exists"));
    EXPECT_EQ(calls[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(calls[2].text, QStringLiteral("Database saved successfully"));
    // The copy becomes the current library. Its marker is now that of the source, so nothing of
    // "Old copy" is left in it.
    expectCurrentIs(program, target);
    EXPECT_EQ(MarkerOfFile(program.library()), QStringLiteral("Marker")) << "the previous file stays";
}

TEST(SaveLibraryCopy, AFailingStepLeavesAnExistingFileThereAndReopensThePreviousLibrary)
{
    for (FileStep step : {FileStep::CopyWritten, FileStep::CopySynced}) {
        SCOPED_TRACE(static_cast<int>(step));
        OpenProgram program;
        const QString target = program.file(QStringLiteral("Copy.mdb"));
        MakeLibrary(target, QStringLiteral("Old copy"));
        const QByteArray before = FileBytes(target);
        program.dialogs.saveAnswers = {target};
        program.messages.script({MessageAnswer::Yes});
        program.manager.setFileStepCheck(failAt(step));

        EXPECT_FALSE(program.manager.LibSaveCopyAs());

        const QStringList texts = program.messageTexts();
        // The overwrite question comes first and the failure second.
        ASSERT_EQ(texts.size(), 2);
        EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Database was not saved successfully, error: 3043 ,")))
            << texts[1].toStdString();
        expectCurrentIs(program, program.library());
        EXPECT_EQ(FileBytes(target), before);
        // The exact list shows that neither a work file nor a vd.bak remains.
        EXPECT_EQ(filesIn(program.home.path()),
                  (QStringList{QStringLiteral("Copy.mdb"), QStringLiteral("vd.ini"), QStringLiteral("vd.mdb")}));
    }
}

TEST(SaveLibraryCopy, CancellingTheDialogChangesNothing)
{
    OpenProgram program;
    // No answer is queued for the save dialog, which here stands for cancelling it.
    db::Database* before = CurrentLibrary();

    EXPECT_FALSE(program.manager.LibSaveCopyAs());

    // The same object and an empty event list together show that the library was not closed and
    // opened again.
    EXPECT_EQ(CurrentLibrary(), before);
    EXPECT_TRUE(CurrentLibrary()->isOpen());
    EXPECT_TRUE(program.messageTexts().isEmpty());
    EXPECT_TRUE(program.databaseEvents.isEmpty());
}
