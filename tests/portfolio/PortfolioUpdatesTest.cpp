// Price and data updates over a portfolio's holdings, with the services they need faked.

#include "FakeCompanyWindow.h"
#include "FakeExchangeService.h"
#include "FakeMainWindowService.h"
#include "FakeStudyWindows.h"
#include "FakeWorkspaceService.h"
#include "PortfolioFixture.h"


#include "frame/MainWindowService.h"
#include "study/clsTRS.h"
#include "workspace/WorkspaceWindows.h"

#include "platform/runtime/Convert.h"

#include <QMap>
#include <QStringList>

namespace {

// Runs price and data updates for a portfolio and checks what is asked of the services, what the
// user sees and what is stored. Price updates run once per situation, against faked quotes and a
// faked internet connection. Data updates run in two fixtures: one replaces the update of a single
// company with a callback, to study order, cancelling and the choice carried along, and the other
// lets the manager do the update on studies served by a fake. Hooks set on the shared workspace
// windows capture local objects, so they are cleared again before those objects go.
enum class Situation { Offline, CompaniesOpen, EmptyPortfolio, Normal };

// A situation with the message it must produce and the quote imports it must lead to; the refusals
// expect no import.
struct PriceCase {
    const char* label;
    Situation situation;
    QString message; // empty: none
    QString title;
    QStringList imported;
};

// Gives each situation its own library and company registry, so a company left open in one case
// cannot block another.
class PriceUpdates : public PortfolioFixture, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PriceUpdates, RefusalsOrTheQuotesAndTheBusyMarkEndsOff)
{
    const PriceCase& c = GetParam();
    FakeMainWindowService main;
    FakeExchangeService prices;
    FakeInternet internet{prices};
    internet.online = c.situation != Situation::Offline;
    const std::int32_t growth = AddPortfolio(library(), QStringLiteral("Growth"));
    // The portfolio itself exists in every case; EmptyPortfolio only lacks the holdings.
    if (c.situation != Situation::EmptyPortfolio) {
        AddHolding(library(), growth, ashgrove(), 10);
        AddHolding(library(), growth, birchmont(), 10);
    }
    // An open company stays open.
    std::vector<std::unique_ptr<FakeCompanyWindow>> windows;
    // The registry receives a plain pointer while the vector keeps ownership, so a window lives
    // until the test ends.
    workspaceWindows().companyWindow = [this, &windows]() -> CompanyWindow* {
        windows.push_back(std::make_unique<FakeCompanyWindow>(registry));
        // Refuses to close, so the company still counts as open even if the manager tries to close
        // it first.
        windows.back()->refuseClose = true;
        return windows.back().get();
    };
    if (c.situation == Situation::CompaniesOpen) {
        ASSERT_TRUE(registry.GetNewCompanyFromTRS(std::make_shared<clsTRS>()));
    }

    manager.priceUpdateById(growth);

    if (c.message.isEmpty()) {
        EXPECT_TRUE(messages.calls().empty());
    } else {
        ASSERT_EQ(messages.calls().size(), 1u);
        EXPECT_EQ(messages.last().text, c.message);
        EXPECT_EQ(messages.last().title, c.title);
    }
    // "AGI+BMF" is one entry: both tickers go into a single import, not one for each holding.
    EXPECT_EQ(prices.imported, c.imported);
    ASSERT_FALSE(main.waits.empty());
    // The busy mark goes on first and must be off at the end, also when the update is refused. The
    // check for an empty list comes before, as front() and back() need an entry.
    EXPECT_TRUE(main.waits.front());
    EXPECT_FALSE(main.waits.back());
    // The hook captures the local vector by reference, so it must not outlive this test.
    workspaceWindows().companyWindow = {};
}

// The last entry is the only one without a message and the only one with an import.
INSTANTIATE_TEST_SUITE_P(
    Portfolios, PriceUpdates,
    ::testing::Values(PriceCase{"Offline", Situation::Offline, QStringLiteral("Please establish a connection to the internet"),
                                QStringLiteral("No Internet Connection"), {}},
                      PriceCase{"CompaniesOpen", Situation::CompaniesOpen,
                                QStringLiteral("Please close all companies prior to updating prices."),
                                QStringLiteral("Close Companies"), {}},
                      PriceCase{"EmptyPortfolio", Situation::EmptyPortfolio, QStringLiteral("No companies to update."),
                                QString(), {}},
                      PriceCase{"Normal", Situation::Normal, QString(), QString(), {QStringLiteral("AGI+BMF")}}),
    [](const ::testing::TestParamInfo<PriceCase>& tested) { return std::string(tested.param.label); });

