// Portfolios: unique names, the new portfolio and its event, editing and deleting.

#include "PortfolioFixture.h"

#include "LibraryFaults.h"

#include "platform/runtime/Convert.h"

namespace {

// Checks how portfolios are named, created, edited, described and deleted, with the manager
// working on a real library. Dialog answers and message replies are queued first, then a manager
// method is called, and the outcome is read in three places: the return value, the stored rows and
// the events caught by the recorder. A change that succeeds fires one event, and one that is
// refused, cancelled or fails fires none. The two texts here differ because creating and renaming
// each have their own refusal.
const QString CreateRefusal = QStringLiteral(
    "Sorry, that portfolio name is already in use.  You must use a unique name to create a new portfolio");
const QString RenameRefusal =
    QStringLiteral("Sorry, that portfolio name is already in use.  You must rename your portfolio to a unique name");

// One attempt to name a portfolio: the names already stored, whether the first of them is edited
// or a new one is created, the name typed, and whether it must be refused.
struct NameCase {
    const char* label;
    std::vector<const char*> existing; // the first one is the portfolio edited
    bool edit;
    const char* entered;
    bool refused;
};

// Gives the parameterized test a fresh library for each case, so names stored by one case cannot
// clash with those of another.
class UniqueNames : public PortfolioFixture, public ::testing::WithParamInterface<NameCase> {};

TEST_P(UniqueNames, ClashIgnoresCaseAndTheDialogComesBackWithTheEnteredName)
{
    const NameCase& c = GetParam();
    std::vector<std::int32_t> ids;
    for (const char* name : c.existing)
        ids.push_back(AddPortfolio(library(), QString::fromUtf8(name)));
    const QString entered = QString::fromUtf8(c.entered);
    // Only one answer is queued. If the name is refused, the dialog is shown again, finds no
    // answer and ends the attempt.
    dialogs.addPortfolio.push_back(EnterPortfolio(entered));
    // A second showing is cancelled.

    const bool stored = c.edit ? manager.editPortfolio(ids.front()) : rt::CBool(manager.getNewPortfolioInfo()->item(
                                                                          QStringLiteral("result")));

    // A refused name followed by the cancelled second showing must report failure, for a rename as
    // well as for a new portfolio.
    EXPECT_EQ(stored, !c.refused);
    if (c.refused) {
        ASSERT_EQ(messages.calls().size(), 1u);
        EXPECT_EQ(messages.last().text, c.edit ? RenameRefusal : CreateRefusal);
        EXPECT_EQ(messages.last().title, QStringLiteral("Try Again!"));
        EXPECT_EQ(messages.last().buttons, MessageButtons::OKCancel);
        // The size is required first, because the next line reads the second entry.
        ASSERT_EQ(dialogs.namesShown.size(), 2u);
        // The name comes back trimmed: " Income  " is shown again as "Income".
        EXPECT_EQ(dialogs.namesShown[1], entered.trimmed());
        EXPECT_TRUE(recorder.events.empty());
        // Neither a refused creation nor a refused rename may add or remove a row.
        EXPECT_EQ(count("Portfolios"), static_cast<std::int64_t>(c.existing.size()));
    } else {
        EXPECT_TRUE(messages.calls().empty());
        EXPECT_EQ(dialogs.namesShown.size(), 1u);
        ASSERT_EQ(recorder.events.size(), 1u);
        EXPECT_EQ(recorder.events[0].tag, c.edit ? QStringLiteral("Update") : QStringLiteral("Add"));
        // A rename keeps the number of rows and a creation adds one: NewUniqueName goes from 1 to
        // 2, RenameToItsOwnName stays at 2.
        EXPECT_EQ(count("Portfolios"), static_cast<std::int64_t>(c.existing.size() + (c.edit ? 0 : 1)));
    }
}

// The comparison ignores case and outer blanks, and must also work for names that contain quotes.
// A portfolio never clashes with itself, so "GROWTH" or "Growth " is accepted when Growth is
// edited, while "growth" is refused for a new one. The labels become part of the test names, so
// they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Portfolios, UniqueNames,
    ::testing::Values(NameCase{"NewNameInOtherCase", {"Growth"}, false, "growth", true},
                      NameCase{"NewNameWithApostrophe", {"O'Hara Fund"}, false, "o'hara fund", true},
                      NameCase{"NewNameWithDoubleQuote", {"The \"Best\""}, false, "the \"best\"", true},
                      NameCase{"NewUniqueName", {"Growth"}, false, "Growth Two", false},
                      NameCase{"RenameToItsOwnName", {"Growth", "Income"}, true, "Growth", false},
                      NameCase{"RenameToOwnNameInOtherCase", {"Growth"}, true, "GROWTH", false},
                      NameCase{"RenameToAnotherInOtherCase", {"Growth", "Income"}, true, "income", true},
                      NameCase{"NewNameWithTrailingBlank", {"Club Portfolio"}, false, "club portfolio ", true},
                      NameCase{"NewNameWithLeadingBlank", {"Club"}, false, " Club", true},
                      NameCase{"RenameToAnotherWithBlanks", {"Growth", "Income"}, true, " Income  ", true},
                      NameCase{"RenameToOwnNameWithBlank", {"Growth"}, true, "Growth ", false}),
    [](const ::testing::TestParamInfo<NameCase>& tested) { return std::string(tested.param.label); });

