/*
 * Loads and saves the proxy settings in an ini file of their own, with the password stored in
 * protected form. IniEmpty marks a value that is not set: GetProxyInfo() hands it on to the
 * caller, and SaveProxyInfo() writes it in place of empty strings. Callers therefore compare with
 * IniEmpty, not with an empty string.
 */
#include "ProxyInfo.h"

#include "frame/Places.h"
#include "frame/Settings.h"
#include "frame/StoredValues.h"

#include "platform/secret/SecretBox.h"

namespace {

const QString Section = QStringLiteral("Proxy Info");

QString notEmpty(const QString& value)
{
    return value.isEmpty() ? IniEmpty : value;
}

QString clear(const QString& value)
{
    return value == IniEmpty ? QString() : value;
}

QString storedPassword()
{
    const QString stored = GetProtectedIniSetting(Section, QStringLiteral("Password"), ProxyInfoFile());
    if (stored == IniEmpty)
        return IniEmpty;
    // A value that does not look protected is returned as it stands. A protected one that cannot
    // be opened, for want of the key or because it does not decrypt, reads as not set.
    if (!secret::SecretBox::looksProtected(stored))
        return stored;
    const std::optional<secret::SecretBox> box = secret::SecretBox::open(secret::DefaultKeyFile());
    const std::optional<QString> password = box ? box->unprotect(stored) : std::nullopt;
    return password ? notEmpty(*password) : IniEmpty;
}

} // namespace

QString ProxyInfoFile()
{
    return ProgramFile(QStringLiteral("HTTPCtrl.ini"));
}

ProxySettings GetProxyInfo()
{
    const QString file = ProxyInfoFile();
    ProxySettings settings;
    settings.port = GetIniSetting(Section, QStringLiteral("Port"), file);
    settings.server = GetIniSetting(Section, QStringLiteral("Server"), file);
    settings.login = GetIniSetting(Section, QStringLiteral("Login"), file);
    settings.password = storedPassword();
    return settings;
}

void SaveProxyInfo(const ProxySettings& settings)
{
    const QString file = ProxyInfoFile();
    PutIniSetting(Section, QStringLiteral("Port"), notEmpty(settings.port), file);
    PutIniSetting(Section, QStringLiteral("Server"), notEmpty(settings.server), file);
    PutIniSetting(Section, QStringLiteral("Login"), notEmpty(settings.login), file);
    // Settings that came from GetProxyInfo() may hold IniEmpty here; turning it back into an empty
    // string keeps the marker from being protected as if it were a password.
    const QString password = clear(settings.password);
    // Without a key nothing is stored rather than the password in the clear.
    PutIniSetting(Section, QStringLiteral("Password"), password.isEmpty() ? IniEmpty : notEmpty(ProtectLoginValue(password)),
                  file);
}
