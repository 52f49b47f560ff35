/*
 * Follows a study's price update from the study through the exchange service and the gatekeeper to
 * a loopback quote server and back. The tests steer it with two fixture members, body for the
 * server's answer and online for the connection check, and both are read at the moment of use.
 * They then compare the study's figures and the messages shown. A successful connection check is
 * held by the gatekeeper, so a case that needs to be off line has to run before any that is on
 * line.
 */
#include "OnlineFixture.h"

#include "FakeExchangeService.h"
#include "FakeMessageService.h"
#include "LoopbackHttp.h"

#include "online/clsGateKeeper.h"

#include "frame/InternetService.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "study/clsTRS.h"

#include "platform/runtime/Convert.h"

#include <gtest/gtest.h>

namespace {

const QString NoQuote = QStringLiteral(
    "Error getting price information.  Perhaps the ticker is invalid or the web server is down at the moment.");

// A study's price from a loopback quote service through the gatekeeper, which the
// connection check (faked) lets on line.
class StudyPriceTest : public testing::Test {
protected:
    StudyPriceTest() : server([this](const ReceivedRequest&) { return ScriptedAnswer::whole(200, body); })
    {
        setEventMgr(&bus);
        PutIniSetting(QStringLiteral("Internet"), QStringLiteral("QuoteHost"), server.address());
        gateKeeper = std::make_unique<clsGateKeeper>();
        // The exchange service gets a plain pointer while the fixture keeps ownership, so the
        // destructor clears this pointer before it destroys the gatekeeper.
        exchange.gateKeeper = gateKeeper.get();
        clsGateKeeper::setConnectionCheck([this](clsCollector& hosts) {
            ++checks;
            hosts.item(QStringLiteral("Connection"), online);
        });
        // The starting figures 20, 30 and 15 all differ from the quote's 31.47, 36.40 and 22.10,
        // so a kept value can't be mistaken for a stored one.
        trs.ticker = QStringLiteral("ABC2");
        trs.CurrentPrice = 20;
        trs.WeekHigh52 = 30;
        trs.WeekLow52 = 15;
    }
    ~StudyPriceTest() override
    {
        // The static check holds a lambda that captures this fixture, so it must not remain set
        // after the fixture is gone.
        clsGateKeeper::setConnectionCheck({});
        exchange.gateKeeper = nullptr;
        gateKeeper.reset();
        setEventMgr(nullptr);
    }

    OnlineFixture fixture;
    FakeMessageService messages;
    clsEventMgr bus;
    QByteArray body = "\"ABC\",31.47,\"12/1/2006\",\"4:00pm\",+0.25,31,31.8,30.9,1200300,22.10,36.40\r\n";
    LoopbackHttpServer server;
    FakeExchangeService exchange;
    std::unique_ptr<clsGateKeeper> gateKeeper;
    bool online = true;
    int checks = 0;
    clsTRS trs{nullptr};
};

TEST_F(StudyPriceTest, AQuoteOfTheTickerWithoutItsDigitsIsStored)
{
    ASSERT_TRUE(trs.GetCurrentPrice());
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(server.requests().front().target.startsWith("/d/quotes.csv?s=ABC&"));
    EXPECT_FLOAT_EQ(trs.CurrentPrice, 31.47f);
    EXPECT_EQ(rt::CStr(rt::Variant(trs.CurrentPriceDate)), QStringLiteral("12/1/2006"));
    EXPECT_FLOAT_EQ(trs.WeekHigh52, 36.4f);
    // The quoted low replaces the study's 15 even though it is higher: quoted figures are stored
    // as they come, not merged into the old range.
    EXPECT_FLOAT_EQ(trs.WeekLow52, 22.1f);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(StudyPriceTest, A52WeekFigureThatIsNoPriceLeavesTheStudysOwn)
{
    body = "\"ABC\",31.47,\"12/1/2006\",\"4:00pm\",+0.25,31,31.8,30.9,1200300,\"N/A\",\"N/A\"\r\n";
    ASSERT_TRUE(trs.GetCurrentPrice());
    EXPECT_FLOAT_EQ(trs.CurrentPrice, 31.47f);
    // Without a quoted high the old 30 would lie below the new price of 31.47, so it is raised to
    // it. The low of 15 already lies below the price and stays.
    EXPECT_FLOAT_EQ(trs.WeekHigh52, 31.47f); // widened by the price
    EXPECT_FLOAT_EQ(trs.WeekLow52, 15);
}

TEST_F(StudyPriceTest, WithoutAQuoteOrOffLineTheStudyStaysAsItWas)
{
    struct Case {
        const char* name;
        bool online;
        QByteArray body;
        QString message;
        QString title;
    };
    const std::vector<Case> cases{
        {"off line", false, body, QStringLiteral("Please establish a connection to the internet"),
         QStringLiteral("No Internet Connection")},
        {"another symbol", true, "\"XYZ\",31.47,\"12/1/2006\",a,b,c,d,e,f,1,2\r\n", NoQuote, QString()},
        {"a price of 0", true, "\"ABC\",0.00,\"12/1/2006\",a,b,c,d,e,f,1,2\r\n", NoQuote, QString()},
        {"an empty answer", true, "", NoQuote, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        online = c.online;
        body = c.body;
        // The messages add up over the cases, so each case compares with the count before it and
        // must add exactly one.
        const std::size_t shown = messages.calls().size();
        EXPECT_FALSE(trs.UpdatePrice());
        EXPECT_FLOAT_EQ(trs.CurrentPrice, 20);
        EXPECT_FLOAT_EQ(trs.WeekHigh52, 30);
        ASSERT_EQ(messages.calls().size(), shown + 1);
        EXPECT_EQ(messages.last().text, c.message);
        if (!c.title.isEmpty()) {
            EXPECT_EQ(messages.last().title, c.title);
        }
    }
    // Off line the check ran; on line once, and held for the rest of the run.
    EXPECT_EQ(checks, 2);
}

} // namespace
