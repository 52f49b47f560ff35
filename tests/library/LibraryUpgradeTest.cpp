/*
 * Builds library databases as older releases would have left them, runs the upgrade on them and
 * checks the outcome. The list of steps is the shared source: schemaBefore takes away from the
 * current schema what a step and its successors add, buildLibrary makes a file of the result and
 * fills in a few rows, and expectedColumns works out the column order the upgrade should leave.
 * The tests then compare columns, types, rows, keys and the messages recorded by the fake service.
 * Other cases plant faults, such as a column already present, a missing table or a changed
 * definition, and check what is reported and what stays untouched.
 */
#include "FakeMessageService.h"
#include "HostileSchema.h"
#include "OlderDatabaseFiles.h"
#include "QtPrinters.h"

#include "library/LibrarySchema.h"
#include "library/LibraryUpgrade.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// What each upgrade step adds, in step order: a library of the release before step k
// lacks everything that steps k and later add. Its own record of the older releases,
// kept apart from the upgrade's.
struct StepAdds {
    // Codes are plain C strings, so comparisons wrap them in QLatin1String; a bare == would
    // compare pointers.
    const char* code;
    const char* table;
    QStringList columns; // none: the step adds the table itself, or changes an index
};

// The position in this list stands for a release: index i means the library made just before step
// i. The order therefore matters as much as the entries, since both the columns removed and the
// order in which they are expected back follow from it.
const std::vector<StepAdds>& upgradeSteps()
{
    static const std::vector<StepAdds> steps{
        {"3.1.2", "Company", {"EPSEst12Month", "UseEpsOverride", "EpsEstDate", "EpsEstSource"}},
        {"3.1.2a", "QNT", {}},
        {"4", "Company", {"DataLocked"}},
        {"41", "Company", {}}, // the Ticker index was unique
        {"42", "Company", {"LowPriceSelection"}},
        {"43", "Company", {"QNTData"}},
        {"418", "Annual", {"LTDebt"}},
        {"5", "Company", {"TargetReward", "IgnorePriceDate"}},
        {"51", "Company", {"needsOffense", "needsDefense"}},
        {"52", "PortfolioShares", {"offenseResolution", "defenseResolution"}},
        {"53", "Portfolios", {"TaxRate", "BrokerType", "FlatFee"}},
        {"54", "Company", {"RiskIndex"}},
    };
    return steps;
}

// Must equal the number of entries in upgradeSteps(). The loops run from 0 to this value inclusive
// and index the list only below it, so a step added to the list needs this raised too, or the
// up-to-date schema would no longer be tested.
constexpr std::size_t CurrentRelease = 12; // before no step at all

std::size_t stepIndex(const char* code)
{
    for (std::size_t i = 0; i < upgradeSteps().size(); ++i)
        if (QLatin1String(upgradeSteps()[i].code) == QLatin1String(code))
            return i;
    // An unknown code gives the index past the last step, which schemaBefore accepts as the
    // current schema. Code that indexes upgradeSteps() with the result needs a code from the list.
    return CurrentRelease;
}

// Changes the flag of an existing index and does nothing when the table has no Ticker index.
void setTickerUnique(db::TableDef& company)
{
    for (db::IndexDef& index : company.indexes)
        if (index.name == QLatin1String("Ticker"))
            index.unique = true;
}

// The schema of the release before step `first` (0-based).
std::vector<db::TableDef> schemaBefore(std::size_t first)
{
    // Starts from the current schema and works backwards. For "418", index 6, it drops LTDebt and
    // the columns of steps "5" to "54", but keeps QNT and the non-unique Ticker index, because
    // steps "3.1.2a" and "41" lie before it.
    std::vector<db::TableDef> tables = LibraryTables();
    for (std::size_t i = first; i < upgradeSteps().size(); ++i) {
        const StepAdds& step = upgradeSteps()[i];
        for (auto table = tables.begin(); table != tables.end(); ++table) {
            if (!db::sameName(table->name, QLatin1String(step.table)))
                continue;
            // This step and "41" list no columns, so each has its own branch; for other steps the
            // column list alone says what to remove.
            if (QLatin1String(step.code) == QLatin1String("3.1.2a")) {
                tables.erase(table);
                // Erasing invalidates the iterator, so the loop must end here and not advance it.
                break;
            }
            if (QLatin1String(step.code) == QLatin1String("41"))
                setTickerUnique(*table);
            std::erase_if(table->fields, [&](const db::FieldDef& f) {
                return step.columns.contains(f.name, Qt::CaseInsensitive);
            });
        }
    }
    return tables;
}

