// How the portfolio overview answers the bus events.

#include "portfolio/OverviewEvents.h"

#include "frame/clsCollector.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Wraps one id under the given key in a collector, the form in which the portfolio events carry
// their parameter. The key matters, because the cases use different names for the id.
rt::Variant bag(const char* key, std::int32_t id)
{
    auto parms = std::make_shared<clsCollector>();
    parms->item(QString::fromLatin1(key), rt::Variant(id));
    return rt::Variant(rt::ObjectRef(parms));
}

// An event tag, its parameter and the reaction expected while portfolio 4 is shown.
struct PortfolioCase {
    const char* tag;
    rt::Variant parameter;
    OverviewReaction reaction;
};

TEST(OverviewEvents, PortfolioEventsCloseOrRetitleOnlyForTheShownPortfolioAndRelistForAnyOther)
{
    constexpr std::int32_t shown = 4;
    // Update and Delete depend on whether the id is the shown one. ChangeHoldings refreshes even
    // for portfolio 9, a Delete without an id only relists, and AlertResolved is ignored even for
    // portfolio 4.
    const PortfolioCase cases[] = {
        {"ChangeHoldings", bag("PortID", 9), OverviewReaction::Refresh},
        {"Update", bag("PortID", 4), OverviewReaction::Retitle},
        {"Update", bag("PortID", 9), OverviewReaction::Relist},
        // The manager fires the id as "PortfolioId".
        {"Delete", bag("PortfolioId", 4), OverviewReaction::Close},
        {"Delete", bag("PortfolioId", 9), OverviewReaction::Relist},
        {"Delete", rt::Variant::missing(), OverviewReaction::Relist},
        {"Add", bag("Id", 11), OverviewReaction::Relist},
        {"AlertResolved", bag("PortID", 4), OverviewReaction::Ignore},
    };
    for (const PortfolioCase& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(PortfolioEventReaction(QString::fromLatin1(c.tag), c.parameter, shown), c.reaction);
    }
}

TEST(OverviewEvents, CompanyUpdatesRefreshOnlyForHeldCompanies)
{
    // Counts the lookups, so the test can also tell when the question was not asked.
    int asked = 0;
    const auto heldHere = [&asked](std::int32_t companyID) {
        ++asked;
        return companyID == 12;
    };
    const QString tag = QStringLiteral("UpdateCompanyData");
    EXPECT_EQ(StockLibraryEventReaction(tag, rt::Variant(12), heldHere), OverviewReaction::Refresh);
    EXPECT_EQ(StockLibraryEventReaction(tag, rt::Variant(13), heldHere), OverviewReaction::Ignore);
    EXPECT_EQ(asked, 2);
    // Without a company id there is nothing to look up, so the answer is to refresh.
    EXPECT_EQ(StockLibraryEventReaction(tag, rt::Variant::missing(), heldHere), OverviewReaction::Refresh);
    EXPECT_EQ(StockLibraryEventReaction(QStringLiteral("AddRemoveCompany"), rt::Variant(12), heldHere),
              OverviewReaction::Ignore);
    // Still two: neither the missing id nor the other tag led to a lookup, although company 12 is
    // held.
    EXPECT_EQ(asked, 2);
}

TEST(OverviewEvents, TheLibraryBecomingAvailableOrUpdatedReselects)
{
    EXPECT_EQ(DatabaseEventReaction(QStringLiteral("Available")), OverviewReaction::Reselect);
    EXPECT_EQ(DatabaseEventReaction(QStringLiteral("Updated")), OverviewReaction::Reselect);
    // A tag other than the two above leaves the selection alone.
    EXPECT_EQ(DatabaseEventReaction(QStringLiteral("Closed")), OverviewReaction::Ignore);
}

} // namespace
