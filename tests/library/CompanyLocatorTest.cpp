/*
 * Tests the company finder from its query builder up to the dialog that hands a ticker back, on
 * database files built in the fixture's home folder. The query tests open such a file themselves
 * and compare the tickers that come out. The tests of opening put a missing, damaged, altered or
 * outdated file where the finder belongs, call the locator, and read the outcome from the result
 * item of the returned bag, the calls recorded by the fakes, and the file on disk. Answers for the
 * fakes are queued before the locator is called, since it asks for them while it runs.
 */
#include "library/CompanyFinderQuery.h"
#include "library/CompanyLocator.h"
#include "library/clsCompanyDBMgr.h"

#include "frame/Settings.h"
#include "frame/clsCollector.h"

#include "platform/db/Database.h"

#include "FakeLibraryWindows.h"
#include "FinderBuilder.h"
#include "HostileSchema.h"
#include "LibMgrTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Runs a search as the locator's SQL with its values bound apart from the text. The tickers stay
// in row order, so a comparison with an expected list checks the sort as well as the match.
QStringList tickersFound(db::Database& finder, const FinderSearch& search)
{
    const FinderQuery query = BuildFinderQuery(search);
    db::Snapshot rows = finder.openQuery(query.sql, query.parameters);
    QStringList tickers;
    for (; !rows.eof(); rows.moveNext())
        tickers << rows.field(QStringLiteral("Ticker")).toString();
    return tickers;
}

// A finder whose last pages are gone: the engine refuses to open it, and its first
// companies can still be read.
void makeTruncatedFinder(const QString& path)
{
    BuildFinderDatabase(path);
    {
        // The inner block closes the database before the file is cut; an open connection could
        // still hold the file or write to it.
        std::unique_ptr<db::Database> finder = db::Database::open(path, db::OpenMode::Shared);
        finder->beginTrans();
        // The extra rows make the file grow past the pages of the companies, so that halving it
        // costs rows of LineWords while the seven companies stay readable; the repair test below
        // counts on that.
        for (int line = 1; line <= 3000; ++line)
            finder->execute(QStringLiteral("INSERT INTO LineWords (LineID, Word) VALUES (?, ?)"),
                            {rt::Variant(std::int32_t{line}), rt::Variant(QStringLiteral("word%1").arg(line))});
        finder->commitTrans();
    }
    QFile::resize(path, QFileInfo(path).size() / 2);
}

// The home folder is declared first, so it is made before the fakes and outlives them.
class CompanyLocatorTest : public ::testing::Test {
protected:
    void SetUp() override { SettingsFilePath = home.file(QStringLiteral("vd.ini")); }
    QString finderFile() const { return home.file(QStringLiteral("Company.mdb")); }

    TempHome home;
    FakeMessageService messages;
    PrinterDialogs dialogs;
    FakeLibraryWindows windows;
};

} // namespace