// Shows nothing; counts its steps and is cancelled at the step given.
class ScriptedProgress : public ImportProgress {
public:
    // Step numbers start at 1, so a cancelAtStep of 0 means the run is not cancelled.
    ScriptedProgress(QStringList& details, int cancelAtStep) : m_details(details), m_cancelAt(cancelAtStep) {}
    bool next(const QString& detail) override
    {
        m_details << detail;
        // Compared after the step is added: with cancelAtStep 2 the first call returns false and
        // the second true.
        return m_details.size() == m_cancelAt;
    }

private:
    // Refers to the fixture's list, so the steps can still be read once the progress window is
    // gone.
    QStringList& m_details;
    int m_cancelAt;
};

// Holds three companies in one portfolio and replaces the update of each by a callback that only
// records it. Tests steer a run by setting cancelAtStep, chooseForAll or cancelledBy before they
// start it.
class DataUpdates : public PortfolioFixture {
protected:
    DataUpdates()
    {
        growth = AddPortfolio(library(), QStringLiteral("Growth"));
        CompanyFixture third = TenYearCompany();
        third.name = QStringLiteral("Cobalt Works");
        third.ticker = QStringLiteral("CBW");
        for (std::int32_t company : {ashgrove(), birchmont(), AddCompany(library(), third)})
            AddHolding(library(), growth, company, 10);
        // Lets the update run at all; with "0" in its place nothing happens, as a test below
        // shows.
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("SubscriptionType"), QStringLiteral("2"));
        // Joins what the window was opened with into one string, such as caption|3|word.
        // cancelAtStep is read when the window is made, so a test can still set it after the
        // fixture is built.
        workspaceWindows().importProgress = [this](const QString& caption, std::int32_t maximum, const QString& itemWord) {
            window = caption + QStringLiteral("|") + QString::number(maximum) + QStringLiteral("|") + itemWord;
            return std::make_unique<ScriptedProgress>(details, cancelAtStep);
        };
        manager.setCompanyDataUpdate([this](std::int32_t id, bool& cancel, std::int16_t& choice) {
            // Records the choice as it arrives, before it may be changed below; a new choice
            // therefore shows only in the next company's entry.
            updated.emplace_back(id, choice);
            if (id == chooseForAll)
                choice = 1; // skip, and keep skipping
            // Set on every call, so the run goes on unless this is the company chosen to cancel.
            cancel = id == cancelledBy;
        });
        stockLibrary = bus.GetEventHandleFromId(QStringLiteral("StockLibraryEvent"));
        listener = stockLibrary->notification.connect(
            [this](const QString& tag, const rt::Variant& parameter) {
                // A parameter would change the recorded text, so the expected plain tag also
                // proves that the event has none.
                libraryEvents << tag + (parameter.isMissing() ? QString() : QStringLiteral(" with a parameter"));
            });
    }
    // The hook captures this fixture and must be gone before its members are.
    ~DataUpdates() override { workspaceWindows().importProgress = {}; }

    std::vector<std::int32_t> updatedIds() const
    {
        std::vector<std::int32_t> ids;
        for (const auto& [id, choice] : updated)
            ids.push_back(id);
        return ids;
    }

    std::int32_t growth = 0;
    int cancelAtStep = 0;
    std::int32_t chooseForAll = 0;
    std::int32_t cancelledBy = 0;
    QString window;
    QStringList details;
    std::vector<std::pair<std::int32_t, std::int16_t>> updated;
    std::shared_ptr<clsEvent> stockLibrary;
    clsEvent::Subscription listener;
    QStringList libraryEvents;
};

TEST_F(DataUpdates, EveryHoldingWithOneDiscrepancyChoiceForTheRun)
{
    // The second company answers for all: the first two entries arrive with -1, no choice yet, and
    // the third with 1.
    chooseForAll = birchmont();
    manager.dataUpdateByID(growth);
    EXPECT_EQ(window, QStringLiteral("Update Company Data Progress|3|Files to Update"));
    EXPECT_EQ(details, (QStringList{"Ashgrove Instruments", "Birchmont Foods", "Cobalt Works"}));
    ASSERT_EQ(updated.size(), 3u);
    EXPECT_EQ(updated[0].second, -1);
    EXPECT_EQ(updated[1].second, -1);
    EXPECT_EQ(updated[2].second, 1) << "the answer for all is kept";
    EXPECT_EQ(libraryEvents, QStringList{QStringLiteral("UpdateCompanyData")});
}

TEST_F(DataUpdates, CancelInTheProgressWindowStopsBeforeTheNextCompany)
{
    // The step is reported before the company is updated. Cancelling at step 2 thus leaves only
    // the first company updated, and the library event is still sent.
    cancelAtStep = 2;
    manager.dataUpdateByID(growth);
    EXPECT_EQ(updatedIds(), std::vector<std::int32_t>{ashgrove()});
    EXPECT_EQ(libraryEvents, QStringList{QStringLiteral("UpdateCompanyData")});
}

