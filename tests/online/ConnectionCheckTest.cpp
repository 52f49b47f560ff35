/*
 * Runs a ConnectionCheck against scripted host look-ups and loopback ports, and compares the exact
 * set of keys it writes to its bag. runCheck puts three site names into a clsCollector, runs the
 * check inside a local event loop until it finishes or a guard timer gives up, and returns the
 * output keys that are present. The tests vary the port, the order and outcome of the look-ups,
 * the moment of a cancel and the proxy settings. Timing matters throughout, since which answer
 * comes first decides what is written.
 */
#include "OnlineFixture.h"

#include "online/ConnectionCheck.h"
#include "online/ProxyInfo.h"

#include "frame/Settings.h"
#include "frame/clsCollector.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QMap>
#include <QTcpServer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Both are milliseconds and are handed to the check as its timing. No run is expected to end
// before Start has passed, and the scripted pauses, 300 at most, stay below Step.
constexpr int Start = 60;
constexpr int Step = 400;

// Answers look-ups after a pause, as scripted per host; a host without an answer is
// never resolved. Records the order of the look-ups.
class ScriptedResolver {
public:
    // The defaults describe a host that is found after 10 ms. A host that is not found has ok set
    // to false and an empty address.
    struct Answer {
        bool ok = true;
        QString address;
        int pauseMs = 10;
    };
    QMap<QString, Answer> answers;
    QStringList asked;

    // The function returned keeps a pointer to this object, so the resolver has to outlive each
    // check that may still ask it.
    ConnectionCheck::Resolver resolver()
    {
        return [this](const QString& host, std::function<void(bool, const QString&)> done) {
            // Noted before the script is consulted, so a host without an answer is recorded too.
            asked << host;
            // Returning without calling done leaves the look-up hanging, and the check has to end
            // by itself.
            if (!answers.contains(host))
                return;
            const Answer answer = answers.value(host);
            // The timer holds copies of the callback and the answer and is tied to no object, so
            // it fires even when the check has ended or been destroyed. The tests use this to
            // deliver late answers.
            QTimer::singleShot(answer.pauseMs, [done, answer] { done(answer.ok, answer.address); });
        };
    }
};

struct CheckRun {
    QMap<QString, QString> results; // bag keys that were written, with their values
    qint64 elapsed = 0;
};

// Everything the check may write. Keys outside this list are not compared.
const QStringList Outputs{QStringLiteral("Connection"), QStringLiteral("CVAddress"), QStringLiteral("AmbrelAddress"),
                          QStringLiteral("PriceAddress")};

// Runs a check over the three hosts; cancelAfter > 0 presses Cancel then.
CheckRun runCheck(ScriptedResolver& resolver, const QString& makerHost, int cancelAfter = 0)
{
    // The bag carries both input and output: the site names go in here, and the results are read
    // from it after the run.
    clsCollector bag;
    bag.add(makerHost, QStringLiteral("siteName"));
    bag.add(QStringLiteral("quotes.test"), QStringLiteral("PriceSiteName"));
    bag.add(QStringLiteral("data.ambrel.test"), QStringLiteral("AmbrelSiteName"));
    ConnectionCheck check(bag, resolver.resolver(), {Start, Step});
    QEventLoop loop;
    QObject::connect(&check, &ConnectionCheck::finished, &loop, &QEventLoop::quit);
    // Ends a run that hangs, after 20 * 400 = 8000 ms. The isFinished check below then fails,
    // which tells a hang from a normal end.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(20 * Step);
    // The check is the context of the timer, so a cancel that comes due after the check is
    // destroyed is dropped. Zero means that nobody cancels.
    if (cancelAfter > 0)
        QTimer::singleShot(cancelAfter, &check, &ConnectionCheck::cancel);
    QElapsedTimer clock;
    clock.start();
    check.start();
    // The check has to report its end from within this loop: a quit() that comes before exec() has
    // no effect, and the run would last until the guard.
    loop.exec();
    CheckRun run;
    run.elapsed = clock.elapsed();
    EXPECT_TRUE(check.isFinished());
    // Keys never written stay out of the map, so comparing it with the expected one catches a
    // surplus key as well as a missing one.
    for (const QString& key : Outputs)
        if (!bag.keyIsMissing(key))
            run.results.insert(key, bag.item(key).toString());
    return run;
}

