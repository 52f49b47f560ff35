/*
 * Saves and loads two logins through one pair of helpers, so the public functions differ only in
 * the key names they pass. Saving scrambles the name and protects the password before either is
 * written, and loading reverses both. The login prompt is passed on to the registered exchange
 * service.
 */
#include "SubscriptionLogins.h"

#include "ExchangeService.h"
#include "Settings.h"
#include "StoredValues.h"

#include <optional>

namespace {

const QString InternetSection = QStringLiteral("Internet");

void storeLogin(const QString& userKey, const QString& passwordKey, const QString& user, const QString& password)
{
    PutIniSetting(InternetSection, userKey, ScrambleText(user));
    // Never in the clear: without the user's key nothing is stored.
    PutIniSetting(InternetSection, passwordKey, ProtectLoginValue(password));
}

SubscriptionLogin storedLogin(const QString& userKey, const QString& passwordKey)
{
    SubscriptionLogin login;
    const QString user = GetIniSetting(InternetSection, userKey);
    // The marker for a missing name is tested before unscrambling, which would turn it into other
    // text that callers could no longer recognise.
    login.user = user == IniEmpty ? IniEmpty : UnscrambleText(user);
    const QString password = GetProtectedIniSetting(InternetSection, passwordKey);
    if (password != IniEmpty)
        login.password = ReadLoginValue(password).value_or(QString());
    return login;
}

} // namespace

void SetCVUserInformation(const QString& email, const QString& password)
{
    storeLogin(QStringLiteral("CVUsername"), QStringLiteral("CVPassword"), email, password);
}

SubscriptionLogin CVUserInformation()
{
    return storedLogin(QStringLiteral("CVUsername"), QStringLiteral("CVPassword"));
}

void SetAmbrelUserInformation(const QString& email, const QString& password)
{
    storeLogin(QStringLiteral("AmbrelUsername"), QStringLiteral("AmbrelPassword"), email, password);
}

SubscriptionLogin AmbrelUserInformation()
{
    return storedLogin(QStringLiteral("AmbrelUsername"), QStringLiteral("AmbrelPassword"));
}

bool PromptUserToLogin(const QString& info, QString& user, QString& password)
{
    ExchangeService* windows = exchangeService();
    // The test stops at a null service, so user and password keep the caller's values when there
    // is no window to show.
    return windows && windows->PromptUserToLogin(info, user, password);
}
