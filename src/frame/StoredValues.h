#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// What the program stores compactly or protected: compressed byte arrays (the note of a
// binary company file) and the data-service logins of the settings file.

// Whole data in one call (endOfData is always true). 0 on success; otherwise the output
// is empty.
std::int32_t CompressData(const QByteArray& source, QByteArray& compressed, bool& endOfData);
// Expansion is capped (zipfile::DefaultExpandCap): data that would grow past it fails.
std::int32_t UncompressData(const QByteArray& source, QByteArray& uncompressed, bool endOfData);

// Each character's code c of the 8-bit code page becomes c + 128 below 128 and c - 128
// above it; 128 itself stays as it is.
QString FlipHighBits(const QString& text);
// The reversible scrambled form of the stored user names: the second half, the first
// half, the odd last character, all flipped.
QString ScrambleText(const QString& text);
// The text back, without blanks at its ends.
QString UnscrambleText(const QString& stored);

// The protected form of a password for the settings file, under the user's key file;
// the empty text when the key cannot be had (nothing is ever stored in the clear).
QString ProtectLoginValue(const QString& password);
// The password of a stored value: a protected one opened, a scrambled one of an older
// release unscrambled (it is protected at the next save of the login). None for a
// protected value this user's key does not open (another user or machine): the user
// has to enter the password again.
std::optional<QString> ReadLoginValue(const QString& stored);

// The stored text of a password's key as GetIniSetting reads it ("Empty" for none),
// except that protected text is read whole: its stored form is much longer than the
// password and no longer opens once cut. Other text (the clear or scrambled form of an
// earlier release) is cut as every setting is.
QString GetProtectedIniSetting(const QString& section, const QString& key, const QString& file = QString());
