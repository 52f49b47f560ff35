/*
 * Tests the web links menu as plain data, with no window involved. Settings and query links go
 * into BuildWebLinkItems, and the resulting list is judged by its captions, by what
 * WebLinkItemVisible lets through and by the action WebLinkClicked returns. Both of those
 * functions take an item's index beside the item, so positions in the list matter as well as
 * contents.
 */
#include "shell/WebLinksMenu.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

QStringList captionsOf(const QList<WebLinkItem>& items)
{
    QStringList captions;
    for (const WebLinkItem& item : items)
        captions << item.caption;
    return captions;
}

// Asks with the index in the full list; counting only the visible items would shift the positions
// WebLinkItemVisible is given.
QStringList visibleCaptions(const QList<WebLinkItem>& items, bool companyActive)
{
    QStringList captions;
    for (int i = 0; i < items.size(); ++i) {
        if (WebLinkItemVisible(i, items[i], companyActive))
            captions << items[i].caption;
    }
    return captions;
}

// Filings carries the $* mark that a ticker replaces, while News has none and so can open without
// a company.
const QList<WebLinksService::SearchLink> QueryLinks{
    {"Filings", "https://filings.example.com/q?t=$*"},
    {"News", "https://news.example.com/"},
};

struct BuildCase {
    bool showClub;
    const char* brokerUrl;
    bool databaseOpens;
    QStringList captions;
};

TEST(WebLinksMenu, ItemsFollowTheSettingsAndTheQueryLinks)
{
    // These four lead each expected list. A broker URL of "Empty" adds no broker item, and the
    // second separator comes only after a club or broker item, so with neither of them "Open
    // Company URL" follows the first "-" directly.
    const QStringList fixed{"Manage Web Links", "Harrowgate", "Ambrel", "-"};
    const std::vector<BuildCase> cases{
        {false, "Empty", false, fixed + QStringList{"Open Company URL"}},
        {false, "Empty", true, fixed + QStringList{"Open Company URL", "Filings", "News"}},
        {true, "Empty", true, fixed + QStringList{"Club", "-", "Open Company URL", "Filings", "News"}},
        {false, "https://broker.example.com/", false, fixed + QStringList{"Online Broker", "-", "Open Company URL"}},
        {true, "https://broker.example.com/", false,
         fixed + QStringList{"Club", "Online Broker", "-", "Open Company URL"}},
    };
    for (const BuildCase& c : cases) {
        WebLinkSettings settings{c.showClub, "Club", "https://club.example.com/", QString::fromUtf8(c.brokerUrl)};
        // nullopt stands for a database that did not open: the query links drop out, but "Open
        // Company URL" must remain.
        const auto links = c.databaseOpens ? std::optional(QueryLinks) : std::nullopt;
        const QList<WebLinkItem> items = BuildWebLinkItems(settings, links);
        EXPECT_EQ(captionsOf(items), c.captions) << c.showClub << " " << c.brokerUrl << " " << c.databaseOpens;
        EXPECT_EQ(captionsOf(BuildWebLinkItems(settings, links)), c.captions) << "the same every time";
    }
}

TEST(WebLinksMenu, CompanyItemsShowOnlyOverACompanyWindow)
{
    const WebLinkSettings settings{true, "Club", "https://club.example.com/", "Empty"};
    const QList<WebLinkItem> items = BuildWebLinkItems(settings, QueryLinks);
    EXPECT_EQ(visibleCaptions(items, true),
              (QStringList{"Manage Web Links", "Harrowgate", "Ambrel", "-", "Club", "-", "Open Company URL",
                           "Filings", "News"}));
    // Without a company window the second separator goes together with "Open Company URL" and
    // Filings, so no stray line is left between Club and News.
    EXPECT_EQ(visibleCaptions(items, false),
              (QStringList{"Manage Web Links", "Harrowgate", "Ambrel", "-", "Club", "News"}));
}

TEST(WebLinksMenu, ClicksChooseWhatOpens)
{
    const QList<WebLinkItem> items = BuildWebLinkItems({}, QueryLinks);
    // Default settings give neither club nor broker, so the fixed items fill positions 0 to 3 and
    // the company items start at 4.
    const int companyUrl = 4;
    const int filings = 5;
    const int news = 6;
    EXPECT_EQ(WebLinkClicked(0, items[0], {}).kind, WebLinkAction::ManageWebLinks);
    EXPECT_EQ(WebLinkClicked(companyUrl, items[companyUrl], QStringLiteral("AGI")).kind,
              WebLinkAction::OpenCompanyUrl);
    // The digit at the end of the ticker is dropped before it replaces $*: BRK2 gives t=BRK.
    const WebLinkAction expanded = WebLinkClicked(filings, items[filings], QStringLiteral("BRK2"));
    EXPECT_EQ(expanded.kind, WebLinkAction::OpenAddress);
    EXPECT_EQ(expanded.address, QStringLiteral("https://filings.example.com/q?t=BRK"));
    EXPECT_EQ(WebLinkClicked(filings, items[filings], QString()).kind, WebLinkAction::Nothing)
        << "no ticker to put in";
    const WebLinkAction plain = WebLinkClicked(news, items[news], QString());
    EXPECT_EQ(plain.address, QStringLiteral("https://news.example.com/"));
    EXPECT_EQ(WebLinkClicked(1, items[1], {}).address, HarrowgateAddress);
}

} // namespace
