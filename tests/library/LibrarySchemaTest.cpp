/*
 * Checks a newly created library database against a written description of its schema, its seed
 * rows, the errors its row rules raise, and the outcome of failed or repeated opens. The schema
 * test reads tables, indexes and relations back from the file and turns them into lines of text,
 * so one string comparison covers names, types, flags and order. The fixture creates a separate
 * library in a temporary directory for each of its tests, and the remaining tests create their
 * own. Expected failures go through a helper that turns a thrown rt::Error into its number, with 0
 * standing for success.
 */
#include "library/LibrarySchema.h"

#include "FakeMessageService.h"
#include "platform/db/Errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The library's schema as its format document gives it, one line per column, index
// and relation. Columns: name, type, and "required" / "zero-length" where they apply.
const char* const ExpectedSchema = R"(Annual
  CompanyID Long required
  Year Integer required
  HighPrice Single
  LowPrice Single
  Sales Single
  TaxRate Single
  NetIncome Single
  Bk_Val_Shr Single
  EPS Single
  Divs_PS Single
  SharesOutst Single
  LTDebt Single
  Outlier Integer
  index PrimaryKey CompanyID,Year primary
  index Reference1 CompanyID
Company
  CompanyId Counter
  Name Text(28)
  Ticker Text(6)
  Industry Text(28) zero-length
  ExchangeID Byte
  Reference Text(10) zero-length
  PreparedBy Text(10) zero-length
  SourceID Byte
  LastFiscalYear Integer
  NumberOfYears Byte
  FiscalYearEndMonth Byte
  FiscalYearStartsInFiscalYear Boolean
  LastQuarterYear Integer
  LastQuarterQtr Byte
  DateOfData Date
  LastUpdate Date
  CurrentPrice Single
  CurrentPE Single
  CurrentDiv Single
  WeekHigh52 Single
  WeekLow52 Single
  CommonIssued Single
  TotalDebt Single
  ACE_FutureEarnings Single
  SelectedLowPrice Single
  SelectedHighPE Single
  SelectedLowPE Single
  HighYield Single
  HighEPSEstimate Single
  LowEPSEstimate Single
  ProjEPSGrowth Single
  ProjSalesGrowth Single
  CurrentDivYield Single
  AverageYield Single
  HistEPSGrowth Single
  AvgEarningsPerShare5 Single
  UpDownRatio Single
  FiveYRSalesEst Single
  ProjPreTaxProfit Currency
  ProjTaxRate Single
  ProjPrefDiv Single
  ProjLiab Currency
  HistSalesGrowth Single
  AverageProfitMargin Single
  AverageReturnEquity Single
  Perc_div_payout Single
  ProjExtremeHighPrice Single
  TotalReturn Single
  ProjSeverePrice Single
  Perc_inside_owner Single
  InstOwner Single
  full_Dil_shares Single
  ACE_EarningsGrowthRate Single
  StockSplitIndicator Double
  PreferredStock Currency
  PreferredDiv Currency
  TrendPreTax Text(4) zero-length
  TrendROE Text(4) zero-length
  CurrentPriceDate Date
  ScaleSales Single
  ScaleEarnings Single
  ScalePretaxProfit Single
  ScalePrice Single
  GraphScale Byte
  SyncOutlierFlag Boolean
  StartProjFromPoint Byte
  EstEPS_5YrTotal Double
  Min5YrPrice Single
  Max5YrPrice Double
  Max5YrPE Single
  Min5YrPE Double
  Avg5YrLowPE Double
  Avg5YrHighPE Double
  Avg5YrPE Double
  Avg5YrPayout Single
  EstTaxRate Single
  RelativeValue Single
  ProjRelativeValue Single
  PAR Single
  CombinedEstYield Single
  QualitySource Text(20) zero-length
  QualityRating Text(20) zero-length
  ProjShares Single
  HWKRec Text(4) zero-length
  SalesRSquared Single
  EPSRSquared Single
  EPSEst12Month Single
  UseEpsOverride Boolean
  EpsEstDate Date
  EpsEstSource Text(20) zero-length
  DataLocked Boolean
  LowPriceSelection Integer
  QNTData Memo zero-length
  IgnorePriceDate Boolean
  needsOffense Boolean
  needsDefense Boolean
  TargetReward Single
  RiskIndex Single
  index Name Name
  index PrimaryKey CompanyId primary
  index Ticker Ticker
