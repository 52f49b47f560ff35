#include "BoundedRun.h"
#include "FakeExchangeService.h"
#include "HostileSchema.h"
#include "LibMgrTestSupport.h"

#include "frame/Drives.h"
#include "frame/Places.h"
#include "frame/Settings.h"
#include "library/CurrentLibrary.h"
#include "library/LibraryChecks.h"
#include "library/LibraryFiles.h"
#include "library/RestoreArchive.h"
#include "platform/db/Database.h"
#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <csignal>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct PlanCase {
    QStringList names;
    QString library;  // the entry taken; empty when refused
    QString urlDb;
    QString refusal;  // the start of the reason
};

TEST(RestorePlan, TakesOneLibraryAndOneWebLinksDatabaseByBaseName)
{
    const std::vector<PlanCase> cases{
        {{"vd.mdb"}, "vd.mdb", "", ""},
        {{"My.mdb", "Urldb.mdb"}, "My.mdb", "Urldb.mdb", ""},
        {{"URLDB.MDB", "VD.MDB"}, "VD.MDB", "URLDB.MDB", ""},
        {{"backup/", "backup/vd.mdb"}, "backup/vd.mdb", "", ""},
        {{"a.mdb", "b.mdb"}, "", "", "The archive holds more than one library."},
        {{"vd.mdb", "Urldb.mdb", "x/urldb.mdb"}, "", "", "The archive holds more than one web-links"},
        {{"../vd.mdb"}, "", "", "An entry leaves the folder: ../vd.mdb"},
        {{"vd.mdb", "..\\x.mdb"}, "", "", "An entry leaves the folder"},
        {{"/etc/vd.mdb"}, "", "", "An entry leaves the folder"},
        {{"C:\\vd.mdb"}, "", "", "An entry leaves the folder"},
        {{"../"}, "", "", "An entry leaves the folder"},
        {{"vd.mdb", "vd.ini"}, "", "", "The archive holds a file that is no library: vd.ini"},
        {{".mdb"}, "", "", "An entry has no usable name"},
        {{"v\nd.mdb"}, "", "", "An entry has no usable name"},
        {{"Urldb.mdb"}, "", "", "The archive holds no library."},
        {{}, "", "", "The archive holds no library."},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.names.join(QLatin1Char('|')).toStdString());
        const RestorePlan plan = PlanRestore(c.names);
        EXPECT_EQ(plan.libraryEntry, c.library);
        EXPECT_EQ(plan.urlDbEntry, c.urlDb);
        EXPECT_EQ(plan.accepted(), c.refusal.isEmpty());
        EXPECT_TRUE(c.refusal.isEmpty() ? plan.refusal.isEmpty() : plan.refusal.startsWith(c.refusal))
            << plan.refusal.toStdString();
    }
    EXPECT_EQ(RestoredFileName(QStringLiteral("backup\\sub/vd.mdb")), QStringLiteral("vd.mdb"));
    EXPECT_EQ(LibraryBaseName(QStringLiteral("/data/My.Stock.mdb")), QStringLiteral("My"));
}

// An archive with the entries exactly as named (no flattening).
void writeRawArchive(const QString& path, const std::vector<std::pair<const char*, QByteArray>>& entries)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, data] : entries) {
        zip_source_t* source = zip_source_buffer(archive, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        ASSERT_GE(zip_file_add(archive, name, source, 0), 0) << name;
    }
    ASSERT_EQ(zip_close(archive), 0);
}

QStringList companies(db::Database& library)
{
    QStringList names;
    db::Snapshot rows = library.openQuery(QStringLiteral("SELECT Name FROM Company ORDER BY CompanyId"));
    for (; !rows.eof(); rows.moveNext())
        names << rows.field(0).toString();
    return names;
}

void addCompany(const QString& name)
{
    CurrentLibrary()->execute(QStringLiteral("INSERT INTO Company (Name, Ticker) VALUES (?, ?)"),
                              {rt::Variant(name), rt::Variant("X")});
}

