/*
 * Opens a zip archive from a path or from bytes in memory, then lists its file entries or reads
 * one of them chosen by mask. Both sources end in the same kind of libzip handle, so the public
 * overloads differ only in how they open it. fileEntries filters for listing and reading alike and
 * turns a null handle into nullopt.
 */
#include "ZipReading.h"
#include "ReadOnlyArchive.h"

#include <zip.h>

#include <QRegularExpression>

#include <array>
#include <memory>

namespace zipfile {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

Archive openFile(const QString& path)
{
    QString unread;
    return Archive(OpenReadOnly(path, unread));
}

// The bytes must outlive the archive.
Archive openBytes(const QByteArray& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    // An opened archive owns its source and frees it when discarded. If opening fails, the source
    // still belongs to this function and must be freed here.
    if (source && !archive)
        zip_source_free(source);
    zip_error_fini(&error);
    return Archive(archive);
}

// An absolute name, a drive or a ".." step: such an entry is refused outright, although
// nothing here ever writes a name to disk.
bool pathNamed(QString name)
{
    // With separators unified, "a\..\b" splits into the same steps as "a/../b". Whole steps are
    // compared, so a name such as "a..b" passes.
    name.replace(u'\\', u'/');
    if (name.startsWith(u'/') || (name.size() > 1 && name.at(1) == u':'))
        return true;
    return name.split(u'/').contains(QStringLiteral(".."));
}

struct Entry {
    // Position in the archive, not in the filtered list: with a folder at 0 and a file at 1, the
    // first Entry has index 1.
    zip_uint64_t index = 0;
    QString name;
};

std::optional<std::vector<Entry>> fileEntries(zip_t* archive)
{
    if (!archive)
        return std::nullopt;
    std::vector<Entry> entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* name = zip_get_name(archive, index, 0);
        if (!name)
            return std::nullopt;
        const QString text = QString::fromUtf8(name);
        if (!text.endsWith(u'/') && !pathNamed(text))
            entries.push_back({index, text});
    }
    return entries;
}

std::optional<QStringList> listed(zip_t* archive)
{
    const std::optional<std::vector<Entry>> entries = fileEntries(archive);
    if (!entries)
        return std::nullopt;
    QStringList names;
    for (const Entry& entry : *entries)
        names << entry.name;
    return names;
}

// Reads at most cap bytes, whatever the archive declares; one byte more refuses it.
std::optional<QByteArray> readEntry(zip_t* archive, zip_uint64_t index, qsizetype cap)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0)
        return std::nullopt;
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > static_cast<zip_uint64_t>(cap))
        return std::nullopt;
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file)
        return std::nullopt;
    QByteArray data;
    std::array<char, 16384> chunk{};
    zip_int64_t got = 0;
    bool refused = false;
    while ((got = zip_fread(file, chunk.data(), chunk.size())) > 0) {
        // Tested before appending, so data never grows past cap; an entry of exactly cap bytes is
        // accepted.
        if (data.size() + got > cap) {
            refused = true;
            break;
        }
        data.append(chunk.data(), static_cast<qsizetype>(got));
    }
    zip_fclose(file);
    // A negative count is a read error, so the part already read is dropped. An empty entry gives
    // an empty array, not nullopt.
    if (refused || got < 0)
        return std::nullopt;
    return data;
}

std::optional<QByteArray> lastMatch(zip_t* archive, const QString& mask, qsizetype cap)
{
    const std::optional<std::vector<Entry>> entries = fileEntries(archive);
    if (!entries)
        return std::nullopt;
    for (auto it = entries->rbegin(); it != entries->rend(); ++it) {
        // Only the last match is tried: if it is damaged or over the cap, no earlier match is read
        // instead.
        if (EntryMatches(it->name, mask))
            return readEntry(archive, it->index, cap);
    }
    return std::nullopt;
}

} // namespace

std::optional<QStringList> ListEntries(const QString& archivePath)
{
    // The temporary Archive lives until the end of this statement, so the raw pointer stays valid
    // throughout the call.
    return listed(openFile(archivePath).get());
}

std::optional<QStringList> ListEntries(const QByteArray& archive)
{
    return listed(openBytes(archive).get());
}

bool EntryMatches(const QString& entryName, const QString& mask)
{
    if (mask.isEmpty())
        return true;
    QString flat = entryName;
    flat.replace(u'\\', u'/');
    const QString base = flat.section(u'/', -1);
    // The converted expression is anchored at both ends: for "docs\Q1.csv" the mask "*.CSV"
    // matches the base name, while "Q1" alone does not.
    const QRegularExpression pattern(
        QRegularExpression::wildcardToRegularExpression(mask),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(base).hasMatch();
}

std::optional<QByteArray> ReadLastMatch(const QString& archivePath, const QString& mask, qsizetype cap)
{
    return lastMatch(openFile(archivePath).get(), mask, cap);
}

std::optional<QByteArray> ReadLastMatch(const QByteArray& archive, const QString& mask, qsizetype cap)
{
    return lastMatch(openBytes(archive).get(), mask, cap);
}

} // namespace zipfile
