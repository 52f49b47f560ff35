/*
 * Checks the web-links database from the open calls down to the stored rows, on real files in a
 * temporary home folder. A test opens the database, or lets a company call open it, changes links
 * through the exchange functions and reads the rows back with plain SQL, while a fake message
 * service records what the user would have been told. Several later tests first prepare a damaged,
 * locked or altered file and check that the open refuses it and leaves its bytes alone. The open
 * database is reached through free functions and not through the fixture, so it has to be closed
 * after each test.
 */
#include "exchange/UrlDb.h"

#include "BoundedRun.h"
#include "FakeMessageService.h"
#include "HostileSchema.h"
#include "TempHome.h"
#include "frame/clsEventMgr.h"
#include "frame/clsStrPass.h"
#include "library/LibraryChecks.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The members stand in the order of the columns that allLinks selects, because the rows are filled
// in by position.
struct LinkRow {
    QString name, ticker, url;
    bool query;
};

// Sorting by URLID puts the two default links first and the newest link last, which is why tests
// may use rows[2] or back() for the link they have just saved. The database must be open already.
std::vector<LinkRow> allLinks()
{
    db::Snapshot rows = UrlDb().openQuery(QStringLiteral("SELECT Name, Ticker, URL, Query FROM URLS ORDER BY URLID"));
    std::vector<LinkRow> out;
    for (; !rows.eof(); rows.moveNext())
        out.push_back({rows.field(0).toString(), rows.field(1).toString(), rows.field(2).toString(),
                       rows.field(3).toBoolean()});
    return out;
}

// An id of 0 makes SaveUrl add a row; any other id names the stored row to change.
clsStrPass link(const QString& name, const QString& ticker, const QString& url, std::int32_t id = 0)
{
    clsStrPass record;
    record.strResult = name;
    record.strResult2 = ticker;
    record.strResult3 = url;
    record.lngResult = id;
    return record;
}

class UrlDbTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the file is closed before the temporary home goes,
    // and the next test opens its own file.
    void TearDown() override { CloseUrlDb(); }

    TempHome home;
    FakeMessageService messages;
};

// No file exists yet, so the open asks first. The test sets no answer, so the fake's default reply
// is what lets the creation go on.
TEST_F(UrlDbTest, FirstOpenCreatesTheFileWithTheDefaultQueryLinks)
{
    ASSERT_TRUE(OpenUrlDb());
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("Urldb.mdb"))));
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Url Database not found, a new one will be created"));
    EXPECT_EQ(messages.last().buttons, MessageButtons::OKCancel);

    // The lower-case name is deliberate: the table is found as "urls" here and as "URLS"
    // elsewhere, so the look-up ignores case.
    const db::TableDef table = UrlDb().tableDef(QStringLiteral("urls"));
    ASSERT_EQ(table.fields.size(), 5u);
    EXPECT_EQ(table.fields[4].name, QStringLiteral("Query"));
    EXPECT_TRUE(table.fields[0].autoIncrement);
    EXPECT_NE(table.index(QStringLiteral("Ticker")), nullptr);

    const std::vector<LinkRow> rows = allLinks();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, QStringLiteral("FreeEDGAR Company SEC filings"));
    EXPECT_EQ(rows[0].url, QStringLiteral("http://www.freeedgar.com/search/CompanyList.asp?Ticker=$*"));
    EXPECT_EQ(rows[1].name, QStringLiteral("Yahoo! FINANCE Stock Price Quote"));
    EXPECT_EQ(rows[1].url, QStringLiteral("http://finance.yahoo.com/q?s=$*&d=t"));
    for (const LinkRow& row : rows) {
        EXPECT_TRUE(row.ticker.isEmpty());
        EXPECT_TRUE(row.query);
    }
}

