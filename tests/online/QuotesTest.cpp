/*
 * Drives quote requests from the ticker list to the parsed or stored price, with a loopback HTTP
 * server in place of the quote service. The server records each request and passes it to the
 * fixture's answer function, so a test can check what was asked and script what comes back, even
 * changing the script between two calls. The gatekeeper is created once the event bus and the host
 * settings are in place, and is destroyed before the bus is detached. The symbol filter, the line
 * reader and the address builder are tested by direct calls, without a server. One test carries an
 * answer on through the price import into a database.
 */
#include "OnlineFixture.h"

#include "FakeMessageService.h"
#include "FakeShellService.h"
#include "LibraryBuilder.h"
#include "LoopbackHttp.h"
#include "PriceFixtures.h"

#include "online/OnlineHosts.h"
#include "online/QuoteRequests.h"
#include "online/clsGateKeeper.h"

#include "exchange/PriceImport.h"
#include "frame/CommonDialogs.h"
#include "frame/Settings.h"
#include "frame/clsCollector.h"
#include "frame/clsEvent.h"
#include "frame/clsEventMgr.h"
#include "library/CurrentLibrary.h"
#include "shell/MenuProcedures.h"

#include "platform/runtime/Convert.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The symbol list of a quote request, as the server received it.
QString symbolsOf(const ReceivedRequest& request)
{
    // The target must contain "s=": the 2 steps past it, and the ampersand is searched for from
    // there. "/d/quotes.csv?s=IBM+MSFT&f=..." gives "IBM+MSFT". Nothing is percent-decoded, so the
    // tests see the symbols exactly as they were sent.
    const QByteArray target = request.target;
    const qsizetype start = target.indexOf("s=") + 2;
    return QString::fromLatin1(target.mid(start, target.indexOf('&', start) - start));
}

// A quote line of the service for the symbol.
QByteArray quoteLine(const QByteArray& symbol, const QByteArray& price = "31.47", const QByteArray& date = "12/1/2006",
                     const QByteArray& end = "\r\n")
{
    // The last two numbers, 22.10 and 36.40, are the ones ReadQuote must return as low and high.
    // The 31.80 and 30.90 before them are different on purpose of the checks: reading the wrong
    // column gives a wrong value. The price stands without quotes, so a test can pass any text for
    // it, such as N/A.
    return "\"" + symbol + "\"," + price + ",\"" + date + "\",\"4:00pm\",+0.25,31.00,31.80,30.90,1200300,22.10,36.40" + end;
}

// Answers every requested symbol with a line of its own.
ScriptedAnswer quotesFor(const ReceivedRequest& request)
{
    QByteArray body;
    // One line goes out per symbol asked, in the order of the request, so counting line ends in an
    // answer counts the tickers served.
    for (const QString& symbol : symbolsOf(request).split(QLatin1Char('+')))
        body += quoteLine(symbol.toLatin1());
    return ScriptedAnswer::whole(200, body);
}

// A gatekeeper on the event bus, with the quote service at a loopback server.
class GateKeeperTest : public testing::Test {
protected:
    // The lambda reads the member at each request instead of copying it, so a function assigned to
    // answer in the middle of a test serves the next request.
    GateKeeperTest() : server([this](const ReceivedRequest& request) { return answer(request); })
    {
        setEventMgr(&bus);
        // This address carries its scheme. A bare host and port would be asked over https, which
        // this plain HTTP server can't answer.
        PutIniSetting(QStringLiteral("Internet"), QStringLiteral("QuoteHost"), server.address());
        PutIniSetting(QStringLiteral("Internet"), QStringLiteral("QuotePagesHost"), QStringLiteral("quotes.test"));
        gateKeeper = std::make_unique<clsGateKeeper>();
    }
    ~GateKeeperTest() override
    {
        // The gatekeeper goes first, while the bus is still set; the global bus pointer is then
        // cleared because the bus is a member and dies right after this body.
        gateKeeper.reset();
        setEventMgr(nullptr);
    }

    OnlineFixture fixture;
    clsEventMgr bus;
    // Declared before the server, so it is initialised before the server that calls it and
    // destroyed after it.
    std::function<ScriptedAnswer(const ReceivedRequest&)> answer = quotesFor;
    LoopbackHttpServer server;
    std::unique_ptr<clsGateKeeper> gateKeeper;
};

