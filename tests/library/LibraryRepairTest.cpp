/*
 * Tests how damaged libraries are rebuilt, both by calling RepairLibraryFile directly and by
 * letting the manager meet the damage while opening a file. A test makes or copies a damaged
 * library in a temporary home, runs the repair, and opens the result to compare the surviving rows
 * with what the outcome reports. The damage ranges from lost keys through overwritten pages and
 * truncation to overlong texts and broken schema pages. The library that prepares a file is closed
 * before the repair starts, since the repair replaces the file and keeps the damaged one as
 * oldFile.mdb.
 */
#include "LibMgrTestSupport.h"

#include "library/CurrentLibrary.h"
#include "library/LibraryRepair.h"
#include "library/LibrarySchema.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A library file that lost its keys and relations: the library's tables without
// indexes, counters or required fields, holding rows that break them, and an extra table.
std::unique_ptr<db::Database> createUnkeyedLibrary(const QString& path)
{
    std::unique_ptr<db::Database> library = db::Database::create(path);
    // Each definition is taken by value, so stripping it leaves the list from LibraryTables()
    // unchanged. With the indexes and required flags still in place, the duplicate and NULL keys
    // inserted later would be refused.
    for (db::TableDef table : LibraryTables()) {
        table.indexes.clear();
        for (db::FieldDef& field : table.fields) {
            field.required = false;
            field.autoIncrement = false;
        }
        library->createTable(table);
    }
    return library;
}

// The database closes when this function returns, so callers can read the file's final bytes
// straight away.
void makeDamagedLibrary(const QString& path)
{
    std::unique_ptr<db::Database> library = createUnkeyedLibrary(path);
    library->execute(QStringLiteral("CREATE TABLE Extra (x INTEGER, y TEXT)"));
    // Of the four Annual rows the first survives: the second repeats its key, the third names
    // company 9, which does not exist, and the last has no year. In PortfolioShares, holding 2
    // repeats the pair of portfolio 1 and company 1, and holding 3 names the absent portfolio 5.
    // Holding 4 names the absent company 99 and is still expected to survive.
    const char* const rows[] = {
        "INSERT INTO Company (CompanyId, Name, Ticker) VALUES (1, 'First', 'AAA')",
        "INSERT INTO Company (CompanyId, Name, Ticker) VALUES (1, 'Duplicate id', 'BBB')",
        "INSERT INTO Company (CompanyId, Name, Ticker) VALUES (2, 'Same ticker', 'AAA')",
        "INSERT INTO Annual (CompanyID, Year) VALUES (1, 2020)",
        "INSERT INTO Annual (CompanyID, Year) VALUES (1, 2020)",
        "INSERT INTO Annual (CompanyID, Year) VALUES (9, 2020)",
        "INSERT INTO Annual (CompanyID, Year) VALUES (2, NULL)",
        "INSERT INTO Quarterly (CompanyId, Year, Quarter) VALUES (1, 2020, 1)",
        "INSERT INTO Quarterly (CompanyId, Year, Quarter) VALUES (9, 2020, 1)",
        "INSERT INTO Portfolios (PortfolioID, Name) VALUES (1, 'Growth')",
        "INSERT INTO PortfolioShares (HoldingID, PortfolioID, CompanyID) VALUES (1, 1, 1)",
        "INSERT INTO PortfolioShares (HoldingID, PortfolioID, CompanyID) VALUES (2, 1, 1)",
        "INSERT INTO PortfolioShares (HoldingID, PortfolioID, CompanyID) VALUES (3, 5, 2)",
        "INSERT INTO PortfolioShares (HoldingID, PortfolioID, CompanyID) VALUES (4, 1, 99)",
        "INSERT INTO Extra (x, y) VALUES (1, 'one')",
        "INSERT INTO Extra (x, y) VALUES (1, 'one again')",
    };
    for (const char* row : rows)
        library->execute(QString::fromLatin1(row));
}

// Gives the first field of each row as text, in the order of the query. Callers join several
// columns with || in SQL; a NULL operand would turn the whole joined value into NULL, hence the
// coalesce calls in some queries.
QStringList column(db::Database& library, const char* sql)
{
    QStringList values;
    db::Snapshot rows = library.openQuery(QString::fromLatin1(sql));
    for (; !rows.eof(); rows.moveNext())
        values << rows.field(0).toString();
    return values;
}

// Keeps the steps in the order they arrive and counts the two endings separately, so a test can
// tell a finished repair from a failed one and notice an ending reported twice.
class RecordingProgress : public RepairProgress {
public:
    void grow(int twips) override { steps.push_back(twips); }
    void done() override { ++dones; }
    void failed() override { ++failures; }

    std::vector<int> steps;
    int dones = 0;
    int failures = 0;
};

} // namespace