// The second open follows a close and the third finds the database still open. Neither may add the
// default links again (2 + 1 saved = 3) or speak: the one message is the notice from the first
// creation.
TEST_F(UrlDbTest, ReopenKeepsWhatIsThere)
{
    ASSERT_TRUE(OpenUrlDb());
    clsStrPass favourite = link(QStringLiteral("News"), QString(), QStringLiteral("http://news.example"));
    ASSERT_TRUE(SaveUrl(favourite));
    CloseUrlDb();
    ASSERT_TRUE(OpenUrlDb());
    ASSERT_TRUE(OpenUrlDb());
    EXPECT_EQ(allLinks().size(), 3u);
    EXPECT_EQ(messages.calls().size(), 1u);
}

// CreateUrlDb makes the file in its four-column form, and the open adds the fifth column. The file
// name is in capitals here; the absence of a "not found" notice shows that the open finds it
// whatever its case.
TEST_F(UrlDbTest, OldFourColumnFileGetsTheQueryColumnOnce)
{
    ASSERT_TRUE(CreateUrlDb(home.file(QStringLiteral("URLDB.MDB"))));
    ASSERT_TRUE(OpenUrlDb());
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(UrlDb().tableDef(QStringLiteral("URLS")).fields.size(), 5u);
    // Opening again must leave the upgraded file with its two links.
    ASSERT_TRUE(OpenUrlDb());
    EXPECT_EQ(allLinks().size(), 2u);
}

// The values hold quotes of both kinds, a semicolon and a piece of SQL. They come back unchanged
// only if they reach the database as values and not as part of the statement text.
TEST_F(UrlDbTest, SaveUrlStoresValuesAsTheyAreAndSetsQuery)
{
    clsEventMgr bus;
    setEventMgr(&bus);
    std::vector<QString> tags;
    // The listener collects the tag of each event, so that both the number of events and their
    // kind can be compared at the end.
    clsEvent::Subscription subscription = bus.GetEventHandleFromId(QStringLiteral("URLUpdateEvent"))
                                              ->notification.connect([&](const QString& tag, const rt::Variant&) {
                                                  tags.push_back(tag);
                                              });
    ASSERT_TRUE(OpenUrlDb());

    clsStrPass quoted = link(QStringLiteral("O'Neil \"best\"; DROP TABLE URLS"), QStringLiteral("O'K"),
                             QStringLiteral("http://x.example/?q='$1'"));
    ASSERT_TRUE(SaveUrl(quoted));
    EXPECT_TRUE(quoted.blnResult);
    const std::int32_t id = quoted.lngResult;
    // The default links took the first two numbers, so a new row gets a higher one.
    EXPECT_GT(id, 2);

    // Passing the id back turns the same call into a change. The record then reports blnResult as
    // false, where an added row gave true, and lngResult holds the row's id in both cases.
    clsStrPass changed = link(QStringLiteral("It's changed"), QStringLiteral("O'K"),
                              QStringLiteral("http://y.example/'"), id);
    ASSERT_TRUE(SaveUrl(changed));
    EXPECT_FALSE(changed.blnResult);
    EXPECT_EQ(changed.lngResult, id);

    const std::vector<LinkRow> rows = allLinks();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].name, QStringLiteral("It's changed"));
    EXPECT_EQ(rows[2].ticker, QStringLiteral("O'K"));
    EXPECT_EQ(rows[2].url, QStringLiteral("http://y.example/'"));
    // The URL stored last has no $ code, so the row does not count as a query link.
    EXPECT_FALSE(rows[2].query);
    // Adding and changing send the same tag, once for each save.
    EXPECT_EQ(tags, (std::vector<QString>{QStringLiteral("Update"), QStringLiteral("Update")}));
    // The bus is a local object, so the global pointer to it is cleared before it goes out of
    // scope.
    setEventMgr(nullptr);
}

