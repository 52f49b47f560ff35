#pragma once

#include <QByteArray>
#include <QString>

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

} // namespace zipfile