QString rootOf(const QString& folder)
{
    return QStorageInfo(folder).rootPath();
}

// A program on vd.mdb with the companies Marker and Second, and a backup folder.
struct BackupProgram : ProgramUnderTest {
    BackupProgram()
    {
        MakeLibrary(library);
        manager.LibOpenInitialDBFromIni();
        addCompany(QStringLiteral("Second"));
        QDir(home.path()).mkdir(QStringLiteral("backups"));
        databaseEvents.clear();
    }
    void backup()
    {
        dialogs.folderAnswers = {backups};
        manager.backupto(rootOf(backups), DriveFixed);
    }
    QString library = file(QStringLiteral("vd.mdb"));
    QString backups = file(QStringLiteral("backups"));
    QString archive = file(QStringLiteral("backups/vd.VDB"));
};

TEST(LibraryBackup, RestoringTheBackupGivesBackItsRows)
{
    BackupProgram program;
    FakeExchangeService exchange;
    FakeWebLinks links{exchange};
    links.available = false;
    program.backup();
    EXPECT_EQ(program.messageTexts(), QStringList{QStringLiteral("Database was successfully backed up")});
    EXPECT_EQ(program.messages.last().title, QStringLiteral("Backup"));
    ASSERT_EQ(program.dialogs.folderRequests.size(), 1u);
    EXPECT_EQ(program.dialogs.folderRequests[0].title, QStringLiteral("Select Backup Destination"));
    EXPECT_EQ(program.dialogs.folderRequests[0].help, 8631);
    QString error;
    const auto entries = zipfile::ReadArchive(program.archive, 1 << 26, error);
    ASSERT_TRUE(entries) << error.toStdString();
    ASSERT_EQ(entries->size(), 1u) << "the web-links database did not open";
    EXPECT_EQ(entries->front().name, QStringLiteral("vd.mdb"));
    EXPECT_TRUE(CurrentLibrary()->isOpen()) << "the library stays open";

    addCompany(QStringLiteral("After the backup"));
    program.window.drives = {rootOf(program.backups)};
    program.dialogs.openAnswers = {program.archive};
    program.messages.script({MessageAnswer::Yes});

    EXPECT_TRUE(program.manager.libRestore());

    ASSERT_EQ(program.window.driveRequests.size(), 1u);
    EXPECT_EQ(program.window.driveRequests[0],
              (QStringList{"Restore", "Restore Database", "Select the source to restore from:"}));
    const FileDialogRequest& asked = program.dialogs.openRequests.back();
    EXPECT_EQ(asked.title, QStringLiteral("Locate the backup file you want to restore:"));
    EXPECT_EQ(asked.filter, QStringLiteral("Veldrin Backup|*.VDB"));
    const std::vector<MessageRequest>& calls = program.messages.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].text,
              QStringLiteral("Restore will overwrite existing verison of the same file.  Continue with restore?"));
    EXPECT_TRUE(calls[2].text.startsWith(QStringLiteral("Restore was successful!"))) << calls[2].text.toStdString();
    EXPECT_EQ(calls[2].title, QStringLiteral("Restore complete"));
    ASSERT_NE(CurrentLibrary(), nullptr);
    EXPECT_EQ(CurrentLibrary()->path(), program.library);
    EXPECT_EQ(companies(*CurrentLibrary()), (QStringList{"Marker", "Second"}));
    EXPECT_EQ(program.databaseEvents, QStringList{QStringLiteral("Available")});
    EXPECT_EQ(MarkerOfFile(program.file(QStringLiteral("vd.bak"))), QStringLiteral("Marker"))
        << "the safety copy stays beside the library";
    QStringList hidden = QDir(program.home.path()).entryList(QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(hidden, QStringList{QStringLiteral("backups")}) << "no work folder is left";
}

