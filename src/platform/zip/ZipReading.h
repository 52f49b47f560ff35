#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Reading zip archives (libzip) into memory by entry mask. Entry names are only ever
// compared and listed: nothing is written to disk, so a name never becomes a path.
namespace zipfile {

// An entry larger than this, as its archive declares it or as it expands, is refused.
constexpr qsizetype MaxEntryBytes = 16 * 1024 * 1024;

// The names of the archive's file entries as stored, in archive order; folders and
// entries named by a path that leaves the archive (absolute, "..") are left out.
// nullopt for a file that is no readable archive.
std::optional<QStringList> ListEntries(const QString& archivePath);
std::optional<QStringList> ListEntries(const QByteArray& archive);

// True when the entry's base name matches the mask: "*" and "?" wildcards, without
// regard to case; the empty mask matches every name.
bool EntryMatches(const QString& entryName, const QString& mask);

// The content of the last file entry that the mask matches; nullopt when none matches,
// the archive cannot be read, or that entry is over the cap or damaged.
std::optional<QByteArray> ReadLastMatch(const QString& archivePath, const QString& mask,
                                        qsizetype cap = MaxEntryBytes);
std::optional<QByteArray> ReadLastMatch(const QByteArray& archive, const QString& mask,
                                        qsizetype cap = MaxEntryBytes);

} // namespace zipfile