TEST(LibraryRepair, RebuildsTheKeysAndRelationsAndCountsTheRowsLeftOut)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("vd.mdb"));
    makeDamagedLibrary(path);
    const QByteArray damaged = FileBytes(path);
    // An oldFile.mdb is already there, so the repair has to replace it instead of failing on the
    // name.
    MakeLibrary(home.file(QStringLiteral("oldFile.mdb")), QStringLiteral("An earlier repair"));
    RecordingProgress progress;

    const RepairOutcome outcome = RepairLibraryFile(path, &progress);

    // 13 tables: 466 / 13 rounds to 36 each.
    std::vector<int> steps{466};
    // 466 / 13 is about 35.8, so each table reports 36 and the tables together 468, two more than
    // the 466 of each other stage.
    steps.insert(steps.end(), 13, 36);
    steps.insert(steps.end(), {466, 466});
    EXPECT_EQ(progress.steps, steps);
    EXPECT_EQ(progress.dones, 1);

    ASSERT_TRUE(outcome.repaired) << outcome.failure.toStdString();
    // Sorted before comparing, so the test does not depend on the order in which the repair lists
    // the tables.
    std::vector<std::pair<QString, std::int64_t>> got = outcome.droppedRows;
    std::sort(got.begin(), got.end());
    std::vector<std::pair<QString, std::int64_t>> expected{
        {"Annual", 3}, {"Company", 1}, {"PortfolioShares", 2}, {"Quarterly", 1}};
    EXPECT_EQ(got, expected);
    // 3 + 1 + 2 + 1 rows. The two rows of Extra are not in the count; that table is reported by
    // name below.
    EXPECT_EQ(outcome.totalDropped(), 7);
    EXPECT_EQ(FileBytes(home.file(QStringLiteral("oldFile.mdb"))), damaged) << "an earlier one is replaced";

    std::unique_ptr<db::Database> clean = db::Database::open(path, db::OpenMode::ReadOnly);
    // Company 2 stays although it shares the ticker AAA with company 1, so tickers need not be
    // unique. Exchange held no rows and has to exist all the same, empty.
    const struct {
        const char* sql;
        QStringList values;
    } survivors[] = {
        {"SELECT Name FROM Company ORDER BY CompanyId", {"First", "Same ticker"}},
        {"SELECT CompanyID || '/' || Year FROM Annual", {"1/2020"}},
        {"SELECT CompanyId FROM Quarterly", {"1"}},
        {"SELECT HoldingID FROM PortfolioShares ORDER BY HoldingID", {"1", "4"}},
        {"SELECT count(*) FROM Exchange", {"0"}},
    };
    for (const auto& s : survivors) {
        SCOPED_TRACE(s.sql);
        EXPECT_EQ(column(*clean, s.sql), s.values);
    }
    // This index and the relation were not in the damaged file, so they can come only from the
    // library's own definitions.
    EXPECT_TRUE(clean->hasIndex(QStringLiteral("PortfolioShares"), QStringLiteral("SecondaryKey")));
    EXPECT_TRUE(clean->hasRelation(QStringLiteral("Rel1")));
    // The extra table stays only in the kept damaged file: the rebuilt library holds the
    // program's own definitions and nothing else.
    EXPECT_EQ(outcome.leftOutTables, QStringList{QStringLiteral("Extra")});
    EXPECT_FALSE(clean->hasTable(QStringLiteral("Extra")));
    CreateLibrarySchema(home.file(QStringLiteral("fresh.mdb")))->close();
    std::unique_ptr<db::Database> fresh =
        db::Database::open(home.file(QStringLiteral("fresh.mdb")), db::OpenMode::ReadOnly);
    // Compares the engine's own schema and the two tables describing indexes and relations with
    // those of a newly created library. SQLite stores no SQL text for the indexes it makes by
    // itself, so coalesce keeps their rows from becoming NULL. The ordering makes both lists
    // comparable.
    for (const char* sql : {"SELECT type || ' ' || name || ' ' || tbl_name || ' ' || coalesce(sql, '') "
                            "FROM sqlite_master ORDER BY type, name",
                            "SELECT TableName || ' ' || IndexName || ' ' || IsPrimary || ' ' || IsRequired || ' ' || "
                            "IgnoreNulls FROM _indexes ORDER BY 1",
                            "SELECT Name || ' ' || TableName || ' ' || ForeignTableName || ' ' || Attributes || ' ' || "
                            "Fields || ' ' || ForeignFields FROM _relations ORDER BY 1"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(column(*clean, sql), column(*fresh, sql)) << "the schema of a new library";
    }
    // The comparison file is closed and deleted first, because the folder listing below accepts
    // just two files.
    fresh->close();
    QFile::remove(home.file(QStringLiteral("fresh.mdb")));
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("oldFile.mdb"), QStringLiteral("vd.mdb")}))
        << "no work file is left";
}

