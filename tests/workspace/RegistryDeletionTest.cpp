// Deleting library companies: the rows go in one transaction, a failing library leaves
// every table as it was, and open or locked companies are refused.

#include "RegistrySupport.h"

#include "frame/clsEvent.h"
#include "frame/clsEventMgr.h"

#include "platform/db/Connection.h"

namespace {

// Adds two portfolios to the library: bwf() is held by both and damc() by Income alone, so a
// deletion can be checked against another company's holding. The tags sent with the library event
// collect in tags, in order.
class Deletion : public Registry {
protected:
    Deletion()
    {
        setEventMgr(&bus);
        event = bus.GetEventHandleFromId(rt::Variant(QStringLiteral("StockLibraryEvent")));
        subscription = event->notification.connect(
            [this](const QString& tag, const rt::Variant&) { tags << tag; });
        db::Database& library = *built.database;
        growth = AddPortfolio(library, QStringLiteral("Growth"));
        income = AddPortfolio(library, QStringLiteral("Income"));
        AddHolding(library, growth, bwf(), 10);
        AddHolding(library, income, bwf(), 5);
        AddHolding(library, income, damc(), 5);
        library.execute(QStringLiteral("INSERT INTO Notes (Companyid, note) VALUES (?, 'kept apart')"), {bwf()});
    }
    ~Deletion() override
    {
        // bus is a member and goes only after this body has run, so the subscription, the handle
        // and the manager pointer are given up here while it still exists.
        subscription.reset();
        event.reset();
        setEventMgr(nullptr);
    }