// A library file of that schema with two companies, a year of one and a holding: the
// second company's prices leave no room for a risk index.
std::unique_ptr<db::Database> buildLibrary(const QString& path, const std::vector<db::TableDef>& tables)
{
    std::unique_ptr<db::Database> library = db::Database::create(path);
    for (const db::TableDef& table : tables)
        library->createTable(table);
    // Relations are in place before the first row, and the rows then go in parents first:
    // companies before the year, the portfolio before its holding. The later inserts use the key
    // 1, counting on a new table numbering its first row 1.
    for (const db::RelationDef& relation : LibraryRelations())
        library->appendRelation(relation);
    // The first company gives a risk index of (30 - 20) / (60 - 20) = 0.25. For the second the
    // same sum would divide by 10 - 10 = 0. The columns named here must exist in every release
    // that schemaBefore can produce.
    library->execute(QStringLiteral("INSERT INTO Company (Name, Ticker, CurrentPrice, SelectedLowPrice, "
                                    "ProjExtremeHighPrice) VALUES ('Ashgrove', 'AGI', 30, 20, 60), "
                                    "('Flatline', 'FLT', 10, 10, 10)"));
    library->execute(QStringLiteral("INSERT INTO Annual (CompanyID, Year, Sales) VALUES (1, 2004, 125.5)"));
    library->execute(QStringLiteral("INSERT INTO Portfolios (Name) VALUES ('Core')"));
    library->execute(
        QStringLiteral("INSERT INTO PortfolioShares (PortfolioID, CompanyID, Shares) VALUES (1, 1, 40)"));
    return library;
}

QStringList fieldNames(const db::TableDef& table)
{
    QStringList names;
    for (const db::FieldDef& field : table.fields)
        names << field.name;
    return names;
}

// The older release's columns, then what each step appends, in step order.
QStringList expectedColumns(const db::TableDef& old, std::size_t first)
{
    // An upgrade appends columns at the end, so an upgraded table may order them differently from
    // a new one. From step "53", Company is expected to gain RiskIndex at its end and Portfolios
    // to gain TaxRate, BrokerType and FlatFee, in that order.
    QStringList names = fieldNames(old);
    for (std::size_t i = first; i < upgradeSteps().size(); ++i)
        if (db::sameName(old.name, QLatin1String(upgradeSteps()[i].table)))
            names << upgradeSteps()[i].columns;
    return names;
}

// Gives the first column of the first row, or an empty Variant when the query finds no row.
rt::Variant valueOf(db::Database& library, const QString& sql)
{
    const db::Snapshot rows = library.openQuery(sql);
    return rows.eof() ? rt::Variant() : rows.field(0);
}

const QString Updated = QStringLiteral("Database was successfully updated!");

// The error number that an action throws, or 0 when it throws nothing.
int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const rt::Error& e) {
        return e.number();
    }
    return 0;
}