// The eight-character ticker is what makes this save fail. Only the start of the message is
// compared, which leaves the database's own error text free, and the count of two shows that no
// part of the row was kept.
TEST_F(UrlDbTest, SaveFailureIsShownAndStoresNothing)
{
    ASSERT_TRUE(OpenUrlDb());
    clsStrPass tooLong = link(QStringLiteral("Long"), QStringLiteral("TOOLONGX"), QStringLiteral("http://a"));
    EXPECT_FALSE(SaveUrl(tooLong));
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Url not added, Error # 3163, ")))
        << messages.last().text.toStdString();
    EXPECT_EQ(allLinks().size(), 2u);
}

// Nothing opens the database here: the company calls do that themselves. Trailing digits are cut
// before both storing and looking up, so "xyz2" is stored as "xyz" and "XYZ7" finds it. The case
// is kept as given but ignored in the search.
TEST_F(UrlDbTest, CompanyLinkLivesUnderTheTickerWithoutTrailingDigits)
{
    EXPECT_EQ(GetCompanyUrl(QStringLiteral("XYZ2")), QString());
    ASSERT_TRUE(SetCompanyUrl(QStringLiteral("xyz2"), QStringLiteral("Xyz Corp"), QStringLiteral("http://xyz.example")));
    EXPECT_EQ(GetCompanyUrl(QStringLiteral("XYZ")), QStringLiteral("http://xyz.example"));
    EXPECT_EQ(allLinks().back().ticker, QStringLiteral("xyz"));
    EXPECT_FALSE(allLinks().back().query);

    // The ticker already has a row, so this changes it and the count stays at 2 + 1 = 3.
    ASSERT_TRUE(SetCompanyUrl(QStringLiteral("XYZ"), QStringLiteral("Xyz Corp"), QStringLiteral("http://new.example")));
    EXPECT_EQ(GetCompanyUrl(QStringLiteral("XYZ7")), QStringLiteral("http://new.example"));
    EXPECT_EQ(allLinks().size(), 3u);

    // An empty URL deletes the company's row, which brings the count back to the two defaults.
    ASSERT_TRUE(SetCompanyUrl(QStringLiteral("XYZ"), QStringLiteral("Xyz Corp"), QString()));
    EXPECT_EQ(GetCompanyUrl(QStringLiteral("XYZ")), QString());
    EXPECT_EQ(allLinks().size(), 2u);
}

