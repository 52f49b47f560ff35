// Updating library companies from the data subscription: the list of companies whose
// data are due, a run over many companies, and the registry's update of an open one.

#include "FakeExchangeService.h"
#include "FakeWorkspaceService.h"
#include "RegistrySupport.h"

#include "workspace/CompanyUpdates.h"
#include "workspace/WorkspaceWindows.h"

#include "frame/DataSubscription.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"

#include "platform/runtime/Convert.h"

#include <QHash>

namespace {

using V = rt::Variant;

rt::Date day(int y, int m, int d)
{
    return rt::DateSerial(y, m, d);
}

// Takes the progress window's place: it keeps each detail it is told and asks for a cancel on one
// chosen call. The detail is appended before the count is compared, so cancelAt counts calls from
// 1, and the default -1 never matches.
class RecordingProgress : public ImportProgress {
public:
    bool next(const QString& detail) override
    {
        details << detail;
        return details.size() == cancelAt;
    }
    QStringList details;
    int cancelAt = -1;
};

// ---- the companies whose data are due ----

struct DueCase {
    const char* ticker;
    std::int16_t lastQuarterYear;
    std::uint8_t lastQuarterQtr;
    std::uint8_t fiscalYearEndMonth;
    // Settles which calendar year names a fiscal year that does not end in December. In Q2JUN it
    // is true and the third quarter of 2004 ends on 31 March 2004, so fiscal 2004 ends that June;
    // in Q1MAR it is false and the second quarter ends on 30 September 2004, so fiscal 2004 runs
    // on to March 2005.
    bool startsInFiscalYear;
    bool locked;
    const char* nextQuarter; // nullptr: not listed
    rt::Date nextQuarterEnd;
};

TEST(DataDueList, ListsTheUnlockedCompaniesPastTheirReportingDelay)
{
    // Today 15 June 2005. A quarter's data are due 91 days a quarter after the end of
    // the fiscal year before, plus 45 days (90 after the third quarter).
    const DueCase cases[] = {
        {"Q4DEC", 2004, 4, 12, true, false, "Q1", day(2005, 3, 31)},
        {"Q3DEC", 2004, 3, 12, true, false, "Q4", day(2004, 12, 31)},
        {"Q2JUN", 2004, 2, 6, true, false, "Q3", day(2004, 3, 31)},
        {"Q1MAR", 2004, 1, 3, false, false, "Q2", day(2004, 9, 30)},
        // December saved with the other naming: the same year all the same.
        {"Q4DECF", 2004, 4, 12, false, false, "Q1", day(2005, 3, 31)},
        {"RECENT", 2005, 1, 12, true, false, nullptr, {}},
        {"LOCKED", 2003, 4, 12, true, true, nullptr, {}},
    };
    TempHome home;
    std::vector<CompanyFixture> companies;
    for (const DueCase& c : cases) {
        CompanyFixture company;
        company.name = QStringLiteral("Company ") + QLatin1String(c.ticker);
        company.ticker = QLatin1String(c.ticker);
        company.lastFiscalYear = c.lastQuarterYear;
        company.lastQuarterYear = c.lastQuarterYear;
        company.lastQuarterQtr = c.lastQuarterQtr;
        company.fiscalYearEndMonth = c.fiscalYearEndMonth;
        company.columns = {{QStringLiteral("FiscalYearStartsInFiscalYear"), V(c.startsInFiscalYear)},
                           {QStringLiteral("DataLocked"), V(c.locked)}};
        companies.push_back(company);
    }
    BuiltLibrary built = BuildLibrary(home.file(QStringLiteral("vd.mdb")), companies);

    // Today is passed in, so the result does not depend on the clock. Q4DEC waits for the first
    // quarter of 2005: 31 December 2004 plus 91 and 45 days is 16 May, already past. RECENT waits
    // for the second: 182 and 45 days give 15 August, still ahead. LOCKED is long overdue and is
    // held back by its lock alone.
    const std::vector<DueCompany> due = CompaniesWithDataDue(*built.database, day(2005, 6, 15));
    std::size_t listed = 0;
    // The rows must come in the order of the cases: listed moves on just for a case that expects a
    // row, while i also picks the id, since companyIds runs parallel to the fixtures.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const DueCase& c = cases[i];
        SCOPED_TRACE(c.ticker);
        if (!c.nextQuarter)
            continue;
        // Stops the test before a missing row would be read past the end of due.
        ASSERT_LT(listed, due.size());
        const DueCompany& row = due[listed++];
        EXPECT_EQ(row.id, built.companyIds[i]);
        EXPECT_EQ(row.ticker, QLatin1String(c.ticker));
        EXPECT_EQ(row.name, QStringLiteral("Company ") + QLatin1String(c.ticker));
        EXPECT_EQ(row.nextQuarter, QLatin1String(c.nextQuarter));
        EXPECT_EQ(row.nextQuarterEnd, c.nextQuarterEnd);
    }
    // Catches a surplus row, such as the locked company, which the loop skips without looking for
    // it.
    EXPECT_EQ(due.size(), listed);
}