// The databases are locals of the tests, so they are destroyed before the folder that holds their
// files.
class LibraryUpgrade : public testing::Test {
protected:
    QString path(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_folder;
    FakeMessageService messages;
};

TEST_F(LibraryUpgrade, EveryOlderReleaseBecomesCurrentWithItsDataKept)
{
    // The upper bound is inclusive: the last round takes a library that already has everything and
    // must come through unchanged and without a message.
    for (std::size_t first = 0; first <= CurrentRelease; ++first) {
        const char* release = first < CurrentRelease ? upgradeSteps()[first].code : "current";
        SCOPED_TRACE(std::string("the release before step ") + release);
        const std::vector<db::TableDef> old = schemaBefore(first);
        std::unique_ptr<db::Database> library =
            buildLibrary(path("old.mdb").replace(QStringLiteral("old"), QString::fromLatin1(release)), old);
        // The fake service keeps its calls across the rounds of this loop, so the count taken here
        // marks where the messages of this round begin.
        const std::size_t messagesBefore = messages.calls().size();

        ASSERT_TRUE(ValidateAndUpgrade(*library));

        for (const db::TableDef& current : LibraryTables()) {
            const db::TableDef upgraded = library->tableDef(current.name);
            // A table may be absent from the old schema, as QNT is before steps "3.1.2" and
            // "3.1.2a". The upgrade then creates it whole, and its columns are expected in the
            // current order instead of the appended one.
            const auto was = std::find_if(old.begin(), old.end(),
                                          [&](const db::TableDef& t) { return t.name == current.name; });
            EXPECT_EQ(fieldNames(upgraded),
                      was != old.end() ? expectedColumns(*was, first) : fieldNames(current))
                << current.name.toStdString();
            // The name check above cannot see a column added with the wrong type or size, so both
            // are compared with the current schema. The ASSERT guards the pointer that the next
            // two lines read.
            for (const db::FieldDef& field : current.fields) {
                const db::FieldDef* got = upgraded.field(field.name);
                ASSERT_NE(got, nullptr) << field.name.toStdString();
                EXPECT_EQ(got->type, field.type) << field.name.toStdString();
                EXPECT_EQ(got->size, field.size) << field.name.toStdString();
            }
        }
        const db::TableDef company = library->tableDef(QStringLiteral("Company"));
        const db::IndexDef* ticker = company.index(QStringLiteral("Ticker"));
        ASSERT_NE(ticker, nullptr);
        EXPECT_FALSE(ticker->isUnique());

        EXPECT_EQ(valueOf(*library, QStringLiteral("SELECT Name FROM Company WHERE Ticker = 'AGI'")),
                  rt::Variant("Ashgrove"));
        EXPECT_EQ(valueOf(*library, QStringLiteral("SELECT Sales FROM Annual")).toDouble(), 125.5);
        EXPECT_EQ(valueOf(*library, QStringLiteral("SELECT Shares FROM PortfolioShares")).toDouble(), 40.0);
        // The inserts do not fill RiskIndex, so a value can only come from the upgrade. A library
        // that is already current runs no step, and the check is left out for it.
        if (first < CurrentRelease) {
            EXPECT_FLOAT_EQ(
                valueOf(*library, QStringLiteral("SELECT RiskIndex FROM Company WHERE Ticker = 'AGI'"))
                    .toSingle(),
                0.25f);
            EXPECT_TRUE(
                valueOf(*library, QStringLiteral("SELECT RiskIndex FROM Company WHERE Ticker = 'FLT'"))
                    .isNull())
                << "no division by zero error";
        }
        // Runs after the value checks because it adds a row. Only the oldest release is tried, as
        // it goes through all the steps.
        if (first == 0) {
            EXPECT_NO_THROW(library->execute(QStringLiteral("INSERT INTO Portfolios (Name) VALUES ('')")))
                << "an upgraded library takes portfolios without a name";
        }

        std::vector<QString> shown;
        for (std::size_t i = messagesBefore; i < messages.calls().size(); ++i)
            shown.push_back(messages.calls()[i].text);
        // The message belongs to the first three steps. stepIndex("41") is 3, so releases 0, 1 and
        // 2 show it exactly once and the later ones, although upgraded too, show nothing.
        EXPECT_EQ(shown, first < stepIndex("41") ? std::vector<QString>{Updated} : std::vector<QString>{});
    }
}

// Libraries of every release, as each build of the program wrote them (the current one,
// earlier ones whose keys took Null, and those before Singles had their own declared
// type), hold the library's own definitions before their upgrade and after it.
TEST_F(LibraryUpgrade, LibrariesOfEveryReleaseAndBuildHoldTheirOwnDefinitions)
{
    struct Build {
        const char* label;
        std::function<void(db::Database&)> make;
    };
    // Looks in the stored CREATE statement for ":key" and loosens just the tables that have it.
    // QString::arg replaces only %1 and leaves the doubled percent signs, which LIKE matches like
    // single ones. QNT is missing from the two oldest releases, so the query finds no row for it.
    const auto withoutKeyChecks = [](db::Database& library) {
        for (const db::TableDef& table : LibraryTables())
            if (valueOf(library, QStringLiteral("SELECT sql LIKE '%%:key%%' FROM sqlite_master WHERE name = '%1'")
                                     .arg(table.name))
                    .toBoolean())
                AllowNullKeys(library, table.name);
    };
    const std::vector<Build> builds{
        {"the current build", [](db::Database&) {}},
        {"a build whose keys took Null", withoutKeyChecks},
        {"a build before the Single type", [&](db::Database& library) {
             withoutKeyChecks(library);
             DeclareSinglesAsOlderBuilds(library);
             // Proves that the helpers really produced the older form; otherwise this build could
             // pass while testing the current one again. A failing ASSERT returns from this lambda
             // only, which is why the lambda must return void.
             ASSERT_GT(valueOf(library, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE sql LIKE "
                                                       "'%\"Price\" SINGLE%' AND sql NOT LIKE '%:key%'"))
                           .toLong(),
                       0);
         }},
    };
    for (const Build& build : builds) {
        for (std::size_t first = 0; first <= CurrentRelease; ++first) {
            const char* release = first < CurrentRelease ? upgradeSteps()[first].code : "current";
            SCOPED_TRACE(std::string(build.label) + ", the release before step " + release);
            const QString file = path("old.mdb").replace(QStringLiteral("old"), QString::fromLatin1(release));
            // The three builds use the same file names, so the file left by the previous build has
            // to go before a new one is created. The close() at the end of the round releases it
            // for that.
            QFile::remove(file);
            std::unique_ptr<db::Database> library = buildLibrary(file, schemaBefore(first));
            build.make(*library);

            // Checked before the upgrade as well, so that a difference found afterwards can only
            // come from the upgrade itself.
            EXPECT_EQ(LibrarySchemaDifference(*library), QString());
            ASSERT_TRUE(ValidateAndUpgrade(*library));
            EXPECT_EQ(LibrarySchemaDifference(*library), QString()) << "after the upgrade";
            library->close();
        }
    }
}

