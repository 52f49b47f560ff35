// The search links of the company windows' Internet Company Research menu.

#include "FakeExchangeService.h"
#include "RegistrySupport.h"

namespace {

class SearchLinks : public Registry {
protected:
    SearchLinks()
    {
        // The $* marks stay in the stored links; GetSearchUrl hands them out unreplaced.
        web.searchLinks = {{QStringLiteral("Filings"), QStringLiteral("http://filings.example/?t=$*")},
                        {QStringLiteral("Quote"), QStringLiteral("http://quotes.example/q?s=$*")}};
    }

    // Each call opens a further imported window, since menus are filled per window and the tests
    // need several of them.
    FakeCompanyWindow& newWindow()
    {
        CompanyWindow* w = registry.GetNewCompanyFromTRS(importedStudy(QStringLiteral("IMP")));
        return fake(w);
    }

    FakeExchangeService exchange;
    // Built from exchange, so it has to be declared after it.
    FakeWebLinks web{exchange};
};

TEST_F(SearchLinks, TheMenuGetsOneItemPerLinkAndTheLinksLoadOnce)
{
    FakeCompanyWindow& first = newWindow();
    // The first call loads the links, sets the flag and fills the menu of the window it is given.
    // Later calls find the flag set and only fill the menu.
    registry.FixInternetMenu(first);
    EXPECT_TRUE(registry.SearchURLsInited);
    ASSERT_EQ(first.searchMenus.size(), 1u);
    EXPECT_EQ(first.searchMenus[0], QStringList({"Filings", "Quote"}));

    FakeCompanyWindow& second = newWindow();
    registry.FixInternetMenu(second);
    EXPECT_EQ(web.queries, 1) << "loaded links are kept";
    EXPECT_EQ(second.searchMenus.at(0), QStringList({"Filings", "Quote"}));

    struct Case {
        std::int16_t index;
        QString url;
    };
    // Positions count from 1, as the two links show. 0, a negative index and one past the end give
    // an empty string.
    const Case cases[] = {{1, QStringLiteral("http://filings.example/?t=$*")},
                          {2, QStringLiteral("http://quotes.example/q?s=$*")},
                          {0, QString()},
                          {3, QString()},
                          {-1, QString()}};
    for (const Case& c : cases)
        EXPECT_EQ(registry.GetSearchUrl(c.index), c.url) << c.index;
}

TEST_F(SearchLinks, ClearedLinksReloadForTheNextWindowOnly)
{
    FakeCompanyWindow& first = newWindow();
    registry.FixInternetMenu(first);
    web.searchLinks = {{QStringLiteral("News"), QStringLiteral("http://news.example/$1/$*")}};
    // Clearing the flag is what makes the next window read the links again; changing the database
    // alone would not.
    registry.SearchURLsInited = false;

    FakeCompanyWindow& second = newWindow();
    registry.FixInternetMenu(second);
    EXPECT_EQ(web.queries, 2);
    EXPECT_EQ(second.searchMenus.at(0), QStringList({"News"}));
    EXPECT_EQ(first.searchMenus.size(), 1u) << "an earlier window keeps its menu";
    EXPECT_EQ(registry.GetSearchUrl(1), QStringLiteral("http://news.example/$1/$*"));
    // The reload replaces the old list. With one link left, position 2 is empty instead of still
    // holding the earlier quote link.
    EXPECT_EQ(registry.GetSearchUrl(2), QString());
}

TEST_F(SearchLinks, AnUnavailableDatabaseHidesTheMenuAndTheNextWindowTriesAgain)
{
    web.available = false;
    FakeCompanyWindow& first = newWindow();
    registry.FixInternetMenu(first);
    // The flag stays false after a failed load, so the next window makes a new attempt.
    EXPECT_FALSE(registry.SearchURLsInited);
    EXPECT_EQ(first.searchMenus.at(0), QStringList()) << "no names: the menu is hidden";

    FakeCompanyWindow& second = newWindow();
    registry.FixInternetMenu(second);
    // Failed attempts are counted too, one for each window.
    EXPECT_EQ(web.opens, 2);

    web.available = true;
    FakeCompanyWindow& third = newWindow();
    registry.FixInternetMenu(third);
    EXPECT_TRUE(registry.SearchURLsInited);
    EXPECT_EQ(third.searchMenus.at(0), QStringList({"Filings", "Quote"}));
}

TEST_F(SearchLinks, UpdateUrlsOnAnUnavailableDatabaseDropsTheLinksButKeepsTheFlag)
{
    // Loads the links without any window, which accounts for the single query expected at the end.
    registry.UpdateURLs();
    ASSERT_TRUE(registry.SearchURLsInited);
    web.available = false;
    registry.UpdateURLs();
    EXPECT_TRUE(registry.SearchURLsInited) << "unchanged";
    // The flag still says loaded although the list is empty, so it does not prove that there are
    // links.
    EXPECT_EQ(registry.GetSearchUrl(1), QString());
    EXPECT_EQ(web.queries, 1) << "a database that does not open is not read";
}

TEST_F(SearchLinks, WithoutAWebLinksServiceThereAreNoLinks)
{
    // No link database at all has the same outcome as one that does not open: no flag and an empty
    // menu.
    exchange.linkDatabase = nullptr;
    FakeCompanyWindow& w = newWindow();
    registry.FixInternetMenu(w);
    EXPECT_FALSE(registry.SearchURLsInited);
    EXPECT_EQ(w.searchMenus.at(0), QStringList());
}

} // namespace
