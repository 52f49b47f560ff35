/*
 * Encrypts short texts for storage and opens them again with a key kept in a file.
 * SecretBox::open() readies libsodium, creates the key file if there is none, and reads the key
 * back through the same checks in either case. protect() and unprotect() share one layout: the
 * prefix, then Base64 of nonce, authentication tag and ciphertext. Failures come back as an empty
 * optional, without a reason.
 */
#include "SecretBox.h"

#include <sodium.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace secret {

namespace {

// Both written and looked for, so changing it makes values already stored unrecognisable.
const QString Prefix = QStringLiteral("vs1:");

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// A new key file, written only when none exists; another process may win the race, and
// then its key is the one read.
void createKeyFile(const QString& path)
{
    // The folder's mode is set to 0700 below even if it existed before, so the key file needs a
    // folder of its own.
    QDir().mkpath(QFileInfo(path).absolutePath());
    ::chmod(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), 0700);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    unsigned char key[crypto_secretbox_KEYBYTES];
    crypto_secretbox_keygen(key);
    const ssize_t written = ::write(fd, key, sizeof key);
    sodium_memzero(key, sizeof key);
    ::close(fd);
    // A short key file would fail the size check on each later read, yet its existence would keep
    // a new one from being made.
    if (written != static_cast<ssize_t>(sizeof key))
        QFile::remove(path);
}

// The key, from a regular file of the user that nobody else can read.
std::optional<QByteArray> readKeyFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    // The checks use the open descriptor, so they apply to the very file that is read. A mode of
    // 0640 gives 0640 & 077 = 040 and is refused.
    const bool ours = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid() &&
                      (info.st_mode & 077) == 0 && info.st_size == crypto_secretbox_KEYBYTES;
    const bool read = ours && ::read(fd, key.data(), static_cast<size_t>(key.size())) == key.size();
    ::close(fd);
    if (!read)
        return std::nullopt;
    return key;
}

} // namespace

QString DefaultKeyFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/veldrin/login.key");
}

std::optional<SecretBox> SecretBox::open(const QString& keyFile)
{
    if (!sodiumReady())
        return std::nullopt;
    // An existing file that fails the checks is not replaced, since a new key could not open the
    // values made with the old one.
    if (!QFileInfo::exists(keyFile))
        createKeyFile(keyFile);
    std::optional<QByteArray> key = readKeyFile(keyFile);
    if (!key)
        return std::nullopt;
    return SecretBox(*key);
}

QString SecretBox::protect(const QString& value) const
{
    const QByteArray plain = value.toUtf8();
    // Five bytes of text make 24 + 16 + 5 = 45 bytes, which is 60 characters of Base64 and 64 with
    // the prefix.
    QByteArray box(static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + plain.size(),
                   Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    // A nonce must not repeat under one key. A fresh one each time also means that protecting the
    // same value twice gives different texts, so stored texts can't be compared for equality.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.constData()),
                          static_cast<unsigned long long>(plain.size()), nonce,
                          reinterpret_cast<const unsigned char*>(m_key.constData()));
    return Prefix + QString::fromLatin1(box.toBase64());
}

std::optional<QString> SecretBox::unprotect(const QString& stored) const
{
    if (!looksProtected(stored))
        return std::nullopt;
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(stored.mid(Prefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& box = decoded.decoded;
    constexpr qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Exactly the overhead is a protected empty text; less would make the size of plain negative.
    if (!decoded || box.size() < overhead)
        return std::nullopt;
    QByteArray plain(box.size() - overhead, Qt::Uninitialized);
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(box.size() - crypto_secretbox_NONCEBYTES), nonce,
                                   reinterpret_cast<const unsigned char*>(m_key.constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

bool SecretBox::looksProtected(const QString& stored)
{
    return stored.startsWith(Prefix);
}

} // namespace secret