DataSource
  SourceId Counter
  DataSource Text(50)
  index DataSource DataSource
  index PrimaryKey SourceId primary
Exchange
  ExchangeId Counter
  Exchange Text(50) required
  index Exchange Exchange
  index PrimaryKey ExchangeId primary
Global
  ID Long
  Version Text(20)
  Prepared_by Text(20) zero-length
  index PrimaryKey ID primary
HighlighterHelp
  id Byte
  heading Text(30)
  Description Text(255)
  index PrimaryKey id primary
Notes
  Companyid Long
  note Memo
  index PrimaryKey Companyid primary
Portfolios
  PortfolioID Counter
  Name Text(30)
  TaxRate Single
  BrokerType Integer
  FlatFee Single
  index PrimaryKey PortfolioID primary
  index SecondaryKey Name
PortfolioShares
  HoldingID Counter
  PortfolioID Long
  CompanyID Long
  Shares Single
  offenseResolution Integer
  defenseResolution Integer
  index PrimaryKey HoldingID primary
  index Reference PortfolioID
  index SecondaryKey PortfolioID,CompanyID unique
Prices
  CompanyId Long
  Year Integer
  Month Byte
  Price Single
  index PrimaryKey CompanyId,Year,Month primary
QNT
  Companyid Long
  QNTData Memo
  index PrimaryKey Companyid primary
Quarterly
  CompanyID Long required
  Year Integer required
  Quarter Byte required
  QtrSales Single
  QtrEPS Single
  QtrPreTaxProfit Single
  QtrTaxDollars Single
  Sales12Mon Single
  EPS12Mon Single
  PreTaxProfit12Mon Single
  TaxDollars12Mon Single
  index PrimaryKey CompanyID,Year,Quarter primary
  index Reference2 CompanyID
relation Rel0 Portfolios PortfolioShares PortfolioID=PortfolioID 0
relation Rel1 Company Annual CompanyId=CompanyID 0
relation Rel2 Company Quarterly CompanyId=CompanyID 0
relation Rel3 Company Exchange ExchangeID=ExchangeId 3
relation Rel4 Company DataSource SourceID=SourceId 3
relation Rel5 PortfolioShares Company CompanyID=CompanyId 3
)";

// The result must match the type words in ExpectedSchema letter for letter. Two types depend on
// more than the enum: an auto-increment Long is written as Counter, and Text carries its size, so
// a size of 28 gives "Text(28)".
QString typeText(const db::FieldDef& f)
{
    switch (f.type) {
    case db::FieldType::Boolean:
        return QStringLiteral("Boolean");
    case db::FieldType::Byte:
        return QStringLiteral("Byte");
    case db::FieldType::Integer:
        return QStringLiteral("Integer");
    case db::FieldType::Long:
        return f.autoIncrement ? QStringLiteral("Counter") : QStringLiteral("Long");
    case db::FieldType::Currency:
        return QStringLiteral("Currency");
    case db::FieldType::Single:
        return QStringLiteral("Single");
    case db::FieldType::Double:
        return QStringLiteral("Double");
    case db::FieldType::Date:
        return QStringLiteral("Date");
    case db::FieldType::Text:
        return QStringLiteral("Text(%1)").arg(f.size);
    case db::FieldType::Memo:
        return QStringLiteral("Memo");
    }
    // Reached for a type without a case above. The column line then ends in a blank instead of a
    // type word and matches nothing in ExpectedSchema, so the schema test fails rather than
    // passing over it.
    return QString();
}