// Gives count tickers joined by plus signs: index 0 is TAA, 1 is TBA, 26 is TAB. They are distinct
// up to 676 (26 times 26) and repeat from there, so a test that checks order has to stay below
// that.
QString tickers(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("T") + QString(QChar(u'A' + i % 26)) + QString(QChar(u'A' + i / 26 % 26));
    return list.join(QLatin1Char('+'));
}

TEST(QuoteRequests, TheFilterKeepsUpperCaseLettersPointsAndPlusSigns)
{
    // Characters are dropped, not converted: "brk.b" keeps only its point, and "XYZ2" loses its
    // digit. A space is no separator either, and É goes although it is an upper-case letter, since
    // only A to Z count. With & and = gone, a ticker can't add a parameter to the query.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"IBM", "IBM"},     {"brk.b", "."},           {"BRK.B", "BRK.B"}, {"XYZ2", "XYZ"},
        {"ib m", ""},       {"IBM+MSFT", "IBM+MSFT"}, {"A&B=C", "ABC"},   {"É\"'\r\n", ""},
    };
    for (const auto& [text, kept] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(filterTickers(QString::fromUtf8(text)), QString::fromLatin1(kept));
    }
}

TEST(QuoteRequests, AQuoteLineIsReadStrictly)
{
    struct ReadCase {
        const char* name;
        QString answer;
        QString asked;
        // Two separate results: found means that a line for the asked symbol exists, valid that
        // its price and date can be used. When found is false there is no quote, and the valid
        // column isn't compared.
        bool found;
        bool valid;
    };
    const auto line = [](const char* price, const char* date) {
        return QString::fromLatin1(quoteLine("IBM", price, date));
    };
    // A bad price or date still yields a quote, marked invalid, so a caller must check both.
    // "1e999" is well-formed but exceeds the range of a double, and the line cut short matches its
    // symbol but ends before the date.
    const std::vector<ReadCase> cases{
        {"a quote", line("31.47", "12/1/2006"), "IBM", true, true},
        {"another symbol", line("31.47", "12/1/2006"), "MSFT", false, false},
        {"the symbol is compared upper-cased", QString::fromLatin1(quoteLine("ibm")), "IBM", true, true},
        {"a price of 0", line("0.00", "12/1/2006"), "IBM", true, false},
        {"no price", line("N/A", "12/1/2006"), "IBM", true, false},
        {"a negative price", line("-3", "12/1/2006"), "IBM", true, false},
        {"a price past every range", line("1e999", "12/1/2006"), "IBM", true, false},
        {"no date", line("31.47", "N/A"), "IBM", true, false},
        {"a line cut short", QStringLiteral("\"IBM\",31.47"), "IBM", true, false},
        {"nothing", QString(), "IBM", false, false},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Quote> quote = ReadQuote(c.answer, c.asked);
        ASSERT_EQ(quote.has_value(), c.found);
        if (quote) {
            EXPECT_EQ(quote->valid, c.valid);
        }
    }
    const std::optional<Quote> quote = ReadQuote(QString::fromLatin1(quoteLine("BRK.B")), QStringLiteral("BRK.B"));
    ASSERT_TRUE(quote);
    // The symbol is matched in the form the service uses, with a point, and handed back with an
    // underscore. The other fields stay text, stripped of their quotes.
    EXPECT_EQ(quote->ticker, QStringLiteral("BRK_B"));
    EXPECT_EQ(quote->price, QStringLiteral("31.47"));
    EXPECT_EQ(quote->date, QStringLiteral("12/1/2006"));
    EXPECT_EQ(quote->low, QStringLiteral("22.10"));
    EXPECT_EQ(quote->high, QStringLiteral("36.40"));
}