// Follows one set of dialog values through the returned bag, the event and the stored row.
TEST_F(PortfolioFixture, ANewPortfolioStoresTheDialogsValuesAndAnnouncesItsId)
{
    // Plays the user: it fills the bag the dialog was given, and "result" set to true means the
    // dialog was accepted.
    dialogs.addPortfolio.push_back([](clsCollector& bag) {
        bag.item(QStringLiteral("Name"), QStringLiteral("Retirement"));
        bag.item(QStringLiteral("TaxRate"), 15.5f);
        bag.item(QStringLiteral("BrokerType"), std::int16_t{1});
        bag.item(QStringLiteral("FlatFee"), 7.95f);
        bag.item(QStringLiteral("result"), true);
    });
    const std::shared_ptr<clsCollector> created = manager.getNewPortfolioInfo();
    const std::int32_t id = rt::CLng(created->item(QStringLiteral("Id")));
    // The id is needed for all the reads below, so the test stops if none was assigned.
    ASSERT_GT(id, 0);
    ASSERT_EQ(recorder.events.size(), 1u);
    // The event carries the five values from the dialog plus the new Id, which makes six keys.
    EXPECT_EQ(recorder.events[0].keys(),
              (std::vector<std::string>{"BrokerType", "FlatFee", "Id", "Name", "TaxRate", "result"}));
    EXPECT_EQ(recorder.events[0].keyCount, 6);

    // Reads the portfolio again by its id, so the values come from the library and not from the
    // bag the dialog filled.
    const std::shared_ptr<clsCollector> info = manager.getPortInfo(id);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->item(QStringLiteral("Name")).toString(), QStringLiteral("Retirement"));
    EXPECT_FLOAT_EQ(info->item(QStringLiteral("TaxRate")).toSingle(), 15.5f);
    EXPECT_EQ(info->item(QStringLiteral("BrokerType")).toInteger(), 1);
    EXPECT_FLOAT_EQ(info->item(QStringLiteral("FlatFee")).toSingle(), 7.95f);
    EXPECT_EQ(manager.GetPortfolioName(id), QStringLiteral("Retirement"));
}

// Covers the three ways a name gets in: creating, editing through the dialog, and changing the
// name directly.
TEST_F(PortfolioFixture, NamesAreStoredWithoutTheBlanksAroundThem)
{
    dialogs.addPortfolio.push_back(EnterPortfolio(QStringLiteral("  Club Portfolio ")));
    const std::int32_t id = rt::CLng(manager.getNewPortfolioInfo()->item(QStringLiteral("Id")));
    EXPECT_EQ(manager.GetPortfolioName(id), QStringLiteral("Club Portfolio"));

    // The blank in front and the tab at the end both go; the blank between the words stays.
    dialogs.addPortfolio.push_back(EnterPortfolio(QStringLiteral(" Growth Club\t")));
    ASSERT_TRUE(manager.editPortfolio(id));
    EXPECT_EQ(manager.GetPortfolioName(id), QStringLiteral("Growth Club"));

    ASSERT_TRUE(manager.changePortfolioName(id, QStringLiteral(" Archive ")));
    EXPECT_EQ(manager.GetPortfolioName(id), QStringLiteral("Archive"));

    // The length is judged after trimming: "ab " and the text with the tab both leave two
    // characters and are refused, while " abc " below leaves three and is accepted.
    for (const char* tooShort : {"", "   ", "ab ", " \tab "})
        EXPECT_FALSE(manager.changePortfolioName(id, QString::fromLatin1(tooShort))) << tooShort;
    // A refused name must leave the stored one as it was.
    EXPECT_EQ(manager.GetPortfolioName(id), QStringLiteral("Archive"));
    EXPECT_TRUE(manager.changePortfolioName(id, QStringLiteral(" abc ")));
    EXPECT_EQ(manager.GetPortfolioName(id), QStringLiteral("abc"));
}

