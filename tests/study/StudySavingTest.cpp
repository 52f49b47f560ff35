// Saving a study in the library: over its rows, as a new company, as a copy and into
// another library file; each write is whole or not at all, and tells the library's
// listeners only after its commit.

#include "SavingTestSupport.h"

#include "study/StudySaveSupport.h"

#include "library/CompanyRows.h"
#include "library/ExchangeLookups.h"

#include <QFile>

namespace {

using StudySaving = SavingLibrary;
using V = rt::Variant;

void addHolding(db::Database& library, std::int32_t portfolio, std::int32_t company, float shares)
{
    // Adds the portfolio together with the holding, so a test gives each call a portfolio number
    // of its own.
    library.execute(QStringLiteral("INSERT INTO Portfolios (PortfolioID, Name) VALUES (?, ?)"),
                    {V(portfolio), V(QStringLiteral("Portfolio %1").arg(portfolio))});
    library.execute(QStringLiteral("INSERT INTO PortfolioShares (PortfolioID, CompanyID, Shares) VALUES (?, ?, ?)"),
                    {V(portfolio), V(company), V(shares)});
}

void addNote(db::Database& library, std::int32_t id, const QString& text)
{
    library.execute(QStringLiteral("INSERT INTO Notes (Companyid, note) VALUES (?, ?)"), {V(id), V(text)});
}

QString storedNote(db::Database& library, std::int32_t id)
{
    // Takes the library as an argument because the tests also read notes from a second file.
    // "(none)" means no row, as opposed to a row with an empty text.
    db::Snapshot rows = library.openQuery(QStringLiteral("SELECT note FROM Notes WHERE Companyid = ?"), {V(id)});
    return rows.eof() ? QStringLiteral("(none)") : rt::CStr(rows.field(0));
}

std::int32_t idNamed(db::Database& library, const QString& name)
{
    // Answers 0 when no company has the name. The comparison is left to the engine, so pass the
    // name exactly as it was stored.
    db::Snapshot rows =
        library.openQuery(QStringLiteral("SELECT CompanyId FROM Company WHERE Name = ?"), {V(name)});
    return rows.eof() ? 0 : rt::CLng(rows.field(0));
}

// ---- each mode writes a study that loads back ----

TEST_F(StudySaving, OverItsRowsTheStudyLoadsBackFieldByField)
{
    const auto trs = judged();
    ASSERT_TRUE(trs->SaveTRSToExistingDBRecord());

    const auto back = loaded(storedId());
    back->CalcDataOnTRS();
    ExpectSameStudy(*back, *trs);
    EXPECT_TRUE(back->AnnualData.GetOutlier(V(std::int16_t{4}), 1));
    EXPECT_EQ(back->Industry, QStringLiteral("Precision instruments"));
    EXPECT_EQ(back->prices.GetPrice(2005, 3), rt::Currency::fromDouble(50)); // the price of the price date
    EXPECT_EQ(back->LastUpdate, day(2005, 4, 1));
    EXPECT_TRUE(messages.calls().empty());

    // One event, carrying the id of the saved company and fired outside the transaction. A
    // listener that reads the library on it then finds the committed rows, not rows that could
    // still be rolled back.
    ASSERT_EQ(events.fired.size(), 1u);
    EXPECT_EQ(events.fired[0].tag, QStringLiteral("UpdateCompanyData"));
    EXPECT_EQ(events.fired[0].parameter, V(storedId()));
    EXPECT_FALSE(events.fired[0].inTransaction);
}

TEST_F(StudySaving, AsANewCompanyTheStudyLoadsBackUnderItsNewId)
{
    const auto trs = judged();
    trs->Name = QStringLiteral("Ashgrove Optics");
    trs->ticker = QStringLiteral("AGO");
    trs->SetCompanyData(29, V("Spun off in 2005"));
    // The rows as they were before the save, to be looked for again afterwards.
    const QStringList storedBefore = DumpRows(library());

    ASSERT_TRUE(trs->WriteNewCompanyToDB());
    EXPECT_NE(trs->companyID, storedId());
    EXPECT_EQ(trs->companyID, idNamed(library(), QStringLiteral("Ashgrove Optics")));
    EXPECT_EQ(trs->TRSDataLoadSource(), clsTRS::StockLibrary);
    // The years and prices are read when first asked for, by company id. If either kept the old
    // id, the study would go on reading the figures of the company it came from.
    EXPECT_EQ(trs->AnnualData.companyID(), trs->companyID);
    EXPECT_EQ(trs->prices.companyID(), trs->companyID);

    const auto back = loaded(trs->companyID);
    back->CalcDataOnTRS();
    ExpectSameStudy(*back, *trs);
    EXPECT_EQ(back->noteText(), QStringLiteral("Spun off in 2005"));
    EXPECT_TRUE(back->hasnote);
    EXPECT_EQ(CountRows(library(), QStringLiteral("Annual"), trs->companyID), 10);

    // The company it came from is untouched.
    QStringList original;
    // Keeps only those rows that were there before, which leaves out the ones of the new company.
    // The result equals the earlier dump only if each old row is still there, unchanged and in the
    // same order.
    for (const QString& row : DumpRows(library())) {
        if (storedBefore.contains(row))
            original << row;
    }
    EXPECT_EQ(original, storedBefore);

    // A new company is announced without an id: the parameter is missing, unlike the
    // UpdateCompanyData event of a save over the rows.
    ASSERT_EQ(events.fired.size(), 1u);
    EXPECT_EQ(events.fired[0].tag, QStringLiteral("AddRemoveCompany"));
    EXPECT_TRUE(events.fired[0].parameter.isMissing());
    EXPECT_FALSE(events.fired[0].inTransaction);
}

TEST_F(StudySaving, AsACopyTheStoredRowsAndNoteComeAlongButNotUnsavedFigures)
{
    addNote(library(), storedId(), QStringLiteral("Watch the margins"));
    const auto trs = loaded(storedId());
    // SetQtrData takes 7 for the latest quarter, which GetQtrData reads as 8 below. The 9.99 lives
    // only in this study, so the copy must show the stored 0.65.
    trs->SetQtrData(QuarterIndex::EPS, 7, V(9.99)); // latest quarter, not saved
    trs->Name = QStringLiteral("Ashgrove Copy");

    ASSERT_TRUE(trs->SaveCopyTRS());
    const std::int32_t copy = trs->companyID;
    EXPECT_EQ(copy, idNamed(library(), QStringLiteral("Ashgrove Copy")));
    // A copy takes its years, quarters and prices from the stored rows, so each table must hold as
    // many rows for the new id as for the old one.
    for (const char* table : {"Annual", "Quarterly", "Prices"})
        EXPECT_EQ(CountRows(library(), QLatin1String(table), copy), CountRows(library(), QLatin1String(table), storedId()))
            << table;
    EXPECT_EQ(storedNote(library(), copy), QStringLiteral("Watch the margins"));

    const auto back = loaded(copy);
    EXPECT_EQ(back->GetQtrData(QuarterIndex::EPS, 8), V(rt::Currency::fromDouble(0.65)));
    // The study itself now stands for the copy: its quarters and years carry the new id, and a
    // later save goes to the copy and not to the company it was made from.
    EXPECT_EQ(trs->visibleQuarter(8).Id, copy);
    EXPECT_EQ(trs->AnnualData.companyID(), copy);
    ASSERT_EQ(events.fired.size(), 1u);
    EXPECT_EQ(events.fired[0].tag, QStringLiteral("AddRemoveCompany"));
}

TEST_F(StudySaving, IntoAnotherLibraryFileWhoseNameHasAnApostrophe)
{
    addNote(library(), storedId(), QStringLiteral("Watch the margins"));
    // An apostrophe ends a quoted SQL text, so a path put into a statement unescaped would fail on
    // this name.
    const QString otherPath = home.file(QStringLiteral("Jo's library.mdb"));
    // Builds a library without companies and closes it, so that the write has to open the file by
    // its path.
    BuildLibrary(otherPath, {}).database->close();
    const auto trs = judged();
    // Saved here first, so the rows compared below are those of the judged study in both files.
    // The event of this save is cleared, because the write into the other file must fire none:
    // nothing changes in the open library.
    ASSERT_TRUE(trs->SaveTRSToExistingDBRecord());
    events.fired.clear();

    ASSERT_TRUE(trs->WriteTRStoExternalDB(otherPath));
    const std::unique_ptr<db::Database> other = db::Database::open(otherPath);
    const std::int32_t there = idNamed(*other, QStringLiteral("Ashgrove Instruments"));
    // After the write the study holds the id it was given in the other file, which need not mean
    // the same company in the open library.
    EXPECT_EQ(trs->companyID, there);
    for (const char* table : {"Annual", "Quarterly", "Prices"})
        EXPECT_EQ(CountRows(*other, QLatin1String(table), there), CountRows(library(), QLatin1String(table), storedId()))
            << table;
    EXPECT_EQ(storedNote(*other, there), QStringLiteral("Watch the margins"));
    EXPECT_TRUE(events.fired.empty());
    other->close();

    // A second copy finds the name taken.
    trs->companyID = storedId();
    // The first copy left the other file's id in the study, so the id was put back before this
    // second try. The refusal must leave it as it is.
    EXPECT_FALSE(trs->WriteTRStoExternalDB(otherPath));
    EXPECT_EQ(messages.last().title, QStringLiteral("Save Company As Error"));
    EXPECT_EQ(messages.last().buttons, MessageButtons::OKCancel);
    EXPECT_EQ(trs->companyID, storedId());
}

// The other file numbers its exchanges and sources its own way: the copy names them
// there by name, case-blind, adding what is missing; a company without them writes 0.
TEST_F(StudySaving, IntoAnotherLibraryFileTheExchangeAndSourceGoByName)
{
    library().execute(QStringLiteral("INSERT INTO Exchange (Exchange) VALUES ('Pacific')"));
    library().execute(QStringLiteral("INSERT INTO DataSource (DataSource) VALUES ('Club Research')"));
    // Gives the stored company an exchange and a source by this library's own ids, looked up by
    // name.
    setStored(storedId(), "ExchangeID", V(GetExchangeId(QStringLiteral("Pacific"))));
    setStored(storedId(), "SourceID", V(GetDataSourceId(QStringLiteral("Club Research"))));
    const QString otherPath = home.file(QStringLiteral("other.mdb"));
    {
        BuiltLibrary other = BuildLibrary(otherPath, {});
        // The other file spells the exchange PACIFIC, behind Frankfurt, and has no Club Research.
        // The copy has to find the first name in spite of its case and add the second.
        for (const char* sql : {"INSERT INTO Exchange (Exchange) VALUES ('Frankfurt')",
                                "INSERT INTO Exchange (Exchange) VALUES ('PACIFIC')",
                                "INSERT INTO DataSource (DataSource) VALUES ('Annual Filings')"})
            other.database->execute(QString::fromLatin1(sql));
        other.database->close();
    }
    const auto listed = loaded(storedId());
    const std::int16_t exchangeHere = listed->ExchangeID;
    ASSERT_TRUE(listed->WriteTRStoExternalDB(otherPath));
    EXPECT_EQ(listed->ExchangeID, exchangeHere) << "the study keeps this library's ids";

    const auto unlisted = loaded(storedId());
    // The other file already has Ashgrove Instruments from the first copy, so the second study
    // needs another name to get in.
    unlisted->Name = QStringLiteral("Ashgrove Unlisted");
    // The exchange and the source are cleared in the study only; the stored row still has both.
    // The zeros found in the other file therefore come from the study's own fields.
    unlisted->SetCompanyData(4, V(std::int16_t{0}));
    unlisted->SetCompanyData(5, V(std::int16_t{0}));
    ASSERT_TRUE(unlisted->WriteTRStoExternalDB(otherPath));

    const std::unique_ptr<db::Database> other = db::Database::open(otherPath);
    // The company's ids there and the names they stand for.
    const auto lookedUp = [&other](const QString& company) {
        // The left joins keep the company's row when an id is 0 and matches no exchange or source;
        // inner joins would give no row to read. The answer is exchange id, exchange name, source
        // id, source name.
        db::Snapshot row = other->openQuery(
            QStringLiteral("SELECT c.ExchangeID, e.Exchange, c.SourceID, d.DataSource FROM Company c "
                           "LEFT JOIN Exchange e ON e.ExchangeId = c.ExchangeID "
                           "LEFT JOIN DataSource d ON d.SourceId = c.SourceID WHERE c.Name = ?"),
            {V(company)});
        return std::vector<V>{row.field(0), row.field(1), row.field(2), row.field(3)};
    };
    const std::vector<V> named = lookedUp(QStringLiteral("Ashgrove Instruments"));
    // The capitals show that the row already in the other file was used. A newly added one would
    // read "Pacific".
    EXPECT_EQ(Describe(named[1]), Describe(V("PACIFIC")));
    EXPECT_EQ(Describe(named[3]), Describe(V("Club Research")));
    const std::vector<V> unnamed = lookedUp(QStringLiteral("Ashgrove Unlisted"));
    EXPECT_EQ(rt::CLng(unnamed[0]), 0);
    EXPECT_EQ(rt::CLng(unnamed[2]), 0);
    other->close();
}

// ---- a failure in the middle leaves the library as it was ----

struct FailureCase {
    // The mode also decides which name the study is saved under and is part of the test's name, so
    // "existing" has to be spelled just so.
    const char* mode;
    const char* refusedTable;
    bool (*save)(clsTRS&);
    const char* message; // the end of the failure message
};

class FailedSave : public SavingLibrary, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedSave, LeavesTheLibraryAsItWasAndSavesEverythingNextTime)
{
    const FailureCase& c = GetParam();
    addHolding(library(), 1, storedId(), 12.5f);
    const auto trs = judged();
    trs->Name = QStringLiteral("Ashgrove Optics");
    // Saving over its rows keeps the stored name. The new company needs a name that is not taken,
    // or the save would ask about overwriting instead of reaching the refused table.
    if (std::string(c.mode) == "existing")
        trs->Name = QStringLiteral("Ashgrove Instruments");
    const QStringList before = DumpRows(library());
    const std::int32_t idBefore = trs->companyID;