// The suffix order is fixed, required before zero-length, because the lines are compared as text.
// A required Long named CompanyID gives "  CompanyID Long required".
QString fieldLine(const db::FieldDef& f)
{
    QString line = QStringLiteral("  ") + f.name + QLatin1Char(' ') + typeText(f);
    if (f.required)
        line += QLatin1String(" required");
    if (f.allowZeroLength)
        line += QLatin1String(" zero-length");
    return line;
}

// Builds the line from the flags so that a wrong combination shows up as a text difference. Fields
// are joined in index order, so Year,CompanyID would not match CompanyID,Year.
QString indexLine(const db::IndexDef& i)
{
    // The word primary needs all three conditions. A primary index that did not also report itself
    // unique and required would fall through to the unique branch or get no word at all, and the
    // comparison would fail.
    QString line = QStringLiteral("  index ") + i.name + QLatin1Char(' ') + i.fields.join(QLatin1Char(','));
    if (i.primary && i.isUnique() && i.isRequired())
        line += QLatin1String(" primary");
    else if (i.isUnique())
        line += QLatin1String(" unique");
    // ExpectedSchema has no words for ignoring nulls or for a required index that is not primary,
    // so either one adds a marker that cannot match. The required flag of a primary index is let
    // through here, since primary already covers it.
    if (i.ignoreNulls || (!i.primary && i.required))
        line += QLatin1String(" (unexpected flags)");
    return line;
}

// The schema of a library as read back from its file, in the form of ExpectedSchema.
QString describe(db::Database& library)
{
    QStringList lines;
    // Tables, columns, indexes and relations are written in the order the database returns them,
    // so that order is part of what is tested. ExpectedSchema has tables sorted without regard to
    // case, which puts Portfolios before PortfolioShares, and indexes sorted by name, while the
    // columns are not sorted.
    for (const QString& table : library.tableNames()) {
        const db::TableDef def = library.tableDef(table);
        lines << def.name;
        for (const db::FieldDef& f : def.fields)
            lines << fieldLine(f);
        for (const db::IndexDef& i : def.indexes)
            lines << indexLine(i);
    }
    // A relation over several field pairs would give one line per pair, each repeating the
    // relation's name and attributes. The five strings are filled in by one arg call, which leaves
    // %6 for the numeric attributes.
    for (const db::RelationDef& r : library.relations())
        for (const auto& [field, foreignField] : r.fields)
            lines << QStringLiteral("relation %1 %2 %3 %4=%5 %6")
                         .arg(r.name, r.table, r.foreignTable, field, foreignField)
                         .arg(r.attributes);
    // The raw string literal ends with a newline after its last relation, so one is added after
    // the join as well.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Runs the action and reports how it ended as a number, which lets expected successes and failures
// share one comparison. Only rt::Error is caught; an exception of another type passes through and
// fails the test.
int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const rt::Error& e) {
        return e.number();
    }
    return 0;
}

class LibrarySchemaTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so rows added or tables dropped in one
    // test are not seen by another. If creation throws, the test body does not run.
    void SetUp() override
    {
        path = dir.filePath(QStringLiteral("Vd261218.mdb"));
        library = CreateLibrarySchema(path);
    }

    // Collects one result column as strings, in row order. The field name must be a column or
    // alias of the query, which is why callers name their concatenated expressions with AS. A
    // query without rows gives an empty list.
    QStringList column(const QString& sql, const QString& field)
    {
        QStringList values;
        for (db::Snapshot s = library->openQuery(sql); !s.eof(); s.moveNext())
            values << s.field(field).toString();
        return values;
    }

    // Shortens the calls in the tests; params supply the values for the ? marks in the statement.
    // Errors are not handled here, so a failing setup statement ends the test, and expected
    // failures have to be wrapped in errorOf.
    std::int64_t execute(const char* sql, const std::vector<rt::Variant>& params = {})
    {
        return library->execute(QString::fromLatin1(sql), params);
    }

    // Members are destroyed in reverse order of declaration, so the database object goes before
    // the temporary directory that holds its file. Keep library declared after dir.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<db::Database> library;
};

