// The Sell and Hold marks of the overview's alerts and the company's own target return,
// in the library, with the event that tells the listeners.

#include "portfolio/AlertResolution.h"
#include "portfolio/HoldingAlerts.h"

#include "PortfolioFixture.h"

#include "platform/runtime/Error.h"

#include <limits>

namespace {

using alerts::Toggle;

// Gives each test one portfolio holding two companies, 10 shares each. The second holding is there
// to show that a change to the first stays with the first.
class AlertResolution : public PortfolioFixture {
protected:
    AlertResolution()
    {
        library().execute(QStringLiteral("INSERT INTO Portfolios (Name) VALUES ('Growth')"));
        // The query has no condition, so it relies on the portfolio just inserted being the one it
        // returns.
        portfolio = library().openQuery(QStringLiteral("SELECT PortfolioID FROM Portfolios")).field(0).toLong();
        for (std::int32_t company : {ashgrove(), birchmont()})
            library().execute(
                QStringLiteral("INSERT INTO PortfolioShares (PortfolioID, CompanyID, Shares) VALUES (?, ?, 10)"),
                {rt::Variant(portfolio), rt::Variant(company)});
        first = holdingOf(portfolio, ashgrove());
        second = holdingOf(portfolio, birchmont());
    }

    // Reads one column of a holding straight from the library. The column name is spliced into the
    // text because an SQL parameter can stand for a value but not for a name; the holding goes in
    // as a parameter.
    rt::Variant stored(const char* column, std::int32_t holding)
    {
        return library()
            .openQuery(QStringLiteral("SELECT %1 FROM PortfolioShares WHERE HoldingID = ?").arg(QLatin1String(column)),
                       {rt::Variant(holding)})
            .field(0);
    }
    // Holding 0 means the first holding. The refresh callback does nothing but count, which lets
    // the event test see whether it ran before the event.
    void toggle(Toggle which, std::int32_t holding = 0)
    {
        alerts::ToggleResolution(which, holding ? holding : first, [this] { ++refreshes; });
    }