// Notes what the library looks like at the moment the update message shows.
class WatchingMessages : public FakeMessageService {
public:
    // Runs the hook before the call is recorded, so the hook sees the library as it stands when
    // the message appears. An empty hook is skipped, since calling an empty std::function throws.
    MessageAnswer show(const MessageRequest& request) override
    {
        if (watch)
            watch();
        return FakeMessageService::show(request);
    }
    std::function<void()> watch;
};

// Stands outside the fixture because it needs the watching service in place of the plain fake. The
// missing columns come from one step on each side of the message, a mix that no single release
// has.
TEST(LibraryUpgradeMessage, ComesOnceAfterTheFirstThreeStepsAndBeforeTheRest)
{
    QTemporaryDir folder;
    WatchingMessages messages;
    // Lacking what steps "3.1.2" and "418" add.
    const QStringList missing =
        upgradeSteps()[stepIndex("3.1.2")].columns + upgradeSteps()[stepIndex("418")].columns;
    std::vector<db::TableDef> tables = LibraryTables();
    for (db::TableDef& table : tables)
        std::erase_if(table.fields, [&](const db::FieldDef& f) { return missing.contains(f.name); });
    std::unique_ptr<db::Database> library = buildLibrary(folder.filePath(QStringLiteral("lib.mdb")), tables);
    std::vector<bool> hadColumns;
    messages.watch = [&] {
        hadColumns = {library->hasField(QStringLiteral("Company"), QStringLiteral("EPSEst12Month")),
                      library->hasField(QStringLiteral("Annual"), QStringLiteral("LTDebt"))};
    };

    ASSERT_TRUE(UpgradeLibrary(*library)) << messages.last().text.toStdString();

    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text, Updated);
    EXPECT_EQ(messages.last().buttons, MessageButtons::OK);
    // An upgrade that showed no message would leave the vector empty, so this comparison also
    // fails if the hook did not run.
    EXPECT_EQ(hadColumns, (std::vector<bool>{true, false}));
    EXPECT_TRUE(library->hasField(QStringLiteral("Annual"), QStringLiteral("LTDebt")));
}

