// Holdings: adding, changing and removing with scripted prompts and answers.

#include "PortfolioFixture.h"

#include "portfolio/PortfolioSupport.h"

#include "platform/runtime/Convert.h"

namespace {

// Drives the portfolio manager's holding operations with scripted prompts and answers, then checks
// what was returned, stored, shown and announced. One table of cases feeds a parameterised test,
// in which each row fixes the starting state and the input, and run() turns it into a manager
// call. Scripts are queued before that call because the fakes are consulted while it runs.
// Separate tests cover prompt wording, a manager without dialogs, the database as a listener sees
// it, unknown holdings, alert flags and rounding.
const QString InvalidAmount = QStringLiteral("You have entered in invalid amount.");

// Add is given the company and prompts only for shares; Pick gets company and count together from
// the picker dialog.
enum class Operation { Add, Pick, Change, Remove };

struct HoldingCase {
    // Becomes the test name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* label;
    Operation operation;
    bool held;                          // Ashgrove is held in Growth with 40 shares
    std::optional<float> prompt;        // the shares prompt (or the picker's count); nullopt: Cancel
    std::vector<MessageAnswer> answers; // to the questions asked
    std::vector<QString> messages;      // the texts shown, in order
    // Expected in the returned bag and, when an event is fired, in that event too. A false result
    // does not imply silence: a declined removal still announces.
    bool result;
    // Zero and nullopt differ: a holding of 0 shares is still a row in PortfolioShares.
    std::optional<float> stored; // afterwards; nullopt: not held
    std::vector<std::string> eventKeys; // empty: nothing fired
};

// Listed in the order of the recorder's std::map, where capitals sort before lower case, and in
// the recorder's spelling of each key. Additions carry PortID, while changes and removals carry
// portfolioID.
const std::vector<std::string> AddKeys{"HoldingID", "PortID", "Shares", "companyID", "result"};
// No Shares key here, so the share comparison at the end of the test is skipped for picked
// companies.
const std::vector<std::string> PickKeys{"HoldingID", "PortID", "companyID", "result"};
const std::vector<std::string> HoldingKeys{"HoldingID", "Shares", "companyID", "portfolioID", "result"};

// Growth is created in the constructor straight in the library, so it exists before the test body
// and leaves no event in the recorder.
class Holdings : public PortfolioFixture, public ::testing::WithParamInterface<HoldingCase> {
protected:
    Holdings() { growth = AddPortfolio(library(), QStringLiteral("Growth")); }

    // The holding id is looked up only now, after the test body has had its chance to add the
    // holding. holdingOf() gives 0 when there is none, so Change and Remove rows need held to be
    // true.
    std::shared_ptr<clsCollector> run(const HoldingCase& c)
    {
        switch (c.operation) {
        case Operation::Add:
            return manager.addHolding(growth, ashgrove());
        case Operation::Pick:
            return manager.selectAndAddCompanyToPortfolio(growth);
        case Operation::Change:
            return manager.changeHolding(holdingOf(growth, ashgrove()));
        case Operation::Remove:
            return manager.removeCompanyFromPortfolio(holdingOf(growth, ashgrove()));
        }
        return nullptr;
    }