// ---- a run over many companies ----

class CompanyRun : public Registry {
protected:
    // Fills a library with twenty companies, CA to CT, and gives the subscription a newer text for
    // each. The library has to be in place first, because both the ids and the texts are taken
    // from it. The subscription name set here turns up again in the message about a company that
    // is not found.
    CompanyRun()
    {
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("SubscriptionType"), QStringLiteral("2"));
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("SubscriptionName"), QStringLiteral("Corvane Data"));
        std::vector<CompanyFixture> companies;
        for (int i = 1; i <= 20; ++i) {
            CompanyFixture company = TenYearCompany();
            company.name = QStringLiteral("Company %1").arg(i, 2, 10, QLatin1Char('0'));
            // Letters only: the fetch drops a ticker's trailing digits.
            company.ticker = QStringLiteral("C") + QChar(u'A' + i - 1);
            companies.push_back(company);
        }
        useLibrary(companies);
        for (std::size_t i = 0; i < built.companyIds.size(); ++i) {
            const std::int32_t id = built.companyIds[i];
            // The ticker serves as the entry's detail, which is what the run reports to the
            // progress.
            run.push_back({id, companies[i].ticker});
            subscription.texts.insert(companies[i].ticker, newQuarterText(id));
        }
    }

    // The company as the subscription has it a quarter later.
    static QString newQuarterText(std::int32_t id)
    {
        // The stored study is loaded, moved on to the first quarter of 2005 and turned into text
        // without being saved. The library therefore still lacks that quarter until an update
        // writes it. The sales figure includes the id, so no two companies share one.
        clsTRS fresh;
        EXPECT_TRUE(fresh.DBtoTRS(id));
        fresh.setLastQuarterDate(fresh.GetDateFromYearAndQuarter(2005, 1));
        fresh.visibleQuarter(8).SetData(QuarterIndex::Sales, V(100.0 + id));
        return fresh.TRSToString();
    }

    bool hasNewQuarter(std::int32_t id)
    {
        // Asks the database itself and not a loaded study, so a true answer means the row was
        // written. The sales value is not compared.
        return !built.database
                    ->openQuery(QStringLiteral("SELECT QtrSales FROM Quarterly WHERE CompanyID = ? AND Year = 2005 "
                                               "AND Quarter = 1"),
                                {V(id)})
                    .eof();
    }

    FakeWorkspaceService subscription;
    RecordingProgress progress;
    std::vector<CompanyToUpdate> run;
};

