/*
 * Checks the questions the task manager answers about the current library: whether prices or
 * company data are stale, whether a study lacks judgement, and which portfolios need attention.
 * The fixture writes one company to a temporary library, fixes the clock and the reporting
 * settings, and makes that library the current one; a test then changes columns, day or settings
 * and asks again. The library, the event manager, the clock and the settings are globals, so they
 * have to be in place before the manager is asked and most are taken away again after each test.
 * The due date calculation and the task descriptions are also tested on their own.
 */
#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "frame/Settings.h"
#include "frame/clsEventMgr.h"
#include "library/CurrentLibrary.h"
#include "platform/db/TableRecordset.h"
#include "workspace/DataDue.h"
#include "shell/clsTaskMgr.h"

#include <QDate>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>

namespace {

rt::Date day(int year, int month, int d)
{
    return rt::fromQDate(QDate(year, month, d));
}

// The time of day is deliberately not midnight. If it entered the comparison, seven days before
// 10:30 on 19 December would be 10:30 on 12 December, and a price dated 12 December would wrongly
// count as stale.
void setToday(const QDate& today)
{
    rt::setClockForTesting([today] { return QDateTime(today, QTime(10, 30)); });
}

// One company in a fresh library, whose columns each case sets; the clock and the
// reporting settings fixed.
class TaskQueries : public testing::Test {
protected:
    // The event manager is set before the task manager is made, because the task manager holds an
    // event on it. The settings are plain globals that tests overwrite, so they are given their
    // values again here for each test.
    void SetUp() override
    {
        setEventMgr(&bus);
        StatePricePeriod = 7;
        TimeToReportQuarterEnd = 45;
        TimeToReportFYEnd = 90;
        setToday(QDate(2026, 12, 19));
        CompanyFixture company;
        company.name = QStringLiteral("Harbor Tools");
        company.ticker = QStringLiteral("HBT");
        company.lastFiscalYear = 2025;
        company.lastQuarterYear = 2026;
        company.lastQuarterQtr = 1;
        company.fiscalYearEndMonth = 12;
        // The flag marks the study as judged, so a test starts with no missing judgement and has
        // to clear the flag to create one.
        company.columns = {{QStringLiteral("SyncOutlierFlag"), rt::Variant(true)}};
        library = BuildLibrary(home.file(QStringLiteral("vd.mdb")), {company});
        companyId = library.companyIds.front();
        setCurrentLibrary(library.database.get());
        tasks = std::make_unique<clsTaskMgr>();
    }
    void TearDown() override
    {
        // The task manager goes first, while the event bus it uses is still set. The current
        // library is only a pointer to the fixture's database, so it is cleared before that
        // database is destroyed.
        tasks.reset();
        setCurrentLibrary(nullptr);
        setEventMgr(nullptr);
        // Removes the fixed clock, so that the chosen day does not carry over into tests that run
        // later.
        rt::setClockForTesting({});
    }

    // SQL cannot bind a column name as a parameter, so the name is placed in the statement's text
    // while the value and the id are bound. Binding also lets a test store null.
    void set(const QString& column, const rt::Variant& value)
    {
        library.database->execute(QStringLiteral("UPDATE Company SET %1 = ? WHERE CompanyId = ?").arg(column),
                                  {value, rt::Variant(companyId)});
    }

    std::int32_t addPortfolio(const QString& name) { return AddPortfolio(*library.database, name); }
    void addHolding(std::int32_t portfolio, std::int32_t company, float shares, const rt::Variant& defense,
                    const rt::Variant& offense)
    {
        AddHolding(*library.database, portfolio, company, shares, defense, offense);
    }