// Rowids are 64-bit integers: rows at either end of their range, and beyond what a
// double holds exactly, are read, kept and counted like any other.
TEST(LibraryRepair, RowsAtRowidsBeyondADoublesReachAreKeptAndCounted)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("vd.mdb"));
    {
        std::unique_ptr<db::Database> library = createUnkeyedLibrary(path);
        // A double holds whole numbers exactly up to 9007199254740992. Passed through one, rowid
        // 9007199254740993 would become 9007199254740992 and 9007199254740995 would become
        // 9007199254740996, so rows would be missed or read twice. The first and last rows here
        // lie near the lower end and at the upper end of the 64-bit range.
        const char* const rows[] = {
            "INSERT INTO Company (CompanyId, Name, Ticker) VALUES (1, 'Marker', 'MRK')",
            "INSERT INTO Prices (rowid, CompanyId, Year, Month, Price) VALUES (-9000000000000000000, 1, 2020, 1, 1)",
            "INSERT INTO Prices (rowid, CompanyId, Year, Month, Price) VALUES (9007199254740993, 1, 2020, 2, 2)",
            "INSERT INTO Prices (rowid, CompanyId, Year, Month, Price) VALUES (9007199254740994, 1, 2020, 3, 3)",
            "INSERT INTO Prices (rowid, CompanyId, Year, Month, Price) VALUES (9007199254740995, 1, 2020, 4, 4)",
            "INSERT INTO Prices (rowid, CompanyId, Year, Month, Price) VALUES (9223372036854775807, 1, 2020, 5, 5)",
        };
        for (const char* row : rows)
            library->execute(QString::fromLatin1(row));
        // A duplicate key before them all, which the rebuilt primary key refuses: counted.
        library->execute(QStringLiteral("INSERT INTO Prices (rowid, CompanyId, Year, Month, Price) "
                                        "VALUES (-9223372036854775808, 1, 2020, 1, 6)"));
    }

    const RepairOutcome outcome = RepairLibraryFile(path);

    ASSERT_TRUE(outcome.repaired) << outcome.failure.toStdString();
    // An empty list shows that the extreme rowids were not taken for damage.
    EXPECT_TRUE(outcome.unreadableTables.isEmpty()) << outcome.unreadableTables.join(u' ').toStdString();
    EXPECT_EQ(outcome.droppedRows, (std::vector<std::pair<QString, std::int64_t>>{{"Prices", 1}}));
    std::unique_ptr<db::Database> clean = db::Database::open(path, db::OpenMode::ReadOnly);
    // January appears as 6 and not 1: the row at the lowest rowid is read first and takes the key,
    // so the later row with price 1 is the one refused. The cast prints the prices without a
    // fraction.
    EXPECT_EQ(column(*clean, "SELECT Month || '=' || CAST(Price AS INTEGER) FROM Prices ORDER BY Month"),
              (QStringList{"1=6", "2=2", "3=3", "4=4", "5=5"}));
}

TEST(LibraryRepair, AFileThatCannotBeOpenedOrIsHeldIsLeftAlone)
{
    TempHome home;
    const QString foreign = home.file(QStringLiteral("foreign.mdb"));
    MakeForeignFile(foreign);
    const QString held = home.file(QStringLiteral("held.mdb"));
    MakeLibrary(held);
    // Has to stay alive through the loop, since its exclusive hold is what keeps the repair from
    // opening held.mdb.
    std::unique_ptr<db::Database> holder = db::Database::open(held, db::OpenMode::Exclusive);

    // A file that is no library and a library in use end with the same failure text, and in both
    // cases the bytes stay as they were.
    for (const QString& path : {foreign, held}) {
        const QByteArray before = FileBytes(path);
        const RepairOutcome outcome = RepairLibraryFile(path);
        EXPECT_FALSE(outcome.repaired);
        EXPECT_EQ(outcome.failure, QStringLiteral("Unable to open database for repair"));
        EXPECT_EQ(FileBytes(path), before);
    }
    // The damaged file is set aside only in a repair that gets past opening, so neither path may
    // leave an oldFile.mdb.
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("oldFile.mdb"))));
}

TEST(LibraryRepair, TheManagerTellsWhatWasLeftOut)
{
    ProgramUnderTest program;
    const QString path = program.file(QStringLiteral("vd.mdb"));
    makeDamagedLibrary(path);

    // Leaving rows out still counts as success; the loss is told in the message.
    EXPECT_TRUE(program.manager.FixDB(path));

    const QString said = program.messages.last().text;
    EXPECT_TRUE(said.startsWith(
        QStringLiteral("The library was rebuilt; the damaged file is kept beside it as oldFile.mdb.  Tables that "
                       "Veldrin does not make were left out: Extra.  Rows left out: ")))
        << said.toStdString();
    // Looked for anywhere in the text, so the order in which the tables are listed is left open.
    EXPECT_TRUE(said.contains(QStringLiteral("Annual 3"))) << said.toStdString();
}