    // Writes to one table fail while the others still work, so whatever the save wrote before it
    // got there has to be taken back.
    RefuseWritesTo(library(), QLatin1String(c.refusedTable));
    EXPECT_FALSE(c.save(*trs));
    EXPECT_EQ(DumpRows(library()), before);
    EXPECT_TRUE(messages.last().text.endsWith(QLatin1String(c.message))) << messages.last().text.toStdString();
    EXPECT_TRUE(messages.last().text.contains(QLatin1String("injected failure")));
    EXPECT_TRUE(events.fired.empty());
    // A failed save as new must not leave the study with the id of a row that was rolled back.
    EXPECT_EQ(trs->companyID, idBefore);
    // No transaction may stay open, or later writes would become part of it and be lost with it.
    EXPECT_EQ(library().transactionDepth(), 0);

    // The study still knows what the library lacks.
    AllowWritesTo(library(), QLatin1String(c.refusedTable));
    // The same study is saved again without being touched. If the failed try had marked its
    // changes as saved, they would be missing from the rows loaded here.
    ASSERT_TRUE(c.save(*trs));
    const auto back = loaded(trs->companyID);
    back->CalcDataOnTRS();
    ExpectSameStudy(*back, *trs);
    // One event in all: the failed try fired none, and the second fired one.
    EXPECT_EQ(events.fired.size(), 1u);
}