    // Rows of the company in each table it is deleted from.
    QList<std::int64_t> rowsOf(std::int32_t id) const
    {
        QList<std::int64_t> counts;
        // This order fixes the indexes used in the tests: 0 is Annual, 3 is Notes and 4 is
        // PortfolioShares.
        for (const char* table : {"Annual", "Quarterly", "Prices", "Notes", "PortfolioShares", "Company"}) {
            // A table name cannot be bound as a parameter, so it is put into the statement's text,
            // while the id is bound.
            db::Snapshot rows = built.database->openQuery(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CompanyID = ?").arg(QLatin1String(table)), {id});
            counts << rows.field(0).toLong();
        }
        return counts;
    }

    clsEventMgr bus;
    std::shared_ptr<clsEvent> event;
    clsEvent::Subscription subscription;
    QStringList tags;
    std::int32_t growth = 0;
    std::int32_t income = 0;
};

const QList<std::int64_t> NoRows{0, 0, 0, 0, 0, 0};

TEST_F(Deletion, ACompanyHeldByTwoPortfoliosIsNamedInTheQuestionAndGoesWithAllItsRows)
{
    const QList<std::int64_t> before = rowsOf(bwf());
    // Without rows to begin with, the zeros after the deletion would prove nothing.
    ASSERT_GT(before.at(0), 0);
    ASSERT_EQ(before.at(3), 1);
    ASSERT_EQ(before.at(4), 2);
    messages.script({MessageAnswer::Yes});
    EXPECT_TRUE(registry.QueryDeleteCompany(bwf()));
    ASSERT_EQ(messages.calls().size(), 1u);
    const MessageRequest question = messages.calls().front();
    EXPECT_EQ(question.text, QStringLiteral("This copy of Birchwood Foods is included in the these portfolios:\r\r"
                                            "\tGrowth\r\n\tIncome\r\n\r\r"
                                            "  Yes - Will delete this TRS and all its data.\r"
                                            "  No - Cancels this action and leaves the company data intact."));
    EXPECT_EQ(question.title, QStringLiteral("Delete Company?"));
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    EXPECT_EQ(rowsOf(bwf()), NoRows);
    EXPECT_EQ(rowsOf(damc()).at(4), 1) << "another company's holding stays";
    // One tag for the company, although two portfolios lose a holding.
    EXPECT_EQ(tags, QStringList{QStringLiteral("AddRemoveCompany")});
}

TEST_F(Deletion, NoKeepsTheCompanyAndACompanyWithoutHoldingsIsAskedPlainly)
{
    const QList<std::int64_t> before = rowsOf(agi());
    // agi() starts out locked, and a locked company is refused before the question is asked.
    built.database->execute(QStringLiteral("UPDATE Company SET DataLocked = 0 WHERE CompanyId = ?"), {agi()});
    messages.script({MessageAnswer::No});
    EXPECT_FALSE(registry.QueryDeleteCompany(agi()));
    EXPECT_EQ(messages.last().text, QStringLiteral("Are you sure you want to delete Ashgrove Instruments?\r\r"
                                                   "  Yes - Will delete this TRS and all its data.\r"
                                                   "  No - Cancels this action and leaves the company data intact."));
    EXPECT_EQ(rowsOf(agi()), before);
    EXPECT_TRUE(tags.isEmpty());
}

TEST_F(Deletion, LockedAndOpenCompaniesAreRefused)
{
    const QList<std::int64_t> locked = rowsOf(agi());
    // QueryDeleteCompany and DeleteCompany both refuse a locked company, each with its own
    // wording, so calling DeleteCompany directly does not get past the lock. No answer is scripted
    // because no question comes up.
    EXPECT_FALSE(registry.QueryDeleteCompany(agi()));
    EXPECT_EQ(messages.last().text, QStringLiteral("Ashgrove Instruments is locked and will not be deleted.  Unlock "
                                                   "the data first if you want to delete this company."));
    EXPECT_EQ(messages.last().title, QStringLiteral("Attempt to delete locked company!"));
    EXPECT_FALSE(registry.DeleteCompany(agi()));
    EXPECT_EQ(messages.last().text, QStringLiteral("Ashgrove Instruments is locked and will not be deleted.  Unlock "
                                                   "the data screen for this company in order to delete it."));
    EXPECT_EQ(rowsOf(agi()), locked);

    registry.OpenCompanyFormById(bwf());
    FakeCompanyWindow& window = fake(registry.GetOpenCompanybyIdOrTicker(bwf()));
    // Taken after the window was opened, so the one extra showing counted below comes from the
    // refusal.
    const int shows = window.shows;
    const QList<std::int64_t> open = rowsOf(bwf());
    EXPECT_FALSE(registry.QueryDeleteCompany(bwf()));
    EXPECT_EQ(messages.last().text, QStringLiteral("Birchwood Foods is in an active window.  Please close it first!"));
    EXPECT_EQ(window.shows, shows + 1) << "the window comes forward";
    EXPECT_FALSE(registry.DeleteChosenCompany(bwf()));
    EXPECT_EQ(rowsOf(bwf()), open);

    EXPECT_TRUE(registry.DeleteChosenCompany(damc())) << "a closed company goes";
    EXPECT_EQ(rowsOf(damc()), NoRows);
    // A single tag, from damc(): the refusals before it sent none.
    EXPECT_EQ(tags, QStringList{QStringLiteral("AddRemoveCompany")});
}

TEST_F(Deletion, AStatementThatKeepsFailingLeavesEveryTableAsItWas)
{
    // The trigger fires when a holding row is about to go, and bwf() has two. ABORT undoes the
    // failing statement alone and leaves the transaction open, so rows deleted earlier come back
    // only through a rollback. A TEMP trigger belongs to its connection, so the deletion has to
    // run on this same one.
    built.database->connection().exec(QStringLiteral(
        "CREATE TEMP TRIGGER refuse_delete BEFORE DELETE ON PortfolioShares BEGIN "
        "SELECT RAISE(ABORT, 'injected failure'); END"));
    const QList<std::int64_t> before = rowsOf(bwf());
    // Yes answers the question, so the last message seen below is the report of the failure.
    messages.script({MessageAnswer::Yes});
    EXPECT_FALSE(registry.QueryDeleteCompany(bwf()));
    EXPECT_EQ(messages.last().text, QStringLiteral("An error occurred.  Company was not deleted!"));
    EXPECT_EQ(rowsOf(bwf()), before) << "the annual, quarterly, price and note rows came back";
    EXPECT_TRUE(tags.isEmpty());
}

} // namespace
