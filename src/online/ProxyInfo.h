#pragma once

#include <QByteArray>
#include <QString>

// The proxy settings of HTTPCtrl.ini [Proxy Info] in the program folder. Each value is
// "Empty" when not set; the password is kept protected for the current user.
struct ProxySettings {
    QString port;
    QString server;
    QString login;
    QString password;
};

QString ProxyInfoFile();

// Read afresh on every call. A stored password that is not protected text (written in
// the clear by an earlier release) is read as it stands; one this user's key does not
// open reads as "Empty".
ProxySettings GetProxyInfo();
// An empty value or "Empty" is written as "Empty"; the password only protected.
void SaveProxyInfo(const ProxySettings& settings);