TEST_F(CompanyRun, TwentyCompaniesAreUpdatedPastTheOneTheSubscriptionLacks)
{
    // CG is the seventh company, index 6 in run. With its text gone the fetch finds nothing, and
    // the thirteen companies after it must still be updated.
    subscription.texts.remove(QStringLiteral("CG"));
    // The result tells whether the run was cancelled, so it is false even though one company
    // failed.
    EXPECT_FALSE(UpdateCompanies(run, 0, progress));
    EXPECT_EQ(progress.details.size(), 20);
    EXPECT_EQ(progress.details.front(), QStringLiteral("CA"));
    for (std::size_t i = 0; i < run.size(); ++i)
        EXPECT_EQ(hasNewQuarter(run[i].id), i != 6) << run[i].detail.toStdString();
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Company 07 cannot be found in the Corvane Data ....it will not be updated!"));
}

TEST_F(CompanyRun, ACancelStopsBeforeTheNextCompany)
{
    // The second call to next asks for the cancel. CA is already stored by then and CB is not,
    // which shows that next is called before a company is updated.
    progress.cancelAt = 2;
    EXPECT_TRUE(UpdateCompanies(run, 0, progress));
    EXPECT_TRUE(hasNewQuarter(run[0].id));
    EXPECT_FALSE(hasNewQuarter(run[1].id));

    // A login cancelled in the third company's fetch stops the run there.
    progress = RecordingProgress();
    // The fresh progress has no cancel set, so this time the stop comes from the fetch. The run
    // starts again at CA, stores CB, reports CC and ends there; CD is neither reported nor
    // updated.
    subscription.texts.insert(QStringLiteral("CC"), QStringLiteral("CANCEL"));
    EXPECT_TRUE(UpdateCompanies(run, 0, progress));
    EXPECT_EQ(progress.details, (QStringList{QStringLiteral("CA"), QStringLiteral("CB"), QStringLiteral("CC")}));
    EXPECT_TRUE(hasNewQuarter(run[1].id));
    EXPECT_FALSE(hasNewQuarter(run[3].id));
}

// ---- the registry's updates ----

class RegistryUpdate : public Registry {
protected:
    // The event manager is set before any test acts, and the subscriber writes each event as its
    // tag, a space and its parameter, so a test can compare the whole list at once.
    RegistryUpdate()
    {
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("SubscriptionType"), QStringLiteral("2"));
        setEventMgr(&bus);
        subscription.texts.insert(QStringLiteral("BWF"), newQuarterText());
        m_events = bus.GetEventHandleFromId(V("StockLibraryEvent"));
        m_subscription = m_events->notification.connect(
            [this](const QString& tag, const V& parameter) { fired << tag + QStringLiteral(" ") + rt::CStr(parameter); });
    }
    // Both settings outlive the fixture. The window hook may hold references to a finished test's
    // locals and the event manager points at the bus member, so both are cleared before the
    // members are destroyed.
    ~RegistryUpdate() override
    {
        workspaceWindows().updateData = {};
        setEventMgr(nullptr);
    }

    QString newQuarterText()
    {
        clsTRS fresh;
        EXPECT_TRUE(fresh.DBtoTRS(bwf()));
        fresh.setLastQuarterDate(fresh.GetDateFromYearAndQuarter(2005, 1));
        return fresh.TRSToString();
    }

    // Read from the Company row, so it shows what was saved: 4 in the fixture company, 1 once the
    // new text has been stored.
    std::int16_t storedLastQuarter()
    {
        return built.database->openQuery(QStringLiteral("SELECT LastQuarterQtr FROM Company WHERE CompanyId = ?"),
                                         {V(bwf())})
            .field(0)
            .toInteger();
    }

    clsEventMgr bus;
    FakeWorkspaceService subscription;
    QStringList fired;

private:
    std::shared_ptr<clsEvent> m_events;
    // Declared last and so destroyed first, while the event, the bus and the list its handler
    // writes to still exist.
    clsEvent::Subscription m_subscription;
};