// The notes whose texts lie on the page that DamagePageHolding overwrites for text.
int notesOnPageHolding(const QString& path, const QByteArray& text)
{
    const QByteArray bytes = FileBytes(path);
    // The integer division rounds down to the start of a page: an offset of 10000 gives 2 * 4096 =
    // 8192. If the text is not found, indexOf returns -1 and the first page is examined instead.
    const qsizetype page = bytes.indexOf(text) / 4096 * 4096;
    // The match is case-sensitive, so the company name "Marker" is not counted as a note.
    return static_cast<int>(bytes.mid(page, 4096).count("MARK"));
}

TEST(LibraryRepair, EveryReadableRowIsKeptPastADamagedPage)
{
    // A note from the middle, the first note and the last one, so that there are readable rows on
    // both sides of the damage, only after it, or only before it.
    for (const char* damagedNote : {"MARK200", "MARK001", "MARK400"}) {
        SCOPED_TRACE(damagedNote);
        TempHome home;
        const QString path = home.file(QStringLiteral("vd.mdb"));
        MakeLibrary(path);
        AddManyNotes(path, 400);
        // Counted before the damage is done, because overwriting the page destroys the texts being
        // counted.
        const int lost = notesOnPageHolding(path, damagedNote);
        ASSERT_GT(lost, 0);
        DamagePageHolding(path, damagedNote);
        const QByteArray damaged = FileBytes(path);
        RecordingProgress progress;

        const RepairOutcome outcome = RepairLibraryFile(path, &progress);

        ASSERT_TRUE(outcome.repaired) << outcome.failure.toStdString();
        EXPECT_EQ(progress.dones, 1);
        // The table is named as unreadable although most of its rows were carried over; the list
        // tells where something was lost, not that everything was.
        EXPECT_EQ(outcome.unreadableTables, QStringList{QStringLiteral("Notes")});
        EXPECT_EQ(FileBytes(home.file(QStringLiteral("oldFile.mdb"))), damaged) << "the damaged file is kept";
        std::unique_ptr<db::Database> clean = db::Database::open(path, db::OpenMode::ReadOnly);
        EXPECT_EQ(MarkerOf(*clean), QStringLiteral("Marker"));
        // An exact count: 400 less the notes found on the damaged page, so losing one more
        // readable note fails the test.
        EXPECT_EQ(column(*clean, "SELECT count(*) FROM Notes"), QStringList{QString::number(400 - lost)})
            << "only the notes of the damaged page are lost";
        EXPECT_EQ(column(*clean, "PRAGMA integrity_check"), QStringList{QStringLiteral("ok")});
    }
}

TEST(LibraryRepair, AFailedRepairStillOffersDone)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("foreign.mdb"));
    MakeForeignFile(path);
    RecordingProgress progress;

    // The file cannot be opened as a library, so the repair ends early. It has to report failed()
    // once and must not call done() as well.
    EXPECT_FALSE(RepairLibraryFile(path, &progress).repaired);

    EXPECT_EQ(progress.failures, 1);
    EXPECT_EQ(progress.dones, 0);
}

