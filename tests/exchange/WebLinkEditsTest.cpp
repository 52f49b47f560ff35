// The checks and edits behind the web-links windows, over a real Urldb.mdb.

#include "exchange/UrlDb.h"
#include "exchange/WebLinkEdits.h"

#include "FakeMessageService.h"
#include "QtPrinters.h"
#include "TempHome.h"
#include "frame/clsEventMgr.h"
#include "frame/clsStrPass.h"
#include "platform/db/Database.h"
#include "workspace/clsCompanies.h"

#include <gtest/gtest.h>

using namespace weblinks;

namespace {

// The texts are compared whole, so a changed wording in the checks has to be changed here too.
const QString UrlMessage = QStringLiteral("Please provide a URL for this entry");
const QString NameMessage = QStringLiteral("Please provide a Name for this company or URL");
const QString NameQuotesMessage =
    QStringLiteral("You have used both Single and Double Quotes in the name field, only one or the other is permitted.");
const QString UrlQuotesMessage =
    QStringLiteral("You have used both Single and Double Quotes in the URL, only one or the other is permitted.");
const QString DuplicateMessage =
    QStringLiteral("This Name already exists in the URL database.  Please modifiy the name to make it unique.");

// Every test starts with four links: the two defaults, a favourite without a ticker and a company
// link with one. Their ids are kept for the edits.
class WebLinkEditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenUrlDb());
        favourite = save(QStringLiteral("Bob's Charts"), QString(), QStringLiteral("https://charts.example/"));
        company = save(QStringLiteral("Ashgrove"), QStringLiteral("AGI"), QStringLiteral("https://ashgrove.example/"));
        notices = messages.calls().size(); // the new database's notice
    }
    void TearDown() override { CloseUrlDb(); }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a save
    // the record holds the id of the row.
    std::int32_t save(const QString& name, const QString& ticker, const QString& url)
    {
        clsStrPass link;
        link.strResult = name;
        link.strResult2 = ticker;
        link.strResult3 = url;
        EXPECT_TRUE(SaveUrl(link));
        return link.lngResult;
    }

    TempHome home;
    FakeMessageService messages;
    std::int32_t favourite = 0;
    std::int32_t company = 0;
    std::size_t notices = 0;
};

struct EntryCase {
    const char* name;
    const char* url;
    bool editsFavourite; // the entries are those of the stored favourite
    // Empty when the entries pass.
    QString message;
};

TEST_F(WebLinkEditsTest, OnlyTheLastFailingCheckSpeaks)
{
    const std::vector<EntryCase> cases{
        {"News", "https://news.example/", false, {}},
        {"News", "http://", false, UrlMessage},
        {"", "HTTP://", false, UrlMessage},
        {"News", "  ", false, UrlMessage},
        {"   ", "https://news.example/", false, NameMessage},
        {"a'b\"c", "", false, UrlMessage},
        {"a'b\"c", "https://news.example/", false, NameQuotesMessage},
        {"News", "https://x.example/?a='1'&b=\"2\"", false, UrlQuotesMessage},
        {"", "https://x.example/?a='1'&b=\"2\"", false, NameMessage},
        {"BOB'S CHARTS", "https://other.example/", false, DuplicateMessage},
        {"ashgrove", "https://other.example/", false, DuplicateMessage},
        {"Bob's Charts", "https://charts.example/new", true, {}},
        {"bob's charts", "https://charts.example/", true, {}},
        {"Ashgrove", "https://charts.example/", true, DuplicateMessage},
    };
    for (const EntryCase& c : cases) {
        // The id tells the duplicate check which row is being edited. "bob's charts" passes with
        // the favourite's own id but is a duplicate with 0, and "Ashgrove" is refused even for the
        // favourite because it belongs to another row.
        const LinkEntries entries{QString::fromUtf8(c.name), QString(), QString::fromUtf8(c.url),
                                  c.editsFavourite ? favourite : 0};
        EXPECT_EQ(CheckLinkEntries(entries), c.message) << c.name << " " << c.url;
    }
    // The check only returns its text; showing it is left to the caller, so the count is still
    // that of the set-up.
    EXPECT_EQ(messages.calls().size(), notices);
}

