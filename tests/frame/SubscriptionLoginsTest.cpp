// The stored logins of the two data services and the login window's seam.

#include "FakeExchangeService.h"
#include "TempHome.h"

#include "frame/Settings.h"
#include "frame/StoredValues.h"
#include "frame/SubscriptionLogins.h"

#include "platform/secret/SecretBox.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives a test its own configuration folder by redirecting XDG_CONFIG_HOME, and puts the old value
// back at the end. Replacing this object while the TempHome stays alive keeps the settings file
// but changes the folder the protection key comes from.
class ConfigHome {
public:
    ConfigHome() : m_old(qgetenv("XDG_CONFIG_HOME")) { qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit()); }
    ~ConfigHome() { qputenv("XDG_CONFIG_HOME", m_old); }
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

// Holds the store and read functions of one service with the names of its two keys, so that the
// same test body can run over both services.
struct Service {
    const char* name;
    void (*store)(const QString&, const QString&);
    SubscriptionLogin (*read)();
    const char* userKey;
    const char* passwordKey;
};

const Service Services[] = {
    {"maker", SetCVUserInformation, CVUserInformation, "CVUsername", "CVPassword"},
    {"association", SetAmbrelUserInformation, AmbrelUserInformation, "AmbrelUsername", "AmbrelPassword"},
};

// Reads the text as it stands in the file, without the unscrambling or unprotecting that the login
// functions do. A missing key gives the word Empty.
QString stored(const char* key)
{
    return GetIniSetting(QStringLiteral("Internet"), QString::fromLatin1(key));
}