TEST(LibraryBackup, TheWebLinksDatabaseGoesAlongAndComesBackWhenAsked)
{
    BackupProgram program;
    FakeExchangeService exchange;
    FakeWebLinks links{exchange};
    links.available = true;
    MakeLibrary(program.file(QStringLiteral("Urldb.mdb")), QStringLiteral("Links"));
    program.backup();
    QString error;
    const auto entries = zipfile::ReadArchive(program.archive, 1 << 26, error);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ(entries->back().name, QStringLiteral("Urldb.mdb"));

    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        SCOPED_TRACE(static_cast<int>(answer));
        MakeLibrary(program.file(QStringLiteral("Urldb.mdb.new")), QStringLiteral("Changed links"));
        QFile::remove(program.file(QStringLiteral("Urldb.mdb")));
        QFile::rename(program.file(QStringLiteral("Urldb.mdb.new")), program.file(QStringLiteral("Urldb.mdb")));
        program.dialogs.openAnswers = {program.archive};
        program.messages.script({MessageAnswer::Yes, answer});
        EXPECT_TRUE(program.manager.restorefrom(rootOf(program.backups)));
        EXPECT_EQ(program.messages.calls()[program.messages.calls().size() - 2].title,
                  QStringLiteral("Restore Internet Shortcut Database?"));
        EXPECT_EQ(MarkerOfFile(program.file(QStringLiteral("Urldb.mdb"))),
                  answer == MessageAnswer::Yes ? QStringLiteral("Links") : QStringLiteral("Changed links"));
    }
}

// A FIFO in the place of the web-links database once it has been checked: the backup
// leaves it out rather than waiting for a writer.
TEST(LibraryBackup, AFifoInThePlaceOfTheWebLinksDatabaseIsLeftOutWithoutWaiting)
{
    BackupProgram program;
    FakeExchangeService exchange;
    FakeWebLinks links{exchange};
    links.available = true;
    ASSERT_EQ(::mkfifo(QFile::encodeName(program.file(QStringLiteral("Urldb.mdb"))).constData(), 0600), 0);
    const std::optional<int> entries = ExitCodeWithin(std::chrono::seconds(20), [&] {
        program.backup();
        QString error;
        const auto read = zipfile::ReadArchive(program.archive, 1 << 26, error);
        return read ? static_cast<int>(read->size()) : 100;
    });
    ASSERT_TRUE(entries.has_value()) << "the backup waited on the FIFO";
    EXPECT_EQ(*entries, 1) << "only the library";
}

TEST(LibraryBackup, RestoringIntoTheProgramFolderMakesThatFileCurrent)
{
    BackupProgram program;
    program.backup();
    // Now on a library elsewhere; the archive's vd.mdb is not in the program folder yet.
    QDir(program.home.path()).mkdir(QStringLiteral("elsewhere"));
    const QString other = program.file(QStringLiteral("elsewhere/Other.mdb"));
    MakeLibrary(other, QStringLiteral("Other"));
    program.dialogs.openAnswers = {other};
    ASSERT_TRUE(program.manager.LibOpenExisting());
    QFile::remove(program.library);
    program.dialogs.openAnswers = {program.archive};

    EXPECT_TRUE(program.manager.restorefrom(rootOf(program.backups)));

    EXPECT_EQ(CurrentLibrary()->path(), program.library);
    EXPECT_EQ(GetIniSetting(QStringLiteral("Setup"), QStringLiteral("Database")), program.library);
    EXPECT_EQ(MarkerOfFile(other), QStringLiteral("Other")) << "the previous library stays where it was";
    EXPECT_TRUE(QFile::exists(program.file(QStringLiteral("elsewhere/Other.bak"))));
}

