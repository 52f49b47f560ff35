// The registry's subscription download against loopback data services, through the
// gatekeeper that the connection check (faked) lets on line.

#include "FakeExchangeService.h"
#include "FakePortfolioService.h"
#include "LoopbackHttp.h"
#include "RegistrySupport.h"

#include "online/clsGateKeeper.h"

#include "frame/DataSubscription.h"
#include "frame/InternetService.h"
#include "frame/Settings.h"
#include "frame/SubscriptionLogins.h"
#include "frame/clsCollector.h"
#include "frame/clsEventMgr.h"
#include "frame/clsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <deque>

namespace {

// An unreadable file gives an empty array instead of an error, and shows up later as a study that
// doesn't open.
QByteArray fixtureStudy()
{
    QFile file(QStringLiteral(VELDRIN_TEST_DATA "/AGI.TRS"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString queryValue(const ReceivedRequest& request, const char* key)
{
    // The target is only a path and a query, so a dummy scheme and host are put in front to make
    // it a full URL. Full decoding turns %26 back into an ampersand, so tests compare with the
    // plain values.
    const QUrl url(QString::fromLatin1("http://x" + request.target));
    return QUrlQuery(url).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

QByteArray pathOf(const ReceivedRequest& request)
{
    const qsizetype query = request.target.indexOf('?');
    return query < 0 ? request.target : request.target.left(query);
}

// The scripted outcome of one showing of the login window: ok is false when the user cancels, and
// the two texts are what the user leaves in the fields.
struct LoginAnswer {
    bool ok;
    QString user;
    QString password;
};

// Sends both data services to one loopback server, which tells them apart by path. Login prompts
// are answered from a queue and logged, and the subscription set-up is counted. The queues for
// logins and association answers are used up in order, so a test fills them before it starts a
// fetch.
class SubscriptionDownload : public Registry {
protected:
    SubscriptionDownload()
        : m_oldConfig(qgetenv("XDG_CONFIG_HOME")), server([this](const ReceivedRequest& r) { return answer(r); })
    {
        // The old value was saved in the initialiser list, before this line overwrites it. From
        // here on, what is kept under the configuration directory goes to a temporary one.
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        setMainWindowService(&busyWindow);
        setEventMgr(&bus);
        PutIniSetting(QStringLiteral("Internet"), QStringLiteral("DataServiceHost"), server.address());
        PutIniSetting(QStringLiteral("Internet"), QStringLiteral("AmbrelDataHost"), server.address());
        gateKeeper = std::make_unique<clsGateKeeper>();
        exchange.gateKeeper = gateKeeper.get();
        clsGateKeeper::setConnectionCheck(
            [this](clsCollector& hosts) { hosts.item(QStringLiteral("Connection"), online); });
        exchange.loginWindow = [this](const QString& info, QString& user, QString& password) {
            // Logged before the fields are overwritten, so an entry shows what the window was
            // filled with, as "info [user/password]". An empty pair reads "[/]".
            logins.push_back(info + QStringLiteral(" [") + user + QLatin1Char('/') + password + QLatin1Char(']'));
            // With no scripted answer left, the window counts as cancelled, which also ends a
            // login loop that would otherwise go on asking.
            if (loginAnswers.empty())
                return false;
            // This must be a copy, because pop_front destroys the element.
            const LoginAnswer next = loginAnswers.front();
            loginAnswers.pop_front();
            user = next.user;
            password = next.password;
            return next.ok;
        };
        exchange.subscriptionSetup = [this] { ++setups; };
    }
    ~SubscriptionDownload() override
    {
        exchange.subscriptionSetup = {};
        exchange.loginWindow = {};
        // The static check and the two windows above hold lambdas that capture this fixture, so
        // all three are emptied before its members go.
        clsGateKeeper::setConnectionCheck({});
        exchange.gateKeeper = nullptr;
        gateKeeper.reset();
        setEventMgr(nullptr);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    // The kinds used by the tests are 0 for no subscription, 1 for a folder, 2 for the maker's
    // service and 3 for the association.
    void subscribe(int kind)
    {
        SaveSubscriptionSettings(QStringLiteral("test"), QString::number(kind), QString(), QString::number(kind));
    }

    // The maker's service takes two steps, a look-up that answers with a file address and then the
    // file itself, while the association sends the file directly.
    ScriptedAnswer answer(const ReceivedRequest& request)
    {
        const QByteArray path = pathOf(request);
        if (path == "/files/AGI.TRS")
            return ScriptedAnswer::whole(200, fileBody);
        if (path == "/dl_w_pcmult.asp") {
            // The password contains & and =, so it arrives whole only if the client encodes it. A
            // refusal still has status 200, so the client has to recognise it by its text.
            const bool known = queryValue(request, "username") == QStringLiteral("ann@example.org") &&
                               queryValue(request, "password") == QStringLiteral("p&ss=1");
            return ScriptedAnswer::whole(200, known ? lookUpBody : QByteArray("ERROR: PASSWORD is not valid"));
        }
        if (path == "/trsfile") {
            // Once the scripted answers run out, the study is sent. Neither branch looks at the
            // login, so a test that needs a refusal has to queue its text.
            if (ambrelAnswers.empty())
                return ScriptedAnswer::whole(200, fileBody);
            const QByteArray next = ambrelAnswers.front();
            ambrelAnswers.pop_front();
            return ScriptedAnswer::whole(200, next);
        }
        return ScriptedAnswer::whole(404, {});
    }

    // The maker's look-up answer for a ticker that exists: the address from which the study is
    // fetched next.
    QByteArray fileAddress() const { return server.address().toLatin1() + "/files/AGI.TRS"; }

    std::vector<QString> openedCaptions() const
    {
        std::vector<QString> captions;
        for (const auto& window : windows)
            captions.push_back(window->Caption());
        return captions;
    }

    std::vector<QString> messageTexts() const
    {
        std::vector<QString> texts;
        for (const MessageRequest& message : messages.calls())
            texts.push_back(message.text);
        return texts;
    }

    QTemporaryDir m_config;
    QByteArray m_oldConfig;
    FakeMainWindowService busyWindow;
    clsEventMgr bus;
    QByteArray fileBody = fixtureStudy();
    // Empty until a test sets it, normally to fileAddress() or to an error text.
    QByteArray lookUpBody;
    std::deque<QByteArray> ambrelAnswers;
    LoopbackHttpServer server;
    std::unique_ptr<clsGateKeeper> gateKeeper;
    FakeExchangeService exchange;
    bool online = true;
    std::deque<LoginAnswer> loginAnswers;
    std::vector<QString> logins;
    int setups = 0;
};

const std::vector<QString> ImportedAGI{QStringLiteral("Ashgrove Instruments (Imported)")};

TEST_F(SubscriptionDownload, MakerServiceAsksForALoginThenStoresTheCorrectedOne)
{
    subscribe(2);
    lookUpBody = fileAddress();
    // No login is stored at the start, so the first prompt comes before any request. Its password
    // is refused by the look-up, which leads to the second prompt.
    loginAnswers = {{true, QStringLiteral("ann@example.org"), QStringLiteral("wrong")},
                    {true, QStringLiteral("ann@example.org"), QStringLiteral("p&ss=1")}};
    registry.openCompanyFromTicker(QStringLiteral("XYZ"));

    EXPECT_EQ(openedCaptions(), ImportedAGI);
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_TRUE(logins[0].contains(QStringLiteral("Harrowgate password"))) << logins[0].toStdString();
    EXPECT_TRUE(logins[0].endsWith(QStringLiteral("[/]"))) << "nothing stored, nothing filled in";
    EXPECT_TRUE(logins[1].startsWith(QStringLiteral("The user information entered does not appear")));
    // The second prompt starts from what was typed the first time, so the user only has to correct
    // it.
    EXPECT_TRUE(logins[1].endsWith(QStringLiteral("[ann@example.org/wrong]")));
    const SubscriptionLogin stored = CVUserInformation();
    EXPECT_EQ(stored.user, QStringLiteral("ann@example.org"));
    EXPECT_EQ(stored.password, QStringLiteral("p&ss=1"));

    // The requests are the look-up with the wrong password, the look-up with the right one, and
    // the file. The first prompt cost no request.
    ASSERT_EQ(server.requests().size(), 3u);
    EXPECT_EQ(queryValue(server.requests()[1], "ticker"), QStringLiteral("XYZ"));
    EXPECT_EQ(pathOf(server.requests()[2]), QByteArray("/files/AGI.TRS"));
    EXPECT_FALSE(busyWindow.busy);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(SubscriptionDownload, AMakerAnswerThatIsNoWebAddressIsNeverFetched)
{
    subscribe(2);
    // A login the service accepts is stored first, so only the look-up's answer can stop the
    // fetch.
    SetCVUserInformation(QStringLiteral("ann@example.org"), QStringLiteral("p&ss=1"));
    // Two addresses with a scheme other than http or https, and one text that is no address at
    // all. Each may cause the look-up request and nothing after it.
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/AGI.TRS", "ERROR no such ticker"}) {
        lookUpBody = address;
        const std::size_t before = server.requests().size();
        registry.openCompanyFromTicker(QStringLiteral("XYZ"));
        EXPECT_EQ(server.requests().size(), before + 1) << address;
        ASSERT_FALSE(messages.calls().empty());
        EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Sorry, that company wasn't located at this Web Site.")));
    }
    EXPECT_TRUE(openedCaptions().empty());
    EXPECT_TRUE(logins.empty());
}

TEST_F(SubscriptionDownload, AssociationAnswersOfTheOpenFetch)
{
    // An empty answer text queues nothing, so the server sends the study. Prompts and messages are
    // counted separately because a refused password leads to a prompt and no message.
    struct Case {
        const char* answer;
        std::vector<QString> captions;
        int loginPrompts;
        const char* message; // the start of the one message shown; none when empty
    };
    const Case cases[] = {
        {"", ImportedAGI, 0, ""},
        {"TICKER NOT FOUND", {}, 0, "This ticker: 'XYZ' was not found in the Ambrel Datafiles"},
        {"BAD KEY", {}, 0, "The Ambrel data service refused"},
        {"PASSWORD DOES NOT MATCH", {}, 1, ""},
        {"<html><body>Service unavailable</body></html>", {}, 0, "File appears to be in an invalid format."},
    };
    subscribe(3);
    for (const Case& c : cases) {
        logins.clear();
        ambrelAnswers.clear();
        if (*c.answer)
            ambrelAnswers.push_back(c.answer);
        // The windows of earlier cases stay in the list, so only those opened after this point
        // count for this case.
        const std::size_t before = windows.size();
        // A new message service in each round starts with no calls, so the count below belongs to
        // this case alone.
        FakeMessageService seen;
        registry.openCompanyFromTicker(QStringLiteral("XYZ"));
        std::vector<QString> captions;
        for (std::size_t i = before; i < windows.size(); ++i)
            captions.push_back(windows[i]->Caption());
        EXPECT_EQ(captions, c.captions) << c.answer;
        EXPECT_EQ(static_cast<int>(logins.size()), c.loginPrompts) << c.answer;
        if (*c.message) {
            ASSERT_EQ(seen.calls().size(), 1u) << c.answer;
            EXPECT_TRUE(seen.last().text.startsWith(QString::fromUtf8(c.message))) << seen.last().text.toStdString();
        } else {
            EXPECT_TRUE(seen.calls().empty()) << c.answer;
        }
        EXPECT_FALSE(busyWindow.busy) << c.answer;
    }
}

TEST_F(SubscriptionDownload, TheAssociationIsAskedWithEveryValueEncodedAndTheLoginItWasGiven)
{
    subscribe(3);
    SetAmbrelUserInformation(QStringLiteral("ann smith@example.org"), QStringLiteral("a&key=x"));
    // Only the first request is refused. The queue is empty for the second, which therefore gets
    // the study.
    ambrelAnswers = {"EMAIL NOT IN DATABASE"};
    loginAnswers = {{true, QStringLiteral("ann@example.org"), QStringLiteral("p#2")}};
    registry.openCompanyFromTicker(QStringLiteral("xy&z"));

    EXPECT_EQ(openedCaptions(), ImportedAGI);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_TRUE(logins[0].startsWith(QStringLiteral("Your Ambrel Email is invalid.")));
    // The stored login fills the prompt, including the characters that need encoding in a query.
    EXPECT_TRUE(logins[0].endsWith(QStringLiteral("[ann smith@example.org/a&key=x]")));
    ASSERT_EQ(server.requests().size(), 2u);
    const ReceivedRequest& first = server.requests()[0];
    EXPECT_EQ(queryValue(first, "email"), QStringLiteral("ann smith@example.org"));
    // Without encoding, the password "a&key=x" would end at "a" and add a second key parameter.
    // The ticker's & carries the same risk, and the ticker is also sent in upper case.
    EXPECT_EQ(queryValue(first, "password"), QStringLiteral("a&key=x"));
    EXPECT_EQ(queryValue(first, "key"), QStringLiteral("qu4NRbez"));
    EXPECT_EQ(queryValue(first, "ticker"), QStringLiteral("XY&Z"));
    // The repeated request uses the login just typed, not the stored one that was refused.
    EXPECT_EQ(queryValue(server.requests()[1], "email"), QStringLiteral("ann@example.org"));
    EXPECT_EQ(queryValue(server.requests()[1], "password"), QStringLiteral("p#2"));
}

TEST_F(SubscriptionDownload, TheUpdateFetchesAnswerTextEmptyOrCancel)
{
    SetCVUserInformation(QStringLiteral("ann@example.org"), QStringLiteral("p&ss=1"));
    // The result is a text with three meanings: the study, an empty text when the service lacks
    // the ticker, and CANCEL when the update can't go on, after a refused key or a cancelled
    // login.
    struct Case {
        bool maker;
        const char* answer;
        bool loginOk;
        QString expected;
    };
    // Latin-1 maps each byte to one character, so the comparison covers the whole file.
    const QString study = QString::fromLatin1(fixtureStudy());
    const Case cases[] = {
        {false, "", false, study},
        {false, "TICKER NOT FOUND", false, QString()},
        {false, "BAD KEY", false, QStringLiteral("CANCEL")},
        {false, "PASSWORD DOES NOT MATCH", false, QStringLiteral("CANCEL")},
        {false, "PASSWORD DOES NOT MATCH", true, study},
        {true, "", false, study},
        {true, "ERROR - no file", false, QString()},
    };
    for (const Case& c : cases) {
        ambrelAnswers.clear();
        loginAnswers.clear();
        if (*c.answer && !c.maker)
            ambrelAnswers.push_back(c.answer);
        // The maker's error text takes the place of the file address in the look-up, while an
        // association error goes into the queue above.
        lookUpBody = *c.answer && c.maker ? QByteArray(c.answer) : fileAddress();
        if (c.loginOk)
            loginAnswers.push_back({true, QStringLiteral("ann"), QStringLiteral("pw")});
        FakeMessageService seen;
        const std::size_t before = server.requests().size();
        // The ticker is passed by reference and changed: BRK_B becomes BRK.B for the caller as
        // well as in the request. This is the reverse of what ReadQuote does with a symbol.
        QString ticker = QStringLiteral("BRK_B");
        const QString text = c.maker ? registry.UpdateWithCVTRS(ticker) : registry.UpdateWithAmbrelTRS(ticker);
        EXPECT_EQ(text, c.expected) << c.answer;
        EXPECT_EQ(ticker, QStringLiteral("BRK.B"));
        // This must hold before the next line uses the index, which would lie past the end if
        // nothing had been requested.
        ASSERT_GT(server.requests().size(), before);
        EXPECT_EQ(queryValue(server.requests()[before], "ticker"), QStringLiteral("BRK.B")) << c.answer;
    }
}

TEST_F(SubscriptionDownload, OffLineNothingIsAskedAndTheUserIsTold)
{
    online = false;
    // Both services check the connection before they do anything else. The result stays negative
    // and isn't held, so the second kind is told again.
    for (int kind : {2, 3}) {
        subscribe(kind);
        FakeMessageService seen;
        registry.openCompanyFromTicker(QStringLiteral("XYZ"));
        ASSERT_EQ(seen.calls().size(), 1u) << kind;
        EXPECT_EQ(seen.last().text, QStringLiteral("Please establish a connection to the internet"));
        EXPECT_EQ(seen.last().title, QStringLiteral("No Internet Connection"));
    }
    QString ticker = QStringLiteral("XYZ");
    // Being off line gives CANCEL and not an empty text, which would mean that the service lacks
    // the ticker.
    EXPECT_EQ(registry.UpdateWithAmbrelTRS(ticker), QStringLiteral("CANCEL"));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(openedCaptions().empty());
}

TEST_F(SubscriptionDownload, AnAnswerPastTheSizeCapIsRefused)
{
    subscribe(3);
    // The answer starts with a complete study and goes on with 1,048,576 spaces, so it is refused
    // for its size, not for a missing beginning.
    ambrelAnswers = {fixtureStudy() + QByteArray(1024 * 1024, ' ')};
    registry.openCompanyFromTicker(QStringLiteral("XYZ"));
    EXPECT_TRUE(openedCaptions().empty());
    EXPECT_TRUE(messages.calls().empty()) << "a failed transfer ends the fetch quietly";
}

TEST_F(SubscriptionDownload, AFolderSubscriptionOpensTheFileFromDeepInItsFolder)
{
    subscribe(1);
    const QString folder = home.file(QStringLiteral("subscribed"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/a/b")));
    // The copy is named in lower case and lies two folders down, while the ticker is asked in
    // upper case. The search therefore has to go through subfolders and ignore case.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELDRIN_TEST_DATA "/AGI.TRS"), folder + QStringLiteral("/a/b/xyz.TRS")));
    PutIniSetting(QStringLiteral("Setup"), QStringLiteral("Ambrel Files"), folder);
    // The folder is also held in this variable, which is set here along with the setting so that
    // the two agree.
    AmbrelFilesFolder = folder;

    registry.openCompanyFromTicker(QStringLiteral("NONE"));
    EXPECT_TRUE(openedCaptions().empty());
    EXPECT_TRUE(messages.calls().empty()) << "no file, no message";
    EXPECT_EQ(registry.FindAndImportSubscribedDatafile(QStringLiteral("XYZ"), true),
              folder + QStringLiteral("/a/b/xyz.TRS"))
        << "for the check list: the path, nothing opened";
    EXPECT_TRUE(openedCaptions().empty());
    registry.openCompanyFromTicker(QStringLiteral("XYZ"));
    EXPECT_EQ(openedCaptions(), ImportedAGI);

    // Contents can't be had this way from a folder subscription. The flag tells that apart from a
    // ticker that wasn't found, as the text is empty either way.
    const clsCompanies::SubscribedText text = registry.GetTRSContentsFromSubscribedDatafile(QStringLiteral("XYZ"));
    EXPECT_TRUE(text.unsupportedSubscription);
    EXPECT_TRUE(text.text.isEmpty());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(SubscriptionDownload, WithoutASubscriptionTheSetUpComesFirst)
{
    subscribe(0);
    registry.openCompanyFromTicker(QStringLiteral("XYZ"));
    // The set-up window only counts here and leaves the kind at 0, so the fetch ends after it
    // without a request.
    EXPECT_EQ(setups, 1);
    EXPECT_TRUE(server.requests().empty());

    // The set-up chooses the association: the fetch goes on with it.
    exchange.subscriptionSetup = [this] {
        ++setups;
        // The kind changes while the set-up is open, so the registry has to read the setting again
        // afterwards.
        subscribe(3);
    };
    subscribe(0);
    registry.openCompanyFromTicker(QStringLiteral("XYZ"));
    EXPECT_EQ(setups, 2);
    EXPECT_EQ(openedCaptions(), ImportedAGI);
}

TEST_F(SubscriptionDownload, ABatchOfTickersListsTheOneTheServiceLacks)
{
    subscribe(3);
    // The answers belong to AAA, BBB and CCC in that order. AAA and CCC get the same study, so
    // they end up as one company.
    ambrelAnswers = {fileBody, "TICKER NOT FOUND", fileBody};
    auto files = std::make_shared<clsFileList>();
    for (const char* ticker : {"AAA", "BBB", "CCC"})
        files->add({QString::fromLatin1(ticker), QStringLiteral("NOPATH")});
    auto parms = std::make_shared<clsCollector>();
    // The list travels inside the collector as an object reference, the form in which ImportAmbrel
    // takes its parameters.
    parms->item(QStringLiteral("Files"), rt::Variant(rt::ObjectRef(files)));
    useLibrary({});
    FakePortfolioService portfolios;
    portfolios.answer = AddPortfolio(*built.database, QStringLiteral("Growth"));
    registry.ImportAmbrel(parms);

    ASSERT_EQ(portfolios.asked.size(), 1u);
    EXPECT_EQ(portfolios.asked[0].options, 5);
    EXPECT_EQ(portfolios.asked[0].caption,
              QStringLiteral("Select the portfolio into which you would like to import these stocks:"));
    EXPECT_EQ(portfolios.asked[0].title, QString()) << "the ticker list's choice has no title of its own";
    const std::vector<QString> texts = messageTexts();
    ASSERT_FALSE(texts.empty());
    // The missing ticker is reported when it comes up and again in the closing list. The import
    // goes on to CCC in between.
    EXPECT_EQ(texts.front(), QStringLiteral("This ticker: 'BBB' was not found in the Ambrel Datafiles"));
    EXPECT_EQ(texts.back(), QStringLiteral("These files had problems: \r\nBBB\r\n"));
    const auto heldShares = built.database->openQuery(
        QStringLiteral("SELECT COUNT(*), SUM(Shares) FROM PortfolioShares WHERE PortfolioID = ?"),
        {rt::Variant(portfolios.answer)});
    EXPECT_EQ(heldShares.field(0).toLong(), 1) << "the two tickers found are one company, held once";
    // The company is entered in the portfolio with no shares: importing a study records no
    // purchase.
    EXPECT_EQ(heldShares.field(1).toLong(), 0);

    // A cancelled choice fetches nothing.
    portfolios.answer = 0;
    // The server would still send the study if asked, so an unchanged count shows that the
    // cancelled choice stopped the import before its first request. The portfolio question itself
    // was asked a second time.
    const std::size_t fetched = server.requests().size();
    registry.ImportAmbrel(parms);
    EXPECT_EQ(server.requests().size(), fetched);
    EXPECT_EQ(portfolios.asked.size(), 2u);
}

} // namespace