// Plain functions with one signature, so that a row can hold either mode as a function pointer.
bool overRows(clsTRS& t) { return t.SaveTRSToExistingDBRecord(); }
bool asNew(clsTRS& t) { return t.WriteNewCompanyToDB(); }

// The tests are named after mode and table, such as existing_Annual, so no two rows may share
// both.
INSTANTIATE_TEST_SUITE_P(
    EachMode, FailedSave,
    ::testing::Values(FailureCase{"existing", "Annual", &overRows, "No data was saved!"},
                      FailureCase{"existing", "Prices", &overRows, "No data was saved!"},
                      FailureCase{"new", "Quarterly", &asNew, "Record was not added."},
                      FailureCase{"new", "Prices", &asNew, "Record was not added."}),
    [](const auto& test) { return std::string(test.param.mode) + "_" + test.param.refusedTable; });

TEST_F(StudySaving, AFailedCopyLeavesTheLibraryAsItWas)
{
    const auto trs = loaded(storedId());
    trs->Name = QStringLiteral("Ashgrove Copy");
    const QStringList before = DumpRows(library());
    RefuseWritesTo(library(), QStringLiteral("Prices"));

    // The refused table is one of those a copy fills. The copied rows must all go again, and the
    // study and its years must still carry the id of the original.
    EXPECT_FALSE(trs->SaveCopyTRS());
    EXPECT_EQ(DumpRows(library()), before);
    EXPECT_TRUE(messages.last().text.endsWith(QLatin1String("\r\nRecord was not added.")));
    EXPECT_EQ(trs->companyID, storedId());
    EXPECT_EQ(trs->AnnualData.companyID(), storedId());
    EXPECT_TRUE(events.fired.empty());
}