TEST_F(UrlDbTest, DamagedOrLockedFileIsReportedAndLeftClosed)
{
    const QString path = home.file(QStringLiteral("Urldb.mdb"));
    const struct {
        const char* label;
        // Returns whatever must stay alive during the open: the exclusive holder for the locked
        // case, nothing for the damaged one.
        std::function<std::unique_ptr<db::Database>()> prepare;
        QString reason;
    } cases[] = {
        {"damaged",
         [&] {
             QFile file(path);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(4096, 'x'));
             return std::unique_ptr<db::Database>();
         },
         QStringLiteral("Unrecognized database format '") + path + QStringLiteral("'.")},
        {"locked",
         [&] {
             // The damaged file of the case before lies at the same path and has to go before a
             // good one is made there.
             QFile::remove(path);
             EXPECT_TRUE(CreateUrlDb(path));
             return db::Database::open(path, db::OpenMode::Exclusive);
         },
         QStringLiteral("You attempted to open a database that is already opened exclusively by another user.  "
                        "Try again when the database is available.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Kept until the end of the loop body, because the lock lasts only as long as this object.
        std::unique_ptr<db::Database> holder = c.prepare();
        const std::size_t before = messages.calls().size();
        EXPECT_FALSE(OpenUrlDb());
        ASSERT_EQ(messages.calls().size(), before + 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("URL Database was not opened successfully (") + c.reason +
                                            QLatin1Char(')'))
            << "the message carries its reason";
        EXPECT_EQ(GetCompanyUrl(QStringLiteral("XYZ")), QString());
    }
}

// A file the program refuses is looked at only, never written: damaged files (that a
// write would have grown to the page count their header states), a links table that is
// a view without end, and a file whose foreign parts cannot be dropped (a virtual table
// of a module this program lacks). Each is refused within a second, byte for byte as it came.
TEST_F(UrlDbTest, ARefusedFileIsLeftAsItCame)
{
    const QString path = home.file(QStringLiteral("Urldb.mdb"));
    // The view stands in for the links table, so it carries the four column names of a file made
    // by CreateUrlDb.
    const QString oldFileColumns[] = {QStringLiteral("URLID"), QStringLiteral("Name"), QStringLiteral("Ticker"),
                                      QStringLiteral("URL")};
    struct Case {
        QString label;
        // Returns nothing because the ASSERT macros can be used only in functions without a return
        // value.
        std::function<void()> make;
    };
    std::vector<Case> cases;
    const QDir findings(QStringLiteral(VELDRIN_TEST_DATA "/weblinks"));
    // The name is captured by value, since the loop variable is gone by the time the case runs;
    // the rest outlives the cases and is captured by reference.
    for (const QString& name : findings.entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name))
        cases.push_back({name, [&, name] { ASSERT_TRUE(QFile::copy(findings.filePath(name), path)); }});
    cases.push_back({QStringLiteral("links table an endless view"), [&] {
                         ASSERT_TRUE(CreateUrlDb(path));
                         AlterFile(path, EndlessViewOverSql(QStringLiteral("URLS"), QStringList(std::begin(oldFileColumns),
                                                                                              std::end(oldFileColumns))));
                     }});
    cases.push_back({QStringLiteral("a virtual table that cannot be dropped"), [&] {
                         ASSERT_TRUE(CreateUrlDb(path));
                         // Creating this table the normal way would fail for want of its module,
                         // so its definition is written straight into SQLite's schema table.
                         AlterFile(path, {QStringLiteral("PRAGMA writable_schema=ON"),
                                          QStringLiteral("INSERT INTO sqlite_master VALUES ('table', 'elsewhere', "
                                                         "'elsewhere', 0, 'CREATE VIRTUAL TABLE elsewhere USING "
                                                         "nosuchmodule(x)')")});
                     }});
    // Three files from the data folder plus the two cases built here. Without this check an empty
    // folder would quietly skip the damaged files.
    ASSERT_EQ(cases.size(), 5u) << "the three damaged files are there";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        // QFile::copy does not overwrite an existing file, so the path is cleared first.
        QFile::remove(path);
        c.make();
        const QByteArray before = BytesOf(path);
        // An ASSERT that fails inside make leaves only that function; this stops the test if no
        // file came of it.
        ASSERT_FALSE(before.isEmpty());
        // 0: refused with the one message; 1: opened; 2: refused with other messages.
        const std::optional<int> outcome = ExitCodeWithin(std::chrono::seconds(1), [&] {
            // A fake of its own, so that only the messages of this one open are counted.
            FakeMessageService told;
            if (OpenUrlDb())
                return 1;
            const bool toldOnce = told.calls().size() == 1 &&
                                  told.last().text.startsWith(QStringLiteral("URL Database was not opened successfully ("));
            return toldOnce ? 0 : 2;
        });
        // An empty outcome, when no code came in time, fails this as well as 1 or 2 does.
        EXPECT_EQ(outcome, std::optional<int>(0));
        EXPECT_EQ(BytesOf(path), before);
    }
}

