#pragma once

#include <QString>

#include <optional>

namespace ini {

// One read or write of an INI file on disk; nothing is kept open between calls.

// The value as IniDocument::value gives it; nothing when the file cannot be read
// or the section or key is missing.
std::optional<QString> readValue(const QString& path, const QString& section, const QString& key);

// Writes the key, creating the file and section as needed. The new text goes to a
// new file that then replaces the old one, so a failed write leaves the old file
// whole. False when the file could not be written.
bool writeValue(const QString& path, const QString& section, const QString& key, const QString& value);

} // namespace ini