// A file the engine finds damaged goes through the repair (its notice, one repair, one
// retry) whether the damage shows at the start-up open, in validation or in the integrity
// check of the open dialog; the rebuilt library is then current.
TEST(LibraryRepair, DamageFoundOnAnyRoadOfTheManagerIsRepairedAndTheLibraryOpens)
{
    struct RoadCase {
        const char* name;
        const char* damagedText; // in a library of 400 notes whose company is named Marker
        // Chooses the road: true picks the damaged file in the open dialog while another library
        // is current, false makes it the vd.mdb that is opened at start-up.
        bool openDialog;
        bool truncated = false;  // cut off after the page that holds the text instead
    };
    const RoadCase cases[] = {
        {"a company page damaged, found by validation at start-up", "MRK", false},
        {"a note page damaged, found by the open dialog's integrity check", "MARK200", true},
        {"a truncated library, found by the open dialog's integrity check", "MARK200", true, true},
    };
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramUnderTest program;
        const QString path = program.file(c.openDialog ? QStringLiteral("chosen.mdb") : QStringLiteral("vd.mdb"));
        MakeLibrary(path);
        AddManyNotes(path, 400);
        // The new size is the start of the page that holds the text plus one page, so that page
        // stays and all after it is gone. A text at offset 10000 gives 8192 + 4096 = 12288 bytes.
        if (c.truncated)
            QFile::resize(path, FileBytes(path).indexOf(c.damagedText) / 4096 * 4096 + 4096);
        else
            DamagePageHolding(path, c.damagedText);
        if (c.openDialog) {
            // An intact library is made current first, so the path check below proves that the
            // chosen file took its place.
            MakeLibrary(program.file(QStringLiteral("vd.mdb")), QStringLiteral("Current"));
            program.manager.LibOpenInitialDBFromIni();
            program.dialogs.openAnswers = {path};
            EXPECT_TRUE(program.manager.LibOpenExisting());
        } else {
            program.manager.LibOpenInitialDBFromIni();
        }

        const QStringList texts = program.messageTexts();
        // Exactly two messages, the notice and the result. A third would mean that the retry met
        // trouble again or that a second repair was started.
        ASSERT_EQ(texts.size(), 2) << texts.join(u'\n').toStdString();
        EXPECT_TRUE(texts[0].contains(QStringLiteral("attempt to repair it"))) << texts[0].toStdString();
        EXPECT_TRUE(texts[1].startsWith(QStringLiteral("The library was rebuilt"))) << texts[1].toStdString();
        ASSERT_NE(CurrentLibrary(), nullptr);
        EXPECT_EQ(CurrentLibrary()->path(), path);
        EXPECT_EQ(column(*CurrentLibrary(), "PRAGMA integrity_check"), QStringList{QStringLiteral("ok")});
        EXPECT_TRUE(QFile::exists(program.file(QStringLiteral("oldFile.mdb"))));
        // The choice between opening and creating a library must not be put to the user once the
        // repair has succeeded.
        EXPECT_EQ(program.window.openOrNewShows, 0);
    }
}

TEST(LibraryRepair, RowsBeforeADamagedPageAreKept)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("vd.mdb"));
    MakeLibrary(path);
    {
        std::unique_ptr<db::Database> library = db::Database::open(path);
        // One transaction around all the inserts saves a separate commit to disk for each note.
        library->beginTrans();
        // The number is padded to three digits, so note 7 reads MARK007 and the search for MARK200
        // below can match one note only.
        for (int i = 1; i <= 400; ++i)
            library->execute(QStringLiteral("INSERT INTO Notes (Companyid, note) VALUES (?, ?)"),
                             {rt::Variant(std::int32_t{i}),
                              rt::Variant(QStringLiteral("MARK%1").arg(i, 3, 10, QLatin1Char('0')) + QString(200, 'n'))});
        library->commitTrans();
    }
    // Garbage over the page that holds note 200 damages only the notes on that page.
    QByteArray bytes = FileBytes(path);
    // Fatal below when the text is not found, since the page computed from -1 would be the first
    // one, which holds the database header.
    const qsizetype at = bytes.indexOf("MARK200");
    ASSERT_GT(at, 0);
    const qsizetype page = at / 4096 * 4096;
    bytes.replace(page, 4096, QByteArray(4096, '\xA5'));
    QFile file(path);
    // Opening for writing only empties the file, so the complete changed image is written back.
    // The close flushes it before the repair reads the file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    const RepairOutcome outcome = RepairLibraryFile(path);

    ASSERT_TRUE(outcome.repaired) << outcome.failure.toStdString();
    EXPECT_EQ(outcome.unreadableTables, QStringList{QStringLiteral("Notes")});
    std::unique_ptr<db::Database> clean = db::Database::open(path, db::OpenMode::ReadOnly);
    EXPECT_EQ(MarkerOf(*clean), QStringLiteral("Marker"));
    const QStringList notes = column(*clean, "SELECT count(*) FROM Notes");
    ASSERT_EQ(notes.size(), 1);
    // A note is 7 + 200 = 207 characters, so fewer than 20 fit on a 4096-byte page. The bound of
    // 350 leaves ample room for that loss but not for losing the rows on one side of the page.
    EXPECT_GT(notes[0].toInt(), 350) << "only the notes of the damaged page are lost";
    EXPECT_LT(notes[0].toInt(), 400);
    // The last note is there, so reading went on beyond the damaged page and did not stop at it.
    EXPECT_EQ(column(*clean, "SELECT max(Companyid) FROM Notes"), QStringList{QStringLiteral("400")});
    const QStringList check = column(*clean, "PRAGMA integrity_check");
    EXPECT_EQ(check, QStringList{QStringLiteral("ok")});
}