TEST_F(PortfolioFixture, PortfolioInfoLeavesNullColumnsOutAndNamesTheLibrary)
{
    const std::int32_t id = AddPortfolio(library(), QStringLiteral("Growth"));
    const std::shared_ptr<clsCollector> info = manager.getPortInfo(id);
    ASSERT_TRUE(info);
    // AddPortfolio fills in no tax or broker values, so just Name and PortId remain; a null column
    // gives no key at all rather than an empty value.
    EXPECT_EQ(info->Count(), 2);
    EXPECT_EQ(info->item(QStringLiteral("PortId")).toLong(), id);
    // The library holds a single portfolio, so id + 1 is unknown and the result is a null pointer.
    EXPECT_FALSE(manager.getPortInfo(id + 1));
    // The id -1 stands for the whole stock library and needs no row, whereas an unknown id gives
    // an empty name.
    EXPECT_EQ(manager.GetPortfolioName(-1), QStringLiteral("Complete Stock Library"));
    EXPECT_EQ(manager.GetPortfolioName(id + 1), QString());
}

TEST_F(PortfolioFixture, EditingWritesOnlyTheValuesGivenAndFailuresFireNothing)
{
    const std::int32_t id = AddPortfolio(library(), QStringLiteral("Growth"));
    // TaxRate is left out on purpose: its column must stay null, which shows up below as a missing
    // key.
    auto edit = std::make_shared<clsCollector>();
    edit->item(QStringLiteral("PortID"), id);
    edit->item(QStringLiteral("Name"), QStringLiteral("Value"));
    edit->item(QStringLiteral("FlatFee"), 9.5f);
    EXPECT_TRUE(manager.editPortfolioData(edit));
    const std::shared_ptr<clsCollector> info = manager.getPortInfo(id);
    EXPECT_EQ(info->item(QStringLiteral("Name")).toString(), QStringLiteral("Value"));
    EXPECT_TRUE(info->keyIsMissing(QStringLiteral("TaxRate")));
    EXPECT_FLOAT_EQ(info->item(QStringLiteral("FlatFee")).toSingle(), 9.5f);
    // Just one event so far: the edit fired it, and the fixture's AddPortfolio did not.
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].tag, QStringLiteral("Update"));
    EXPECT_EQ(recorder.events[0]["PortID"].toLong(), id);

    EXPECT_TRUE(manager.changePortfolioName(id, QStringLiteral("Core")));
    ASSERT_EQ(recorder.events.size(), 2u);
    // Changing the name directly sends a bag with a single key, not the whole set of portfolio
    // values.
    EXPECT_EQ(recorder.events[1].keyCount, 1);
    EXPECT_EQ(manager.GetPortfolioName(id), QStringLiteral("Core"));

    // Reuses the same bag and replaces only the id; an update that matches no row counts as a
    // failure.
    edit->item(QStringLiteral("PortID"), id + 1); // no such portfolio
    EXPECT_FALSE(manager.editPortfolioData(edit));
    // From here on writes to the table fail. Both methods must turn that into false instead of
    // letting the error out.
    RefuseWritesTo(library(), QStringLiteral("Portfolios"));
    edit->item(QStringLiteral("PortID"), id);
    EXPECT_FALSE(manager.editPortfolioData(edit));
    EXPECT_FALSE(manager.changePortfolioName(id, QStringLiteral("Other")));
    // Still the two events from the successful changes above; the three failures added none.
    EXPECT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(manager.GetPortfolioName(id), QStringLiteral("Core"));
}

TEST_F(PortfolioFixture, EditingAnUnknownPortfolioReachesTheCaller)
{
    // Unlike the data methods, which return false, this one throws for an unknown id, and it does
    // so before showing the dialog.
    EXPECT_THROW(manager.editPortfolio(42), rt::Error);
    EXPECT_TRUE(dialogs.namesShown.empty());
}

