/*
 * Sends clsHTTP requests to a loopback web server and a loopback proxy whose answers are scripted,
 * and checks pages, downloads, size caps, time-outs, cancelling and proxy logins. A request call
 * returns only when the transfer has ended, and the filesize and Transfer signals arrive during
 * the call, so handlers are connected beforehand. Failure shows as an empty page or a false
 * download. The last tests cover how the length header is parsed and how the proxy settings, which
 * each request reads afresh, are written to their file and read back.
 */
#include "OnlineFixture.h"

#include "LoopbackHttp.h"

#include "online/ProxyInfo.h"
#include "online/clsHTTP.h"

#include "frame/Settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSslConfiguration>
#include <QSslSocket>

#include <optional>

#include <gtest/gtest.h>

namespace {

constexpr int Idle = 400; // ms, in place of the 15 s of the program
// Far above every body that is used with it, so the cap plays no part in those tests.
constexpr qint64 AnyAnswer = 1024 * 1024;

struct PageCase {
    const char* name;
    ScriptedAnswer answer;
    QByteArray expected;
    QList<std::int32_t> sizes; // "filesize" reports
};

// A file that cannot be opened gives a marker text, so it is not taken for an empty one.
QByteArray fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

ScriptedAnswer silentAfterHeaders()
{
    // Announces 20 bytes, sends the 5 of "first" and keeps the connection open, so only the
    // client's idle time-out can end the transfer.
    ScriptedAnswer answer{{{0, "HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\nfirst"}}, true, {}};
    return answer;
}

ScriptedAnswer shortBody()
{
    // Announces 10 bytes, sends 4 and closes, so the client sees an end that comes too early.
    return ScriptedAnswer{{{0, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabcd"}}, false, {}};
}

TEST(HttpClient, APageIsItsWhole2xxBodyAndNothingElse)
{
    // The announced size is reported even when the page is then refused: the 404 gives an empty
    // page but a size of 25. Without a Content-Length there is no report. The slow body has gaps
    // of 400 / 3 = 133 ms, each below the idle limit, while its six blocks together take longer
    // than 400 ms.
    const std::vector<PageCase> cases{
        {"whole", ScriptedAnswer::whole(200, "hello"), "hello", {5}},
        {"404 with a body", ScriptedAnswer::whole(404, "<html>no such page</html>"), "", {25}},
        {"chunked", ScriptedAnswer::chunked({"IBM,", "1.5\r\n"}), "IBM,1.5\r\n", {}},
        // Pauses shorter than the idle time-out, longer than it all together.
        {"slow body", ScriptedAnswer::dripped({"a", "b", "c", "d", "e", "f"}, Idle / 3), "abcdef", {}},
        {"silent after its first block", silentAfterHeaders(), "", {20}},
        {"closed before its Content-Length", shortBody(), "", {10}},
        {"lower-case header name", ScriptedAnswer{{{0, "HTTP/1.1 200 OK\r\ncontent-length: 2\r\n\r\nok"}}, false, {}},
         "ok", {2}},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineFixture fixture;
        LoopbackHttpServer server([&](const ReceivedRequest&) { return c.answer; });
        clsHTTP http;
        http.setIdleTimeout(Idle);
        QList<std::int32_t> sizes;
        QObject::connect(&http, &clsHTTP::filesize, [&](std::int32_t size) { sizes << size; });
        EXPECT_EQ(http.requestPageFromURL(server.address() + QStringLiteral("/page"), AnyAnswer), c.expected);
        EXPECT_EQ(sizes, c.sizes);
        // Each way of ending, failures included, has to leave the client ready for another
        // request.
        EXPECT_FALSE(http.busy());
    }
}

TEST(HttpClient, TheIdleTimeOutEndsASilentServerAndEveryBlockRestartsIt)
{
    OnlineFixture fixture;
    LoopbackHttpServer server([](const ReceivedRequest&) { return silentAfterHeaders(); });
    clsHTTP http;
    http.setIdleTimeout(Idle);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(http.requestPageFromURL(server.address(), AnyAnswer).isEmpty());
    // Not before the interval; the upper bound only catches a hang.
    EXPECT_GE(clock.elapsed(), Idle - 50);
    EXPECT_LT(clock.elapsed(), 20 * Idle);
}

TEST(HttpClient, ProgressReportsTheTotalReceivedSoFar)
{
    OnlineFixture fixture;
    LoopbackHttpServer server([](const ReceivedRequest&) { return ScriptedAnswer::dripped({"abc", "de"}, 50); });
    clsHTTP http;
    QList<std::int32_t> totals;
    QObject::connect(&http, &clsHTTP::Transfer, [&](std::int32_t total, std::int32_t) { totals << total; });
    EXPECT_EQ(http.requestPageFromURL(server.address(), AnyAnswer), QByteArray("abcde"));
    ASSERT_FALSE(totals.isEmpty());
    // Only the last total is fixed. The two blocks may arrive apart, as 3 and 5, or together, as a
    // single 5.
    EXPECT_EQ(totals.back(), 5);
}

// A download is held to a stricter rule than a page: without a Content-Length there is no proof
// that the file is complete, so it fails even though all of PATCHDATA arrives.
TEST(HttpClient, ADownloadSucceedsOnlyWithAllItsBytesAndLeavesTheOldFileOtherwise)
{
    struct DownloadCase {
        const char* name;
        ScriptedAnswer answer;
        bool succeeds;
    };
    const std::vector<DownloadCase> cases{
        {"whole", ScriptedAnswer::whole(200, "PATCHDATA"), true},
        {"without Content-Length", ScriptedAnswer::dripped({"PATCH", "DATA"}, 10), false},
        {"404 with a body", ScriptedAnswer::whole(404, "not here"), false},
        {"closed before its Content-Length", shortBody(), false},
    };
    for (const DownloadCase& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineFixture fixture;
        LoopbackHttpServer server([&](const ReceivedRequest&) { return c.answer; });
        const QString target = fixture.home.file(QStringLiteral("update.bin"));
        {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("OLD");
        }
        clsHTTP http;
        http.setIdleTimeout(Idle);
        EXPECT_EQ(http.requestFileFromURL(server.address() + QStringLiteral("/update.bin"), target, AnyAnswer), c.succeeds);
        // After a failure the earlier content must still be there, neither cut short nor mixed
        // with the new bytes.
        EXPECT_EQ(fileText(target), c.succeeds ? QByteArray("PATCHDATA") : QByteArray("OLD"));
    }
}

// Tries each answer as a page and as a file. The cap is 65536 bytes and is itself allowed: a body
// of 65536 succeeds and one of 65537 fails. An announced length past the cap ends the request at
// the headers, while a page without a length can only be stopped as it arrives.
TEST(HttpClient, AnAnswerPastItsCapFailsAndIsNotFetchedFurther)
{
    constexpr qint64 Cap = 64 * 1024;
    const QByteArray block(4096, 'x');
    struct CapCase {
        const char* name;
        ScriptedAnswer answer;
        bool succeeds;
        bool bodyRefusedAtHeaders;
    };
    const std::vector<CapCase> cases{
        {"a stream without end", ScriptedAnswer::endless(block), false, false},
        {"a length past the cap", ScriptedAnswer::endless(block, "Content-Length: 9999999999\r\n"), false, true},
        {"one byte past the cap", ScriptedAnswer::whole(200, QByteArray(Cap + 1, 'x')), false, true},
        {"the cap exactly", ScriptedAnswer::whole(200, QByteArray(Cap, 'x')), true, false},
    };
    for (const bool toFile : {false, true}) {
        for (const CapCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (toFile ? " into a file" : " as a page"));
            OnlineFixture fixture;
            LoopbackHttpServer server([&](const ReceivedRequest&) { return c.answer; });
            clsHTTP http;
            http.setIdleTimeout(2000);
            // Stays 0 unless body bytes are reported, and the checks below rely on that.
            qint64 received = 0;
            QObject::connect(&http, &clsHTTP::Transfer, [&](std::int32_t total, std::int32_t) { received = total; });
            const QString address = server.address() + QStringLiteral("/answer");
            if (toFile) {
                const QString target = fixture.home.file(QStringLiteral("patch.bin"));
                EXPECT_EQ(http.requestFileFromURL(address, target, Cap), c.succeeds);
                // The target does not exist beforehand, and QFileInfo gives size 0 for a missing
                // file, so 0 here means that nothing was stored.
                EXPECT_EQ(QFileInfo(target).size(), c.succeeds ? Cap : 0);
                // Hidden files are listed too, so a temporary file left behind by a failed
                // download would be counted.
                EXPECT_EQ(QDir(fixture.home.path()).entryList(QDir::Files | QDir::Hidden).size(), c.succeeds ? 1 : 0);
            } else {
                EXPECT_EQ(http.requestPageFromURL(address, Cap).size(), c.succeeds ? Cap : 0);
            }
            EXPECT_LE(received, Cap);
            // A failing file download takes no body in any of these cases. The endless stream has
            // no length, which a file requires, so it is refused at the headers; as a page the
            // same stream is read up to the cap.
            if (c.bodyRefusedAtHeaders || (toFile && !c.succeeds)) {
                EXPECT_EQ(received, 0) << "nothing of the body is taken";
            }
        }
    }
}

// The Transfer handler runs inside the outer request. On the first block it starts a second
// request on the same client, which must come back empty at once; on the second block it aborts
// the outer one.
TEST(HttpClient, CancelEndsATransferAndASecondRequestMeanwhileIsRefused)
{
    OnlineFixture fixture;
    LoopbackHttpServer server(
        [](const ReceivedRequest&) { return ScriptedAnswer::dripped({"1", "2", "3", "4", "5", "6"}, 100); });
    clsHTTP http;
    // Starts with a text, so finding it empty later proves that the nested call was made and
    // refused.
    QByteArray nested = "not asked";
    int blocks = 0;
    QObject::connect(&http, &clsHTTP::Transfer, [&](std::int32_t, std::int32_t) {
        if (++blocks == 1)
            nested = http.requestPageFromURL(server.address(), AnyAnswer);
        else
            http.abort();
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(http.requestPageFromURL(server.address(), AnyAnswer).isEmpty());
    EXPECT_LT(clock.elapsed(), 500); // the whole answer takes 600 ms
    EXPECT_TRUE(nested.isEmpty());
    // One request at the server shows that the nested one was turned away before it reached the
    // network.
    EXPECT_EQ(server.requests().size(), 1u);
    // No block is reported after the abort, although the server had four more to send.
    EXPECT_EQ(blocks, 2);

    // The client serves the next request as before.
    QObject::disconnect(&http, &clsHTTP::Transfer, nullptr, nullptr);
    EXPECT_EQ(http.requestPageFromURL(server.address(), AnyAnswer), QByteArray("123456"));
}

TEST(HttpClient, OnlyWebAddressesAreRequested)
{
    OnlineFixture fixture;
    clsHTTP http;
    // Two schemes other than the web's, an address with no scheme, one with a scheme but no host,
    // and an empty one.
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/x", "127.0.0.1/no-scheme", "http://", ""}) {
        SCOPED_TRACE(address);
        EXPECT_TRUE(http.requestPageFromURL(QString::fromLatin1(address), AnyAnswer).isEmpty());
    }
}

TEST(HttpClient, ARequestThroughTheProxyCarriesItsLoginToTheProxyOnly)
{
    // expectedByProxy is the header the proxy demands, and login and password are what the
    // settings hold. An empty expected page means that the proxy turned the request away.
    struct ProxyCase {
        const char* name;
        const char* login;
        const char* password;
        QByteArray expectedByProxy;
        QByteArray expected;
    };
    // The word Empty in the settings means no value, so the first case must send "user:" with
    // nothing after the colon. The last case demands that same header but has no login stored, so
    // it fails.
    const std::vector<ProxyCase> cases{
        {"login without password", "user", "Empty", "Basic " + QByteArray("user:").toBase64(), "origin page"},
        {"login and password", "user", "s3cret", "Basic " + QByteArray("user:s3cret").toBase64(), "origin page"},
        {"wrong password", "user", "wrong", "Basic " + QByteArray("user:s3cret").toBase64(), ""},
        {"no login for a proxy that wants one", "Empty", "Empty", "Basic " + QByteArray("user:").toBase64(), ""},
    };
    for (const ProxyCase& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineFixture fixture;
        LoopbackHttpServer origin([](const ReceivedRequest&) { return ScriptedAnswer::whole(200, "origin page"); });
        LoopbackProxy proxy(c.expectedByProxy);
        SaveProxyInfo({QString::number(proxy.port()), QStringLiteral("127.0.0.1"), QString::fromLatin1(c.login),
                       QString::fromLatin1(c.password)});
        clsHTTP http;
        http.setIdleTimeout(2000);
        EXPECT_EQ(http.requestPageFromURL(origin.address() + QStringLiteral("/quotes?s=IBM"), AnyAnswer), c.expected);
        // Asserted, because front() on an empty list is undefined.
        ASSERT_FALSE(proxy.requests().empty());
        // For plain http the proxy is given the full address as the request target, not just the
        // path.
        EXPECT_EQ(proxy.requests().front().target, (origin.address() + QStringLiteral("/quotes?s=IBM")).toLatin1());
        for (const ReceivedRequest& request : origin.requests()) {
            EXPECT_FALSE(request.headers.contains("authorization"));
            EXPECT_FALSE(request.headers.contains("proxy-authorization"));
        }
        // A request that the proxy refuses never gets as far as the web server.
        EXPECT_EQ(origin.requests().size(), c.expected.isEmpty() ? 0u : 1u);
    }
}

// Trusts the loopback server's certificate in this process's own TLS configuration for
// its lifetime; the client's certificate checks stay as they are.
class TrustedLoopbackCertificate {
public:
    // The old configuration is kept first and the change made on a copy, so the destructor can put
    // back exactly what was there.
    TrustedLoopbackCertificate() : m_old(QSslConfiguration::defaultConfiguration())
    {
        QSslConfiguration trusting = m_old;
        trusting.addCaCertificate(LoopbackTlsServerConfiguration().localCertificate());
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~TrustedLoopbackCertificate() { QSslConfiguration::setDefaultConfiguration(m_old); }
    // A copy would restore the old configuration a second time, at a moment of its own, so copying
    // is ruled out.
    TrustedLoopbackCertificate(const TrustedLoopbackCertificate&) = delete;
    TrustedLoopbackCertificate& operator=(const TrustedLoopbackCertificate&) = delete;

private:
    QSslConfiguration m_old;
};

TEST(HttpClient, AnHttpsRequestThroughTheProxyCarriesItsLoginToTheProxyOnly)
{
    // Without TLS support the round that expects an empty page would pass for the wrong reason.
    ASSERT_TRUE(QSslSocket::supportsSsl());
    const QByteArray login = "Basic " + QByteArray("user:s3cret").toBase64();
    for (const bool trusted : {true, false}) {
        SCOPED_TRACE(trusted ? "trusted" : "not trusted");
        OnlineFixture fixture;
        // Optional, so that the added certificate lasts for one round only: its destructor
        // restores the configuration before the next round, which has to fail. It is set before
        // the client exists and, being declared earlier, goes after it.
        std::optional<TrustedLoopbackCertificate> trust;
        if (trusted)
            trust.emplace();
        LoopbackHttpServer origin([](const ReceivedRequest&) { return ScriptedAnswer::whole(200, "origin page"); },
                                  LoopbackTlsServerConfiguration());
        LoopbackProxy proxy(login);
        SaveProxyInfo({QString::number(proxy.port()), QStringLiteral("127.0.0.1"), QStringLiteral("user"),
                       QStringLiteral("s3cret")});
        clsHTTP http;
        http.setIdleTimeout(2000);
        EXPECT_EQ(http.requestPageFromURL(origin.address() + QStringLiteral("/quotes?s=IBM"), AnyAnswer),
                  trusted ? QByteArray("origin page") : QByteArray());

        // The proxy asks for the login first, as proxies do, and gets it on the tunnel's
        // CONNECT; the web server never sees it.
        ASSERT_GE(proxy.requests().size(), 2u);
        EXPECT_EQ(proxy.requests().front().method, QByteArray("CONNECT"));
        EXPECT_FALSE(proxy.requests().front().headers.contains("proxy-authorization"));
        EXPECT_EQ(proxy.requests().back().method, QByteArray("CONNECT"));
        // A CONNECT names only host and port. The path and query travel inside the tunnel, where
        // the proxy cannot read them.
        EXPECT_EQ(proxy.requests().back().target, origin.hostAndPort().toLatin1());
        EXPECT_EQ(proxy.requests().back().headers.value("proxy-authorization"), login);
        // In the round without the certificate the proxy still opens the tunnel and receives the
        // login, but the client gives up on the certificate before sending its request, so the web
        // server sees none.
        EXPECT_EQ(origin.requests().size(), trusted ? 1u : 0u);
        for (const ReceivedRequest& request : origin.requests()) {
            EXPECT_FALSE(request.headers.contains("proxy-authorization"));
            EXPECT_FALSE(request.headers.contains("authorization"));
        }
    }
}

// A single client serves all five rounds. A wrong password right after a good one must fail, so
// neither the earlier login nor a connection it opened may be reused, and a good password must
// work again after a bad one.
TEST(HttpClient, EveryRequestTakesTheProxyLoginAsItIsStoredThen)
{
    OnlineFixture fixture;
    LoopbackHttpServer origin([](const ReceivedRequest&) { return ScriptedAnswer::whole(200, "origin page"); });
    LoopbackProxy proxy("Basic " + QByteArray("user:s3cret").toBase64());
    clsHTTP http;
    http.setIdleTimeout(2000);
    for (const char* password : {"s3cret", "wrong", "s3cret", "Empty", "s3cret"}) {
        SCOPED_TRACE(password);
        SaveProxyInfo({QString::number(proxy.port()), QStringLiteral("127.0.0.1"), QStringLiteral("user"),
                       QString::fromLatin1(password)});
        EXPECT_EQ(http.requestPageFromURL(origin.address() + QStringLiteral("/page"), AnyAnswer),
                  QByteArray(password) == "s3cret" ? QByteArray("origin page") : QByteArray());
    }
}

// Spaces are skipped even between digits, so "12 34" gives 1234, and reading stops at the first
// other character, so "17abc" gives 17. The result is -1 when there is no number, when it is
// negative, or when it is too large, as 99999999999 is for 32 bits.
TEST(HttpClient, ContentLengthIsReadAsItsLeadingNumber)
{
    const std::vector<std::pair<const char*, qint64>> cases{
        {"1234", 1234}, {" 1234 ", 1234}, {"12 34", 1234}, {"17abc", 17},
        {"abc", -1},    {"", -1},         {"-5", -1},       {"99999999999", -1},
        {"9e999", -1}, // past a double
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ContentLengthValue(text), expected);
    }
}

TEST(ProxySettingsFile, ThePasswordIsKeptProtectedAndAnOldClearOneStillReads)
{
    OnlineFixture fixture;
    // A null password is stored as the word Empty and read back as IniEmpty, so callers have one
    // value to test for.
    SaveProxyInfo({QStringLiteral("8080"), QStringLiteral("proxy.local"), QStringLiteral("user"), QString()});
    ProxySettings read = GetProxyInfo();
    EXPECT_EQ(read.port, QStringLiteral("8080"));
    EXPECT_EQ(read.server, QStringLiteral("proxy.local"));
    EXPECT_EQ(read.login, QStringLiteral("user"));
    EXPECT_EQ(read.password, IniEmpty);
    EXPECT_TRUE(fileText(ProxyInfoFile()).contains("Password=Empty"));

    SaveProxyInfo({QStringLiteral("8080"), QStringLiteral("proxy.local"), QStringLiteral("user"),
                   QStringLiteral("pa55word")});
    // Looks through the raw file, since GetProxyInfo returns the readable password in any case.
    EXPECT_FALSE(fileText(ProxyInfoFile()).contains("pa55word"));
    EXPECT_EQ(GetProxyInfo().password, QStringLiteral("pa55word"));

    // Written in the clear by an earlier release: read as it stands.
    PutIniSetting(QStringLiteral("Proxy Info"), QStringLiteral("Password"), QStringLiteral("plain"), ProxyInfoFile());
    EXPECT_EQ(GetProxyInfo().password, QStringLiteral("plain"));
    // Reading the settings and saving them again is enough to turn a clear password into a
    // protected one.
    SaveProxyInfo(GetProxyInfo());
    EXPECT_FALSE(fileText(ProxyInfoFile()).contains("plain"));
    EXPECT_EQ(GetProxyInfo().password, QStringLiteral("plain"));
}

TEST(ProxySettingsFile, APasswordOfAnyLengthReadsBackWhole)
{
    QStringList passwords;
    // Length 0 is included because an empty password takes the other path and comes back as
    // IniEmpty.
    for (const int length : {0, 1, 51, 52, 200, 1000})
        passwords << QString(length, QLatin1Char('p'));
    // Adds characters outside ASCII, whose encoded length differs from their count: 40 euro signs
    // are 120 bytes in UTF-8.
    passwords << QStringLiteral("pässwörd€") << QString(40, QChar(0x20AC)) + QStringLiteral("ß\u65E5\u672C");
    for (const QString& password : passwords) {
        SCOPED_TRACE(password.size());
        OnlineFixture fixture;
        SaveProxyInfo({QStringLiteral("8080"), QStringLiteral("proxy.local"), QStringLiteral("user"), password});
        EXPECT_EQ(GetProxyInfo().password, password.isEmpty() ? IniEmpty : password);
        // The login is read back too, to show that a long password does not disturb the entry
        // beside it.
        EXPECT_EQ(GetProxyInfo().login, QStringLiteral("user"));
    }
}

} // namespace