    std::int32_t growth = 0;
};

// Sets up the state, queues the script, runs the operation once, then compares result, messages,
// stored shares and event in turn.
TEST_P(Holdings, StoreAskAndAnnounceAsScripted)
{
    const HoldingCase& c = GetParam();
    if (c.held)
        AddHolding(library(), growth, ashgrove(), 40);
    if (c.operation == Operation::Pick) {
        // Copied into locals and captured by value, because the callback is stored now and run
        // later, inside the manager call.
        const std::int32_t company = ashgrove();
        const std::optional<float> count = c.prompt;
        dialogs.addToPortfolio.push_back([company, count](clsCollector& bag) {
            bag.item(QStringLiteral("result"), count.has_value());
            bag.item(QStringLiteral("companyID"), company);
            // The picker hands its count over as text, and an empty string when cancelled.
            bag.item(QStringLiteral("Shares"), count ? rt::CStr(*count) : QString());
        });
    } else {
        // Remove rows queue a nullopt here as well. It does not cancel them: RemoveAnsweredYes
        // still succeeds.
        dialogs.shares.push_back(c.prompt);
    }
    for (MessageAnswer answer : c.answers)
        messages.script({answer});

    const std::shared_ptr<clsCollector> answer = run(c);

    EXPECT_EQ(rt::CBool(answer->item(QStringLiteral("result"))), c.result);
    std::vector<QString> shown;
    for (const MessageRequest& request : messages.calls())
        shown.push_back(request.text);
    // Comparing whole lists catches a missing, extra or reordered message as well as a wrong text.
    EXPECT_EQ(shown, c.messages);
    const std::optional<float> stored = sharesHeld(growth, ashgrove());
    EXPECT_EQ(stored.has_value(), c.stored.has_value());
    // EXPECT does not stop the test, so both optionals are checked again before they are
    // dereferenced.
    if (stored && c.stored) {
        EXPECT_FLOAT_EQ(*stored, *c.stored);
    }
    if (c.eventKeys.empty()) {
        EXPECT_TRUE(recorder.events.empty());
        return;
    }
    // ASSERT rather than EXPECT, since the next line would read past the end of an empty vector.
    ASSERT_EQ(recorder.events.size(), 1u);
    const HeardEvent& event = recorder.events[0];
    EXPECT_EQ(event.tag, QStringLiteral("ChangeHoldings"));
    EXPECT_EQ(event.keys(), c.eventKeys);
    // The count covers the whole bag, so a key the recorder does not look for fails here even when
    // keys() matches.
    EXPECT_EQ(event.keyCount, static_cast<std::int32_t>(c.eventKeys.size()));
    EXPECT_EQ(rt::CBool(event["result"]), c.result);
    EXPECT_EQ(event["companyID"].toLong(), ashgrove());
    // Shares can be compared only when the operation succeeded, the holding still exists and the
    // event carries the key. A completed removal has the key but no row left to compare with.
    if (c.result && stored && event.values.count("Shares")) {
        EXPECT_FLOAT_EQ(event["Shares"].toSingle(), *stored);
    }
}

// The 12.5 is the count scripted in the PickHeld rows, not the resulting total.
const QString IncreaseQuestion = QStringLiteral(
    "Ashgrove Instruments already exists in this portfolio.  Would you like me to increase your holdings by 12.5 "
    "shares?");
// Names the 40 shares every held case starts with. The line breaks are bare carriage returns and
// must match exactly.
const QString RemoveQuestion = QStringLiteral(
    "Are you certain you wish to eliminate the record of 40 shares of Ashgrove Instruments in portfolio Growth\r\r"
    "  Yes - Will remove the stock from the portfolio.  The company will remain in the stock library.\r"
    "  No - Will cancel this operation leaving Ashgrove Instruments in the current portfolio.");
const QString ZeroQuestion = QStringLiteral("Are you sure you want 0 shares?");

// Picking a held company adds to it, 40 + 12.5 = 52.5, whereas Change replaces the count, 40
// becoming 12.5. Zero needs a confirmation on Change but not on Add. Cancelled and refused input
// leaves the stored state as it was and fires nothing; only a declined removal fires an event with
// a false result.
INSTANTIATE_TEST_SUITE_P(
    Portfolios, Holdings,
    ::testing::Values(
        HoldingCase{"AddStoresTheCount", Operation::Add, false, 25.0f, {}, {}, true, 25.0f, AddKeys},
        HoldingCase{"AddOfZeroAsksNothing", Operation::Add, false, 0.0f, {}, {}, true, 0.0f, AddKeys},
        HoldingCase{"AddRefusesANegativeCount", Operation::Add, false, -5.0f, {}, {InvalidAmount}, false,
                    std::nullopt, {}},
        HoldingCase{"AddCancelled", Operation::Add, false, std::nullopt, {}, {}, false, std::nullopt, {}},
        HoldingCase{"AddOfAHeldCompanyIsRefused", Operation::Add, true, 5.0f, {},
                    {QStringLiteral("Stock is already in the portfolio.")}, false, 40.0f, {}},
        HoldingCase{"PickNewCompany", Operation::Pick, false, 0.0f, {}, {}, true, 0.0f, PickKeys},
        HoldingCase{"PickHeldYesAddsTheCount", Operation::Pick, true, 12.5f, {MessageAnswer::Yes},
                    {IncreaseQuestion}, true, 52.5f, PickKeys},
        HoldingCase{"PickHeldNoKeepsTheHolding", Operation::Pick, true, 12.5f, {MessageAnswer::No},
                    {IncreaseQuestion}, false, 40.0f, {}},
        HoldingCase{"PickRefusesANegativeCount", Operation::Pick, true, -3.0f, {}, {InvalidAmount}, false, 40.0f,
                    {}},
        HoldingCase{"PickCancelled", Operation::Pick, false, std::nullopt, {}, {}, false, std::nullopt, {}},
        HoldingCase{"ChangeToNegativeKeepsTheCount", Operation::Change, true, -5.0f, {}, {InvalidAmount}, false,
                    40.0f, {}},
        HoldingCase{"ChangeToZeroAnsweredNo", Operation::Change, true, 0.0f, {MessageAnswer::No}, {ZeroQuestion},
                    false, 40.0f, {}},
        HoldingCase{"ChangeToZeroAnsweredYes", Operation::Change, true, 0.0f, {MessageAnswer::Yes},
                    {ZeroQuestion}, true, 0.0f, HoldingKeys},
        HoldingCase{"ChangeToAFraction", Operation::Change, true, 12.5f, {}, {}, true, 12.5f, HoldingKeys},
        HoldingCase{"ChangeCancelled", Operation::Change, true, std::nullopt, {}, {}, false, 40.0f, {}},
        HoldingCase{"RemoveAnsweredNoStillAnnounces", Operation::Remove, true, std::nullopt, {MessageAnswer::No},
                    {RemoveQuestion}, false, 40.0f, HoldingKeys},
        HoldingCase{"RemoveAnsweredYes", Operation::Remove, true, std::nullopt, {MessageAnswer::Yes},
                    {RemoveQuestion}, true, std::nullopt, HoldingKeys}),
    [](const ::testing::TestParamInfo<HoldingCase>& tested) { return std::string(tested.param.label); });

TEST_F(PortfolioFixture, TheSharesPromptSaysWhetherItAddsOrChanges)
{
    const std::int32_t growth = AddPortfolio(library(), QStringLiteral("Growth"));
    // Consumed in order: 7 answers the add, 9 the change.
    dialogs.shares = {7.0f, 9.0f};
    manager.addHolding(growth, birchmont());
    manager.changeHolding(holdingOf(growth, birchmont()));
    ASSERT_EQ(dialogs.prompts.size(), 2u);
    EXPECT_EQ(dialogs.prompts[0].title, QStringLiteral("Add stock to portfolio: Growth"));
    EXPECT_EQ(dialogs.prompts[0].message, QStringLiteral("Enter the number of shares for Birchmont Foods"));
    // The count offered as the starting value: 0 for a new holding, and the stored 7 for the
    // change below, not the 9 being entered.
    EXPECT_FLOAT_EQ(dialogs.prompts[0].count, 0.0f);
    EXPECT_EQ(dialogs.prompts[1].title, QStringLiteral("Change shares for Birchmont Foods"));
    EXPECT_EQ(dialogs.prompts[1].message, QStringLiteral("Please specify a new number of shares of Birchmont Foods"));
    EXPECT_FLOAT_EQ(dialogs.prompts[1].count, 7.0f);
    EXPECT_FLOAT_EQ(*sharesHeld(growth, birchmont()), 9.0f);
}

TEST_F(PortfolioFixture, WithoutDialogsEveryPromptIsCancelled)
{
    const std::int32_t growth = AddPortfolio(library(), QStringLiteral("Growth"));
    // Built without the fixture's dialogs, so nothing scripted there can answer it.
    clsPortfolioMgr bare;
    EXPECT_FALSE(rt::CBool(bare.addHolding(growth, ashgrove())->item(QStringLiteral("result"))));
    EXPECT_FALSE(rt::CBool(bare.selectAndAddCompanyToPortfolio(growth)->item(QStringLiteral("result"))));
    EXPECT_FALSE(rt::CBool(bare.getNewPortfolioInfo()->item(QStringLiteral("result"))));
    EXPECT_EQ(bare.selectPortfolio(1, QStringLiteral("Select Portfolio to Open:")), 0);
    EXPECT_EQ(count("PortfolioShares"), 0);
    // The one portfolio is Growth, so the cancelled creation added none.
    EXPECT_EQ(count("Portfolios"), 1);
    EXPECT_TRUE(recorder.events.empty());
}

// Events must be fired after the database write, so that a listener querying the library sees the
// new state.
TEST_F(PortfolioFixture, AListenerReadsTheChangeWhileItIsAnnounced)
{
    const std::int32_t growth = AddPortfolio(library(), QStringLiteral("Growth"));
    std::vector<std::optional<float>> seen;
    recorder.whileHandling = [&](const HeardEvent&) { seen.push_back(sharesHeld(growth, ashgrove())); };
    dialogs.shares = {10.0f, 15.0f};
    // Neither the add nor the change to 15 asks anything. The removal takes the first Yes, which
    // leaves the second for the steps after it.
    messages.script({MessageAnswer::Yes, MessageAnswer::Yes});
    manager.addHolding(growth, ashgrove());
    manager.changeHolding(holdingOf(growth, ashgrove()));
    manager.removeCompanyFromPortfolio(holdingOf(growth, ashgrove()));
    // The last entry is nullopt because the row is already gone when the removal is announced.
    EXPECT_EQ(seen, (std::vector<std::optional<float>>{10.0f, 15.0f, std::nullopt}));

    std::vector<std::int64_t> portfolios;
    // Replaces the first handler, so seen no longer grows. The count is 2 once Income is created
    // and 1 once Growth is deleted.
    recorder.whileHandling = [&](const HeardEvent&) { portfolios.push_back(count("Portfolios")); };
    dialogs.addPortfolio.push_back(EnterPortfolio(QStringLiteral("Income")));
    manager.getNewPortfolioInfo();
    manager.DeletePortfolioByID(growth);
    EXPECT_EQ(portfolios, (std::vector<std::int64_t>{2, 1}));
}

// Looking up an unknown id gives an empty answer, but changing or removing it throws to the caller
// before any event is fired.
TEST_F(PortfolioFixture, UnknownHoldingsReachTheCaller)
{
    EXPECT_FALSE(manager.getHoldingInfo(99));
    EXPECT_THROW(manager.changeHolding(99), rt::Error);
    EXPECT_THROW(manager.removeCompanyFromPortfolio(99), rt::Error);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(PortfolioFixture, AlertsReopenInEveryPortfolioOfTheCompany)
{
    const std::int32_t growth = AddPortfolio(library(), QStringLiteral("Growth"));
    const std::int32_t income = AddPortfolio(library(), QStringLiteral("Income"));
    // Each holding starts with defenseResolution 1 and offenseResolution 2, so a reset of either
    // column shows.
    for (std::int32_t portfolio : {growth, income})
        AddHolding(library(), portfolio, ashgrove(), 10, std::int16_t{1}, std::int16_t{2});
    AddHolding(library(), growth, birchmont(), 10, std::int16_t{1}, std::int16_t{2});
    manager.setDefenseFlag(ashgrove(), false);
    db::Snapshot rows = library().openQuery(
        QStringLiteral("SELECT CompanyID, defenseResolution, offenseResolution FROM PortfolioShares ORDER BY HoldingID"));
    std::vector<std::pair<int, int>> resolutions;
    for (; !rows.eof(); rows.moveNext())
        resolutions.emplace_back(rows.field(1).toInteger(), rows.field(2).toInteger());
    // Rows come in order of creation: both Ashgrove holdings drop from 1 to 0 in the defense
    // column and keep their 2, while Birchmont is untouched.
    EXPECT_EQ(resolutions, (std::vector<std::pair<int, int>>{{0, 2}, {0, 2}, {1, 2}}));
    EXPECT_TRUE(manager.CompanyInPortfolio(birchmont(), growth));
    EXPECT_FALSE(manager.CompanyInPortfolio(birchmont(), income));
}

struct RemoveCount {
    float shares;
    const char* shown;
};

// Ties go to the even neighbour, so 2.5 shows as 2 and 3.5 as 4. 150000 must appear without
// grouping or an exponent.
TEST(RemoveHoldingQuestion, TheCountIsWholeWithHalvesToEven)
{
    for (const RemoveCount& c : {RemoveCount{2.5f, "2"}, RemoveCount{3.5f, "4"}, RemoveCount{12.4f, "12"},
                                 RemoveCount{0.0f, "0"}, RemoveCount{150000.0f, "150000"}}) {
        // Only the opening is compared, up to the carriage return that ends the portfolio name;
        // RemoveQuestion above covers the full text.
        EXPECT_TRUE(RemoveHoldingQuestion(c.shares, QStringLiteral("X"), QStringLiteral("P"))
                        .startsWith(QStringLiteral("Are you certain you wish to eliminate the record of ") +
                                    QLatin1String(c.shown) + QStringLiteral(" shares of X in portfolio P\r")))
            << c.shares;
    }
}

} // namespace