TEST_F(LibraryUpgrade, TheTickerIndexBecomesNonUniqueAndAMissingOneStaysMissing)
{
    std::vector<db::TableDef> unique = LibraryTables();
    // Position 1 is Company in LibraryTables(); reordering the tables there would break this and
    // the other uses of [1] below.
    setTickerUnique(unique[1]);
    std::unique_ptr<db::Database> withUnique = buildLibrary(path("unique.mdb"), unique);
    ASSERT_TRUE(UpgradeLibrary(*withUnique));
    // buildLibrary already stored a company with the ticker AGI, so this insert would fail if the
    // index were still unique.
    EXPECT_NO_THROW(
        withUnique->execute(QStringLiteral("INSERT INTO Company (Name, Ticker) VALUES ('Again', 'AGI')")))
        << "two companies with one ticker";
    const db::TableDef company = withUnique->tableDef(QStringLiteral("Company"));
    const db::IndexDef* ticker = company.index(QStringLiteral("Ticker"));
    ASSERT_NE(ticker, nullptr);
    EXPECT_EQ(ticker->fields, QStringList{QStringLiteral("Ticker")});

    std::vector<db::TableDef> without = LibraryTables();
    std::erase_if(without[1].indexes,
                  [](const db::IndexDef& i) { return i.name == QLatin1String("Ticker"); });
    std::unique_ptr<db::Database> withNone = buildLibrary(path("none.mdb"), without);
    ASSERT_TRUE(UpgradeLibrary(*withNone));
    EXPECT_FALSE(withNone->hasIndex(QStringLiteral("Company"), QStringLiteral("Ticker")));

    // Step "41" comes after the message, so neither library shows one.
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(LibraryUpgrade, AFailingStepIsUndoneWholeAndTheNextOpenResumesThere)
{
    // Before step "418", but with the second column of step "51" already there: that
    // step adds needsOffense and then fails on needsDefense.
    std::vector<db::TableDef> tables = schemaBefore(stepIndex("418"));
    // Steps "418" and "5" can succeed, and step "51" then meets a column that already exists. That
    // gives one failure in the middle of the run, with completed steps before it and untried ones
    // after it.
    tables[1].fields.push_back(db::FieldDef::of(QStringLiteral("needsDefense"), db::FieldType::Boolean));
    std::unique_ptr<db::Database> library = buildLibrary(path("lib.mdb"), tables);

    EXPECT_FALSE(ValidateAndUpgrade(*library));

    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("An error occurred: 3191 ,")))
        << messages.last().text.toStdString();
    const auto has = [&](const char* table, const char* column) {
        return library->hasField(QString::fromLatin1(table), QString::fromLatin1(column));
    };
    EXPECT_TRUE(has("Annual", "LTDebt") && has("Company", "IgnorePriceDate")) << "earlier steps stay";
    EXPECT_FALSE(has("Company", "needsOffense")) << "the failing step leaves nothing behind";
    EXPECT_FALSE(has("PortfolioShares", "offenseResolution")) << "later steps do not run";

    // Removing the obstacle lets the second run start again at step "51". The message count stays
    // at 1, because the steps left to do all come after the success message.
    library->deleteField(QStringLiteral("Company"), QStringLiteral("needsDefense"));
    EXPECT_TRUE(ValidateAndUpgrade(*library)) << "the steps done are not done again";
    EXPECT_EQ(messages.calls().size(), 1u);
    EXPECT_TRUE(has("Company", "needsDefense") && has("Company", "RiskIndex"));
}

TEST_F(LibraryUpgrade, ALibraryThatFailsTheCheckIsNotTouched)
{
    // One step is deliberately left to do: if the upgrade ran in spite of the failed check,
    // RiskIndex would appear in Company.
    std::vector<db::TableDef> tables = schemaBefore(stepIndex("54"));
    std::erase_if(tables, [](const db::TableDef& t) { return t.name == QLatin1String("Global"); });
    std::unique_ptr<db::Database> library = buildLibrary(path("lib.mdb"), tables);

    EXPECT_FALSE(ValidateAndUpgrade(*library));

    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_TRUE(messages.last().text.endsWith(
        QStringLiteral("lib.mdb doesnt appear to be a valid Veldrin database!")));
    EXPECT_FALSE(library->hasField(QStringLiteral("Company"), QStringLiteral("RiskIndex")));
}