TEST_F(RegistryUpdate, AnOpenCompanyIsClosedUpdatedAndOpenedAgainOnItsFirstView)
{
    // Opened on view 3, so that coming back on view 1 cannot be mistaken for keeping the old view.
    registry.OpenCompanyFormById(bwf(), std::int16_t{3});
    CompanyWindow* window = registry.GetOpenCompanybyIdOrTicker(bwf());
    // Read again after the update has closed the window, so the fake has to outlive its own
    // unloading.
    FakeCompanyWindow& first = fake(window);

    registry.updateCompanyData(window);
    EXPECT_TRUE(first.unloaded);
    EXPECT_EQ(storedLastQuarter(), 1) << "the 2005 first quarter is stored";
    CompanyWindow* reopened = registry.GetOpenCompanybyIdOrTicker(bwf());
    ASSERT_NE(reopened, nullptr);
    EXPECT_NE(reopened, &first);
    EXPECT_EQ(fake(reopened).views.back(), 1);
    EXPECT_EQ(fired, QStringList{QStringLiteral("UpdateCompanyData ") + QString::number(bwf())});
}

TEST_F(RegistryUpdate, TheWindowsDataUpdateKeepsTheCheckListAnswers)
{
    const QString answers = QStringLiteral("1;2;3\r\n4;Buy below 30");
    // The subscription's text was made in the constructor, before these answers existed. An update
    // that took everything from that text would lose them. Opening the company comes after this
    // statement, so the window loads them.
    built.database->execute(QStringLiteral("UPDATE Company SET QNTData = ? WHERE CompanyId = ?"),
                            {V(answers), V(bwf())});
    registry.OpenCompanyFormById(bwf());
    CompanyWindow* window = registry.GetOpenCompanybyIdOrTicker(bwf());
    registry.updateCompanyData(window);
    // Without a real update the answers would be unchanged anyway and the checks below would prove
    // nothing.
    ASSERT_EQ(storedLastQuarter(), 1) << "the update ran";
    EXPECT_EQ(built.database->openQuery(QStringLiteral("SELECT QNTData FROM Company WHERE CompanyId = ?"), {V(bwf())})
                  .field(0),
              V(answers));
    EXPECT_EQ(registry.GetOpenCompanybyIdOrTicker(bwf())->trs->QNTData, answers);
}

TEST_F(RegistryUpdate, AWindowThatStaysOpenStopsTheUpdate)
{
    registry.OpenCompanyFormById(bwf());
    CompanyWindow* window = registry.GetOpenCompanybyIdOrTicker(bwf());
    // The window is closed before the fetch. A refusal therefore leaves the stored quarter at 4,
    // the subscription unasked and no event fired.
    fake(window).refuseClose = true;
    registry.updateCompanyData(window);
    EXPECT_EQ(storedLastQuarter(), 4);
    EXPECT_TRUE(subscription.asked.isEmpty());
    EXPECT_TRUE(fired.isEmpty());
}

TEST_F(RegistryUpdate, TheDueDataWindowOpensTheCompanyItUpdatedAlone)
{
    FakeExchangeService exchange;
    int shown = 0;
    // Plays the user's part in the window: the result arrives as false, and the hook answers with
    // the updated company and true. The registry then opens that company, though no window was
    // open before.
    workspaceWindows().updateData = [&](clsCollector& params) {
        ++shown;
        EXPECT_FALSE(rt::CBool(params.item(QStringLiteral("result"))));
        params.item(QStringLiteral("companyID"), V(bwf()));
        params.item(QStringLiteral("result"), V(true));
    };
    EXPECT_TRUE(registry.updateStaleData());
    EXPECT_EQ(shown, 1);
    EXPECT_NE(registry.GetOpenCompanybyIdOrTicker(bwf()), nullptr);

    // Without a usable subscription the window is not shown.
    PutIniSetting(QStringLiteral("Setup"), QStringLiteral("SubscriptionType"), QStringLiteral("0"));
    exchange.subscriptionSetup = {};
    EXPECT_FALSE(registry.updateStaleData());
    // Still 1 from the first call, so the hook was not run again.
    EXPECT_EQ(shown, 1);
}

} // namespace
