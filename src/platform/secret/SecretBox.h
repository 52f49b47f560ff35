#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Values kept protected on disk: libsodium's secret box under a random key that lives in
// a file only the user can read. A protected value is Base64 text with a version prefix;
// only the key it was made with opens it.
namespace secret {

// The key file of this user: under the user's configuration folder, never the program's.
QString DefaultKeyFile();

class SecretBox {
public:
    // The key of the file, created (mode 0600, in a folder of mode 0700) when there is
    // none. None when the file cannot be made or read, or is not a key.
    static std::optional<SecretBox> open(const QString& keyFile);

    QString protect(const QString& value) const;
    // None for a text that is not a protected value or was made with another key.
    std::optional<QString> unprotect(const QString& stored) const;

    // Whether the text has the form of a protected value, whichever key made it.
    static bool looksProtected(const QString& stored);

private:
    explicit SecretBox(QByteArray key) : m_key(std::move(key)) {}
    QByteArray m_key;
};

} // namespace secret
