// The web-links service over Urldb.mdb, and the registry's links going stale on a save.

#include "exchange/UrlDb.h"
#include "exchange/UrlDbWebLinks.h"

#include "FakeMessageService.h"
#include "QtPrinters.h"
#include "TempHome.h"
#include "frame/clsEventMgr.h"
#include "frame/clsStrPass.h"
#include "platform/db/Database.h"
#include "platform/runtime/Convert.h"
#include "workspace/clsCompanies.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class WebLinks : public ::testing::Test {
protected:
    // The service works on the same open database as the free functions, so closing it here ends
    // both before the temporary home is removed.
    void TearDown() override { CloseUrlDb(); }

    // A failing ASSERT leaves only this helper; the test that called it goes on and is marked as
    // failed.
    static void save(const QString& name, const QString& ticker, const QString& url)
    {
        clsStrPass link;
        link.strResult = name;
        link.strResult2 = ticker;
        link.strResult3 = url;
        ASSERT_TRUE(SaveUrl(link));
    }

    static QStringList namesOf(const QList<WebLinksService::SearchLink>& links)
    {
        QStringList names;
        for (const auto& link : links)
            names << link.name;
        return names;
    }

    TempHome home;
    FakeMessageService messages;
    UrlDbWebLinks service;
};

// What counts is a code such as $1 or $* in the URL, not a $ in the name. "News" and "Acme Corp"
// have no code and are left out; the new "Charts $" joins the two default links and sorts before
// them.
TEST_F(WebLinks, QueryLinksAreTheLinksWithTickerCodesOrderedByName)
{
    ASSERT_TRUE(service.openUrlDb());
    save(QStringLiteral("News"), QString(), QStringLiteral("http://news.example")); // a favourite
    save(QStringLiteral("Charts $"), QString(), QStringLiteral("http://charts.example/$1/$*"));
    save(QStringLiteral("Acme Corp"), QStringLiteral("ACME"), QStringLiteral("http://acme.example"));

    const std::optional<QList<WebLinksService::SearchLink>> links = service.queryLinks();
    // Must hold before the list is used, since an empty optional means that the links could not be
    // read.
    ASSERT_TRUE(links);
    EXPECT_EQ(namesOf(*links),
              QStringList({"Charts $", "FreeEDGAR Company SEC filings", "Yahoo! FINANCE Stock Price Quote"}));
    EXPECT_EQ(links->at(0).url, QStringLiteral("http://charts.example/$1/$*"));
    EXPECT_EQ(links->at(2).url, QStringLiteral("http://finance.yahoo.com/q?s=$*&d=t"));
}

// The row is written with the free function and read through the service, which shows that both
// use one database. "AGI12" is cut to "AGI". A ticker without a row gives no value at all, where
// GetCompanyUrl gives an empty text.
TEST_F(WebLinks, CompanyUrlIsTheRowOfTheTickerWithoutTrailingDigits)
{
    ASSERT_TRUE(SetCompanyUrl(QStringLiteral("AGI"), QStringLiteral("Ashgrove"), QStringLiteral("http://agi.example")));
    EXPECT_EQ(service.companyUrl(QStringLiteral("AGI")), std::optional<QString>(QStringLiteral("http://agi.example")));
    EXPECT_EQ(service.companyUrl(QStringLiteral("AGI12")), std::optional<QString>(QStringLiteral("http://agi.example")));
    EXPECT_EQ(service.companyUrl(QStringLiteral("BWF")), std::nullopt);
}