// Companies whose annual, quarterly and price rows are written one company after the
// other, so that the pages of the three tables alternate through the file.
void addInterleavedRows(const QString& path, int companies)
{
    std::unique_ptr<db::Database> library = db::Database::open(path);
    library->beginTrans();
    // Starts at 2 because id 1 belongs to the company that MakeLibrary wrote. With 300 companies
    // the ids run from 2 to 301.
    for (int id = 2; id <= companies + 1; ++id) {
        const rt::Variant company(std::int32_t{id});
        library->execute(QStringLiteral("INSERT INTO Company (CompanyID, Name, Ticker) VALUES (?, ?, 'T')"),
                         {company, rt::Variant(QStringLiteral("Company %1").arg(id))});
        for (int y = 0; y < 10; ++y)
            library->execute(QStringLiteral("INSERT INTO Annual (CompanyID, Year, Sales) VALUES (?, ?, 1.5)"),
                             {company, rt::Variant(std::int32_t{1995 + y})});
        // Forty quarters cover ten years: q = 39 gives the year 1995 + 9 = 2004 and quarter 4. The
        // 120 months below are split the same way, with m = 119 giving December 2004.
        for (int q = 0; q < 40; ++q)
            library->execute(
                QStringLiteral("INSERT INTO Quarterly (CompanyId, Year, Quarter, QtrSales) VALUES (?, ?, ?, 2.5)"),
                {company, rt::Variant(std::int32_t{1995 + q / 4}), rt::Variant(std::int32_t{q % 4 + 1})});
        for (int m = 0; m < 120; ++m)
            library->execute(QStringLiteral("INSERT INTO Prices (CompanyId, Year, Month, Price) VALUES (?, ?, ?, 9)"),
                             {company, rt::Variant(std::int32_t{1995 + m / 12}), rt::Variant(std::int32_t{m % 12 + 1})});
    }
    // Without the commit, closing the database would roll all the rows back.
    library->commitTrans();
}

// A file cut off anywhere: the repair reads what is there, never going back over rows a
// half-written page answers out of order, and the rebuilt library passes its checks.
TEST(LibraryRepair, ATruncatedFileIsRebuiltFromWhatCanBeRead)
{
    TempHome home;
    const QString whole = home.file(QStringLiteral("whole.mdb"));
    MakeLibrary(whole);
    addInterleavedRows(whole, 300);
    const QByteArray bytes = FileBytes(whole);
    // Eleven cuts, from 10 to 90 percent in steps of 8. Even the shortest has to give a library
    // that opens and passes the integrity check; how many rows survive is not tested.
    for (int percent = 10; percent < 95; percent += 8) {
        SCOPED_TRACE(percent);
        const QString path = home.file(QStringLiteral("vd%1.mdb").arg(percent));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The size is rounded down to a byte, not to a page, so a cut can fall in the middle of a
        // page.
        file.write(bytes.left(bytes.size() * percent / 100));
        file.close();

        const RepairOutcome outcome = RepairLibraryFile(path);

        ASSERT_TRUE(outcome.repaired) << outcome.failure.toStdString();
        std::unique_ptr<db::Database> clean = db::Database::open(path, db::OpenMode::ReadOnly);
        EXPECT_EQ(column(*clean, "PRAGMA integrity_check"), QStringList{QStringLiteral("ok")});
        clean->close();
        // Removed so that each round starts without a kept file from the round before.
        QFile::remove(home.file(QStringLiteral("oldFile.mdb")));
    }
}

namespace {

// A library whose one company has an annual, a quarterly, a price and a note row and a
// text far longer than its column, as a file from outside may hold it.
struct LongText {
    const char* name;
    const char* column;
    // An SQL expression, not a value: the engine evaluates it, so the huge text is never built in
    // this program.
    const char* storedSql;
    bool checksOff; // written with the engine's checks off, which its integrity check finds
};

// SQLite's length() stops at the first NUL, so the first text counts as empty and is stored with
// the checks on. In the others hex() yields "00" for each zero byte and replace() turns each pair
// into one letter, so three bytes would give "nnn" and 50,000,000 bytes give as many letters.
const LongText LongTexts[] = {
    {"a 50 MB name after a NUL", "Name", "CAST(zeroblob(50000000) AS TEXT) || 'x'", false},
    {"a plain 50 MB name", "Name", "replace(hex(zeroblob(50000000)), '00', 'n')", true},
    {"a plain 5 MB industry", "Industry", "replace(hex(zeroblob(5000000)), '00', 'i')", true},
};

void makeLongTextLibrary(const QString& path, const LongText& text)
{
    MakeLibrary(path);
    std::unique_ptr<db::Database> library = db::Database::open(path);
    // One row in each dependent table, so that losing the company during a repair would show in
    // the counts of the others too.
    const char* const rows[] = {
        "INSERT INTO Annual (CompanyID, Year, Sales) VALUES (1, 2020, 10)",
        "INSERT INTO Quarterly (CompanyId, Year, Quarter, QtrSales) VALUES (1, 2020, 1, 2.5)",
        "INSERT INTO Prices (CompanyId, Year, Month, Price) VALUES (1, 2020, 1, 9)",
        "INSERT INTO Notes (Companyid, note) VALUES (1, 'kept note')",
    };
    for (const char* row : rows)
        library->execute(QString::fromLatin1(row));
    // Has to run before the update, which the column's check would otherwise refuse. The setting
    // belongs to this connection and ends when the library is closed.
    if (text.checksOff)
        library->execute(QStringLiteral("PRAGMA ignore_check_constraints=ON"));
    // The column name and the expression are put into the statement as text, because a bound
    // parameter can stand for neither.
    library->execute(QStringLiteral("UPDATE Company SET %1 = %2 WHERE CompanyId = 1")
                         .arg(QString::fromLatin1(text.column), QString::fromLatin1(text.storedSql)));
}

// Gives a single string such as "1 1 1 1 kept note". If the note is gone, its subquery is NULL and
// so is the whole string, which then matches nothing expected.
QStringList companyAndRows(db::Database& library)
{
    return column(library, "SELECT (SELECT count(*) FROM Company) || ' ' || (SELECT count(*) FROM Annual) || ' ' || "
                           "(SELECT count(*) FROM Quarterly) || ' ' || (SELECT count(*) FROM Prices) || ' ' || "
                           "(SELECT note FROM Notes WHERE Companyid = 1)");
}

} // namespace