    clsEventMgr bus;
    TempHome home;
    BuiltLibrary library;
    std::int32_t companyId = 0;
    std::unique_ptr<clsTaskMgr> tasks;
};

TEST_F(TaskQueries, StalePricesAroundTheCutOff)
{
    // Today 2026-12-19 less 7 days: prices dated before 2026-12-12 are stale.
    const struct {
        const char* name;
        // A Variant, so that a case can store null or a date with a time part. Serial + 0.99 is
        // late on 11 December and still before the cut-off, while a company without a price date
        // is not reported.
        rt::Variant priceDate;
        bool ignorePriceDate;
        bool locked;
        int period;
        bool stale;
    } cases[] = {
        {"the day before the cut-off", day(2026, 12, 11), false, false, 7, true},
        {"on the cut-off", day(2026, 12, 12), false, false, 7, false},
        {"after the cut-off", day(2026, 12, 13), false, false, 7, false},
        {"late on the day before", rt::Variant(rt::Date{day(2026, 12, 11).serial + 0.99}), false, false, 7,
         true},
        {"no price date", rt::Variant::null(), false, false, 7, false},
        {"price date ignored", day(2026, 1, 1), true, false, 7, false},
        {"locked", day(2026, 1, 1), false, true, 7, false},
        {"a longer period", day(2026, 11, 20), false, false, 30, false},
        {"the day before a longer cut-off", day(2026, 11, 18), false, false, 30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes the period and the three columns it depends on, so nothing is left over
        // from the case before. With a period of 30 the cut-off is 2026-11-19: 20 November is
        // current and 18 November is stale.
        StatePricePeriod = static_cast<std::int16_t>(c.period);
        set(QStringLiteral("CurrentPriceDate"), c.priceDate);
        set(QStringLiteral("IgnorePriceDate"), rt::Variant(c.ignorePriceDate));
        set(QStringLiteral("DataLocked"), rt::Variant(c.locked));
        EXPECT_EQ(tasks->pricesNeedUpdate(), c.stale);
    }
}

// Shared by the test of the calculation and the test of the stored rows, so both have to agree on
// the same due days.
struct DueCase {
    const char* name;
    ReportingPeriod period;
    QDate due; // the last day the data are current
};

// Quarter q adds (q + 1) * 91 days to the starting day, then the reporting delay. The delay is 90
// days after quarter 3, when the next report closes the fiscal year, and 45 otherwise. For the
// first case, 2024-12-30 plus 91 is 2025-03-31, and 45 more is 2025-05-15. With the flag true the
// count starts from the year-end month of the year before; with false, for March and February,
// from that of the fiscal year itself.
const DueCase dueCases[] = {
    // From the day before the last day of the year-end month before fiscal 2025: 2024-12-30.
    {"first quarter reported", {2025, 0, 12, true}, QDate(2025, 5, 15)},           // + 91 + 45
    {"third quarter: fiscal-year delay", {2025, 3, 12, true}, QDate(2026, 3, 29)}, // + 364 + 90
    {"fourth quarter", {2025, 4, 12, true}, QDate(2026, 5, 14)},                   // + 455 + 45
    // 2025-06-29, the fiscal year starting in its own year.
    {"starts in its fiscal year", {2026, 1, 6, true}, QDate(2026, 2, 11)}, // + 182 + 45
    // 2026-03-30.
    {"March year end", {2026, 2, 3, false}, QDate(2027, 2, 11)}, // + 273 + 45
    // 2024-02-28, the day before the leap day.
    {"February, leap year", {2024, 0, 2, false}, QDate(2024, 7, 13)}, // + 91 + 45
};

TEST(DataDueDate, CountsFromTheFiscalYearEndByQuarters)
{
    for (const DueCase& c : dueCases) {
        SCOPED_TRACE(c.name);
        // The fiscal-year delay comes before the quarter delay. Swapping the two numbers would
        // move the due days of all cases.
        const std::optional<rt::Date> due = DataDueDate(c.period, 90, 45);
        // The result is optional; stopping here keeps the next line from reading an empty one.
        ASSERT_TRUE(due);
        EXPECT_EQ(rt::toQDate(*due), c.due);
    }
}

TEST_F(TaskQueries, StaleDataOnEachSideOfTheDueDay)
{
    // The period now goes through the columns of the company row, and the delays come from the
    // settings made in SetUp, which match the 90 and 45 given to DataDueDate above.
    for (const DueCase& c : dueCases) {
        SCOPED_TRACE(c.name);
        set(QStringLiteral("LastQuarterYear"),
            rt::Variant(static_cast<std::int16_t>(c.period.lastQuarterYear)));
        set(QStringLiteral("LastQuarterQtr"),
            rt::Variant::byte(static_cast<std::uint8_t>(c.period.lastQuarterQtr)));
        set(QStringLiteral("FiscalYearEndMonth"),
            rt::Variant::byte(static_cast<std::uint8_t>(c.period.fiscalYearEndMonth)));
        set(QStringLiteral("FiscalYearStartsInFiscalYear"),
            rt::Variant(c.period.fiscalYearStartsInFiscalYear));
        setToday(c.due);
        // The due day itself still counts as current; the data become stale on the day after.
        EXPECT_FALSE(tasks->dataNeedsUpdate()) << "due today";
        setToday(c.due.addDays(1));
        EXPECT_TRUE(tasks->dataNeedsUpdate()) << "past due";
        set(QStringLiteral("DataLocked"), rt::Variant(true));
        // Asked on a day when the unlocked row has just been reported as stale, so only the lock
        // can explain the answer. The row is unlocked afterwards for the next case.
        EXPECT_FALSE(tasks->dataNeedsUpdate()) << "locked data are never stale";
        set(QStringLiteral("DataLocked"), rt::Variant(false));
    }
}

TEST_F(TaskQueries, TheReportingDelaysComeFromTheSettings)
{
    set(QStringLiteral("LastQuarterYear"), rt::Variant(std::int16_t{2025}));
    set(QStringLiteral("LastQuarterQtr"), rt::Variant::byte(3));
    // Quarter 3 of fiscal 2025 is due on 2026-03-29 with a delay of 90 days.
    setToday(QDate(2026, 3, 30)); // a day past the default fiscal-year delay
    EXPECT_TRUE(tasks->dataNeedsUpdate());
    // One more day moves the due day to 2026-03-30, which is today, so the same row is current
    // again. The same task manager is asked, so the setting has to be read at each question.
    TimeToReportFYEnd = 91;
    EXPECT_FALSE(tasks->dataNeedsUpdate());
    // If this delay were used for quarter 3, the due day would fall back to 2025-12-29 and the
    // data would be stale.
    TimeToReportQuarterEnd = 0; // not the delay of a third quarter
    EXPECT_FALSE(tasks->dataNeedsUpdate());
}

TEST_F(TaskQueries, ADecemberYearEndSavedWithTheOtherNamingIsDueOnTime)
{
    // Fiscal 2025's fourth quarter ended 12/31/2025, whatever naming the row was saved with.
    set(QStringLiteral("LastQuarterYear"), rt::Variant(std::int16_t{2025}));
    set(QStringLiteral("LastQuarterQtr"), rt::Variant::byte(4));
    set(QStringLiteral("FiscalYearEndMonth"), rt::Variant::byte(12));
    set(QStringLiteral("FiscalYearStartsInFiscalYear"), rt::Variant(false));
    // The same due day as the fourth quarter case in dueCases, although the flag is false here:
    // for a December year end the flag makes no difference.
    setToday(QDate(2026, 5, 14));
    EXPECT_FALSE(tasks->dataNeedsUpdate());
    setToday(QDate(2026, 5, 15));
    EXPECT_TRUE(tasks->dataNeedsUpdate());
}

TEST_F(TaskQueries, ACompanyWithoutItsLastQuarterIsNeverStale)
{
    set(QStringLiteral("LastQuarterYear"), rt::Variant::null());
    // So far ahead that a due date worked out from any plausible substitute year would have
    // passed; the answer is false because no due date can be worked out.
    setToday(QDate(2099, 1, 1));
    EXPECT_FALSE(tasks->dataNeedsUpdate());
}

TEST_F(TaskQueries, MissingJudgementCountsLockedStudiesToo)
{
    EXPECT_FALSE(tasks->trssNeedJudgment());
    set(QStringLiteral("SyncOutlierFlag"), rt::Variant(false));
    set(QStringLiteral("DataLocked"), rt::Variant(true));
    // A lock silences the price and data questions but not this one.
    EXPECT_TRUE(tasks->trssNeedJudgment());
}

TEST_F(TaskQueries, PortfoliosNeedingManagement)
{
    // This company is given no SyncOutlierFlag, so its study counts as not judged and its holdings
    // are left out below.
    CompanyFixture incomplete;
    incomplete.name = QStringLiteral("Open Study");
    incomplete.ticker = QStringLiteral("OPS");
    const std::int32_t openStudy = AddCompany(*library.database, incomplete);
    // Marks both companies as needing defense, with -1 for true, so the holdings differ only in
    // shares, judgement and resolution.
    library.database->execute(QStringLiteral("UPDATE Company SET needsDefense = -1, needsOffense = 0"));

    const std::int32_t unresolved = addPortfolio(QStringLiteral("Unresolved"));
    const std::int32_t resolved = addPortfolio(QStringLiteral("Resolved"));
    const std::int32_t noShares = addPortfolio(QStringLiteral("No shares"));
    const std::int32_t notJudged = addPortfolio(QStringLiteral("Not judged"));
    const std::int32_t missingResolution = addPortfolio(QStringLiteral("Missing resolution"));
    // The last two arguments are the defense and the offense resolution. A 0 leaves the matter
    // open, as does null in the last holding, and a 1 settles it.
    addHolding(unresolved, companyId, 10, rt::Variant(std::int16_t{0}), rt::Variant(std::int16_t{0}));
    addHolding(resolved, companyId, 10, rt::Variant(std::int16_t{1}), rt::Variant(std::int16_t{0}));
    addHolding(noShares, companyId, 0, rt::Variant(std::int16_t{0}), rt::Variant(std::int16_t{0}));
    addHolding(notJudged, openStudy, 10, rt::Variant(std::int16_t{0}), rt::Variant(std::int16_t{0}));
    addHolding(missingResolution, companyId, 5, rt::Variant::null(), rt::Variant::null());

    auto ids = [](const std::vector<clsTaskMgr::Portfolio>& portfolios) {
        std::vector<std::int32_t> out;
        for (const clsTaskMgr::Portfolio& p : portfolios)
            out.push_back(p.PortfolioID);
        return out;
    };
    const std::vector<clsTaskMgr::Portfolio> withShares = tasks->getPortfoliosNeedingManagement();
    EXPECT_EQ(ids(withShares), (std::vector<std::int32_t>{unresolved, missingResolution}));
    ASSERT_FALSE(withShares.empty());
    EXPECT_EQ(withShares.front().Name, QStringLiteral("Unresolved"));
    // With true, holdings of zero shares count as well, which adds the third portfolio; the
    // resolved and the unjudged ones stay out.
    EXPECT_EQ(ids(tasks->getPortfoliosNeedingManagement(true)),
              (std::vector<std::int32_t>{unresolved, noShares, missingResolution}));

    // The offense side: the defense resolved, the offense open.
    library.database->execute(QStringLiteral("UPDATE Company SET needsDefense = 0, needsOffense = -1"));
    library.database->execute(
        QStringLiteral("UPDATE PortfolioShares SET offenseResolution = 1 WHERE PortfolioID = ?"),
        {rt::Variant(unresolved)});
    // The offense resolution now decides. The first portfolio has just been settled with a 1,
    // while the one named "Resolved" had settled only its defense and therefore appears.
    EXPECT_EQ(ids(tasks->getPortfoliosNeedingManagement()),
              (std::vector<std::int32_t>{resolved, missingResolution}));
}

TEST_F(TaskQueries, APortfolioWithTwoFlaggedHoldingsIsListedOnce)
{
    CompanyFixture second;
    second.name = QStringLiteral("Second Co");
    second.ticker = QStringLiteral("SEC");
    second.columns = {{QStringLiteral("SyncOutlierFlag"), rt::Variant(true)}};
    const std::int32_t other = AddCompany(*library.database, second);
    // Flags both companies, and neither holding has a resolution, so the portfolio qualifies
    // twice. A plain join would return it once for each holding.
    library.database->execute(QStringLiteral("UPDATE Company SET needsOffense = -1"));
    const std::int32_t portfolio = addPortfolio(QStringLiteral("Both"));
    addHolding(portfolio, companyId, 1, rt::Variant::null(), rt::Variant::null());
    addHolding(portfolio, other, 1, rt::Variant::null(), rt::Variant::null());
    EXPECT_EQ(tasks->getPortfoliosNeedingManagement().size(), 1u);
}

TEST_F(TaskQueries, WithoutALibraryNothingNeedsAttention)
{
    set(QStringLiteral("SyncOutlierFlag"), rt::Variant(false));
    // The judgement flag was cleared first, so with a library the third question would be answered
    // with true; false can only come from the missing library.
    setCurrentLibrary(nullptr);
    EXPECT_FALSE(tasks->pricesNeedUpdate());
    EXPECT_FALSE(tasks->dataNeedsUpdate());
    EXPECT_FALSE(tasks->trssNeedJudgment());
    EXPECT_TRUE(tasks->getPortfoliosNeedingManagement().empty());

    setCurrentLibrary(library.database.get());
    // The closed database stays the current library, so the pointer is not null and the query
    // itself cannot run.
    library.database->close();
    EXPECT_FALSE(tasks->trssNeedJudgment()) << "a closed library answers nothing";
}

// The home page asks again on every event, mostly of an unchanged library; whatever road
// a change takes, the next answer sees it.
TEST_F(TaskQueries, EveryChangeOfTheLibraryIsSeenByTheNextAnswer)
{
    // Taken before the loop closes and replaces the database; the roads reopen the same file by
    // this path.
    const QString path = library.database->path();
    const QString missingJudgment = QStringLiteral("UPDATE Company SET SyncOutlierFlag = 0");
    struct Road {
        const char* name;
        std::function<void(BuiltLibrary&)> change;
    };
    const Road roads[] = {
        {"a statement of the library", [&](BuiltLibrary& built) { built.database->execute(missingJudgment); }},
        {"straight through its connection",
         [&](BuiltLibrary& built) {
             // Goes to SQLite directly, past the execute method of the Database, so noting changes
             // only in that method would miss it. A failing ASSERT leaves just this lambda, and
             // the loop goes on to its own check.
             ASSERT_EQ(sqlite3_exec(built.database->connection().handle(), missingJudgment.toUtf8().constData(),
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
         }},
        {"another connection to the file",
         [&](BuiltLibrary&) {
             // The change comes from outside the library's own connection, and this second
             // connection is closed again when the lambda ends.
             std::unique_ptr<db::Database> other = db::Database::open(path, db::OpenMode::Shared);
             other->execute(missingJudgment);
         }},
        {"another library in its place",
         [&](BuiltLibrary& built) {
             // The old Database object is replaced by a new one on the same file, so the current
             // library has to be set again or it would point to the destroyed object.
             built.database->close();
             built.database = db::Database::open(path, db::OpenMode::Shared);
             built.database->execute(missingJudgment);
             setCurrentLibrary(built.database.get());
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // Each road starts with a fresh connection in shared mode, which leaves room for the
        // second connection that one of them opens. The file stays the same, so companyId remains
        // valid.
        library.database->close();
        library.database = db::Database::open(path, db::OpenMode::Shared);
        setCurrentLibrary(library.database.get());
        set(QStringLiteral("SyncOutlierFlag"), rt::Variant(true));
        // Asking twice matters: the second answer may come from a result kept after the first, and
        // it is this kept result that the change must make out of date.
        ASSERT_FALSE(tasks->trssNeedJudgment());
        ASSERT_FALSE(tasks->trssNeedJudgment()) << "asked again, unchanged";
        road.change(library);
        EXPECT_TRUE(tasks->trssNeedJudgment());
    }

    // The day and the settings are part of every question too.
    set(QStringLiteral("CurrentPriceDate"), day(2026, 12, 12));
    ASSERT_FALSE(tasks->pricesNeedUpdate());
    // No row changes from here on. The next day moves the cut-off from 12 to 13 December, which
    // makes the price of 12 December stale, and a period of 8 days moves it back to 12 December.
    setToday(QDate(2026, 12, 20));
    EXPECT_TRUE(tasks->pricesNeedUpdate());
    StatePricePeriod = 8;
    EXPECT_FALSE(tasks->pricesNeedUpdate());
}

TEST_F(TaskQueries, TheTaskManagerHoldsTheTasksEvent)
{
    const std::shared_ptr<clsEvent> event = bus.GetEventHandleFromId(QStringLiteral("Tasks"));
    // Gives back the use this test took by asking for the handle. The event is still in use after
    // that because the task manager holds it too.
    bus.Release(QStringLiteral("Tasks"));
    EXPECT_TRUE(event->Inuse());
}

TEST(clsTask, DescribesItsKeyInAnyCase)
{
    // The keys are written in mixed case on purpose. "GUPDATES" shows that the whole key has to
    // match, not just its beginning, and an unknown or empty key gives an empty text.
    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"GUPDATEPRICE", "Update Prices for the Stock Library"},
        {"gUpdateData", "Update Company Data for Companies in the Stock Library"},
        {"gmissingjudgment", "Complete Judgement for Companies in the Stock Library"},
        {"GPortfolioManagement", "Prices or Data would suggest that Portfolio Management needs Attending to"},
        {"GBACKUP", "Backup your Veldrin Database"},
        {"gupdate", "An Program Patch is Available.  Download and Install the Veldrin Update"},
        {"GUPDATES", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        clsTask task;
        task.initialize(QString::fromLatin1(c.key));
        EXPECT_EQ(task.description(), QString::fromLatin1(c.text));
    }
}

} // namespace