TEST_F(GateKeeperTest, TickersGoInBatchesOfTwoHundredInTheirOrder)
{
    // Each pair is a ticker count and the expected batch sizes. 200 still fits in one request, 201
    // opens a second for a single ticker, and 400 must not leave an empty third.
    const std::vector<std::pair<int, std::vector<int>>> cases{
        {1, {1}}, {2, {2}}, {200, {200}}, {201, {200, 1}}, {400, {200, 200}}, {401, {200, 200, 1}},
    };
    for (const auto& [count, batches] : cases) {
        SCOPED_TRACE(count);
        // The server's list grows over all the cases, so each case looks only at the requests
        // added after this point.
        const std::size_t before = server.requests().size();
        const QString answers = gateKeeper->getPriceDataFromTickerList(tickers(count));
        ASSERT_EQ(server.requests().size() - before, batches.size());
        QStringList sent;
        for (std::size_t i = 0; i < batches.size(); ++i) {
            const ReceivedRequest& request = server.requests()[before + i];
            EXPECT_TRUE(request.target.startsWith("/d/quotes.csv?s="));
            EXPECT_TRUE(request.target.endsWith("&f=sl1d1t1c1ohgvjk&e=.csv"));
            const QStringList symbols = symbolsOf(request).split(QLatin1Char('+'));
            EXPECT_EQ(symbols.size(), batches[i]);
            sent << symbols;
        }
        // Joining the batches must rebuild the input exactly, which shows that no ticker was lost,
        // repeated or moved at a batch boundary.
        EXPECT_EQ(sent.join(QLatin1Char('+')), tickers(count));
        // The answers of the batches come back as one text: for 401 tickers, three answers with
        // 401 line ends in total, the first batch at the front.
        EXPECT_EQ(answers.count(QStringLiteral("\r\n")), count);
        EXPECT_TRUE(answers.startsWith(QStringLiteral("\"TAA\",")));
    }
}

TEST_F(GateKeeperTest, OneTickersQuoteFillsTheBag)
{
    clsCollector bag;
    gateKeeper->getPice(QStringLiteral("BRK.B"), bag);
    EXPECT_TRUE(rt::CBool(bag.item(QStringLiteral("result"))));
    EXPECT_EQ(bag.item(QStringLiteral("ticker")).toString(), QStringLiteral("BRK_B"));
    EXPECT_EQ(bag.item(QStringLiteral("price")).toString(), QStringLiteral("31.47"));
    EXPECT_EQ(bag.item(QStringLiteral("Date")).toString(), QStringLiteral("12/1/2006"));
    EXPECT_EQ(bag.item(QStringLiteral("high")).toString(), QStringLiteral("36.40"));
    EXPECT_EQ(bag.item(QStringLiteral("low")).toString(), QStringLiteral("22.10"));
    // The request keeps the point that the bag's ticker has replaced with an underscore.
    EXPECT_EQ(symbolsOf(server.requests().back()), QStringLiteral("BRK.B"));

    // A lower-case ticker is sent as its point alone and its answer never matches.
    clsCollector lower;
    gateKeeper->getPice(QStringLiteral("brk.b"), lower);
    EXPECT_FALSE(rt::CBool(lower.item(QStringLiteral("result"))));
    EXPECT_EQ(symbolsOf(server.requests().back()), QStringLiteral("."));

    // The body is a good quote for the asked ticker, so the 404 status alone has to make this
    // fail. The price key is then absent from the bag, not present with an empty value.
    answer = [](const ReceivedRequest&) { return ScriptedAnswer::whole(404, quoteLine("IBM")); };
    clsCollector failed;
    gateKeeper->getPice(QStringLiteral("IBM"), failed);
    EXPECT_FALSE(rt::CBool(failed.item(QStringLiteral("result"))));
    EXPECT_TRUE(failed.keyIsMissing(QStringLiteral("price")));
}

TEST_F(GateKeeperTest, TheQuotePageOpensWithEveryTickerEncoded)
{
    FakeShellService shell;
    gateKeeper->getPortInfoFromTickerList(QStringLiteral("IBM+A&B;rm -rf+BRK.B"));
    ASSERT_EQ(shell.opened.size(), 1);
    // Each ticker is encoded on its own and the plus signs between them stay: "A&B;rm -rf" becomes
    // "A%26B%3Brm%20-rf". The lower-case letters survive, so the filter of the price request is
    // not applied here. The bare host from the settings gets https in front.
    EXPECT_EQ(shell.opened.front(), QStringLiteral("https://quotes.test/q?s=IBM+A%26B%3Brm%20-rf+BRK.B&d=v1"));
}

