#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Zip archives (libzip) made from and read into memory.
namespace zipfile {

struct ZipEntry {
    QString name;
    QByteArray data;
};

// Writes the entries, in order and deflated, into a new archive that replaces any file
// at path only once it is complete. An entry name is reduced to its base name; an empty
// one is refused. False with the reason in error.
bool WriteArchive(const QString& path, const std::vector<ZipEntry>& entries, QString& error);

// The entries of an archive in their order, each named by its base name. None, with the
// reason in error, for a file that is not an archive, an entry whose name leaves the
// folder ("..", an absolute path) and an archive that expands past cap bytes in all.
std::optional<std::vector<ZipEntry>> ReadArchive(const QString& path, qsizetype cap, QString& error);

// The names of every entry as stored, folders included, in archive order; nullopt with
// the reason in error for a file that is no readable archive. Nothing is inflated.
std::optional<QStringList> EntryNames(const QString& path, QString& error);

// Inflates the entry of that stored name into a new file at destination, a piece at a
// time, refusing as soon as it passes cap bytes (whatever the archive declares) or when
// it is damaged; False with the reason in error, and no file left at destination then.
bool ExtractEntry(const QString& path, const QString& entryName, const QString& destination, qsizetype cap,
                  QString& error);

struct ExtractedEntry {
    QString name; // its base name
    QString file; // where it was inflated
};

// Inflates every file entry, in archive order, into a new file of its own in folder
// (named by its position, since two entries may share a base name), a piece at a time.
// None, with the reason in error and no file of them left, where ReadArchive refuses.
std::optional<std::vector<ExtractedEntry>> ExtractArchive(const QString& path, const QString& folder, qsizetype cap,
                                                          QString& error);

} // namespace zipfile