TEST_F(CompanyLocatorTest, SearchesByTickerNameWordsAndIndustry)
{
    BuildFinderDatabase(finderFile());
    std::unique_ptr<db::Database> finder = db::Database::open(finderFile(), db::OpenMode::ReadOnly);
    struct Case {
        const char* company;
        const char* ticker;
        std::optional<std::int32_t> industry;
        QStringList expected;
    };
    // Each of the first three words must match, so "general motor" drops GE, but their order is
    // free and a beginning is enough: "motor o'b" finds OBR. A name outranks a ticker: "GENERAL"
    // with "ib" returns GE and GM, neither of which starts with IB. With both texts empty and no
    // industry every company comes back. A quote is searched as a character, so the two rows with
    // OR find nothing.
    const Case cases[] = {
        // A ticker that continues the text with Z and more is past the range.
        {"", "ib", std::nullopt, {"IBKR", "IBM"}},
        {"", "", std::nullopt, {"AAPL", "GE", "GM", "IBKR", "IBM", "IBZA", "OBR"}},
        {"general motor", "", std::nullopt, {"GM"}},
        {"  GENERAL   ", "ib", std::nullopt, {"GE", "GM"}},
        {"general", "", 3, {"GE"}},
        {"", "", 1, {"GM", "OBR"}},
        // A fourth word is not searched.
        {"o'brien motor works nothing", "", std::nullopt, {"OBR"}},
        {"motor o'b", "", std::nullopt, {"OBR"}},
        {"x' OR '1'='1", "", std::nullopt, {}},
        {"", "x' OR '1'='1", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        FinderSearch search{QString::fromLatin1(c.company), QString::fromLatin1(c.ticker), c.industry,
                            QStringLiteral("Ticker")};
        EXPECT_EQ(tickersFound(*finder, search), c.expected) << c.company << "|" << c.ticker;
    }
}

// The last argument decides whether the clicked column joins the list or replaces it: after
// Ticker, a click on Industry with true gives "Ticker, Industry", and one on Exchange with false
// gives "Exchange" alone.
TEST_F(CompanyLocatorTest, HeaderClicksBuildTheSortOrder)
{
    BuildFinderDatabase(finderFile());
    std::unique_ptr<db::Database> finder = db::Database::open(finderFile(), db::OpenMode::ReadOnly);

    QString sort = SortListAfterHeadClick(QString(), QStringLiteral("Ticker"), true);
    EXPECT_EQ(sort, QStringLiteral("Ticker"));
    sort = SortListAfterHeadClick(sort, QStringLiteral("Industry"), true);
    EXPECT_EQ(sort, QStringLiteral("Ticker, Industry"));
    EXPECT_EQ(SortListAfterHeadClick(sort, QStringLiteral("Exchange"), false), QStringLiteral("Exchange"));
    // A text that is no column name leaves the list as it was, although false would otherwise
    // replace it. This matters because a sort order becomes part of the SQL text and cannot be
    // bound like a value.
    EXPECT_EQ(SortListAfterHeadClick(sort, QStringLiteral("1; DROP TABLE Company"), false), sort);

    EXPECT_EQ(tickersFound(*finder, {QString(), QString(), std::nullopt, QStringLiteral("Industry, Ticker")}),
              (QStringList{"GM", "OBR", "IBKR", "IBZA", "AAPL", "GE", "IBM"}));
}

TEST_F(CompanyLocatorTest, TheIndustryTypeAheadContinuesRemembersOrFallsBack)
{
    BuildFinderDatabase(finderFile());
    std::unique_ptr<db::Database> finder = db::Database::open(finderFile(), db::OpenMode::ReadOnly);
    const FinderIndustry banking{QStringLiteral("Banking"), 2};
    const FinderIndustry computers{QStringLiteral("Computers"), 3};
    struct Case {
        const char* typed;
        std::optional<FinderIndustry> remembered;
        std::optional<FinderIndustry> chosen;
        bool prefixKept;
    };
    // Text that begins an industry's name wins over the remembered choice: "BA" takes Banking
    // though Computers is remembered. Text that begins none keeps the remembered one, or falls
    // back to Computers if there is none, and the typed prefix is reported as not kept. Empty text
    // chooses nothing, even with Banking remembered.
    const Case cases[] = {
        {"", banking, std::nullopt, false},
        {"ban", std::nullopt, banking, true},
        {"BA", computers, banking, true},
        {"Zoo", banking, banking, false},
        {"Zoo", std::nullopt, computers, false},
        {"o'", std::nullopt, computers, false},
    };
    for (const Case& c : cases) {
        const IndustryTypeAheadResult result = IndustryTypeAhead(*finder, QString::fromLatin1(c.typed), c.remembered);
        EXPECT_EQ(result.chosen, c.chosen) << c.typed;
        EXPECT_EQ(result.typedPrefixKept, c.prefixKept) << c.typed;
    }
    EXPECT_EQ(FinderIndustries(*finder).size(), 3u);
}

TEST_F(CompanyLocatorTest, AMissingFinderFileAsksForOneAndCancelEndsTheLocator)
{
    QString ticker = QStringLiteral("IBM");
    EXPECT_FALSE(FindCompanyDialog(ticker));
    // No choice is queued, which here comes out as a cancel: the window shows once and the finder
    // window is not reached.
    EXPECT_EQ(windows.openCompanyDBShows, 1);
    EXPECT_EQ(windows.finderShows, 0);
    EXPECT_EQ(ticker, QStringLiteral("IBM"));
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_FALSE(GetCompanyFinderData(QStringLiteral("IB"))->item(QStringLiteral("result")).toBoolean());
}

TEST_F(CompanyLocatorTest, ALocatedFileIsInstalledInTheProgramFolder)
{
    const QString elsewhere = home.file(QStringLiteral("cd/Company.mdb"));
    ASSERT_TRUE(clsCompanyDBMgr::CreateDir(home.file(QStringLiteral("cd"))));
    BuildFinderDatabase(elsewhere);
    const QString notAFinder = home.file(QStringLiteral("cd/other.mdb"));
    db::Database::create(notAFinder);
    windows.openCompanyDBChoices = {OpenCompanyDBChoice::OpenExisting, OpenCompanyDBChoice::OpenExisting};
    // Cancelled once (the window shows again), then a file without the finder's
    // tables (asked again), then the finder file.
    dialogs.openAnswers = {QString(), notAFinder, elsewhere};

    std::shared_ptr<clsCollector> bag = OpenFinderDatabase();

    ASSERT_TRUE(bag->item(QStringLiteral("result")).toBoolean());
    // The cancelled file dialog leads back to the window, which makes two shows; the file without
    // the tables only brings the file dialog up again. Three answers are thus used up in two
    // shows: the empty one in the first, the other two in the second.
    EXPECT_EQ(windows.openCompanyDBShows, 2);
    EXPECT_EQ(dialogs.openRequests.size(), 3u);
    EXPECT_EQ(dialogs.openRequests[0].title, QStringLiteral("Locate Comapny Finder Database"));
    EXPECT_TRUE(QFileInfo::exists(finderFile()));
    const auto finder = bag->item(QStringLiteral("Database")).objectAs<FinderDatabase>();
    ASSERT_NE(finder, nullptr);
    EXPECT_TRUE(finder->database().isReadOnly());
    EXPECT_EQ(finder->database().path(), QFileInfo(finderFile()).absoluteFilePath());
}

// A finder file that does not open: told so, repaired, opened once more.
TEST_F(CompanyLocatorTest, AFinderFileThatDoesNotOpenIsRepairedBeforeItsSecondOpen)
{
    const QString openFailed = QStringLiteral("An error occurred while attempting to open your database!");
    const QString repairFailed = QStringLiteral("An error occurred while attempting to repair your database!");
    const QString reopenFailed = QStringLiteral("An error occurred opening the database, repair was unsuccessful.");
    // The first two values run the built-in repair. The other two put a stub in its place: one
    // reports success without touching the file, the other replaces the file with a good finder.
    enum class Repair { BuiltInOnAForeignFile, BuiltInOnATruncatedFinder, LeavesItDamaged, Rebuilds };
    // The texts are the beginnings of the messages, in the order they must come. A failed repair
    // ends the attempt with repairFailed; a repair that reports success leads to a second open,
    // and reopenFailed comes only if that fails too.
    const struct {
        Repair repair;
        QStringList told;
        bool opened;
    } cases[] = {
        {Repair::BuiltInOnAForeignFile, {openFailed, repairFailed}, false},
        {Repair::BuiltInOnATruncatedFinder, {openFailed}, true},
        {Repair::LeavesItDamaged, {openFailed, reopenFailed}, false},
        {Repair::Rebuilds, {openFailed}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.repair));
        // New fakes for each case start their counts at zero; while they live they receive the
        // calls in place of the fixture's.
        FakeMessageService told;
        FakeLibraryWindows asked;
        QFile::remove(finderFile());
        if (c.repair == Repair::BuiltInOnATruncatedFinder)
            makeTruncatedFinder(finderFile());
        else
            MakeForeignFile(finderFile());
        if (c.repair == Repair::LeavesItDamaged)
            clsCompanyDBMgr::setRepair([](const QString&, rt::Error&) { return true; });
        if (c.repair == Repair::Rebuilds)
            clsCompanyDBMgr::setRepair([](const QString& path, rt::Error&) {
                QFile::remove(path);
                BuildFinderDatabase(path);
                return true;
            });

        const bool opened = OpenFinderDatabase()->item(QStringLiteral("result")).toBoolean();
        // The stub is held in static state and would outlast the test, so it is taken out before
        // the first check that could leave the body early.
        clsCompanyDBMgr::setRepair(nullptr);

        EXPECT_EQ(opened, c.opened);
        // The built-in repair sets the damaged file aside as oldCompany.mdb and puts a rebuilt one
        // in its place, with all seven companies and the Ticker index.
        if (c.repair == Repair::BuiltInOnATruncatedFinder) {
            EXPECT_TRUE(QFileInfo::exists(home.file(QStringLiteral("oldCompany.mdb")))) << "the damaged file is kept";
            std::unique_ptr<db::Database> rebuilt = db::Database::open(finderFile(), db::OpenMode::ReadOnly);
            EXPECT_EQ(rebuilt->openQuery(QStringLiteral("SELECT count(*) FROM Company")).field(0).toLong(), 7);
            EXPECT_TRUE(rebuilt->hasIndex(QStringLiteral("Company"), QStringLiteral("Ticker")));
        }
        EXPECT_EQ(asked.openCompanyDBShows, c.opened ? 0 : 1)
            << "a file that stays unreadable counts as invalid";
        // An assert rather than an expect, because the loop below indexes the calls by the number
        // of expected messages.
        ASSERT_EQ(told.calls().size(), static_cast<std::size_t>(c.told.size()));
        for (qsizetype i = 0; i < c.told.size(); ++i)
            EXPECT_TRUE(told.calls()[static_cast<std::size_t>(i)].text.startsWith(c.told[i]))
                << told.calls()[static_cast<std::size_t>(i)].text.toStdString();
    }
}