    std::int32_t portfolio = 0;
    std::int32_t first = 0;
    std::int32_t second = 0;
    // Starts at 0 in every test, as GoogleTest builds a new fixture object for each.
    int refreshes = 0;
};

// Pressing the button of the mark that is set opens the alert again, and pressing the other one
// switches the mark directly. Hold, Hold, Sell therefore goes from Null to Hold, back to open,
// then to Sell.
TEST_F(AlertResolution, EachButtonTogglesItsMarkAgainstAnOpenAlert)
{
    // The presses are applied in order to the first holding. An empty action text means that the
    // alert is open again.
    struct Case {
        const char* what;
        std::vector<Toggle> presses;
        const char* column;
        const char* action;
    };
    const Case cases[] = {
        {"Sell from Null", {Toggle::SellDefense}, "defenseResolution", "Sell"},
        {"Sell then Sell", {Toggle::SellDefense, Toggle::SellDefense}, "defenseResolution", ""},
        {"Sell then Hold", {Toggle::SellDefense, Toggle::IgnoreDefense}, "defenseResolution", "Hold"},
        {"Hold then Hold then Sell", {Toggle::IgnoreDefense, Toggle::IgnoreDefense, Toggle::SellDefense},
         "defenseResolution", "Sell"},
        {"offense Hold from Null", {Toggle::IgnoreOffense}, "offenseResolution", "Hold"},
        {"offense Sell then Sell", {Toggle::SellOffense, Toggle::SellOffense}, "offenseResolution", ""},
        {"offense Hold then Sell", {Toggle::IgnoreOffense, Toggle::SellOffense}, "offenseResolution", "Sell"},
    };
    for (const Case& c : cases) {
        // Without a WHERE clause this clears both holdings; a mark left by the previous case would
        // turn the next press into an undo.
        library().execute(QStringLiteral("UPDATE PortfolioShares SET defenseResolution = NULL, "
                                         "offenseResolution = NULL"));
        for (Toggle press : c.presses)
            toggle(press);
        EXPECT_EQ(HoldingAlerts::actionText(stored(c.column, first)), QString::fromLatin1(c.action)) << c.what;
        // The other alert and the other holding stay open.
        const char* other = QLatin1String(c.column) == QLatin1String("defenseResolution") ? "offenseResolution"
                                                                                          : "defenseResolution";
        EXPECT_TRUE(stored(other, first).isNull()) << c.what;
        EXPECT_TRUE(stored(c.column, second).isNull()) << c.what;
    }
}

TEST_F(AlertResolution, AlertResolvedIsFiredOnceAfterTheWriteAndTheRefresh)
{
    std::vector<std::string> order;
    // Notes the refresh count at the moment each event is handled, which shows on which side of
    // the refresh it was fired.
    recorder.whileHandling = [&](const HeardEvent& event) {
        order.push_back(event.tag.toStdString() + " refreshes=" + std::to_string(refreshes));
    };
    alerts::ToggleResolution(Toggle::SellOffense, second, [&] {
        ++refreshes;
        // The refresh reads the new mark.
        order.push_back("refresh " + HoldingAlerts::actionText(stored("offenseResolution", second)).toStdString());
    });
    toggle(Toggle::IgnoreDefense, second);
    // The first toggle logs its refresh, which already reads Sell, and then its event with the
    // count at 1. The second goes through the helper, whose refresh just counts, so it adds a
    // single entry with the count at 2.
    EXPECT_EQ(order, (std::vector<std::string>{"refresh Sell", "AlertResolved refreshes=1", "AlertResolved refreshes=2"}));
    ASSERT_EQ(recorder.events.size(), 2u);
    // The event carries no keys, so a listener cannot learn from it which holding changed.
    EXPECT_EQ(recorder.events[0].keyCount, 0);
}

TEST_F(AlertResolution, ButtonTagsNameTheirToggles)
{
    EXPECT_EQ(alerts::ToggleOfTag(QStringLiteral("SellDefense")), Toggle::SellDefense);
    EXPECT_EQ(alerts::ToggleOfTag(QStringLiteral("IgnoreDefense")), Toggle::IgnoreDefense);
    EXPECT_EQ(alerts::ToggleOfTag(QStringLiteral("SellOffense")), Toggle::SellOffense);
    EXPECT_EQ(alerts::ToggleOfTag(QStringLiteral("IgnoreOffense")), Toggle::IgnoreOffense);
    // A tag that names no toggle gives an empty optional instead of a default toggle.
    EXPECT_FALSE(alerts::ToggleOfTag(QStringLiteral("Thresholds")).has_value());
}

TEST_F(AlertResolution, TargetReturnIsWrittenAsASingleOnlyAfterOK)
{
    // Queries the library on each call, so every check sees the value as stored then.
    const auto target = [&] {
        return library()
            .openQuery(QStringLiteral("SELECT TargetReward FROM Company WHERE CompanyID = ?"), {rt::Variant(ashgrove())})
            .field(0);
    };
    // The dialog answers as scripted: OK with a number, Cancel, or the close box.
    dialogs.targetReward = {[](clsCollector& parms) {
        parms.item(QStringLiteral("result"), true);
        parms.item(QStringLiteral("Return"), 12.5);
    }};
    EXPECT_TRUE(alerts::EditTargetReward(dialogs, ashgrove(), QStringLiteral("Ashgrove"), QStringLiteral("15.0")));
    // The dialog is handed the company's name and the current target as text.
    EXPECT_EQ(dialogs.targetsShown, QStringList{"Ashgrove|15.0"});
    EXPECT_FLOAT_EQ(target().toSingle(), 12.5f);

    // A target of 0 is a target of its own, not the setting.
    dialogs.targetReward = {[](clsCollector& parms) {
        parms.item(QStringLiteral("result"), true);
        parms.item(QStringLiteral("Return"), 0.0);
    }};
    EXPECT_TRUE(alerts::EditTargetReward(dialogs, ashgrove(), QStringLiteral("Ashgrove"), QStringLiteral("12.5")));
    // Checked before the number, since a Null might also convert to 0 and hide the difference.
    EXPECT_FALSE(target().isNull());
    EXPECT_FLOAT_EQ(target().toSingle(), 0.0f);

    // Two ways of declining: a result of false, and a collector returned untouched with no result
    // in it.
    for (const auto& answer : std::vector<std::function<void(clsCollector&)>>{
             [](clsCollector& parms) { parms.item(QStringLiteral("result"), false); }, [](clsCollector&) {}}) {
        // Puts a known 9 in place first, so that a write made despite the refusal would show.
        alerts::WriteTargetReward(ashgrove(), 9.0);
        dialogs.targetReward = {answer};
        EXPECT_FALSE(alerts::EditTargetReward(dialogs, ashgrove(), QStringLiteral("Ashgrove"), QStringLiteral("9.0")));
        EXPECT_FLOAT_EQ(target().toSingle(), 9.0f);
    }

    // Beyond a single's range nothing is written.
    EXPECT_THROW(alerts::WriteTargetReward(ashgrove(), std::numeric_limits<double>::max()), rt::Error);
    // The largest double, about 1.8e308, exceeds a single's limit of about 3.4e38; the 9 from the
    // loop above is still stored.
    EXPECT_FLOAT_EQ(target().toSingle(), 9.0f);
    // Changing a target fires no event, unlike toggling a mark.
    EXPECT_TRUE(recorder.events.empty());
}

} // namespace