TEST_F(GateKeeperTest, TransfersAreReportedOnTheBus)
{
    QStringList reports;
    std::shared_ptr<clsEvent> transfers = bus.GetEventHandleFromId(rt::Variant(QStringLiteral("TransferEvent")));
    clsEvent::Subscription subscription = transfers->notification.connect([&](const QString& tag, const rt::Variant& size) {
        reports << tag + QLatin1Char(' ') + size.toString();
    });
    gateKeeper->getPriceDataFromTickerList(QStringLiteral("IBM"));
    const QString length = QString::number(quoteLine("IBM").size());
    // Only the first and last reports are pinned, since the number of progress reports between
    // them can vary. Both must give the full length of the body in bytes.
    EXPECT_EQ(reports.value(0), QStringLiteral("filesize ") + length);
    EXPECT_EQ(reports.back(), QStringLiteral("transfer ") + length);
    // The subscription ends before the event handle is released, and before the list that its
    // lambda writes to goes out of scope.
    subscription.reset();
    bus.Release(rt::Variant(QStringLiteral("TransferEvent")));
}

TEST_F(GateKeeperTest, TheConnectionCheckRunsUntilOneSucceeds)
{
    // A null outcome leaves the Connection key unset, as when the check is closed without an
    // answer. There are three outcomes, and at() throws if the check runs a fourth time.
    std::vector<rt::Variant> outcomes{rt::Variant::null(), rt::Variant(false), rt::Variant(true)};
    int checks = 0;
    clsGateKeeper::setConnectionCheck([&](clsCollector& hosts) {
        EXPECT_EQ(hosts.item(QStringLiteral("PriceSiteName")).toString(), server.address());
        const rt::Variant outcome = outcomes.at(static_cast<std::size_t>(checks++));
        if (!outcome.isNull())
            hosts.item(QStringLiteral("Connection"), outcome);
        hosts.item(QStringLiteral("CVAddress"), QStringLiteral("192.0.2.1"));
        hosts.item(QStringLiteral("AmbrelAddress"), QStringLiteral("192.0.2.2"));
    });
    EXPECT_FALSE(gateKeeper->isOnLine()); // closed without an answer
    EXPECT_FALSE(gateKeeper->isOnLine());
    // The check has already written both addresses twice by now, but they are taken over only when
    // it reports a connection.
    EXPECT_EQ(gateKeeper->getCorvaneDNS(), QString());
    EXPECT_TRUE(gateKeeper->isOnLine());
    EXPECT_TRUE(gateKeeper->isOnLine());
    EXPECT_TRUE(gateKeeper->activeConnection());
    // The three runs belong to the first three isOnLine calls. The fourth call and
    // activeConnection answer from the success already held.
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(gateKeeper->getCorvaneDNS(), QStringLiteral("192.0.2.1"));
    EXPECT_EQ(gateKeeper->getAmbrelDNS(), QStringLiteral("192.0.2.2"));
    // The check is static and outlives this test, while its lambda refers to local variables, so
    // it has to be cleared here.
    clsGateKeeper::setConnectionCheck({});
}

TEST_F(GateKeeperTest, QuotesForTheLibrarysTickersArePricedIntoItWhateverTheirLineEnds)
{
    FakeMessageService messages;
    int round = 0;
    // Each line end gets a round with a library file of its own, so prices stored in one round
    // can't make the next one pass.
    for (const QByteArray end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(end.toHex().constData());
        BuiltLibrary built = BuildLibrary(fixture.home.file(QStringLiteral("vd%1.mdb").arg(++round)),
                                          {PricedCompany("Alpha", "ALP"), PricedCompany("Alpha class 2", "ALP2"),
                                           PricedCompany("Beta", "BET"), PricedCompany("Gone", "GON")});
        setCurrentLibrary(built.database.get());
        answer = [end](const ReceivedRequest& request) {
            QByteArray body;
            for (const QString& symbol : symbolsOf(request).split(QLatin1Char('+')))
                if (symbol != QStringLiteral("GON"))
                    body += quoteLine(symbol.toLatin1(), symbol == QStringLiteral("ALP") ? "31.47" : "12.50",
                                      "12/1/2006", end);
            return ScriptedAnswer::whole(200, body);
        };

        const QString tickerList = LibraryTickerList();
        // ALP2 adds no symbol: without its digit it is ALP, which is asked once and prices both
        // companies.
        EXPECT_EQ(tickerList, QStringLiteral("ALP+BET+GON"));
        PriceImport import(*built.database);
        ASSERT_TRUE(import.load(gateKeeper->getPriceDataFromTickerList(tickerList), PriceFileLayout{}));
        const PriceImport::Outcome outcome = import.apply();
        // ALP, ALP2 and BET make three updates from two quote lines. GON was asked for but got no
        // line, which leaves its 25 in place and counts as no error.
        EXPECT_EQ(outcome.updated, 3);
        EXPECT_EQ(outcome.errors, 0);

        std::vector<std::pair<QString, double>> prices;
        for (db::Snapshot rows = built.database->openQuery(
                 QStringLiteral("SELECT Ticker, CurrentPrice FROM Company ORDER BY Ticker"));
             !rows.eof(); rows.moveNext())
            prices.emplace_back(rows.field(0).toString(), rt::CDbl(rows.field(1)));
        const std::vector<std::pair<QString, double>> expected{
            {"ALP", 31.47f}, {"ALP2", 31.47f}, {"BET", 12.5f}, {"GON", 25}};
        ASSERT_EQ(prices.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(prices[i].first, expected[i].first);
            // Both sides are narrowed to float because 31.47 has no exact binary form, and its
            // float and double values differ.
            EXPECT_FLOAT_EQ(static_cast<float>(prices[i].second), static_cast<float>(expected[i].second));
        }
        // The global pointer must be cleared before the library it points to is destroyed at the
        // end of the round.
        setCurrentLibrary(nullptr);
    }
}