// Renaming the table makes every statement on URLS fail while the database itself stays open.
TEST_F(WebLinkEditsTest, AFailingDuplicateLookUpCountsAsADuplicate)
{
    UrlDb().execute(QStringLiteral("ALTER TABLE URLS RENAME TO Gone"));
    // No link is called "Fresh", so this message can come only from the failed look-up. When
    // uniqueness cannot be confirmed, the entry is refused.
    EXPECT_EQ(CheckLinkEntries({QStringLiteral("Fresh"), QString(), QStringLiteral("https://a.example/"), 0}),
              DuplicateMessage);
    // The look-up fails without a value, while the failed delete returns false and tells the user.
    EXPECT_EQ(LinkUrl(company), std::nullopt);
    EXPECT_FALSE(DeleteLink(company));
    EXPECT_EQ(messages.last().text, QStringLiteral("Internet address was not deleted"));
    UrlDb().execute(QStringLiteral("ALTER TABLE Gone RENAME TO URLS"));
}

// Deleting clears the registry's flag as a save does, but unlike a save it sends no
// URLUpdateEvent. A window that waits for that event will not hear of the deletion.
TEST_F(WebLinkEditsTest, DeletingALinkMakesTheRegistryReloadWithoutAnEvent)
{
    clsCompanies registry;
    setCompanies(&registry);
    clsEventMgr bus;
    setEventMgr(&bus);
    int events = 0;
    clsEvent::Subscription subscription = bus.GetEventHandleFromId(QStringLiteral("URLUpdateEvent"))
                                              ->notification.connect(
                                                  [&](const QString&, const rt::Variant&) { ++events; });
    // Set after the fixture's own saves, so that only the delete can clear it.
    registry.SearchURLsInited = true;

    EXPECT_EQ(LinkUrl(favourite), QStringLiteral("https://charts.example/"));
    EXPECT_TRUE(DeleteLink(favourite));
    EXPECT_EQ(LinkUrl(favourite), std::nullopt);
    EXPECT_EQ(LinkUrl(company), QStringLiteral("https://ashgrove.example/")) << "only that link goes";
    EXPECT_FALSE(registry.SearchURLsInited);
    EXPECT_EQ(events, 0);
    // A delete that succeeds shows no message.
    EXPECT_EQ(messages.calls().size(), notices);
    // Both objects are locals, so the global pointers to them are cleared before they are
    // destroyed.
    setEventMgr(nullptr);
    setCompanies(nullptr);
}

// Needs no database: the rules work on their arguments alone. The ticker decides the tab, and a
// notice is due only when that tab differs from the one passed in; where they agree the text is
// empty.
TEST(WebLinkRules, ANewLinkGoesToTheTabOfItsTicker)
{
    EXPECT_EQ(TabOfLink(QStringLiteral("AGI")), Tab::Companies);
    EXPECT_EQ(TabOfLink(QString()), Tab::Favorites);
    EXPECT_EQ(PlacementNotice(QStringLiteral("AGI"), Tab::Favorites),
              QStringLiteral("The URL entry had a ticker so it was added to the Company Tab"));
    EXPECT_EQ(PlacementNotice(QString(), Tab::Companies),
              QStringLiteral("The URL had no ticker so it was added to the Favorites Tab"));
    EXPECT_EQ(PlacementNotice(QStringLiteral("AGI"), Tab::Companies), QString());
    EXPECT_EQ(PlacementNotice(QString(), Tab::Favorites), QString());
}

TEST(WebLinkRules, OnlyWebAddressesWithoutTickerCodesOpen)
{
    const QString companySpecific = QStringLiteral(
        "This URL appears to be a company-specific URL and must be opened from the company screen.");
    const QString refused = QStringLiteral("Only web addresses that begin with http:// or https:// can be opened.");
    // An empty text stands for an address that may be opened.
    const std::vector<std::pair<const char*, QString>> cases{
        {"https://charts.example/", {}},
        {"HTTP://charts.example/a?b=1", {}},
        {" http://charts.example/ ", {}},
        {"http://quotes.example/q?s=$*", companySpecific},
        {"file:///etc/passwd", refused},
        {"javascript:alert(1)", refused},
        {"/usr/bin/xterm", refused},
        {"ftp://files.example/", refused},
        {"http://", refused},
        {"charts.example", refused},
    };
    for (const auto& [url, message] : cases) {
        const Opening opening = OpeningOf(QString::fromUtf8(url));
        // The two results go together: an address opens exactly when there is no message.
        EXPECT_EQ(opening.open, message.isEmpty()) << url;
        EXPECT_EQ(opening.message, message) << url;
    }
}

} // namespace