// A loopback port that takes connections, and one where nothing listens.
struct Ports {
    // Port 0 lets the system pick a free port. The probe's number is read while it listens,
    // because a closed server reports 0; the probe closes when the constructor ends, leaving a
    // port without a listener.
    Ports()
    {
        open.listen(QHostAddress::LocalHost, 0);
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    QTcpServer open;
    quint16 closedPort = 0;
};

TEST(ConnectionCheck, StepsRunInOrderWithTheServerUpAndDown)
{
    Ports ports;
    struct Case {
        const char* name;
        quint16 port;
        QString connection;
    };
    for (const Case& c : {Case{"up", ports.open.serverPort(), QStringLiteral("True")},
                          Case{"down", ports.closedPort, QStringLiteral("False")}}) {
        SCOPED_TRACE(c.name);
        OnlineFixture fixture;
        ScriptedResolver resolver;
        // The script names the maker's host without its port, because the check has to strip
        // ":port" before the look-up. The quote host pauses for 50 ms against 10 for the
        // association's, so that both addresses arrive; the reverse order is covered in the next
        // test.
        resolver.answers = {{QStringLiteral("127.0.0.1"), {true, QStringLiteral("127.0.0.1")}},
                            {QStringLiteral("data.ambrel.test"), {true, QStringLiteral("192.0.2.2"), 10}},
                            {QStringLiteral("quotes.test"), {true, QStringLiteral("192.0.2.3"), 50}}};
        const CheckRun run = runCheck(resolver, QStringLiteral("127.0.0.1:%1").arg(c.port));
        EXPECT_EQ(resolver.asked,
                  (QStringList{QStringLiteral("127.0.0.1"), QStringLiteral("data.ambrel.test"), QStringLiteral("quotes.test")}));
        // A refused connection changes only the Connection value. The two look-ups that follow
        // still run, so all three addresses are expected with the server down as well.
        const QMap<QString, QString> expected{{QStringLiteral("Connection"), c.connection},
                                              {QStringLiteral("CVAddress"), QStringLiteral("127.0.0.1")},
                                              {QStringLiteral("AmbrelAddress"), QStringLiteral("192.0.2.2")},
                                              {QStringLiteral("PriceAddress"), QStringLiteral("192.0.2.3")}};
        EXPECT_EQ(run.results, expected);
        EXPECT_GE(run.elapsed, Start);
    }
}

// Covers the endings in which some keys stay unwritten. The maker's host failing or never
// resolving leaves only Connection, as False. Later endings keep what was learned up to then.
TEST(ConnectionCheck, EachWayOfEndingWritesWhatItKnows)
{
    Ports ports;
    const QString maker = QStringLiteral("127.0.0.1:%1").arg(ports.open.serverPort());
    using Answer = ScriptedResolver::Answer;
    const Answer makerAnswer{true, QStringLiteral("127.0.0.1"), 10};
    struct Case {
        const char* name;
        QMap<QString, Answer> answers;
        int cancelAfter;
        QMap<QString, QString> expected;
    };
    // Of the two later look-ups, the quote host's answer ends the check: at 10 ms against 200, the
    // association's address is never written. A failed association look-up ends it too, at 10 ms,
    // before the quote host's answer at 100. The cancels come at 110 ms and 210 ms, each while a
    // look-up with a pause of 300 is still open.
    const std::vector<Case> cases{
        {"the maker's host is not found",
         {{QStringLiteral("127.0.0.1"), {false, QString(), 0}}},
         0,
         {{QStringLiteral("Connection"), QStringLiteral("False")}}},
        {"the maker's host is never resolved", {}, 0, {{QStringLiteral("Connection"), QStringLiteral("False")}}},
        {"the quote host answers before the association's",
         {{QStringLiteral("127.0.0.1"), makerAnswer},
          {QStringLiteral("data.ambrel.test"), {true, QStringLiteral("192.0.2.2"), 200}},
          {QStringLiteral("quotes.test"), {true, QStringLiteral("192.0.2.3"), 10}}},
         0,
         {{QStringLiteral("Connection"), QStringLiteral("True")},
          {QStringLiteral("CVAddress"), QStringLiteral("127.0.0.1")},
          {QStringLiteral("PriceAddress"), QStringLiteral("192.0.2.3")}}},
        {"the association's host is not found",
         {{QStringLiteral("127.0.0.1"), makerAnswer},
          {QStringLiteral("data.ambrel.test"), {false, QString(), 10}},
          {QStringLiteral("quotes.test"), {true, QStringLiteral("192.0.2.3"), 100}}},
         0,
         {{QStringLiteral("Connection"), QStringLiteral("True")},
          {QStringLiteral("CVAddress"), QStringLiteral("127.0.0.1")}}},
        {"cancel while the maker's host is looked up",
         {{QStringLiteral("127.0.0.1"), {true, QStringLiteral("127.0.0.1"), 300}}},
         Start + 50,
         {{QStringLiteral("Connection"), QStringLiteral("False")}}},
        {"cancel while the other hosts are looked up",
         {{QStringLiteral("127.0.0.1"), makerAnswer},
          {QStringLiteral("data.ambrel.test"), {true, QStringLiteral("192.0.2.2"), 10}},
          {QStringLiteral("quotes.test"), {true, QStringLiteral("192.0.2.3"), 300}}},
         Start + 150,
         {{QStringLiteral("Connection"), QStringLiteral("True")},
          {QStringLiteral("CVAddress"), QStringLiteral("127.0.0.1")},
          {QStringLiteral("AmbrelAddress"), QStringLiteral("192.0.2.2")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineFixture fixture;
        ScriptedResolver resolver;
        resolver.answers = c.answers;
        const CheckRun run = runCheck(resolver, maker, c.cancelAfter);
        EXPECT_EQ(run.results, c.expected);
        // Late answers after the end change nothing.
        QEventLoop settle;
        // Outlasts the longest scripted pause of 300 ms, so an answer still on its way is
        // delivered now, after its check has been destroyed, and not during the next case.
        QTimer::singleShot(350, &settle, &QEventLoop::quit);
        settle.exec();
    }
}

TEST(ConnectionCheck, WithAProxyTheConnectionGoesToTheProxy)
{
    Ports ports;
    OnlineFixture fixture;
    // The order is port, server, login, password; IniEmpty marks a value that is not set.
    SaveProxyInfo({QString::number(ports.open.serverPort()), QStringLiteral("127.0.0.1"), IniEmpty, IniEmpty});
    ScriptedResolver resolver;
    // The 192.0.2.x addresses are reserved for documentation, so no server answers there.
    // Connection can be True only by way of the proxy's port.
    resolver.answers = {{QStringLiteral("maker.test"), {true, QStringLiteral("192.0.2.1")}},
                        {QStringLiteral("data.ambrel.test"), {true, QStringLiteral("192.0.2.2")}},
                        {QStringLiteral("quotes.test"), {true, QStringLiteral("192.0.2.3"), 50}}};
    const CheckRun run = runCheck(resolver, QStringLiteral("maker.test"));
    EXPECT_EQ(run.results.value(QStringLiteral("Connection")), QStringLiteral("True"));
    // Nothing takes connections off the open server, so one that arrived is still pending and
    // proves that the check came here.
    EXPECT_TRUE(ports.open.hasPendingConnections());
}

} // namespace
