#include "exchange/UrlDb.h"

#include "FakeMessageService.h"
#include "TempHome.h"
#include "frame/clsEventMgr.h"
#include "frame/clsStrPass.h"
#include "platform/db/Database.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

struct LinkRow {
    QString name, ticker, url;
    bool query;
};

std::vector<LinkRow> allLinks()
{
    db::Snapshot rows = UrlDb().openQuery(QStringLiteral("SELECT Name, Ticker, URL, Query FROM URLS ORDER BY URLID"));
    std::vector<LinkRow> out;
    for (; !rows.eof(); rows.moveNext())
        out.push_back({rows.field(0).toString(), rows.field(1).toString(), rows.field(2).toString(),
                       rows.field(3).toBoolean()});
    return out;
}

clsStrPass link(const QString& name, const QString& ticker, const QString& url, std::int32_t id = 0)
{
    clsStrPass record;
    record.strResult = name;
    record.strResult2 = ticker;
    record.strResult3 = url;
    record.lngResult = id;
    return record;
}

class UrlDbTest : public ::testing::Test {
protected:
    void TearDown() override { CloseUrlDb(); }

    TempHome home;
    FakeMessageService messages;
};

TEST_F(UrlDbTest, FirstOpenCreatesTheFileWithTheDefaultQueryLinks)
{
    ASSERT_TRUE(OpenUrlDb());
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("Urldb.mdb"))));
    ASSERT_EQ(messages.calls().size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Url Database not found, a new one will be created"));
    EXPECT_EQ(messages.last().buttons, MessageButtons::OKCancel);

    const db::TableDef table = UrlDb().tableDef(QStringLiteral("urls"));
    ASSERT_EQ(table.fields.size(), 5u);
    EXPECT_EQ(table.fields[4].name, QStringLiteral("Query"));
    EXPECT_TRUE(table.fields[0].autoIncrement);
    EXPECT_NE(table.index(QStringLiteral("Ticker")), nullptr);

    const std::vector<LinkRow> rows = allLinks();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, QStringLiteral("FreeEDGAR Company SEC filings"));
    EXPECT_EQ(rows[0].url, QStringLiteral("http://www.freeedgar.com/search/CompanyList.asp?Ticker=$*"));
    EXPECT_EQ(rows[1].name, QStringLiteral("Yahoo! FINANCE Stock Price Quote"));
    EXPECT_EQ(rows[1].url, QStringLiteral("http://finance.yahoo.com/q?s=$*&d=t"));
    for (const LinkRow& row : rows) {
        EXPECT_TRUE(row.ticker.isEmpty());
        EXPECT_TRUE(row.query);
    }
}

TEST_F(UrlDbTest, ReopenKeepsWhatIsThere)
{
    ASSERT_TRUE(OpenUrlDb());
    clsStrPass favourite = link(QStringLiteral("News"), QString(), QStringLiteral("http://news.example"));
    ASSERT_TRUE(SaveUrl(favourite));
    CloseUrlDb();
    ASSERT_TRUE(OpenUrlDb());
    ASSERT_TRUE(OpenUrlDb());
    EXPECT_EQ(allLinks().size(), 3u);
    EXPECT_EQ(messages.calls().size(), 1u);
}

TEST_F(UrlDbTest, OldFourColumnFileGetsTheQueryColumnOnce)
{
    ASSERT_TRUE(CreateUrlDb(home.file(QStringLiteral("URLDB.MDB"))));
    ASSERT_TRUE(OpenUrlDb());
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_EQ(UrlDb().tableDef(QStringLiteral("URLS")).fields.size(), 5u);
    ASSERT_TRUE(OpenUrlDb());
    EXPECT_EQ(allLinks().size(), 2u);
}