TEST(LibraryBackup, CancelledOrRefusedStepsEndWithNothingDone)
{
    BackupProgram program;
    program.dialogs.folderAnswers = {};
    program.manager.backupto(rootOf(program.backups), DriveFixed);
    program.backup();
    const QByteArray archive = FileBytes(program.archive);
    program.messages.script({MessageAnswer::No});
    program.backup();
    program.dialogs.openAnswers = {};
    EXPECT_FALSE(program.manager.restorefrom(rootOf(program.backups)));
    program.window.drives = {};
    EXPECT_FALSE(program.manager.libRestore());

    EXPECT_EQ(program.messageTexts(),
              (QStringList{"Database not backed up", "Database was successfully backed up",
                           "Backup file already exists at the selected destination.  Do you want to overwrite it?",
                           "Database not backed up", "Database not restored"}));
    EXPECT_EQ(FileBytes(program.archive), archive);
    EXPECT_TRUE(CurrentLibrary()->isOpen());
    EXPECT_TRUE(program.databaseEvents.isEmpty());
}

TEST(LibraryBackup, ARemovableDriveTakesTheArchiveAtItsRootAndAFixedOneStartsAtTheDefaultLocation)
{
    BackupProgram program;
    program.manager.backupto(program.backups, DriveRemovable);
    EXPECT_TRUE(QFile::exists(program.archive));
    EXPECT_TRUE(program.dialogs.folderRequests.empty());

    PutIniSetting(QStringLiteral("Backup"), QStringLiteral("DefaultLocation"), program.backups);
    program.manager.backupto(rootOf(program.backups), DriveFixed);
    PutIniSetting(QStringLiteral("Backup"), QStringLiteral("DefaultLocation"), QStringLiteral("/proc/self"));
    program.manager.backupto(rootOf(program.backups), DriveFixed);
    ASSERT_EQ(program.dialogs.folderRequests.size(), 2u);
    EXPECT_EQ(program.dialogs.folderRequests[0].start, program.backups);
    EXPECT_EQ(program.dialogs.folderRequests[1].start, rootOf(program.backups)) << "another volume";
}

TEST(LibraryRestore, HostileArchivesAreRefusedWithNothingWritten)
{
    BackupProgram program;
    const QByteArray library = FileBytes(program.library);
    QByteArray zeros(1 << 20, '\0');
    struct Hostile {
        const char* name;
        std::vector<std::pair<const char*, QByteArray>> entries;
        const char* refusal;
    };
    const std::vector<Hostile> cases{
        {"two libraries", {{"vd.mdb", library}, {"other.mdb", library}}, "more than one library"},
        {"a path up", {{"vd.mdb", library}, {"../x.mdb", library}}, "leaves the folder"},
        {"an absolute path", {{"/tmp/vd.mdb", library}}, "leaves the folder"},
        {"a settings file", {{"vd.mdb", library}, {"vd.ini", "[Setup]\r\n"}}, "no library"},
        {"a file that is no library", {{"new.mdb", "not a database"}}, "no valid Veldrin library"},
        {"no archive", {}, ""},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        const QString archive = program.file(QStringLiteral("backups/hostile.VDB"));
        if (c.entries.empty()) {
            QFile file(archive);
            file.open(QIODevice::WriteOnly);
            file.write("PK not really");
        } else {
            writeRawArchive(archive, c.entries);
        }
        const QStringList before = QDir(program.home.path()).entryList(QDir::AllEntries | QDir::Hidden);
        program.dialogs.openAnswers = {archive};

        EXPECT_FALSE(program.manager.restorefrom(rootOf(program.backups)));

        const QString said = program.messages.last().text;
        EXPECT_TRUE(said.startsWith(QStringLiteral("Did not restore. "))) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromLatin1(c.refusal))) << said.toStdString();
        EXPECT_EQ(QDir(program.home.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
        EXPECT_TRUE(CurrentLibrary()->isOpen()) << "the library stays open";
        EXPECT_EQ(CurrentLibrary()->path(), program.library);
    }

    QString refusal;
    const QString bomb = program.file(QStringLiteral("backups/bomb.VDB"));
    const QString staged = program.file(QStringLiteral("backups/staged"));
    writeRawArchive(bomb, {{"vd.mdb", zeros}});
    EXPECT_FALSE(StageRestoreEntry(bomb, QStringLiteral("vd.mdb"), staged, 1 << 16, refusal));
    EXPECT_EQ(refusal, QStringLiteral("The archive expands past its limit."));
    EXPECT_FALSE(QFile::exists(staged)) << "nothing is left of a refused entry";
    EXPECT_TRUE(StageRestoreEntry(bomb, QStringLiteral("vd.mdb"), staged, 1 << 21, refusal));
    EXPECT_EQ(QFileInfo(staged).size(), zeros.size());
}