TEST_F(StudySaving, AFailedCopyIntoAnotherFileLeavesBothFilesAsTheyWere)
{
    const QString otherPath = home.file(QStringLiteral("other.mdb"));
    {
        BuiltLibrary other = BuildLibrary(otherPath, {});
        // The refusal is set up before the file is closed and has to hold when the write opens it
        // again.
        RefuseWritesTo(*other.database, QStringLiteral("Notes"), true);
        other.database->close();
    }
    // Without a stored note the copy would have nothing to write to the refused Notes table.
    addNote(library(), storedId(), QStringLiteral("Watch the margins"));
    const QStringList before = DumpRows(library());
    const auto trs = loaded(storedId());

    EXPECT_FALSE(trs->WriteTRStoExternalDB(otherPath));
    EXPECT_TRUE(messages.last().text.endsWith(QLatin1String("Record was not added.")));
    EXPECT_EQ(trs->companyID, storedId());
    EXPECT_EQ(DumpRows(library()), before);
    const std::unique_ptr<db::Database> other = db::Database::open(otherPath);
    // The other file had no companies, so it must be empty again: the rows written ahead of the
    // note are rolled back too.
    EXPECT_TRUE(DumpRows(*other).isEmpty());
}

TEST_F(StudySaving, AFileThatIsNoLibraryIsAFailureNotACrash)
{
    const QString path = home.file(QStringLiteral("notes.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text, not a library");
    file.close();
    const auto trs = loaded(storedId());
    // The error of opening a text file as a library has to end in a message and False, and not
    // leave the method as an exception.
    EXPECT_FALSE(trs->WriteTRStoExternalDB(path));
    EXPECT_TRUE(messages.last().text.startsWith(QLatin1String("An error occurred writing to the database: ")));
}

// ---- retries ----

struct RetryCase {
    // How many times the library answers busy before it lets the write through.
    int busyFailures;
    bool saved;
};

class BusySave : public SavingLibrary, public ::testing::WithParamInterface<RetryCase> {};

// Six retries in all: the seventh busy answer ends the save.
TEST_P(BusySave, ABusyLibraryIsTriedAgainSixTimes)
{
    const auto trs = judged();
    const QStringList before = DumpRows(library());
    // Makes writes to Annual answer busy as often as the row says and counts the calls, so the
    // number of tries can be checked.
    BusyLibrary busy(library(), QStringLiteral("Annual"), GetParam().busyFailures);

    EXPECT_EQ(trs->SaveTRSToExistingDBRecord(), GetParam().saved);
    if (GetParam().saved) {
        // Retries that succeed in the end are silent: the user sees no message, and the listeners
        // hear of the save once, however many tries it took.
        EXPECT_TRUE(messages.calls().empty());
        ExpectSameStudy(*loaded(storedId()), *trs);
        ASSERT_EQ(events.fired.size(), 1u);
    } else {
        // The first try and six retries make seven calls.
        EXPECT_EQ(busy.calls, 7);
        EXPECT_EQ(DumpRows(library()), before);
        EXPECT_EQ(messages.calls().size(), 1u);
        EXPECT_TRUE(messages.last().text.startsWith(
            QLatin1String("An error occured while attempting to save company. \rCould not update; currently locked.")));
        EXPECT_TRUE(events.fired.empty());
    }
}

// Six busy answers use up the six retries and the seventh call succeeds; with seven busy answers
// the last retry fails as well. The two rows sit on either side of the limit.
INSTANTIATE_TEST_SUITE_P(Retries, BusySave,
                         ::testing::Values(RetryCase{1, true}, RetryCase{6, true}, RetryCase{7, false}));

TEST_F(StudySaving, OtherErrorsAreNotTriedAgain)
{
    const auto trs = judged();
    trs->SetCompanyData(2, V("ABCDEFG")); // seven characters; the column holds six
    const QStringList before = DumpRows(library());

    EXPECT_FALSE(trs->SaveTRSToExistingDBRecord());
    EXPECT_EQ(messages.calls().size(), 1u);
    // The whole text is compared. The parts of this message are divided by a bare \r, while those
    // for a new company or a copy use \r\n.
    EXPECT_EQ(messages.last().text, QStringLiteral("An error occured while attempting to save company. \r") +
                                        db::err::make(db::err::FieldTooSmall).description() +
                                        QStringLiteral("\rNo data was saved!"));
    EXPECT_EQ(DumpRows(library()), before);
}

// The study holds seven characters of ticker, the Company row six: each mode tells the
// user and writes nothing, also the overwrite that would have replaced a company.
TEST_F(StudySaving, ATickerTooLongForTheLibraryIsToldAndNothingIsWritten)
{
    const QString tooSmall = db::err::make(db::err::FieldTooSmall).description();
    const auto trs = judged();
    trs->SetCompanyData(2, V("ABCDEFG"));
    const QStringList before = DumpRows(library());

    // With no id of its own and the name of a stored company, the study is taken for a replacement
    // and the user is asked first. The error comes after the Yes, so the company to be replaced
    // has to survive it.
    messages.script({MessageAnswer::Yes}); // overwrite the same-named company
    trs->companyID = 0;
    EXPECT_FALSE(trs->WriteNewCompanyToDB());
    EXPECT_EQ(messages.last().text, QStringLiteral("An error occurred writing to the database: ") + tooSmall +
                                        QStringLiteral("\r\nRecord was not added."));
    EXPECT_EQ(trs->companyID, 0);

    trs->companyID = storedId();
    // A copy is refused under a name already taken, so the study is renamed to get as far as the
    // ticker. That the unsaved ticker stops it shows that a copy's Company row is made from the
    // study's own fields, unlike its figures.
    trs->Name = QStringLiteral("Ashgrove Copy");
    EXPECT_FALSE(trs->SaveCopyTRS());
    EXPECT_TRUE(messages.last().text.contains(tooSmall));
    EXPECT_EQ(trs->companyID, storedId());

    EXPECT_EQ(DumpRows(library()), before);
    EXPECT_TRUE(events.fired.empty());
}

TEST_F(StudySaving, AListenerThatFailsDoesNotMakeTheSaveUnsaved)
{
    const std::shared_ptr<clsEvent> event = bus.GetEventHandleFromId(V("StockLibraryEvent"));
    // Throws on each event of the library. Listeners run after the commit, when the rows are
    // already stored, so the error must neither turn the answer into False nor reach the user as a
    // message.
    const clsEvent::Subscription failing =
        event->notification.connect([](const QString&, const rt::Variant&) { throw rt::Error::overflow(); });
    const auto trs = judged();
    EXPECT_TRUE(trs->SaveTRSToExistingDBRecord());
    EXPECT_TRUE(messages.calls().empty());
}

// ---- refusals ----

TEST_F(StudySaving, ANameThatAnotherCompanyHasIsRefusedWithoutRegardToCase)
{
    // The two names differ in the case of each letter, Ä included. A comparison that folds only
    // the letters A to Z would take them for two companies and let the save through.
    CompanyFixture other = TenYearCompany();
    other.name = QStringLiteral("Ärzte Werke");
    other.ticker = QStringLiteral("AEW");
    AddCompany(library(), other);
    const auto trs = judged();
    trs->Name = QStringLiteral("äRZTE wERKE");
    const QStringList before = DumpRows(library());

    EXPECT_FALSE(trs->SaveTRSToExistingDBRecord());
    // The message names the other company by its ticker and quotes the name as this study spells
    // it, not as it is stored.
    EXPECT_EQ(messages.last().text,
              QStringLiteral("You have changed the name of this company to a name that belongs to Ticker:AEW which "
                             "is already in the database.\rEither delete äRZTE wERKE from the database first, or "
                             "change the name of this company before attempting to save again."));
    EXPECT_EQ(DumpRows(library()), before);
    EXPECT_TRUE(events.fired.empty());
}

TEST_F(StudySaving, ACompanyRowThatHasVanishedIsReported)
{
    const auto trs = judged();
    // Removes the company behind the study's back. The save has to notice that its row is gone and
    // must not write years, quarters or prices for an id without a company.
    DeleteCompanyRows(library(), storedId());
    const QStringList before = DumpRows(library());
    EXPECT_FALSE(trs->SaveTRSToExistingDBRecord());
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Sorry, I seem to have lost track of this record in the database.  Try reopening it"));
    EXPECT_EQ(DumpRows(library()), before);
    EXPECT_TRUE(events.fired.empty());
}

// ---- the windows a save over the rows keeps ----

TEST_F(StudySaving, OverItsRowsOnlyTheKeptWindowsRemain)
{
    CompanyFixture c = TenYearCompany();
    c.name = QStringLiteral("Windowed");
    c.ticker = QStringLiteral("WIN");
    c.lastQuarterQtr = 2; // 2004 Q2: the stored 2004 Q3 and Q4 lie past it
    // One year on either side of the ten the fixture holds, 1995 to 2004. Both have to be gone
    // after the save.
    for (const std::int16_t year : {std::int16_t{1994}, std::int16_t{2005}}) {
        AnnualFixture outside;
        outside.year = year;
        outside.sales = 90.0;
        c.annual.push_back(outside);
    }
    // Two neighbouring quarters at the early edge of the window: 1995 Q1 falls outside, 1995 Q2 is
    // the first one kept.
    for (const auto& [year, quarter] : {std::pair{1995, 1}, std::pair{1995, 2}}) {
        QuarterFixture q;
        q.year = static_cast<std::int16_t>(year);
        q.quarter = static_cast<std::int16_t>(quarter);
        q.sales = 10.0;
        c.quarters.push_back(q);
    }
    // The edge for prices: December 1997 goes and January 1998 stays.
    c.prices.push_back({1997, 12, 10});
    c.prices.push_back({1998, 1, 11});
    const std::int32_t id = AddCompany(library(), c);
    const auto trs = loaded(id);
    trs->CurrentPriceDate = day(2004, 8, 31);

    ASSERT_TRUE(trs->SaveTRSToExistingDBRecord());
    const auto years = library().openQuery(
        QStringLiteral("SELECT MIN(Year), MAX(Year) FROM Annual WHERE CompanyID = ?"), {V(id)});
    EXPECT_EQ(rt::CLng(years.field(0)), 1995);
    EXPECT_EQ(rt::CLng(years.field(1)), 2004);
    // Year * 10 + Quarter puts the quarters of all years in order. 1995 Q2 gives 19952, so 19951
    // was deleted; 2004 Q2 gives 20042, so the quarters behind it were deleted as well.
    const auto quarters = library().openQuery(
        QStringLiteral("SELECT MIN(Year * 10 + Quarter), MAX(Year * 10 + Quarter) FROM Quarterly WHERE CompanyID = ?"),
        {V(id)});
    EXPECT_EQ(rt::CLng(quarters.field(0)), 19952);
    EXPECT_EQ(rt::CLng(quarters.field(1)), 20042);
    const auto prices =
        library().openQuery(QStringLiteral("SELECT MIN(Year) FROM Prices WHERE CompanyId = ?"), {V(id)});
    // The smallest year is enough here: a surviving December 1997 would give 1997, and a deleted
    // January 1998 would give a later year.
    EXPECT_EQ(rt::CLng(prices.field(0)), 1998);
    EXPECT_EQ(CountRows(library(), QStringLiteral("Annual"), storedId()), 10); // the other company keeps its rows
}

QStringList storedPrices(db::Database& library, std::int32_t id)
{
    // One text for each month, such as "2005/4 51.5", without a leading zero in the month. The
    // order comes from the numbers in the query, so month 10 follows 9 and not 1.
    QStringList rows;
    db::Snapshot prices = library.openQuery(
        QStringLiteral("SELECT Year, Month, Price FROM Prices WHERE CompanyId = ? ORDER BY Year, Month"), {V(id)});
    for (; !prices.eof(); prices.moveNext())
        rows << rt::CStr(prices.field(0)) + QLatin1Char('/') + rt::CStr(prices.field(1)) + QLatin1Char(' ') +
                    rt::CStr(prices.field(2));
    return rows;
}

// A study without a price date files its price under no month (not December 1899);
// saved as new it keeps every monthly price it holds, also one not yet saved.
TEST_F(StudySaving, WithoutAPriceDateOnlyTheHeldPricesAreWritten)
{
    struct Case {
        const char* name;
        bool asNew;
    };
    // The 24 stored months of 2003 and 2004 and the one set below make 25. The list is taken
    // before the loop because the first case adds 2005/4 to the stored company; the second case
    // then sets the same month again and expects the same list.
    const QStringList expected = storedPrices(library(), storedId()) + QStringList{QStringLiteral("2005/4 51.5")};
    ASSERT_EQ(expected.size(), 25);
    for (const Case& c : {Case{"over its rows", false}, Case{"as a new company", true}}) {
        SCOPED_TRACE(c.name);
        const auto trs = loaded(storedId());
        // Prices are read when asked for, so asking for each month makes the study hold it. A new
        // company gets only the prices the study holds; see the next test, where a single month is
        // read.
        for (int year = 2003; year <= 2004; ++year) {
            for (int month = 1; month <= 12; ++month)
                trs->prices.GetPrice(year, month);
        }
        trs->prices.SetPrice(2005, 4, V(51.5));
        // The zero date is 30 December 1899. The current price of 50 has no month to go to, so it
        // must show up in none of the rows.
        trs->CurrentPriceDate = rt::ZeroDate();
        trs->CurrentPrice = 50;
        if (c.asNew) {
            trs->Name = QStringLiteral("Ashgrove Unpriced");
            trs->ticker = QStringLiteral("AGU");
            ASSERT_TRUE(trs->WriteNewCompanyToDB());
            ASSERT_NE(trs->companyID, storedId());
        } else {
            ASSERT_TRUE(trs->SaveTRSToExistingDBRecord());
        }
        EXPECT_EQ(storedPrices(library(), trs->companyID), expected);
        EXPECT_EQ(trs->prices.FirstPriceDate(), day(2003, 1, 31));
        EXPECT_TRUE(messages.calls().empty());
    }
}

// The month of the price date has a row of the company the study came from; the new
// company gets its own, with the study's price.
TEST_F(StudySaving, AsANewCompanyThePriceOfThePriceDateIsWrittenToo)
{
    const auto trs = loaded(storedId());
    // Reads one stored month, so of the 24 the study holds just this one.
    trs->prices.GetPrice(2003, 1);
    trs->prices.SetPrice(2005, 4, V(51.5));
    trs->CurrentPriceDate = day(2004, 6, 18);
    trs->CurrentPrice = 47;
    trs->Name = QStringLiteral("Ashgrove Optics");
    trs->ticker = QStringLiteral("AGO");
    ASSERT_TRUE(trs->WriteNewCompanyToDB());
    // Three rows: January 2003 was read, June 2004 is the month of the price date with the current
    // price of 47, and April 2005 was set. The months not read are not carried over.
    EXPECT_EQ(storedPrices(library(), trs->companyID),
              QStringList({QStringLiteral("2003/1 30.75"), QStringLiteral("2004/6 47"), QStringLiteral("2005/4 51.5")}));
    // The original company keeps its own 46.5 for that month. The space at the end of the filter
    // belongs to the format of storedPrices and keeps the month from matching as a mere prefix.
    EXPECT_EQ(storedPrices(library(), storedId()).filter(QStringLiteral("2004/6 ")),
              QStringList{QStringLiteral("2004/6 46.5")});
}

// ---- overwriting a same-named company ----

TEST_F(StudySaving, OverwritingKeepsTheHoldingsOfTheCompanyItReplaces)
{
    addHolding(library(), 1, storedId(), 12.5f);
    addHolding(library(), 2, storedId(), 100.25f);
    addNote(library(), storedId(), QStringLiteral("Old note"));
    const auto trs = judged();
    trs->companyID = 0; // arrived from a file
    trs->SetCompanyData(29, V("New note"));
    // Answers the question whether to overwrite, which comes up because the stored company has the
    // same name and the study has no id.
    messages.script({MessageAnswer::Yes});

    ASSERT_TRUE(trs->WriteNewCompanyToDB());
    EXPECT_EQ(messages.calls().at(0).title, QStringLiteral("Overwrite Database Data?"));
    EXPECT_EQ(messages.calls().at(0).buttons, MessageButtons::YesNo);
    EXPECT_TRUE(messages.calls().at(0).text.startsWith(
        QLatin1String("The company name must be unique to save a new record.\r(AGI) Ashgrove Instruments already "
                      "exists in the database.")));
    const std::int32_t id = trs->companyID;
    // Overwriting does not reuse the row: the old company is deleted and the study gets a new id.
    // The holdings would be lost with the old id if they were not moved to the new one.
    EXPECT_NE(id, storedId());
    EXPECT_EQ(idNamed(library(), QStringLiteral("Ashgrove Instruments")), id);
    for (const char* table : {"Annual", "Quarterly", "Prices", "Notes", "PortfolioShares", "Company"})
        EXPECT_EQ(CountRows(library(), QLatin1String(table), storedId()), 0) << table;

    auto holdings = library().openQuery(
        QStringLiteral("SELECT PortfolioID, Shares, offenseResolution FROM PortfolioShares WHERE CompanyID = ? "
                       "ORDER BY PortfolioID"),
        {V(id)});
    ASSERT_EQ(holdings.recordCount(), 2);
    EXPECT_EQ(rt::CLng(holdings.field(0)), 1);
    EXPECT_FLOAT_EQ(rt::CSng(holdings.field(1)), 12.5f);
    // addHolding leaves this column unset, and it has to come across as Null, not as 0 or an empty
    // text.
    EXPECT_TRUE(holdings.field(2).isNull());
    holdings.moveNext();
    EXPECT_FLOAT_EQ(rt::CSng(holdings.field(1)), 100.25f);
    // The note is the study's own; the one of the replaced company goes with it.
    EXPECT_EQ(storedNote(library(), id), QStringLiteral("New note"));
}

TEST_F(StudySaving, AFailedOverwriteKeepsTheCompanyItWouldReplace)
{
    // The holding is what makes the overwrite write to PortfolioShares, the table refused below.
    addHolding(library(), 1, storedId(), 12.5f);
    const auto trs = judged();
    trs->companyID = 0;
    const QStringList before = DumpRows(library());
    messages.script({MessageAnswer::Yes});
    RefuseWritesTo(library(), QStringLiteral("PortfolioShares"));

    EXPECT_FALSE(trs->WriteNewCompanyToDB());
    // By the time the holdings are written the user has agreed to the overwrite, yet the old
    // company, its figures and its holding must all still be there.
    EXPECT_EQ(DumpRows(library()), before);
    EXPECT_EQ(trs->companyID, 0);
    EXPECT_TRUE(events.fired.empty());
}

TEST_F(StudySaving, AnOverwriteIsRefusedWhenLockedAndCancelledOnNo)
{
    const auto trs = judged();
    trs->companyID = 0;
    const QStringList before = DumpRows(library());

    // No ends the save without a further message, and the one call counted is the question itself.
    messages.script({MessageAnswer::No});
    EXPECT_FALSE(trs->WriteNewCompanyToDB());
    EXPECT_EQ(messages.calls().size(), 1u);

    // Locks each company, as the statement has no WHERE. From here on the save is refused
    // outright: the second message is the refusal, and no question comes before it.
    library().execute(QStringLiteral("UPDATE Company SET DataLocked = ?"), {V(true)});
    const QStringList locked = DumpRows(library());
    EXPECT_FALSE(trs->WriteNewCompanyToDB());
    EXPECT_EQ(messages.last().text,
              QStringLiteral("The company you are attempting to save already exists in the database and is Locked.  "
                             "You must save this company with a different name."));
    EXPECT_EQ(messages.calls().size(), 2u);
    EXPECT_EQ(DumpRows(library()), locked);
    // Shows that the lock changed the dump, so the comparison above is made with the locked rows.
    EXPECT_NE(locked, before);
    EXPECT_TRUE(events.fired.empty());
}

// The name check finds a company whatever the case of any letter of its name, also
// where the engine's own comparison would not (accented letters, the Kelvin sign that
// folds to k, the long s that folds to s), and nothing else.
TEST_F(StudySaving, TheNameCheckIgnoresCaseInEveryAlphabetAndNothingElse)
{
    struct Case {
        const char16_t* stored;
        const char16_t* asked;
        bool found;
    };
    // The names that must not be found differ in one letter, stop short or run on, so a match on
    // the beginning is not enough. In the last row the underscore meets an X: _ and % are plain
    // characters here, not the wildcards of LIKE.
    const std::vector<Case> cases{
        {u"Kestrel Works", u"KESTREL works", true},
        {u"Kestrel Works", u"Kestrel Workz", false},
        {u"Kestrel Works", u"Kestrel Work", false},
        {u"Kestrel Works", u"Kestrel Works Inc", false},
        {u"Soci\u00e9t\u00e9 Lyonnaise", u"SOCI\u00c9T\u00c9 LYONNAISE", true},
        {u"\u00c9lan Motors", u"\u00e9LAN MOTORS", true},
        {u"\u212a-Line", u"k-line", true},
        {u"\u017fun Corp", u"SUN CORP", true},
        {u"KsKsKsKs Holdings", u"kSkSkSkS HOLDINGS", true},
        {u"@Home Net", u"@HOME NET", true},
        {u"Zeta@", u"ZETA@", true},
        {u"Zeta_100%", u"zeta_100%", true},
        {u"Zeta_100%", u"ZetaX100%", false},
    };
    for (const Case& c : cases) {
        const QString stored = QString::fromUtf16(c.stored);
        SCOPED_TRACE(stored.toStdString() + " / " + QString::fromUtf16(c.asked).toStdString());
        // Clears out the company of the case before, so that only the fixture's own and the one
        // inserted next can be found.
        library().execute(QStringLiteral("DELETE FROM Company WHERE CompanyId <> ?"), {V(storedId())});
        library().execute(QStringLiteral("INSERT INTO Company (Name, Ticker) VALUES (?, 'KW')"), {V(stored)});
        const std::int32_t id = idNamed(library(), stored);
        clsTRS study(&library());
        // The name is all the search needs from the study, which was never loaded.
        study.Name = QString::fromUtf16(c.asked);
        const std::optional<NamedCompany> named = FindCompanyNamed(library(), study);
        EXPECT_EQ(named.has_value(), c.found);
        if (c.found && named) {
            EXPECT_EQ(named->id, id);
            EXPECT_EQ(named->ticker, QStringLiteral("KW"));
            // The id given last is passed over. A study saved over its own rows needs this, or it
            // would be refused for bearing its own name.
            EXPECT_FALSE(FindCompanyNamed(library(), study, id)) << "the company left out is not found";
        }
    }
}

TEST_F(StudySaving, ACopyNeedsANameOfItsOwn)
{
    const auto trs = loaded(storedId());
    // The stored name in another case. Here the study's own company counts as well, because the
    // original stays in the library beside the copy.
    trs->Name = QStringLiteral("ASHGROVE instruments");
    EXPECT_FALSE(trs->SaveCopyTRS());
    EXPECT_EQ(messages.last().text, QStringLiteral("The company name must be unique to save a copy of this record. "
                                                   "ASHGROVE instruments already exists in the stock library."));
    EXPECT_EQ(messages.last().title, QStringLiteral("Save Company As Error"));
    EXPECT_EQ(trs->companyID, storedId());
}

// ---- the defense flag ----

struct DefenseCase {
    const char* name;
    // Projected growth in percent a year. A variant, as it can be Null when no growth has been
    // judged yet, or even a text.
    rt::Variant projSales;
    rt::Variant projEps;
    // Each pair is the latest quarter and the same quarter a year earlier; growth is the change
    // between them in percent.
    double salesNow, salesYearAgo, epsNow, epsYearAgo, preTaxNow, preTaxYearAgo;
    bool expected;
};

class DefenseFlag : public ::testing::TestWithParam<DefenseCase> {};

TEST_P(DefenseFlag, ComparesTheProjectionsWithTheLatestQuarterOverAYearEarlier)
{
    const DefenseCase& c = GetParam();
    TempHome home;
    clsTRS trs(nullptr);
    OpenStoredStudy(trs, 12, day(2004, 12, 31));
    trs.ProjSalesGrowth = c.projSales;
    trs.ProjEPSGrowth = c.projEps;
    // Position 7 is the latest quarter and 3 the one four quarters before it, so the comparison is
    // between equal seasons.
    trs.SetQtrData(QuarterIndex::Sales, 7, V(c.salesNow));
    trs.SetQtrData(QuarterIndex::Sales, 3, V(c.salesYearAgo));
    trs.SetQtrData(QuarterIndex::EPS, 7, V(c.epsNow));
    trs.SetQtrData(QuarterIndex::EPS, 3, V(c.epsYearAgo));
    trs.SetQtrData(QuarterIndex::PreTaxProfit, 7, V(c.preTaxNow));
    trs.SetQtrData(QuarterIndex::PreTaxProfit, 3, V(c.preTaxYearAgo));
    EXPECT_EQ(DefenseNeeded(trs), c.expected);
}

// In the first row sales grew 10% against a projected 5%, but EPS only 5% against 10%, and one
// shortfall is enough. Pre-tax profit is held against the EPS projection: 105 over 100 is 5%,
// below 10%. A Null projection raises no flag, while EPS of 1.2 over 0 counts as 0% growth and
// does.
INSTANTIATE_TEST_SUITE_P(
    Table, DefenseFlag,
    ::testing::Values(DefenseCase{"EpsGrewFivePercentAgainstTen", V(5.0), V(10.0), 110, 100, 1.05, 1.0, 200, 100, true},
                      DefenseCase{"NullEpsSalesAboveProjection", V(5.0), rt::Variant::null(), 120, 100, 1, 1, 1, 1, false},
                      DefenseCase{"AllGrowthAboveProjections", V(5.0), V(10.0), 120, 100, 1.2, 1.0, 120, 100, false},
                      DefenseCase{"PreTaxBelowEpsProjection", V(5.0), V(10.0), 120, 100, 1.2, 1.0, 105, 100, true},
                      DefenseCase{"NoEarlierEpsCountsAsNoGrowth", V(5.0), V(10.0), 120, 100, 1.2, 0, 120, 100, true},
                      DefenseCase{"ATextProjectionFailsTheComparison", V("much"), V(1.0), 120, 100, 1.2, 1, 120,
                                  100, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(StudySaving, ANewCompletedStudyGetsItsDefenseFlag)
{
    const auto trs = judged();
    trs->Name = QStringLiteral("Ashgrove Optics");
    trs->StockStudyDone = true;
    // The flag starts out false and growth of 50% is projected, so a stored True can only come
    // from the save working it out again. It is read from the row, not from the study.
    trs->needsDefense = false;
    trs->ProjEPSGrowth = 50.0; // far above any quarter's growth
    ASSERT_TRUE(trs->WriteNewCompanyToDB());
    const auto stored = library().openQuery(QStringLiteral("SELECT needsDefense FROM Company WHERE CompanyId = ?"),
                                            {V(trs->companyID)});
    EXPECT_TRUE(rt::CBool(stored.field(0)));
}

} // namespace