TEST_F(LibrarySchemaTest, NewLibraryHasExactlyTheSchema)
{
    EXPECT_EQ(describe(*library).toStdString(), std::string(ExpectedSchema));
    // The file stays a plain SQLite database that the standard tools check.
    EXPECT_EQ(library->openQuery(QStringLiteral("PRAGMA integrity_check")).field(0), rt::Variant("ok"));
    EXPECT_EQ(library->openQuery(QStringLiteral("PRAGMA foreign_key_check")).recordCount(), 0);
}

// The ids are checked along with the names, because other rows refer to exchanges and sources by
// number. The source ids skip 5, so the seed rows must be stored with explicit ids and not just
// numbered in sequence.
TEST_F(LibrarySchemaTest, SeedRowsAndTheirIds)
{
    EXPECT_EQ(
        column(QStringLiteral("SELECT ExchangeId || ' ' || Exchange AS e FROM Exchange ORDER BY ExchangeId"),
               "e"),
        QStringList({"1 NYSE", "2 NASDAQ", "3 AMEX", "4 OTC", "5 TORONTO", "6 OTHER", "7 ASE"}));
    EXPECT_EQ(
        column(QStringLiteral("SELECT SourceId || ' ' || DataSource AS s FROM DataSource ORDER BY SourceId"),
               "s"),
        QStringList({"1 Value Line", "2 S & P Report", "3 Ambrel DataFile", "4 Annual Report", "6 Other"}));
    for (const char* table : {"Annual", "Company", "Global", "HighlighterHelp", "Notes", "QNT", "Portfolios",
                              "PortfolioShares", "Prices", "Quarterly"})
        EXPECT_EQ(library->openTable(QString::fromLatin1(table)).recordCount(), 0) << table;

    // The next counter value follows the highest id in use: with 1, 2, 3, 4 and 6 present, the new
    // row gets 7, and the gap at 5 is not filled.
    db::TableRecordset sources = library->openTable(QStringLiteral("DataSource"));
    sources.addNew();
    sources.setField(QStringLiteral("DataSource"), rt::Variant("Broker"));
    sources.update();
    EXPECT_EQ(sources.newCounterValue(), rt::Variant(std::int32_t{7}));
}