TEST_F(WebLinks, SettingACompanyUrlAddsChangesAndDeletesItsRow)
{
    // The ticker ends in a letter, so nothing is cut and the SQL below can look for "BRK_B" as it
    // stands.
    ASSERT_TRUE(service.setCompanyUrl(QStringLiteral("BRK_B"), QStringLiteral("Berkshire"), QStringLiteral("http://a")));
    EXPECT_EQ(service.companyUrl(QStringLiteral("BRK_B")), std::optional<QString>(QStringLiteral("http://a")));
    // A query link under the same ticker becomes the company's own link.
    UrlDb().execute(QStringLiteral("UPDATE URLS SET Query = ? WHERE Ticker = ?"), {rt::Variant(true), rt::Variant("BRK_B")});
    // The row was turned into a query link by hand just before. Setting the URL has to find that
    // row, replace its address and clear Query, not add a second row.
    ASSERT_TRUE(service.setCompanyUrl(QStringLiteral("BRK_B"), QStringLiteral("Berkshire"), QStringLiteral("http://b")));
    db::Snapshot row = UrlDb().openQuery(QStringLiteral("SELECT Name, URL, Query FROM URLS WHERE Ticker = ?"),
                                         {rt::Variant("BRK_B")});
    // Exactly one row shows that the link was changed in place.
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.field(0), rt::Variant("Berkshire"));
    EXPECT_EQ(row.field(1), rt::Variant("http://b"));
    EXPECT_FALSE(rt::CBool(row.field(2)));

    // An empty URL removes the row, so the look-up below finds nothing.
    ASSERT_TRUE(service.setCompanyUrl(QStringLiteral("BRK_B"), QStringLiteral("Berkshire"), QString()));
    EXPECT_EQ(service.companyUrl(QStringLiteral("BRK_B")), std::nullopt);
}

TEST_F(WebLinks, ADatabaseThatCannotBeOpenedHasNoLinks)
{
    QFile file(home.file(QStringLiteral("Urldb.mdb")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    // Closing writes out the buffered bytes, so the open sees the full damaged file.
    file.close();

    EXPECT_FALSE(service.openUrlDb());
    // The failure stays distinct from a database without query links, which would give an empty
    // list.
    EXPECT_EQ(service.queryLinks(), std::nullopt);
    EXPECT_EQ(service.companyUrl(QStringLiteral("AGI")), std::nullopt);
    EXPECT_FALSE(service.setCompanyUrl(QStringLiteral("AGI"), QStringLiteral("Ashgrove"), QStringLiteral("http://a")));
    EXPECT_EQ(messages.last().text, QStringLiteral("URL Database was not opened successfully (Unrecognized database "
                                                   "format '") +
                                        file.fileName() + QStringLiteral("'.)"));
}

// SaveUrl has to mark the registry's links as stale before it sends the event. Otherwise a
// listener that reads the links on the event would still get the old ones.
TEST_F(WebLinks, SavingALinkMakesTheRegistryReloadBeforeTheEventGoesOut)
{
    clsCompanies registry;
    setCompanies(&registry);
    clsEventMgr bus;
    setEventMgr(&bus);
    std::vector<bool> initedAtEvent;
    clsEvent::Subscription subscription =
        bus.GetEventHandleFromId(QStringLiteral("URLUpdateEvent"))
            ->notification.connect([&](const QString&, const rt::Variant&) {
                // Reads the flag while the event is being handled; a check after the save alone
                // could not show which came first.
                initedAtEvent.push_back(registry.SearchURLsInited);
            });

    ASSERT_TRUE(OpenUrlDb());
    // Set by hand, as though the links had been loaded, so that the save has something to clear.
    registry.SearchURLsInited = true;
    save(QStringLiteral("Charts"), QString(), QStringLiteral("http://charts.example/$*"));
    EXPECT_FALSE(registry.SearchURLsInited);
    // One element, so one event was sent, and the flag was already false when it arrived.
    EXPECT_EQ(initedAtEvent, std::vector<bool>{false});

    // Only the global pointer is cleared. The local registry lives on, so the listener can still
    // read its flag during the second save.
    setCompanies(nullptr);
    save(QStringLiteral("Other"), QString(), QStringLiteral("http://other.example")); // no registry: no harm
    // The event goes out with or without a registry.
    EXPECT_EQ(initedAtEvent.size(), 2u);
    // The bus is about to go out of scope and must not stay reachable through the global pointer.
    setEventMgr(nullptr);
}

} // namespace