TEST_F(CompanyLocatorTest, AFinderWithoutTheTickerIndexGetsItOnce)
{
    // Built without the Ticker index. The first open adds it and says so; the second finds it in
    // place, so two opens give one message.
    BuildFinderDatabase(finderFile(), false);

    EXPECT_TRUE(OpenFinderDatabase()->item(QStringLiteral("result")).toBoolean());
    EXPECT_TRUE(OpenFinderDatabase()->item(QStringLiteral("result")).toBoolean());

    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Database was successfully updated!"));
    EXPECT_TRUE(db::Database::open(finderFile(), db::OpenMode::ReadOnly)->hasIndex(QStringLiteral("Company"),
                                                                                   QStringLiteral("Ticker")));
}

// The finder file is only read, and runs nothing it holds: a view may query without
// end, a trigger would act on the upgrade's writes. A file holding one is invalid, as one
// without the finder's tables: no word, and left as it came (not upgraded either).
TEST_F(CompanyLocatorTest, AFinderHoldingAViewOrATriggerIsInvalidAndLeftAsItCame)
{
    // The first view takes the name and the columns of the Company table, so a check of names
    // alone would accept it. The second leaves the tables whole, and the trigger needs only an
    // insert into DBVersion to fire.
    const struct {
        const char* label;
        QStringList statements;
    } cases[] = {
        {"Company an endless view",
         EndlessViewOverSql(QStringLiteral("Company"), {QStringLiteral("CompanyID"), QStringLiteral("Ticker"),
                                                       QStringLiteral("Company"), QStringLiteral("Exchange"),
                                                       QStringLiteral("IndustryID")})},
        {"an endless view beside the tables", {EndlessViewSql(QStringLiteral("Endless"), {QStringLiteral("Ticker")})}},
        {"a trigger",
         {QStringLiteral("CREATE TRIGGER planted AFTER INSERT ON DBVersion BEGIN "
                         "INSERT INTO LineWords (LineID, Word) VALUES (0, 'planted'); END")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FakeMessageService told;
        FakeLibraryWindows asked;
        QFile::remove(finderFile());
        BuildFinderDatabase(finderFile(), false); // an accepted file would be upgraded
        AlterFile(finderFile(), c.statements);
        // Read after the alteration, so that a difference can come only from the locator.
        const QByteArray before = FileBytes(finderFile());

        EXPECT_FALSE(OpenFinderDatabase()->item(QStringLiteral("result")).toBoolean());

        EXPECT_EQ(asked.openCompanyDBShows, 1) << "Find Company Database";
        EXPECT_TRUE(told.calls().empty());
        EXPECT_EQ(FileBytes(finderFile()), before);
    }
}

// The same for rows another program wrote straight into the schema table, whatever
// case their type is spelt in: the locator removes nothing.
TEST_F(CompanyLocatorTest, AFinderWithPlantedSchemaRowsIsInvalidAndLeftAsItCame)
{
    for (const PlantedSchemaRow& row : PlantedSchemaRows(QStringLiteral("Company"))) {
        SCOPED_TRACE(row.label);
        FakeMessageService told;
        FakeLibraryWindows asked;
        QFile::remove(finderFile());
        BuildFinderDatabase(finderFile(), false);
        PlantSchemaRow(finderFile(), row);
        const QByteArray before = FileBytes(finderFile());

        EXPECT_FALSE(OpenFinderDatabase()->item(QStringLiteral("result")).toBoolean());

        EXPECT_EQ(asked.openCompanyDBShows, 1) << "Find Company Database";
        EXPECT_TRUE(told.calls().empty());
        EXPECT_EQ(FileBytes(finderFile()), before);
    }
}

TEST_F(CompanyLocatorTest, TheLocatorHandsBackTheChosenTicker)
{
    BuildFinderDatabase(finderFile());
    windows.chosenTicker = QStringLiteral("GM");
    QString ticker = QStringLiteral("gen");

    EXPECT_TRUE(FindCompanyDialog(ticker));
    EXPECT_EQ(ticker, QStringLiteral("GM"));
    EXPECT_EQ(windows.tickerGiven, QStringLiteral("gen"));
    EXPECT_TRUE(windows.databaseGiven);

    windows.chosenTicker.clear();
    EXPECT_FALSE(FindCompanyDialog(ticker));
}

TEST_F(CompanyLocatorTest, CompanyDataIsTheFirstTickerAtOrAfterTheOneGiven)
{
    BuildFinderDatabase(finderFile());
    struct Case {
        const char* ticker;
        bool found;
        const char* foundTicker;
        const char* name;
    };
    // "ib" is no ticker itself; the first one not below it is IBKR. ZZZ lies past the last ticker,
    // OBR, so nothing is found. The text with OR is compared as a value: a quote sorts before the
    // letters, so the first ticker of all, AAPL, follows it.
    const Case cases[] = {
        {"ib", true, "IBKR", "Interactive Brokers"},
        {"GE", true, "GE", "General Electric"},
        {"ZZZ", false, "", ""},
        {"' OR 1=1 --", true, "AAPL", "Apple Computer"},
    };
    for (const Case& c : cases) {
        std::shared_ptr<clsCollector> bag = GetCompanyFinderData(QString::fromLatin1(c.ticker));
        EXPECT_EQ(bag->item(QStringLiteral("result")).toBoolean(), c.found) << c.ticker;
        EXPECT_TRUE(bag->keyIsMissing(QStringLiteral("Database")));
        if (c.found) {
            EXPECT_EQ(bag->item(QStringLiteral("ticker")).toString(), QString::fromLatin1(c.foundTicker));
            EXPECT_EQ(bag->item(QStringLiteral("Name")).toString(), QString::fromLatin1(c.name));
        }
    }
}

// A finder that another program wrote as a plain SQLite file: its columns compare in the
// file's own collation (binary) and declare any size. The locator's searches, its sort
// and the ticker look-up state their comparison, and every text is cut to the locator's
// width.
TEST_F(CompanyLocatorTest, APlainFinderFileIsSearchedIgnoringCaseWithItsTextsCut)
{
    PlainFinderShape shape;
    shape.companyColumnType = QStringLiteral("VARCHAR(1000000000)");
    // zeroblob gives 20,000,000 zero bytes, hex turns them into 40,000,000 digits, and replacing
    // each pair with one z leaves 20,000,000 letters. With "Zeta " in front the name has
    // 20,000,005 characters, far past FinderTextCharacters.
    shape.statements << QStringLiteral("INSERT INTO Company VALUES (4, 'YYY', 'Zeta ' || "
                                       "replace(hex(zeroblob(20000000)), '00', 'z'), 'NYSE', 1)");
    BuildPlainFinderFile(finderFile(), shape);

    std::shared_ptr<clsCollector> bag = OpenFinderDatabase();
    ASSERT_TRUE(bag->item(QStringLiteral("result")).toBoolean());
    const auto finder = bag->item(QStringLiteral("Database")).objectAs<FinderDatabase>();
    ASSERT_NE(finder, nullptr);
    // In binary order a small a (97) comes after a capital Z (90), so a comparison left to the
    // file's collation would miss acme for "AC".
    const struct {
        const char* label;
        FinderSearch search;
        QStringList tickers;
    } cases[] = {
        {"sorted by name", {QString(), QString(), std::nullopt, QStringLiteral("company")},
         {"acme", "AAPL", "IBM", "YYY"}},
        {"a name word typed in capitals", {QStringLiteral("ACME"), QString(), std::nullopt, QString()}, {"acme"}},
        {"a ticker typed in capitals", {QString(), QStringLiteral("AC"), std::nullopt, QString()}, {"acme"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(tickersFound(finder->database(), c.search), c.tickers);
    }
    // This query is not built by the locator, yet its text is cut too: the limit belongs to the
    // opened finder and not to the search SQL.
    db::Snapshot rows = finder->database().openQuery(QStringLiteral("SELECT Company FROM Company WHERE CompanyID = 4"));
    EXPECT_EQ(rows.field(0).toString().size(), FinderTextCharacters);
    bag.reset();

    std::shared_ptr<clsCollector> found = GetCompanyFinderData(QStringLiteral("yy"));
    ASSERT_TRUE(found->item(QStringLiteral("result")).toBoolean());
    EXPECT_EQ(found->item(QStringLiteral("ticker")).toString(), QStringLiteral("YYY"));
    EXPECT_EQ(found->item(QStringLiteral("Name")).toString().size(), FinderTextCharacters);
}

// The file the user picks is only read: the upgrade steps it lacks are made on the copy
// that is installed.
TEST_F(CompanyLocatorTest, InstallingAFinderFileLeavesTheChosenFileAsItCame)
{
    ASSERT_TRUE(clsCompanyDBMgr::CreateDir(home.file(QStringLiteral("cd"))));
    const QString chosen = home.file(QStringLiteral("cd/Company.mdb"));
    PlainFinderShape shape;
    shape.versionColumn = false;
    BuildPlainFinderFile(chosen, shape);
    const QByteArray before = BytesOf(chosen);
    windows.openCompanyDBChoices = {OpenCompanyDBChoice::OpenExisting};
    dialogs.openAnswers = {chosen};

    std::shared_ptr<clsCollector> bag = OpenFinderDatabase();

    ASSERT_TRUE(bag->item(QStringLiteral("result")).toBoolean());
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Database was successfully updated!"));
    EXPECT_EQ(BytesOf(chosen), before);
    // Opening a database can leave a journal or lock file next to it; the folder must still hold
    // the one file only.
    EXPECT_EQ(QDir(home.file(QStringLiteral("cd"))).entryList(QDir::Files), QStringList{QStringLiteral("Company.mdb")})
        << "nothing beside it";
    std::unique_ptr<db::Database> installed = db::Database::open(finderFile(), db::OpenMode::ReadOnly);
    EXPECT_TRUE(installed->hasField(QStringLiteral("DBVersion"), QStringLiteral("dbversion")));
    EXPECT_TRUE(installed->hasIndex(QStringLiteral("Company"), QStringLiteral("Ticker")));
    EXPECT_EQ(QDir(home.path()).entryList(QStringList{QStringLiteral("installing*")}, QDir::AllEntries),
              QStringList()) << "no work folder is left";
}

TEST_F(CompanyLocatorTest, BackupsAreNamedByTheDayInFull)
{
    BuildFinderDatabase(finderFile());
    clsCompanyDBMgr manager;
    ASSERT_TRUE(manager.OpenCompanyDB()->item(QStringLiteral("result")).toBoolean());
    // The two days differ only by their padding: without leading zeros both would be named
    // 2001111. With month and day at two digits they become 20011101 and 20010111.
    EXPECT_TRUE(manager.BackupDatabase(QDate(2001, 11, 1)));
    EXPECT_TRUE(manager.BackupDatabase(QDate(2001, 1, 11)));
    EXPECT_TRUE(QFileInfo::exists(home.file(QStringLiteral("CompDB/20011101db.mdb"))));
    EXPECT_TRUE(QFileInfo::exists(home.file(QStringLiteral("CompDB/20010111db.mdb"))));
    EXPECT_NE(manager.theDatabase(), nullptr);
}