// Runs single statements against one library and compares the error number of each. Statements
// expected to give 0 leave their rows behind for the later cases.
TEST_F(LibrarySchemaTest, RowRulesOfTheLibrary)
{
    // These rows get the ids 1 and 2 for the companies and 1 for the portfolio. The cases below
    // rely on them, and use 9 as an id that does not exist.
    execute("INSERT INTO Company (Name, Ticker) VALUES ('Alpha', 'AAA'), ('Beta', 'BBB')");
    execute("INSERT INTO Portfolios (Name) VALUES ('Mine')");
    // One character more than Company.Name allows, as the column is Text(28).
    const QString longName(29, QLatin1Char('n'));
    struct Case {
        const char* what;
        std::function<void()> action;
        int number;
    };
    // A missing value gives one of two errors. Annual, Quarterly and Exchange columns marked
    // required report RequiredNull, even where they are also part of the primary key. Prices,
    // Notes, QNT and Global have key columns without that mark, so a null there is reported by the
    // key as NullKey. The repeated ticker is accepted because the Ticker index is not unique.
    const Case cases[] = {
        {"same ticker twice",
         [&] { execute("INSERT INTO Company (Name, Ticker) VALUES ('Alpha B', 'aaa')"); }, 0},
        {"name of 29 characters",
         [&] { execute("INSERT INTO Company (Name) VALUES (?)", {rt::Variant(longName)}); },
         db::err::FieldTooSmall},
        {"ticker of 7 characters", [&] { execute("INSERT INTO Company (Ticker) VALUES ('ABCDEFG')"); },
         db::err::FieldTooSmall},
        {"empty name", [&] { execute("INSERT INTO Company (Name) VALUES ('')"); }, db::err::ZeroLength},
        {"empty industry", [&] { execute("INSERT INTO Company (Name, Industry) VALUES ('Gamma', '')"); }, 0},
        {"same company twice in a portfolio",
         [&] { execute("INSERT INTO PortfolioShares (PortfolioID, CompanyID) VALUES (1, 1), (1, 1)"); },
         db::err::DuplicateKey},
        {"holding of a missing portfolio",
         [&] { execute("INSERT INTO PortfolioShares (PortfolioID, CompanyID) VALUES (9, 1)"); },
         db::err::RelatedRecordRequired},
        {"annual row without company", [&] { execute("INSERT INTO Annual (Year) VALUES (2004)"); },
         db::err::RequiredNull},
        {"annual row without year", [&] { execute("INSERT INTO Annual (CompanyID) VALUES (1)"); },
         db::err::RequiredNull},
        {"quarter row without quarter",
         [&] { execute("INSERT INTO Quarterly (CompanyID, Year) VALUES (1, 2004)"); }, db::err::RequiredNull},
        {"annual row of a missing company",
         [&] { execute("INSERT INTO Annual (CompanyID, Year) VALUES (9, 2004)"); },
         db::err::RelatedRecordRequired},
        {"exchange without name", [&] { execute("INSERT INTO Exchange (Exchange) VALUES (NULL)"); },
         db::err::RequiredNull},
        {"price row without company",
         [&] { execute("INSERT INTO Prices (Year, Month, Price) VALUES (2004, 1, 12.5)"); },
         db::err::NullKey},
        {"price row without month",
         [&] { execute("INSERT INTO Prices (CompanyId, Year, Month) VALUES (1, 2004, NULL)"); },
         db::err::NullKey},
        {"note without company", [&] { execute("INSERT INTO Notes (note) VALUES ('orphan')"); },
         db::err::NullKey},
        {"check-list answers without company", [&] { execute("INSERT INTO QNT (QNTData) VALUES ('x')"); },
         db::err::NullKey},
        {"version row without id", [&] { execute("INSERT INTO Global (Version) VALUES ('5')"); },
         db::err::NullKey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.action), c.number) << c.what;
    // The duplicate case inserts the same pair twice in one statement. A count of zero shows that
    // the failing statement also took back its first row.
    EXPECT_EQ(library->openTable(QStringLiteral("PortfolioShares")).recordCount(), 0);
}

// Relations with attributes 0 block the delete, as Rel1 and Rel2 do for Annual and Quarterly.
// Prices and Notes have no relation to Company, and the holding is linked through Rel5, whose
// attributes are 3, so none of these three holds company 3 back.
TEST_F(LibrarySchemaTest, DeletingACompanyIsBlockedOnlyByItsAnnualAndQuarterlyRows)
{
    // Inserted in this order, the companies get the ids 1, 2 and 3. Company 1 has an annual row,
    // company 2 a quarterly row, and company 3 a price, a note and a holding.
    execute("INSERT INTO Company (Name) VALUES ('Alpha'), ('Beta'), ('Gamma')");
    execute("INSERT INTO Portfolios (Name) VALUES ('Mine')");
    execute("INSERT INTO Annual (CompanyID, Year) VALUES (1, 2004)");
    execute("INSERT INTO Quarterly (CompanyID, Year, Quarter) VALUES (2, 2004, 1)");
    execute("INSERT INTO Prices (CompanyId, Year, Month, Price) VALUES (3, 2004, 1, 10)");
    execute("INSERT INTO Notes (Companyid, note) VALUES (3, 'note')");
    execute("INSERT INTO PortfolioShares (PortfolioID, CompanyID, Shares) VALUES (1, 3, 100)");

    db::TableRecordset companies = library->openTable(QStringLiteral("Company"));
    // The seeks below pass a company id, so the index on CompanyId has to be selected first.
    companies.setIndex(QStringLiteral("PrimaryKey"));
    for (int id : {1, 2}) {
        companies.seek(QStringLiteral("="), {rt::Variant(id)});
        EXPECT_EQ(errorOf([&] { companies.deleteCurrent(); }), db::err::RelatedRecordsExist) << id;
    }
    companies.seek(QStringLiteral("="), {rt::Variant(3)});
    EXPECT_EQ(errorOf([&] { companies.deleteCurrent(); }), 0);
    // Three companies less the one deleted; the two refused deletes left their rows in place.
    EXPECT_EQ(companies.recordCount(), 2);
}