// Definitions another program put into the file: it is refused before any of them runs,
// within a second, the reason naming the part that differs; the file is left as it came,
// with its log.
TEST_F(UrlDbTest, AFileBeyondItsOwnDefinitionsIsRefusedAsItCame)
{
    const QString path = home.file(QStringLiteral("Urldb.mdb"));
    const PlantTarget target{QStringLiteral("URLS"), 45};
    for (const PlantedDefinition& definition : PlantedDefinitions()) {
        SCOPED_TRACE(definition.label);
        // Closed first so that nothing holds the old file, then its log and index go with it: a
        // leftover log must not be taken for part of the new file.
        CloseUrlDb();
        for (const char* beside : {"", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(beside));
        ASSERT_TRUE(CreateUrlDb(path));
        definition.plant(path, target);
        const QByteArray before = BytesOf(path);
        const QByteArray log = BytesOf(path + QStringLiteral("-wal"));
        FakeMessageService told;
        // Started after the planting, so that only the open itself is timed.
        told.startClock();

        EXPECT_FALSE(OpenUrlDb());

        // Has to stop the test when nothing was shown, because the next line reads the first
        // entry.
        ASSERT_EQ(told.shownAfterStart().size(), 1u);
        EXPECT_LT(told.shownAfterStart().front(), 1000);
        EXPECT_EQ(BytesOf(path), before);
        EXPECT_EQ(BytesOf(path + QStringLiteral("-wal")), log);
        EXPECT_TRUE(told.last().text.startsWith(QStringLiteral(
                        "URL Database was not opened successfully (it differs from the web-links database Veldrin "
                        "makes: ")) &&
                    told.last().text.contains(NamedInRefusal(definition, target)))
            << told.last().text.toStdString();
    }
}

// Another program may write the shared file while it is open: a trigger it adds after
// the checks runs nothing when the program adds a link.
TEST_F(UrlDbTest, ATriggerPlantedAfterTheChecksChangesNoRow)
{
    ASSERT_TRUE(OpenUrlDb());
    const QString path = home.file(QStringLiteral("Urldb.mdb"));
    {
        std::unique_ptr<db::Database> other = db::Database::open(path, db::OpenMode::Shared);
        // If this trigger ran, adding a link would delete all the others and leave one row.
        other->connection().exec(QStringLiteral("CREATE TRIGGER wipe AFTER INSERT ON URLS BEGIN "
                                                "DELETE FROM URLS WHERE URLID <> NEW.URLID; END"));
        other->connection().exec(QStringLiteral("PRAGMA writable_schema=ON"));
        // The second trigger is written into the schema table as a row; it would rename every link
        // to "changed".
        other->execute(QStringLiteral("INSERT INTO sqlite_master VALUES ('trigger', 'temporary', 'URLS', 0, "
                                      "'CREATE TEMP TRIGGER temporary AFTER INSERT ON URLS BEGIN "
                                      "UPDATE URLS SET Name = ''changed''; END')"));
        other->connection().exec(QStringLiteral("CREATE TABLE Later (x)")); // readers see the new schema
    }
    clsStrPass favourite = link(QStringLiteral("Favourite"), QString(), QStringLiteral("http://favourite.example"));

    ASSERT_TRUE(SaveUrl(favourite));

    const std::vector<LinkRow> rows = allLinks();
    // Two defaults and the favourite: the count tells of the first trigger, the names below of the
    // second.
    ASSERT_EQ(rows.size(), 3u);
    for (const LinkRow& row : rows)
        EXPECT_NE(row.name, QStringLiteral("changed"));
}

// A refused file in write-ahead form is left as it came: no log or index file appears
// beside it.
TEST_F(UrlDbTest, ARefusedFileInWriteAheadFormGetsNoFilesBesideIt)
{
    const QString path = home.file(QStringLiteral("Urldb.mdb"));
    ASSERT_TRUE(CreateUrlDb(path));
    // The foreign row is what gets the file refused. It goes in before the switch to write-ahead
    // form, so that the file compared below has both.
    PlantSchemaRow(path, PlantedSchemaRows(QStringLiteral("URLS")).front());
    LeaveInWriteAheadForm(path);
    const QByteArray before = BytesOf(path);
    // Guards the set-up: if the file were not in write-ahead form, the missing side files would
    // prove nothing.
    ASSERT_EQ(JournalFormBytes(path), QByteArray("\x02\x02", 2));

    EXPECT_FALSE(OpenUrlDb());

    EXPECT_EQ(BytesOf(path), before);
    // SQLite normally creates these two files when it opens such a database, even just to read it.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-shm")));
}

} // namespace