QByteArray settingsFile(const TempHome& home)
{
    QFile file(home.file(QStringLiteral("vd.ini")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(SubscriptionLogins, EachServiceStoresItsUserScrambledAndItsPasswordProtected)
{
    for (const Service& service : Services) {
        // New folders for each service, so the second one also starts without any stored login.
        TempHome home;
        ConfigHome config;
        // Before anything is stored the two fields differ: the user reads as the settings' word
        // for a missing value, the password as an empty string.
        EXPECT_EQ(service.read().user, IniEmpty) << service.name;
        EXPECT_EQ(service.read().password, QString()) << service.name;

        // The password contains an equals sign, which also separates key and value in the file, so
        // it would be cut if it were stored as typed.
        service.store(QStringLiteral("ann@example.org"), QStringLiteral("s3cret&key=1"));
        EXPECT_EQ(stored(service.userKey), ScrambleText(QStringLiteral("ann@example.org"))) << service.name;
        EXPECT_TRUE(secret::SecretBox::looksProtected(stored(service.passwordKey))) << service.name;
        // Searches the raw bytes of the file, so the plain text would be found under any key.
        EXPECT_FALSE(settingsFile(home).contains("s3cret")) << service.name;
        EXPECT_FALSE(settingsFile(home).contains("ann@example.org")) << service.name;

        const SubscriptionLogin login = service.read();
        EXPECT_EQ(login.user, QStringLiteral("ann@example.org")) << service.name;
        EXPECT_EQ(login.password, QStringLiteral("s3cret&key=1")) << service.name;
    }
}

TEST(SubscriptionLogins, AnOlderReleasesScrambledPasswordStillReads)
{
    TempHome home;
    ConfigHome config;
    // Written directly, because the service's own store function would protect the password
    // instead of scrambling it.
    PutIniSetting(QStringLiteral("Internet"), QStringLiteral("CVUsername"), ScrambleText(QStringLiteral("bob")));
    PutIniSetting(QStringLiteral("Internet"), QStringLiteral("CVPassword"), ScrambleText(QStringLiteral("oldpass")));
    EXPECT_EQ(CVUserInformation().password, QStringLiteral("oldpass"));
    // The next save writes it protected.
    SetCVUserInformation(QStringLiteral("bob"), QStringLiteral("oldpass"));
    EXPECT_TRUE(secret::SecretBox::looksProtected(stored("CVPassword")));
}

TEST(SubscriptionLogins, APasswordProtectedForAnotherUserReadsAsNone)
{
    TempHome home;
    {
        // The settings are saved while this folder is in use. They stay in the outer TempHome, but
        // the key does not follow into the next folder.
        ConfigHome elsewhere;
        SetAmbrelUserInformation(QStringLiteral("ann"), QStringLiteral("s3cret"));
    }
    ConfigHome here;
    const SubscriptionLogin login = AmbrelUserInformation();
    // The user name is only scrambled, which needs no key, so it can still be read when the
    // password cannot.
    EXPECT_EQ(login.user, QStringLiteral("ann"));
    EXPECT_EQ(login.password, QString());
}

TEST(SubscriptionLogins, TheLoginWindowAnswersThroughItsSeam)
{
    FakeExchangeService exchange;
    QString user = QStringLiteral("ann");
    QString password;
    // The fake has no window function yet; the call must answer false and leave the caller's user
    // name as it was.
    EXPECT_FALSE(PromptUserToLogin(QStringLiteral("why"), user, password)) << "no window reads as cancelled";
    EXPECT_EQ(user, QStringLiteral("ann"));

    QString shown;
    exchange.loginWindow = [&shown](const QString& info, QString& u, QString& p) {
        // Records what the window was given before the next lines overwrite it, which shows that
        // the current user name is passed in.
        shown = info + QLatin1Char('|') + u;
        u = QStringLiteral("bea");
        p = QStringLiteral("pw");
        return true;
    };
    EXPECT_TRUE(PromptUserToLogin(QStringLiteral("why"), user, password));
    // The function refers to the local variable shown, which is destroyed before exchange, so it
    // is removed as soon as it has been used.
    exchange.loginWindow = {};
    EXPECT_EQ(shown, QStringLiteral("why|ann"));
    EXPECT_EQ(user, QStringLiteral("bea"));
    EXPECT_EQ(password, QStringLiteral("pw"));
}

namespace {

// Passwords around the length at which a protected value outgrows the settings
// reader's 126 characters (51 bytes fit, 52 do not), far past it, and non-ASCII.
QStringList passwordsOfEveryLength()
{
    QStringList passwords;
    for (const int length : {0, 1, 51, 52, 200, 1000})
        passwords << QString(length, QLatin1Char('p'));
    // The second text has only 43 characters but 128 bytes in UTF-8, 120 of them from the forty
    // euro signs. It is past the 51-byte limit although its character count is below it.
    passwords << QStringLiteral("pässwörd€") << QString(40, QChar(0x20AC)) + QStringLiteral("ß\u65E5\u672C");
    return passwords;
}

} // namespace

TEST(SubscriptionLogins, APasswordOfAnyLengthReadsBackWhole)
{
    for (const Service& service : Services) {
        for (const QString& password : passwordsOfEveryLength()) {
            SCOPED_TRACE(std::string(service.name) + " " + std::to_string(password.size()));
            // A new settings file and key folder for each password, so a leftover of a longer
            // value cannot affect the next.
            TempHome home;
            ConfigHome config;
            service.store(QStringLiteral("ann@example.org"), password);
            EXPECT_EQ(service.read().password, password);
            EXPECT_EQ(service.read().user, QStringLiteral("ann@example.org"));
        }
    }
}

TEST(SubscriptionLogins, OnlyProtectedTextIsReadPastTheSettingsCut)
{
    TempHome home;
    const QString longText(200, QLatin1Char('x'));
    PutIniSetting(QStringLiteral("Internet"), QStringLiteral("CVPassword"), longText);
    // The text is not in protected form, so even this reader stops at 126 of the 200 characters.
    EXPECT_EQ(GetProtectedIniSetting(QStringLiteral("Internet"), QStringLiteral("CVPassword")), longText.left(126));
    EXPECT_EQ(GetProtectedIniSetting(QStringLiteral("Internet"), QStringLiteral("Missing")), IniEmpty);
}
