/*
 * Turns user names, passwords and byte arrays into their stored forms and back. Compression is
 * passed on to the zip code, user names go through a scramble that needs no key, and passwords go
 * through a box opened from the key file on each call. When a password is read, the form of the
 * stored text decides between opening and unscrambling it.
 */
#include "StoredValues.h"

#include "Settings.h"

#include "platform/ini/IniDocument.h"
#include "platform/runtime/Codec1252.h"
#include "platform/secret/SecretBox.h"
#include "platform/zip/Compression.h"

std::int32_t CompressData(const QByteArray& source, QByteArray& compressed, bool& endOfData)
{
    endOfData = true;
    return zipfile::Compress(source, compressed);
}

std::int32_t UncompressData(const QByteArray& source, QByteArray& uncompressed, bool /*endOfData*/)
{
    return zipfile::Expand(source, uncompressed);
}

QString FlipHighBits(const QString& text)
{
    QByteArray bytes = rt::toCp1252(text);
    for (char& c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        // Code 65 becomes 193 and 193 becomes 65, so a second pass undoes the first. Leaving 128
        // alone keeps it from turning into a NUL.
        if (code < 128)
            c = static_cast<char>(code + 128);
        else if (code > 128)
            c = static_cast<char>(code - 128);
    }
    return rt::fromCp1252(bytes);
}

QString ScrambleText(const QString& text)
{
    const qsizetype half = text.size() / 2;
    return FlipHighBits(text.mid(half, half) + text.left(half) + text.mid(2 * half));
}

QString UnscrambleText(const QString& stored)
{
    const QString flipped = FlipHighBits(stored);
    // The two halves are equally long, so the same swap restores the order: "abcde" was stored as
    // "cdabe" (flipped), and swapping "cd" and "ab" again gives "abcde".
    const qsizetype half = flipped.size() / 2;
    return (flipped.mid(half, half) + flipped.left(half) + flipped.mid(2 * half)).trimmed();
}

QString ProtectLoginValue(const QString& password)
{
    const std::optional<secret::SecretBox> box = secret::SecretBox::open(secret::DefaultKeyFile());
    return box ? box->protect(password) : QString();
}

QString GetProtectedIniSetting(const QString& section, const QString& key, const QString& file)
{
    const QString stored = GetWholeIniSetting(section, key, file);
    return secret::SecretBox::looksProtected(stored) ? stored : stored.left(ini::MaxValueLength);
}

std::optional<QString> ReadLoginValue(const QString& stored)
{
    if (!secret::SecretBox::looksProtected(stored))
        return UnscrambleText(stored);
    const std::optional<secret::SecretBox> box = secret::SecretBox::open(secret::DefaultKeyFile());
    if (!box)
        return std::nullopt;
    return box->unprotect(stored);
}