TEST_F(GateKeeperTest, AQuoteAnswerPastItsCapPricesNothing)
{
    // The second answer also declares 4,000,000,000 bytes, more than a signed 32-bit number can
    // hold, so the cap has to work with or without a declared length.
    const ScriptedAnswer cases[] = {
        ScriptedAnswer::endless(quoteLine("IBM")),
        ScriptedAnswer::endless(quoteLine("IBM"), "Content-Length: 4000000000\r\n"),
    };
    for (const ScriptedAnswer& endless : cases) {
        answer = [&](const ReceivedRequest&) { return endless; };
        // An aborted transfer would also end without a quote, so this flag tells a stop by the cap
        // from a stop by the watchdog.
        bool stuck = false;
        QTimer watchdog; // ends every transfer that goes on past any reasonable time
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            stuck = true;
            gateKeeper->HTTPCtrl().abort();
        });
        watchdog.start(5000);
        // Complete quote lines have arrived before the cap is reached, yet none of them may be
        // returned.
        EXPECT_EQ(gateKeeper->getPriceDataFromTickerList(QStringLiteral("IBM+MSFT")), QString());
        clsCollector bag;
        gateKeeper->getPice(QStringLiteral("IBM"), bag);
        EXPECT_FALSE(rt::CBool(bag.item(QStringLiteral("result"))));
        EXPECT_FALSE(stuck);
    }
}

TEST(ServiceHosts, AHostWithoutASchemeIsAskedOverHttps)
{
    // Blanks around the setting and the slash at its end are removed, so a path can be appended
    // directly. A scheme already there is recognised in either case and kept as written, and an
    // explicit http stays http.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"updates.example.com", "https://updates.example.com"},
        {" 127.0.0.1:8080/ ", "https://127.0.0.1:8080"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"HTTPS://quotes.example.com/", "HTTPS://quotes.example.com"},
    };
    for (const auto& [setting, address] : cases)
        EXPECT_EQ(ServiceAddress(QString::fromLatin1(setting)), QString::fromLatin1(address)) << setting;

    OnlineFixture fixture;
    for (const QString& host : {DataServiceHost(), AmbrelDataHost(), QuoteServiceHost(), QuotePagesHost(),
                                UpdateServiceHost()})
        EXPECT_TRUE(ServiceAddress(host).startsWith(QStringLiteral("https://"))) << host.toStdString();
}

TEST_F(GateKeeperTest, AQuoteHostWithoutASchemeIsNeverAskedInTheClear)
{
    // This is the same running server, named without its scheme. The setting changes after the
    // gatekeeper was created and still takes effect, so the host is read when a request is made.
    PutIniSetting(QStringLiteral("Internet"), QStringLiteral("QuoteHost"), server.hostAndPort());
    // A plain HTTP server may leave a TLS handshake unanswered, so the short idle timeout bounds
    // the wait. There must be no second try over http, which the empty request list shows.
    gateKeeper->HTTPCtrl().setIdleTimeout(2000);
    EXPECT_EQ(gateKeeper->getPriceDataFromTickerList(QStringLiteral("IBM")), QString());
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