TEST_F(UrlDbTest, SaveUrlStoresValuesAsTheyAreAndSetsQuery)
{
    clsEventMgr bus;
    setEventMgr(&bus);
    std::vector<QString> tags;
    clsEvent::Subscription subscription = bus.GetEventHandleFromId(QStringLiteral("URLUpdateEvent"))
                                              ->notification.connect([&](const QString& tag, const rt::Variant&) {
                                                  tags.push_back(tag);
                                              });
    ASSERT_TRUE(OpenUrlDb());

    clsStrPass quoted = link(QStringLiteral("O'Neil \"best\"; DROP TABLE URLS"), QStringLiteral("O'K"),
                             QStringLiteral("http://x.example/?q='$1'"));
    ASSERT_TRUE(SaveUrl(quoted));
    EXPECT_TRUE(quoted.blnResult);
    const std::int32_t id = quoted.lngResult;
    EXPECT_GT(id, 2);

    clsStrPass changed = link(QStringLiteral("It's changed"), QStringLiteral("O'K"),
                              QStringLiteral("http://y.example/'"), id);
    ASSERT_TRUE(SaveUrl(changed));
    EXPECT_FALSE(changed.blnResult);
    EXPECT_EQ(changed.lngResult, id);

    const std::vector<LinkRow> rows = allLinks();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].name, QStringLiteral("It's changed"));
    EXPECT_EQ(rows[2].ticker, QStringLiteral("O'K"));
    EXPECT_EQ(rows[2].url, QStringLiteral("http://y.example/'"));
    EXPECT_FALSE(rows[2].query);
    EXPECT_EQ(tags, (std::vector<QString>{QStringLiteral("Update"), QStringLiteral("Update")}));
    setEventMgr(nullptr);
}

TEST_F(UrlDbTest, SaveFailureIsShownAndStoresNothing)
{
    ASSERT_TRUE(OpenUrlDb());
    clsStrPass tooLong = link(QStringLiteral("Long"), QStringLiteral("TOOLONGX"), QStringLiteral("http://a"));
    EXPECT_FALSE(SaveUrl(tooLong));
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Url not added, Error # 3163, ")))
        << messages.last().text.toStdString();
    EXPECT_EQ(allLinks().size(), 2u);
}

TEST_F(UrlDbTest, CompanyLinkLivesUnderTheTickerWithoutTrailingDigits)
{
    EXPECT_EQ(GetCompanyUrl(QStringLiteral("XYZ2")), QString());
    ASSERT_TRUE(SetCompanyUrl(QStringLiteral("xyz2"), QStringLiteral("Xyz Corp"), QStringLiteral("http://xyz.example")));
    EXPECT_EQ(GetCompanyUrl(QStringLiteral("XYZ")), QStringLiteral("http://xyz.example"));
    EXPECT_EQ(allLinks().back().ticker, QStringLiteral("xyz"));
    EXPECT_FALSE(allLinks().back().query);

    ASSERT_TRUE(SetCompanyUrl(QStringLiteral("XYZ"), QStringLiteral("Xyz Corp"), QStringLiteral("http://new.example")));
    EXPECT_EQ(GetCompanyUrl(QStringLiteral("XYZ7")), QStringLiteral("http://new.example"));
    EXPECT_EQ(allLinks().size(), 3u);

    ASSERT_TRUE(SetCompanyUrl(QStringLiteral("XYZ"), QStringLiteral("Xyz Corp"), QString()));
    EXPECT_EQ(GetCompanyUrl(QStringLiteral("XYZ")), QString());
    EXPECT_EQ(allLinks().size(), 2u);
}

TEST_F(UrlDbTest, DamagedOrLockedFileIsReportedAndLeftClosed)
{
    const QString path = home.file(QStringLiteral("Urldb.mdb"));
    const struct {
        const char* label;
        std::function<std::unique_ptr<db::Database>()> prepare;
    } cases[] = {
        {"damaged",
         [&] {
             QFile file(path);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(4096, 'x'));
             return std::unique_ptr<db::Database>();
         }},
        {"locked",
         [&] {
             QFile::remove(path);
             EXPECT_TRUE(CreateUrlDb(path));
             return db::Database::open(path, db::OpenMode::Exclusive);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<db::Database> holder = c.prepare();
        const std::size_t before = messages.calls().size();
        EXPECT_FALSE(OpenUrlDb());
        ASSERT_EQ(messages.calls().size(), before + 1);
        EXPECT_EQ(messages.last().text, QStringLiteral("URL Database was not opened successfully"));
        EXPECT_EQ(GetCompanyUrl(QStringLiteral("XYZ")), QString());
    }
}

} // namespace