// A text far longer than its column opens at start-up and from the open dialog, read cut
// to its column's size; where the integrity check finds it, the repair keeps the company
// with its rows, the refused value cut or left out.
TEST(LibraryRepair, ALibraryWithATextFarLongerThanItsColumnOpensWithTheCompanyAndItsRows)
{
    for (const LongText& text : LongTexts) {
        // Both roads run for each text, because only the open dialog performs the integrity check.
        for (const bool openDialog : {false, true}) {
            SCOPED_TRACE(std::string(text.name) + (openDialog ? ", open dialog" : ", start-up"));
            ProgramUnderTest program;
            const QString path = program.file(openDialog ? QStringLiteral("chosen.mdb") : QStringLiteral("vd.mdb"));
            makeLongTextLibrary(path, text);
            if (openDialog) {
                MakeLibrary(program.file(QStringLiteral("vd.mdb")), QStringLiteral("Current"));
                program.manager.LibOpenInitialDBFromIni();
                program.dialogs.openAnswers = {path};
                EXPECT_TRUE(program.manager.LibOpenExisting());
            } else {
                program.manager.LibOpenInitialDBFromIni();
            }

            ASSERT_NE(CurrentLibrary(), nullptr);
            EXPECT_EQ(CurrentLibrary()->path(), path);
            EXPECT_EQ(program.window.openOrNewShows, 0);
            // True in two of the six runs: the dialog road with either of the plain long texts.
            // The start-up road does not look for the fault, and the text after a NUL passes the
            // check, so those libraries open as they are, without an oldFile.mdb.
            const bool repaired = openDialog && text.checksOff;
            EXPECT_EQ(QFile::exists(program.file(QStringLiteral("oldFile.mdb"))), repaired);
            EXPECT_EQ(companyAndRows(*CurrentLibrary()), QStringList{QStringLiteral("1 1 1 1 kept note")});
            db::TableRecordset company = CurrentLibrary()->openTable(QStringLiteral("Company"));
            company.moveFirst();
            const QString value = company.field(QString::fromLatin1(text.column)).toString();
            // An upper bound rather than an exact size, because the value may have been cut to the
            // column's 28 characters or left out altogether.
            EXPECT_LE(value.size(), 28);
            EXPECT_EQ(company.field(QStringLiteral("Ticker")).toString(), QStringLiteral("MRK"));
            if (repaired) {
                EXPECT_EQ(column(*CurrentLibrary(), "PRAGMA integrity_check"), QStringList{QStringLiteral("ok")});
            }
        }
    }
}

