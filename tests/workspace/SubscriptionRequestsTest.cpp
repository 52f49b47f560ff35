// The requests to the data services and the reading of their answers.

#include "TempHome.h"

#include "frame/Settings.h"
#include "workspace/SubscriptionRequests.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// The values a hostile or unlucky login or ticker may hold: each must come back as
// exactly one query value.
const QString Awkward[] = {
    QStringLiteral("ann smith@example.org"), QStringLiteral("p&ss=word#1"), QStringLiteral("a+b%20c"),
    QStringLiteral("BRK.B"), QStringLiteral("x&key=stolen"), QStringLiteral("\u00E9t\u00E9"),
};

// Reads the value back through Qt's own query parser and decodes it fully, so the tests compare
// what a receiver would see and not one particular spelling of the escapes. A percent sign has to
// be escaped too: left raw, "a+b%20c" would come back with a space in place of its "%20".
QString valueOf(const QString& url, const QString& key)
{
    return QUrlQuery(QUrl(url)).queryItemValue(key, QUrl::FullyDecoded);
}

} // namespace

TEST(SubscriptionRequests, EveryValueTravelsAsItsOwnQueryValue)
{
    for (const QString& value : Awkward) {
        const QString cv = CVLookupURL(QStringLiteral("https://data.example"), value, value, value);
        EXPECT_TRUE(cv.startsWith(QStringLiteral("https://data.example/dl_w_pcmult.asp?username="))) << cv.toStdString();
        // An ampersand left raw would start a new item: "x&key=stolen" in all three fields would
        // give six items here.
        EXPECT_EQ(QUrlQuery(QUrl(cv)).queryItems().size(), 3) << cv.toStdString();
        for (const char* key : {"username", "password", "ticker"})
            EXPECT_EQ(valueOf(cv, QString::fromLatin1(key)), value) << cv.toStdString();

        // The key differs from the other values, so a mix-up of the arguments shows, and its own
        // ampersand would cut it to "k" if it were not escaped.
        const QString ambrel =
            AmbrelFileURL(QStringLiteral("http://127.0.0.1:9"), value, value, QStringLiteral("k&y"), value);
        EXPECT_TRUE(ambrel.startsWith(QStringLiteral("http://127.0.0.1:9/trsfile?email="))) << ambrel.toStdString();
        EXPECT_EQ(QUrlQuery(QUrl(ambrel)).queryItems().size(), 4) << ambrel.toStdString();
        EXPECT_EQ(valueOf(ambrel, QStringLiteral("email")), value);
        EXPECT_EQ(valueOf(ambrel, QStringLiteral("password")), value);
        EXPECT_EQ(valueOf(ambrel, QStringLiteral("key")), QStringLiteral("k&y"));
        // The ticker alone is upper-cased, and that has to happen before the escaping: "été" must
        // arrive as "ÉTÉ", while upper-casing finished escapes would change only their hex digits.
        EXPECT_EQ(valueOf(ambrel, QStringLiteral("ticker")), value.toUpper());
    }
}

TEST(SubscriptionRequests, TheAccessKeyIsASettingWithItsDefault)
{
    TempHome home;
    // Read before anything is written, so this is the default; the read after the write must give
    // the new value, so the first result may not be kept.
    EXPECT_EQ(AmbrelAccessKey(), QStringLiteral("qu4NRbez"));
    PutIniSetting(QStringLiteral("Internet"), QStringLiteral("AmbrelAccessKey"), QStringLiteral("other"));
    EXPECT_EQ(AmbrelAccessKey(), QStringLiteral("other"));
}

TEST(SubscriptionRequests, TheMakersLookUpAnswers)
{
    // The login wordings take precedence over the general error, since "Error: Email address not
    // found" fits both. They also count further inside the answer, as the one wrapped in a
    // paragraph shows, whereas a general error is recognised only at the start, in either case.
    // Other text that is not empty is taken as a file address, whatever its form.
    const struct {
        const char* answer;
        CVLookupAnswer kind;
    } cases[] = {
        {"", CVLookupAnswer::NoAnswer},
        {"Error: Email address not found", CVLookupAnswer::RejectedLogin},
        {"<p>error: password mismatch</p>", CVLookupAnswer::RejectedLogin},
        {"ERROR - no such ticker", CVLookupAnswer::Error},
        {"errors happen", CVLookupAnswer::Error},
        {"http://files.example/AGI.TRS", CVLookupAnswer::FileAddress},
        {" ERROR", CVLookupAnswer::FileAddress}, // only a leading "ERROR" counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadCVLookupAnswer(QString::fromUtf8(c.answer)), c.kind) << c.answer;
}

TEST(SubscriptionRequests, OnlyAWebAddressIsFetchedAsTheFile)
{
    const struct {
        const char* answer;
        bool accepted;
    } cases[] = {
        {"http://files.example/AGI.TRS", true},
        {"  https://files.example:8443/a/AGI.TRS?x=1\r\n", true},
        {"file:///etc/passwd", false},
        {"ftp://files.example/AGI.TRS", false},
        {"javascript:alert(1)", false},
        {"/AGI.TRS", false},
        {"http://", false},
        {"http://exa mple/", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AcceptedFileAddress(QString::fromUtf8(c.answer)).has_value(), c.accepted) << c.answer;
}

TEST(SubscriptionRequests, TheAssociationsAnswersInTheirOrder)
{
    // The order shows where an answer holds two phrases: "BAD KEY / PASSWORD DOES NOT MATCH" is a
    // bad key. "FILE NOT FOUND" is the one answer here that depends on the flag. Text that matches
    // no known phrase is the study itself.
    const struct {
        const char* answer;
        AmbrelAnswer open;
        AmbrelAnswer update;
    } cases[] = {
        {"", AmbrelAnswer::NoAnswer, AmbrelAnswer::NoAnswer},
        {"Bad Key", AmbrelAnswer::BadKey, AmbrelAnswer::BadKey},
        {"BAD KEY / PASSWORD DOES NOT MATCH", AmbrelAnswer::BadKey, AmbrelAnswer::BadKey},
        {"email not in database", AmbrelAnswer::UnknownEmail, AmbrelAnswer::UnknownEmail},
        {"Password does not match", AmbrelAnswer::WrongPassword, AmbrelAnswer::WrongPassword},
        {"TICKER NOT FOUND", AmbrelAnswer::TickerNotFound, AmbrelAnswer::TickerNotFound},
        {"FILE NOT FOUND", AmbrelAnswer::TickerNotFound, AmbrelAnswer::StudyFile},
        {"Ashgrove Instruments\r\nAGI\r\n", AmbrelAnswer::StudyFile, AmbrelAnswer::StudyFile},
    };
    for (const auto& c : cases) {
        // The flag is false when a study is opened and true when one is updated.
        EXPECT_EQ(ReadAmbrelAnswer(QString::fromUtf8(c.answer), false), c.open) << c.answer;
        EXPECT_EQ(ReadAmbrelAnswer(QString::fromUtf8(c.answer), true), c.update) << c.answer;
    }
}

TEST(SubscriptionRequests, ALibraryTickerGetsItsFirstDotBack)
{
    // Only the first underscore turns into a dot, so "A_B_C" keeps its second one, and a name
    // without any is returned unchanged.
    EXPECT_EQ(TickerFromFileName(QStringLiteral("BRK_B")), QStringLiteral("BRK.B"));
    EXPECT_EQ(TickerFromFileName(QStringLiteral("A_B_C")), QStringLiteral("A.B_C"));
    EXPECT_EQ(TickerFromFileName(QStringLiteral("AGI")), QStringLiteral("AGI"));
}