// A writer of another process killed in the middle of a write transaction: the file
// keeps a hot journal beside it.
void killWriterMidTransaction(const QString& path)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* handle = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &handle);
        // A tiny cache spills the changed pages into the file before any commit.
        sqlite3_exec(handle,
                     "PRAGMA cache_size=1; BEGIN; UPDATE Company SET Name = 'Half written';"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                     "INSERT INTO Notes (Companyid, note) SELECT 1000 + i, printf('%.300c', 'w') FROM n;",
                     nullptr, nullptr, nullptr);
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(QFile::exists(path + QStringLiteral("-journal"))) << "the killed writer left its journal";
}

QStringList checkOf(const QString& path)
{
    std::unique_ptr<db::Database> library = db::Database::open(path, db::OpenMode::ReadOnly);
    QStringList lines;
    db::Snapshot rows = library->openQuery(QStringLiteral("PRAGMA integrity_check"));
    for (; !rows.eof(); rows.moveNext())
        lines << rows.field(0).toString();
    return lines;
}

// The program on another library, so that vd.mdb of the program folder is free for
// another process; the archive holds vd.mdb with Marker and Second.
struct RestoreOverAnotherLibrary : BackupProgram {
    RestoreOverAnotherLibrary()
    {
        backup();
        MakeLibrary(other, QStringLiteral("Other"));
        dialogs.openAnswers = {other};
        EXPECT_TRUE(manager.LibOpenExisting());
        messages.script({});
        dialogs.openAnswers = {archive};
    }
    QString other = file(QStringLiteral("other.mdb"));
};