// A value the rebuilt column refuses loses only itself: a text wider than the library's
// column is cut to its size, one the column cannot hold is left out.
TEST(LibraryRepair, AValueTheColumnRefusesIsCutOrLeftOutAndTheRowKept)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("vd.mdb"));
    {
        std::unique_ptr<db::Database> library = db::Database::create(path);
        // The keys stay here, unlike in createUnkeyedLibrary; only the limits on text are
        // loosened. Columns of 255 characters that allow empty text accept the values which the
        // real definitions refuse.
        for (db::TableDef table : LibraryTables()) {
            for (db::FieldDef& field : table.fields) {
                if (field.type == db::FieldType::Text)
                    field.size = 255;
                field.allowZeroLength = true;
            }
            library->createTable(table);
        }
        library->execute(QStringLiteral("INSERT INTO Company (CompanyId, Name, Ticker, Industry) VALUES (1, ?, '', ?)"),
                         {rt::Variant(QString(100, QLatin1Char('n'))), rt::Variant(QString(40, QLatin1Char('i')))});
        // Depends on company 1, so it would be dropped as well if the repair gave up the company
        // row for its bad values.
        library->execute(QStringLiteral("INSERT INTO Annual (CompanyID, Year) VALUES (1, 2020)"));
    }

    const RepairOutcome outcome = RepairLibraryFile(path);

    ASSERT_TRUE(outcome.repaired) << outcome.failure.toStdString();
    // Cutting or leaving out a value does not count as a dropped row.
    EXPECT_EQ(outcome.totalDropped(), 0);
    std::unique_ptr<db::Database> clean = db::Database::open(path, db::OpenMode::ReadOnly);
    // The 100 and 40 characters are both cut to 28. The empty ticker cannot be cut to anything the
    // column accepts, so it becomes NULL, which coalesce shows as "null".
    EXPECT_EQ(column(*clean, "SELECT Name || '|' || coalesce(Ticker, 'null') || '|' || Industry FROM Company"),
              QStringList{QString(28, QLatin1Char('n')) + QStringLiteral("|null|") + QString(28, QLatin1Char('i'))});
    EXPECT_EQ(column(*clean, "SELECT count(*) FROM Annual"), QStringList{QStringLiteral("1")});
}

// A damaged schema statement makes range reads of a table fail, or answer short without
// an error, while its rows still read one rowid at a time: the repair keeps exactly the
// rows that read so.
TEST(LibraryRepair, RowsThatReadOnlyOneRowidAtATimeAreKept)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("vd.mdb"));
    // Works on a copy, since the repair replaces the file it is given.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELDRIN_TEST_DATA "/schema-damaged-exchange.mdb"), path));
    // QFile::copy carries the permissions over, so a copy of read-only test data could not be
    // written without this.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QStringList byRowid;
    {
        std::unique_ptr<db::Database> damaged = db::Database::open(path, db::OpenMode::Salvage);
        // Confirms the premise: a read of the whole table fails, so rows kept later cannot have
        // come from such a read.
        EXPECT_THROW(damaged->openQuery(QStringLiteral("SELECT * FROM DataSource")), rt::Error);
        // Collects what single look-ups can read, as the yardstick for the repair. A rowid without
        // a row adds nothing, and one whose read throws is skipped, so the list holds just the
        // readable rows in rowid order.
        for (int rowid = 1; rowid <= 64; ++rowid) {
            try {
                byRowid << column(*damaged, QStringLiteral("SELECT SourceId || ' ' || DataSource FROM DataSource "
                                                           "WHERE rowid = %1")
                                                .arg(rowid)
                                                .toLatin1()
                                                .constData());
            } catch (const rt::Error&) {
            }
        }
    }
    // An empty list would let the final comparison pass with every row lost.
    ASSERT_FALSE(byRowid.isEmpty());

    const RepairOutcome outcome = RepairLibraryFile(path);

    ASSERT_TRUE(outcome.repaired) << outcome.failure.toStdString();
    std::unique_ptr<db::Database> clean = db::Database::open(path, db::OpenMode::ReadOnly);
    // Equality works both ways: no row that a look-up could read is lost, and none is added.
    EXPECT_EQ(column(*clean, "SELECT SourceId || ' ' || DataSource FROM DataSource ORDER BY SourceId"), byRowid);
}

// A damaged interior page hides rows from every look-up by rowid, while a walk through
// their leaf page still reads them: the repair keeps each row that a walk reads before
// the damage, as well as those the look-ups find after it.
TEST(LibraryRepair, RowsThatOnlyAWalkFromTheStartReadsAreKept)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("vd.mdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELDRIN_TEST_DATA "/rebuilt-row-not-read-2.mdb"), path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        std::unique_ptr<db::Database> damaged = db::Database::open(path, db::OpenMode::Salvage);
        // Confirms the premise: row 2 is not found by its rowid, so a repair that relied on
        // look-ups alone would lose NASDAQ.
        EXPECT_TRUE(column(*damaged, "SELECT Exchange FROM Exchange WHERE rowid = 2").isEmpty())
            << "the look-up misses it";
    }

    const RepairOutcome outcome = RepairLibraryFile(path);

    ASSERT_TRUE(outcome.repaired) << outcome.failure.toStdString();
    std::unique_ptr<db::Database> clean = db::Database::open(path, db::OpenMode::ReadOnly);
    // Row 2 is present, so it was gathered by the walk, and the rows listed after it were kept
    // too. The \x04 at the end of row 5 is expected as well: the repair carries a readable text
    // over as it reads and does not mend its content.
    EXPECT_EQ(column(*clean, "SELECT ExchangeId || ' ' || Exchange FROM Exchange ORDER BY ExchangeId"),
              (QStringList{"1 NYSE", "2 NASDAQ", "3 AMEX", "5 TORONT\x04", "6 OTHER", "7 ASE"}));
}