// A library whose definitions differ from its own is thrown as damaged, before any row
// is read, naming the table or row and where it differs; the file is left as it came.
TEST_F(LibraryUpgrade, ADifferenceIsToldByItsTableAndPlace)
{
    struct Case {
        const char* label;
        std::function<void(const QString&)> plant;
        QString told;
    };
    const std::vector<Case> cases{
        {"a conflict clause",
         [](const QString& file) {
             // Replaces the closing bracket of the statement with a further constraint and a new
             // bracket. The expected text leaves out the part both definitions share and quotes
             // each from the point where they part, hence the lone bracket on one side.
             RebuildWithStatement(file, QStringLiteral("Annual"), [](QString sql) {
                 return sql.left(sql.size() - 1) + QStringLiteral(", UNIQUE (\"CompanyID\") ON CONFLICT REPLACE)");
             });
         },
         QStringLiteral("the table Annual is not as Veldrin makes it: where Veldrin's definition has \u00ab)\u00bb, "
                        "the file's has \u00ab, UNIQUE (\"CompanyID\") ON CONFLICT REPLACE)\u00bb")},
        {"a column of its own",
         [](const QString& file) { AlterFile(file, {QStringLiteral("ALTER TABLE Notes ADD COLUMN Extra TEXT")}); },
         QStringLiteral("the table Notes is not as Veldrin makes it: where Veldrin's definition has \u00ab)\u00bb, "
                        "the file's has \u00ab, Extra TEXT)\u00bb")},
        {"an index made required",
         [](const QString& file) {
             // Changes a row and no definition, so the report speaks of the rows of the table and
             // quotes no statement.
             AlterFile(file, {QStringLiteral("UPDATE _indexes SET IsRequired = -1 WHERE IndexName = 'Reference1'")});
         },
         QStringLiteral("the table _indexes holds rows that Veldrin did not write for the file's indexes")},
        {"a view",
         [](const QString& file) { AlterFile(file, {QStringLiteral("CREATE VIEW listing AS SELECT 1")}); },
         QStringLiteral("the file holds \u00abview\u00bb \u00ablisting\u00bb on \u00ablisting\u00bb, which Veldrin "
                        "does not make: \u00abCREATE VIEW listing AS SELECT 1\u00bb")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString file = path("planted.mdb");
        QFile::remove(file);
        buildLibrary(file, LibraryTables())->close();
        c.plant(file);
        // Read after the change is planted and before the library is opened, so the comparison at
        // the end covers opening, checking and closing.
        const QByteArray before = BytesOf(file);
        std::unique_ptr<db::Database> library = db::Database::open(file);

        try {
            ValidateLibrary(*library, QStringLiteral("planted.mdb"));
            ADD_FAILURE() << "taken";
        } catch (const rt::Error& error) {
            EXPECT_EQ(error.number(), db::err::Corrupt);
            EXPECT_EQ(error.description(),
                      QStringLiteral("planted.mdb differs from the library Veldrin makes: ") + c.told + QLatin1Char('.'));
        }
        // Closed before the bytes are read again, so that anything written on closing would show
        // up too.
        library->close();
        EXPECT_EQ(BytesOf(file), before);
    }
}

// Files of earlier releases let raw SQL store a Null key in these tables.
TEST_F(LibraryUpgrade, KeysOfOlderLibrariesRefuseNullAndRowsWithoutAKeyAreLeftOut)
{
    std::unique_ptr<db::Database> library = buildLibrary(path("lib.mdb"), LibraryTables());
    // Without this the inserts below would be refused, as they are again after the upgrade.
    for (const char* table : {"Global", "HighlighterHelp", "Notes", "QNT", "Prices"})
        AllowNullKeys(*library, QString::fromLatin1(table));
    // Two of the five rows have a complete key, and each of the others lacks a different part of
    // it. After the upgrade 2 rows remain, with prices 30 + 31 = 61; 32, 33 and 34 are gone.
    library->execute(
        QStringLiteral("INSERT INTO Prices (CompanyId, Year, Month, Price) VALUES (1, 2004, 1, 30), "
                       "(1, 2004, 2, 31), (NULL, 2004, 3, 32), (1, NULL, 4, 33), (1, 2004, NULL, 34)"));
    library->execute(QStringLiteral("INSERT INTO Notes (Companyid, note) VALUES (1, 'Buy below 30'), "
                                    "(NULL, 'orphan')"));
    ASSERT_FALSE(library->keysRefuseNull(QStringLiteral("Prices")));

    ASSERT_TRUE(ValidateAndUpgrade(*library)) << messages.last().text.toStdString();

    for (const db::TableDef& table : LibraryTables())
        EXPECT_TRUE(library->keysRefuseNull(table.name)) << table.name.toStdString();
    EXPECT_EQ(valueOf(*library, QStringLiteral("SELECT count(*) FROM Prices")).toDouble(), 2.0);
    EXPECT_EQ(valueOf(*library, QStringLiteral("SELECT sum(Price) FROM Prices")).toDouble(), 61.0);
    EXPECT_EQ(valueOf(*library, QStringLiteral("SELECT group_concat(note) FROM Notes")),
              rt::Variant("Buy below 30"));
    for (const char* sql :
         {"INSERT INTO Prices (Year, Month) VALUES (2005, 1)", "INSERT INTO Notes (note) VALUES ('x')"})
        EXPECT_EQ(errorOf([&] { library->execute(QString::fromLatin1(sql)); }), db::err::NullKey) << sql;
    // Rows are left out silently: the user sees no message about them.
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(library->openQuery(QStringLiteral("PRAGMA integrity_check")).field(0), rt::Variant("ok"));
}

TEST_F(LibraryUpgrade, AnOlderLibraryOpenedOnlyForReadingStillOpensWithItsKeysAsTheyWere)
{
    const QString file = path("lib.mdb");
    {
        std::unique_ptr<db::Database> library = buildLibrary(file, LibraryTables());
        AllowNullKeys(*library, QStringLiteral("Prices"));
        library->execute(
            QStringLiteral("INSERT INTO Prices (CompanyId, Year, Month) VALUES (NULL, 2004, 3)"));
    }
    std::unique_ptr<db::Database> library = db::Database::open(file, db::OpenMode::ReadOnly);

    EXPECT_TRUE(ValidateAndUpgrade(*library)) << messages.last().text.toStdString();

    EXPECT_TRUE(messages.calls().empty());
    // A file that cannot be written must still open, so the looser keys and the row with a Null
    // key are accepted as they are.
    EXPECT_FALSE(library->keysRefuseNull(QStringLiteral("Prices")));
    EXPECT_EQ(valueOf(*library, QStringLiteral("SELECT count(*) FROM Prices")).toDouble(), 1.0);
}

TEST_F(LibraryUpgrade, OnlyTheColumnsOfTheStepsCanBeAdded)
{
    std::unique_ptr<db::Database> library = buildLibrary(path("lib.mdb"), schemaBefore(stepIndex("54")));

    // An unknown column and an unknown step are both ignored without an error, and Company keeps
    // exactly the columns it had.
    AddUpgradeField(*library, QStringLiteral("Company"), QStringLiteral("Unheard"));
    ApplyUpgradeStep(*library, QStringLiteral("99"));
    EXPECT_EQ(fieldNames(library->tableDef(QStringLiteral("Company"))),
              fieldNames(schemaBefore(stepIndex("54"))[1]));

    // Table and column are found whatever their case, and the type comes from the library's own
    // definition, since the caller gives only names.
    AddUpgradeField(*library, QStringLiteral("company"), QStringLiteral("riskindex"));
    const db::TableDef company = library->tableDef(QStringLiteral("Company"));
    const db::FieldDef* added = company.field(QStringLiteral("RiskIndex"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->type, db::FieldType::Single);
}

} // namespace