// Sets up two portfolios that share a company: Growth holds both companies, Income only Ashgrove.
// A delete that went by company instead of by portfolio would therefore show in Income's count.
class Deleting : public PortfolioFixture {
protected:
    Deleting()
    {
        growth = AddPortfolio(library(), QStringLiteral("Growth"));
        income = AddPortfolio(library(), QStringLiteral("Income"));
        AddHolding(library(), growth, ashgrove(), 100);
        AddHolding(library(), growth, birchmont(), 50);
        AddHolding(library(), income, ashgrove(), 10);
    }
    std::int64_t holdingsOf(std::int32_t portfolio)
    {
        // COUNT(*) gives one row even when nothing matches, so the field can be read without a
        // check for the end.
        return library()
            .openQuery(QStringLiteral("SELECT COUNT(*) FROM PortfolioShares WHERE PortfolioID = ?"),
                       {rt::Variant(portfolio)})
            .field(0)
            .toLong();
    }

    std::int32_t growth = 0;
    std::int32_t income = 0;
};

TEST_F(Deleting, TheQuestionTellsOfTheHoldingsOnlyWhenThereAreAny)
{
    const std::int32_t empty = AddPortfolio(library(), QStringLiteral("Empty"));
    // One No for each of the two questions; both calls must report that nothing was deleted.
    messages.script({MessageAnswer::No, MessageAnswer::No});
    EXPECT_FALSE(manager.DeletePortfolioByID(growth));
    EXPECT_FALSE(manager.DeletePortfolioByID(empty));
    ASSERT_EQ(messages.calls().size(), 2u);
    // Growth has holdings, so its text carries the extra line about share information and the note
    // that the stocks remain. The text for the empty portfolio below has neither.
    EXPECT_EQ(messages.calls()[0].text,
              QStringLiteral("Are you certain you want to delete the portfolio: Growth?\r"
                             "All share information will be deleted for this portfolio. \r"
                             "  Yes - will delete the portfolio.  All share information will be deleted.  The stocks "
                             "will remain in the stock library.\r"
                             "  No - will cancel this command leaving the portfolio intact."));
    EXPECT_EQ(messages.calls()[1].text,
              QStringLiteral("Are you certain you want to delete the portfolio: Empty?\r"
                             "  Yes - will delete the portfolio.  \r"
                             "  No - will cancel this command leaving the portfolio intact."));
    EXPECT_EQ(messages.calls()[0].title, QStringLiteral("Delete Portfolio"));
    EXPECT_EQ(messages.calls()[0].buttons, MessageButtons::YesNo);
    // Growth, Income and Empty are all still there after two refusals.
    EXPECT_EQ(count("Portfolios"), 3);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(Deleting, YesDeletesThePortfolioWithItsHoldingsOnly)
{
    messages.script({MessageAnswer::Yes});
    EXPECT_TRUE(manager.DeletePortfolioByID(growth));
    EXPECT_EQ(holdingsOf(growth), 0);
    // Income's holding of Ashgrove survives, although Growth held the same company.
    EXPECT_EQ(holdingsOf(income), 1);
    EXPECT_EQ(count("Company"), 2); // the stocks stay in the library
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].tag, QStringLiteral("Delete"));
    EXPECT_EQ(recorder.events[0]["PortfolioId"].toLong(), growth);
}

TEST_F(Deleting, AFailingDeleteRollsBackFiresNothingAndSaysSo)
{
    // Lets the holdings be deleted but stops the delete of the portfolio row itself. ABORT undoes
    // only the statement that failed, so the earlier delete of the holdings comes back only if
    // both run in one transaction that is rolled back. As a TEMP trigger it belongs to this
    // connection and is not written to the library file.
    library().connection().exec(QStringLiteral("CREATE TEMP TRIGGER refuse_portfolio_delete BEFORE DELETE ON "
                                               "Portfolios BEGIN SELECT RAISE(ABORT, 'injected failure'); END"));
    messages.script({MessageAnswer::Yes});
    EXPECT_FALSE(manager.DeletePortfolioByID(growth));
    EXPECT_EQ(holdingsOf(growth), 2) << "the holdings deleted first come back";
    EXPECT_EQ(count("Portfolios"), 2);
    EXPECT_TRUE(recorder.events.empty());
    // The first message is the question answered with Yes, the second the report of the failure.
    ASSERT_EQ(messages.calls().size(), 2u);
    const QString text = messages.last().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("An error occurred.  "))) << text.toStdString();
    // The database's own error text must appear between the fixed opening and ending.
    EXPECT_TRUE(text.contains(QStringLiteral("injected failure"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("  Portfolio was not deleted!"))) << text.toStdString();
    EXPECT_EQ(messages.last().title, QStringLiteral("No Action"));
    EXPECT_EQ(messages.last().buttons, MessageButtons::OKCancel);
}

} // namespace