TEST(LibraryRestore, ALibraryWhoseWriterWasKilledIsReplacedWholeAndKept)
{
    RestoreOverAnotherLibrary program;
    killWriterMidTransaction(program.library);

    EXPECT_TRUE(program.manager.restorefrom(rootOf(program.backups)));

    ASSERT_NE(CurrentLibrary(), nullptr);
    EXPECT_EQ(CurrentLibrary()->path(), program.library);
    EXPECT_EQ(companies(*CurrentLibrary()), (QStringList{"Marker", "Second"}));
    CurrentLibrary()->close();
    EXPECT_EQ(checkOf(program.library), QStringList{QStringLiteral("ok")});
    EXPECT_FALSE(QFile::exists(program.library + QStringLiteral("-journal")));
    const QStringList kept = QDir(program.home.path()).entryList({QStringLiteral("vd 2*.mdb")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1) << "the library replaced, not current, keeps a copy";
    EXPECT_EQ(checkOf(program.file(kept[0])), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(MarkerOfFile(program.file(kept[0])), QStringLiteral("Marker")) << "its writer's change rolled back";
    EXPECT_TRUE(program.messages.last().text.contains(program.file(kept[0])));
}

// A journal that stays beside its file after the open and close (one the engine does
// not take for a transaction) is moved aside with the file; the file stays under its
// name until the new one replaces it, so that a kill in between finds it there.
TEST(LibraryFiles, ALibraryWhoseJournalIsMovedAsideKeepsItsName)
{
    const QTemporaryDir folder;
    const QString library = folder.filePath(QStringLiteral("vd.mdb"));
    MakeLibrary(library, QStringLiteral("Marker"));
    QFile journal(library + QStringLiteral("-journal"));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write(QByteArray(512, '\0'));
    journal.close();

    const QString aside = ClearForReplacement(library);

    ASSERT_FALSE(aside.isEmpty()) << "the journal is moved aside";
    EXPECT_TRUE(QFile::exists(aside + QStringLiteral("-journal")));
    EXPECT_FALSE(QFile::exists(library + QStringLiteral("-journal")));
    ASSERT_TRUE(QFile::exists(library)) << "the library is never missing under its name";
    EXPECT_EQ(checkOf(library), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(MarkerOfFile(library), QStringLiteral("Marker"));
    EXPECT_EQ(MarkerOfFile(aside), QStringLiteral("Marker"));
}

TEST(LibraryFiles, ATargetAnotherConnectionIsWritingIsRefusedAndLeftAlone)
{
    RestoreOverAnotherLibrary program;
    std::unique_ptr<db::Database> writer = db::Database::open(program.library, db::OpenMode::Shared);
    writer->connection().exec(QStringLiteral("BEGIN IMMEDIATE"));
    writer->execute(QStringLiteral("UPDATE Company SET Name = 'Not yet committed'"));
    const QByteArray before = FileBytes(program.library);

    EXPECT_FALSE(program.manager.restorefrom(rootOf(program.backups))) << "a restore over it";
    EXPECT_TRUE(CurrentLibrary()->isOpen());
    EXPECT_EQ(CurrentLibrary()->path(), program.other) << "the previous library is current again";

    program.dialogs.saveAnswers = {program.library};
    program.messages.script({MessageAnswer::Yes});
    EXPECT_FALSE(program.manager.LibSaveCopyAs()) << "a copy saved over it";
    ASSERT_NE(CurrentLibrary(), nullptr);
    EXPECT_EQ(CurrentLibrary()->path(), program.other);

    EXPECT_EQ(FileBytes(program.library), before);
    writer->connection().exec(QStringLiteral("ROLLBACK"));
    writer->close();
    EXPECT_EQ(checkOf(program.library), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(MarkerOfFile(program.library), QStringLiteral("Marker"));
}

// A damaged archive is told by the user's file and the real reason, never as "No error".
TEST(LibraryRestore, ADamagedArchiveIsToldByItsNameAndReason)
{
    BackupProgram program;
    program.backup();
    QByteArray bytes = FileBytes(program.archive);
    const qsizetype middle = bytes.size() / 2;
    bytes.replace(middle, 64, QByteArray(64, '\x55'));
    const QString damaged = program.file(QStringLiteral("backups/damaged.VDB"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    program.dialogs.openAnswers = {damaged};
    program.messages.script({MessageAnswer::Yes});

    EXPECT_FALSE(program.manager.restorefrom(rootOf(program.backups)));

    const QString said = program.messages.last().text;
    EXPECT_TRUE(said.startsWith(QStringLiteral("Did not restore. ") + damaged)) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("No error"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral(".restore-"))) << said.toStdString();
    EXPECT_TRUE(CurrentLibrary()->isOpen());
}

TEST(LibraryRestore, WithoutItsSafetyCopyNothingIsRestored)
{
    BackupProgram program;
    program.backup();
    addCompany(QStringLiteral("After the backup"));
    program.manager.setFileStepCheck([](FileStep step) {
        if (step == FileStep::KeptCopyWritten)
            throw rt::Error(3043, QStringLiteral("Disk full"));
    });
    program.dialogs.openAnswers = {program.archive};
    program.messages.script({MessageAnswer::Yes});

    EXPECT_FALSE(program.manager.restorefrom(rootOf(program.backups)));

    for (const MessageRequest& said : program.messages.calls())
        EXPECT_FALSE(said.text.startsWith(QStringLiteral("Restore was successful!")));
    EXPECT_FALSE(QFile::exists(program.file(QStringLiteral("vd.bak"))));
    ASSERT_NE(CurrentLibrary(), nullptr);
    ASSERT_TRUE(CurrentLibrary()->isOpen());
    EXPECT_EQ(companies(*CurrentLibrary()), (QStringList{"Marker", "Second", "After the backup"}));
}

TEST(LibraryRestore, AnArchiveWithADamagedLibraryIsCheckedBeforeAnythingIsReplaced)
{
    BackupProgram program;
    const QString outside = program.file(QStringLiteral("backups/made.mdb"));
    MakeLibrary(outside, QStringLiteral("From outside"));
    AddManyNotes(outside, 400);
    const QString damaged = program.file(QStringLiteral("backups/damaged.mdb"));
    QFile::copy(outside, damaged);
    DamagePageHolding(damaged, "MARK200");
    const QString damagedArchive = program.file(QStringLiteral("backups/damaged.VDB"));
    writeRawArchive(damagedArchive, {{"vd.mdb", FileBytes(damaged)}});
    const QByteArray before = FileBytes(program.library);
    const QStringList files = QDir(program.home.path()).entryList(QDir::AllEntries | QDir::Hidden);

    program.dialogs.openAnswers = {damagedArchive};
    program.messages.script({MessageAnswer::Yes});
    EXPECT_FALSE(program.manager.restorefrom(rootOf(program.backups)));
    const QString said = program.messages.last().text;
    EXPECT_TRUE(said.contains(damagedArchive)) << "names the user's file: " << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral(".restore-"))) << said.toStdString();
    EXPECT_EQ(QDir(program.home.path()).entryList(QDir::AllEntries | QDir::Hidden), files);
    ASSERT_TRUE(CurrentLibrary()->isOpen());
    CurrentLibrary()->close();
    EXPECT_EQ(FileBytes(program.library), before) << "nothing replaced";
}

// A library in an archive whose definitions are not the library's own: refused within
// a second, the user told which part differs, nothing replaced.
TEST(LibraryRestore, AnArchivedLibraryBeyondItsOwnDefinitionsReplacesNothing)
{
    const PlantTarget target{QStringLiteral("Company"), 28};
    for (const PlantedDefinition& definition : PlantedDefinitions()) {
        SCOPED_TRACE(definition.label);
        BackupProgram program;
        const QString outside = program.file(QStringLiteral("backups/made.mdb"));
        MakeLibrary(outside, QStringLiteral("From outside"));
        definition.plant(outside, target);
        if (QFile::exists(outside + QStringLiteral("-wal"))) {
            // An archive holds the one file: its log merged first, by another program.
            sqlite3* merging = nullptr;
            sqlite3_open(outside.toUtf8().constData(), &merging);
            sqlite3_exec(merging, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
            sqlite3_close(merging);
        }
        const QString archive = program.file(QStringLiteral("backups/planted.VDB"));
        writeRawArchive(archive, {{"vd.mdb", FileBytes(outside)}});
        const QByteArray before = FileBytes(program.library);

        program.dialogs.openAnswers = {archive};
        program.messages.script({MessageAnswer::Yes});
        program.messages.startClock();
        EXPECT_FALSE(program.manager.restorefrom(rootOf(program.backups)));
        ASSERT_FALSE(program.messages.shownAfterStart().empty());
        EXPECT_LT(program.messages.shownAfterStart().back(), 1000) << "the refusal";

        const QString told = program.messages.last().text;
        EXPECT_TRUE(told.contains(QStringLiteral(" differs from the library Veldrin makes: ")) &&
                    told.contains(NamedInRefusal(definition, target)))
            << told.toStdString();
        ASSERT_NE(CurrentLibrary(), nullptr);
        ASSERT_TRUE(CurrentLibrary()->isOpen());
        CurrentLibrary()->close();
        EXPECT_EQ(FileBytes(program.library), before) << "nothing replaced";
    }
}

} // namespace