TEST_F(LibrarySchemaTest, CheckAcceptsOnlyFilesWithTheLibraryTables)
{
    // Not passed to CheckLibraryTables, yet it records the messages shown there, so it must exist
    // before the first check and stay alive until the last one.
    FakeMessageService messages;
    EXPECT_TRUE(CheckLibraryTables(*library));
    EXPECT_TRUE(messages.calls().empty());

    library->execute(QStringLiteral("DROP TABLE Portfolios")); // not among the tables checked
    EXPECT_TRUE(CheckLibraryTables(*library));

    // The drops add up: HighlighterHelp is missing in the first pass, and both tables are missing
    // in the second.
    for (const char* table : {"HighlighterHelp", "Global"}) {
        library->execute(QStringLiteral("DROP TABLE ") + QString::fromLatin1(table));
        EXPECT_FALSE(CheckLibraryTables(*library)) << table;
        // Stops the test here if nothing was shown, since last() below needs a recorded message.
        ASSERT_FALSE(messages.calls().empty());
        const MessageRequest shown = messages.last();
        // The text is compared letter for letter and begins with the absolute path of the library,
        // so a change to the wording, including its spelling, has to be made in both places.
        EXPECT_EQ(shown.text, QDir(dir.path()).absoluteFilePath(QStringLiteral("Vd261218.mdb")) +
                                  QStringLiteral(" doesnt appear to be a valid Veldrin database!"));
        EXPECT_EQ(shown.buttons, MessageButtons::OK);
        EXPECT_TRUE(shown.title.isEmpty());
    }
}

TEST(LibraryCreation, FailureLeavesNoFileBehind)
{
    QTemporaryDir dir;
    const QString taken = dir.filePath(QStringLiteral("taken.mdb"));
    {
        // The inner block closes the file, which flushes the text to disk before creation is tried
        // on the same path.
        QFile file(taken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    // An existing file must be refused before anything is written to it; reading the text back
    // shows that it was left untouched.
    EXPECT_EQ(errorOf([&] { CreateLibrarySchema(taken); }), db::err::DatabaseExists);
    QFile kept(taken);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));

    // The parent directory does not exist. Creation has to fail without making it, which is why
    // the listing below includes directories as well as files.
    EXPECT_EQ(errorOf([&] { CreateLibrarySchema(dir.filePath(QStringLiteral("missing/new.mdb"))); }),
              db::err::InvalidPath);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"taken.mdb"}));
}

TEST(LibraryCreation, NewLibraryStaysOpenAndHeld)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.mdb"));
    // The returned pointer keeps the library open until the end of the test. While it lives, a
    // second open of the same path is expected to fail with FileInUse, even within the same
    // process.
    auto library = CreateLibrarySchema(path);
    EXPECT_TRUE(library->isOpen());
    EXPECT_EQ(errorOf([&] { db::Database::open(path); }), db::err::FileInUse);
    // Taken while the library is still open, so it also shows that no lock or journal file stands
    // beside the database at that point.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"new.mdb"}));
}

} // namespace
