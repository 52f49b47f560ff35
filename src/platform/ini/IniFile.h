#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace ini {

// A settings file holds a few kilobytes. One larger than this (grown by accident, or a
// sparse file of gigabytes) is read only this far, its cut last line dropped, and never
// rewritten: reading it whole would hold the program, rewriting it would fill the disk.
inline constexpr std::int64_t MaxFileBytes = 64 * 1024 * 1024;

// Reads and writes of INI files on disk. Nothing is kept open between calls; the text
// of each file read is kept and parsed again only once the file has changed on disk
// (its size, times to the nanosecond, identity, or for a file changed in the last
// seconds its content differ), so reading many keys of a large file stays cheap, while
// edits by hand or by another program are still seen by the next read.

// The value as IniDocument::value gives it; nothing when the file cannot be read
// or the section or key is missing.
std::optional<QString> readValue(const QString& path, const QString& section, const QString& key);
// As readValue, without the cut to MaxValueLength.
std::optional<QString> readWholeValue(const QString& path, const QString& section, const QString& key);

// Writes the key, creating the file and section as needed. The new text goes to a
// new file that then replaces the old one, so a failed write leaves the old file
// whole. False when the file could not be written, with the reason in failure when given.
bool writeValue(const QString& path, const QString& section, const QString& key, const QString& value,
                QString* failure = nullptr);

// Why a file that exists cannot be read; nothing when it is readable or missing.
std::optional<QString> unreadableReason(const QString& path);

// Whether the file is larger than MaxFileBytes, so that only its start is read and every
// write to it fails.
bool isOversized(const QString& path);

} // namespace ini