TEST_F(DataUpdates, ACancelFromTheStudyStopsTheRun)
{
    cancelledBy = birchmont();
    manager.dataUpdateByID(growth);
    // Birchmont is recorded because its update had begun; Cobalt Works, third in line, is not
    // reached.
    EXPECT_EQ(updatedIds(), (std::vector<std::int32_t>{ashgrove(), birchmont()}));
}

TEST_F(DataUpdates, WithoutASubscriptionNothingHappens)
{
    // Overrides the fixture's setting. The run must end before the progress window opens, and
    // without a library event.
    PutIniSetting(QStringLiteral("Setup"), QStringLiteral("SubscriptionType"), QStringLiteral("0"));
    manager.dataUpdateByID(growth);
    EXPECT_TRUE(window.isEmpty());
    EXPECT_TRUE(updated.empty());
    EXPECT_TRUE(libraryEvents.isEmpty());
}

TEST_F(DataUpdates, TheCompaniesAreReadBeforeTheRunChangesAnything)
{
    // A window that removes the last holding while the run lets messages through.
    manager.setCompanyDataUpdate([this](std::int32_t id, bool&, std::int16_t&) {
        updated.emplace_back(id, 0);
        library().execute(QStringLiteral("DELETE FROM PortfolioShares WHERE PortfolioID = ?"), {rt::Variant(growth)});
    });
    manager.dataUpdateByID(growth);
    EXPECT_EQ(updated.size(), 3u);
}

TEST_F(PortfolioFixture, TheOverviewOpensThroughTheMainWindow)
{
    FakeMainWindowService main;
    // No portfolio 7 exists here; the id is passed on to the main window as it is.
    manager.PortfolioSummary(7);
    EXPECT_EQ(main.summaries, std::vector<std::int32_t>{7});
}

} // namespace

namespace {

// Leaves the manager's own update of a company in place and fakes only what surrounds it: the
// served studies and the alerts. The library keeps the original figures, while the served texts
// hold halved ones.
class RealDataUpdates : public PortfolioFixture {
protected:
    RealDataUpdates()
    {
        // The discrepancy alert is answered "Perform the update" for every company left.
        alerts.splitChoice = SplitChoice::Skip;
        alerts.discrepancyChoice = DiscrepancyChoice::Update;
        alerts.discrepancyForAll = true;
        growth = AddPortfolio(library(), QStringLiteral("Growth"));
        for (std::int32_t company : {ashgrove(), birchmont()})
            AddHolding(library(), growth, company, 10);
        PutIniSetting(QStringLiteral("Setup"), QStringLiteral("SubscriptionType"), QStringLiteral("2"));
        // Each subscribed study has its EPS restated by half: a discrepancy for both.
        for (std::int32_t company : {ashgrove(), birchmont()}) {
            clsTRS study;
            // The study is loaded from the library, changed in memory and never written back, so
            // the stored EPS differs from the served one.
            EXPECT_TRUE(study.DBtoTRS(company));
            for (std::int16_t position = 1; position <= 10; ++position) {
                const rt::Variant p(position);
                const rt::Variant eps = study.AnnualData.getData(1, p);
                // Years without a value stay null; there is nothing to halve.
                if (!eps.isNull())
                    study.AnnualData.SetData(1, p, rt::Variant(rt::CDbl(eps) / 2));
            }
            // Filed under the ticker, which is also what the service is asked for during the run.
            served.texts.insert(study.ticker, study.TRSToString());
        }
    }

    double storedEps(std::int32_t company)
    {
        return library()
            .openQuery(QStringLiteral("SELECT EPS FROM Annual WHERE CompanyID = ? AND Year = 2004"),
                       {rt::Variant(company)})
            .field(0)
            .toDouble();
    }

    std::int32_t growth = 0;
    FakeWorkspaceService served;
    FakeStudyWindows alerts;
};

TEST_F(RealDataUpdates, TheChoiceForAllMadeForTheFirstCompanyUpdatesTheNextUnasked)
{
    // Birchmont's figure is used for both checks below, so the two companies must start with the
    // same EPS for 2004.
    const double before = storedEps(birchmont());
    manager.dataUpdateByID(growth);
    EXPECT_EQ(served.asked, (QStringList{"AGI", "BMF"}));
    // Both studies differ from the library, but the alert comes up only for the first company; the
    // second is updated on the answer given there.
    EXPECT_EQ(alerts.discrepancyNames, QStringList{QStringLiteral("Ashgrove Instruments")});
    // A small tolerance, since the halved figure passes through the study's text before it is
    // stored.
    EXPECT_NEAR(storedEps(ashgrove()), before / 2, 1e-4);
    EXPECT_NEAR(storedEps(birchmont()), before / 2, 1e-4);
}

} // namespace
