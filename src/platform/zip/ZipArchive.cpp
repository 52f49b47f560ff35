#include "ZipArchive.h"
#include "ReadOnlyArchive.h"

#include "platform/runtime/RegularFile.h"

#include <zip.h>

#include <QFile>

#include <algorithm>
#include <unistd.h>

#include <memory>

namespace zipfile {

namespace {

QString baseName(const QString& name)
{
    QString flat = name;
    flat.replace(u'\\', u'/');
    return flat.section(u'/', -1);
}

bool leavesFolder(const QString& name)
{
    QString flat = name;
    flat.replace(u'\\', u'/');
    if (flat.startsWith(u'/') || (flat.size() > 1 && flat.at(1) == u':'))
        return true;
    const QStringList parts = flat.split(u'/');
    return parts.contains(QStringLiteral(".."));
}

QString archiveError(zip_t* archive)
{
    return QString::fromLocal8Bit(zip_strerror(archive));
}

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

QString openError(int code)
{
    zip_error_t reason;
    zip_error_init_with_code(&reason, code);
    QString text = QString::fromLocal8Bit(zip_error_strerror(&reason));
    zip_error_fini(&reason);
    return text;
}

Archive openForWriting(const QString& path, QString& error)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        error = openError(code);
    return Archive(archive);
}

Archive openForReading(const QString& path, QString& error)
{
    return Archive(OpenReadOnly(path, error));
}

bool addEntry(zip_t* archive, const ZipEntry& entry, QString& error)
{
    const QString name = baseName(entry.name);
    if (name.isEmpty() || name == QStringLiteral("..") || name == QStringLiteral(".")) {
        error = QStringLiteral("An entry has no usable name.");
        return false;
    }
    // libzip keeps the buffer until the archive is written; the archive outlives this call
    // only inside WriteArchive, where the entries stay alive.
    zip_source_t* source = zip_source_buffer(archive, entry.data.constData(),
                                             static_cast<zip_uint64_t>(entry.data.size()), 0);
    if (!source) {
        error = archiveError(archive);
        return false;
    }
    const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        error = archiveError(archive);
        return false;
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
    return true;
}

const QString PastLimit = QStringLiteral("The archive expands past its limit.");

// The stated size is refused before anything is inflated; the reading still counts
// what comes, since a damaged or hostile header may state less.
bool fitsStatedSize(zip_t* archive, zip_uint64_t index, qsizetype cap, QString& error)
{
    zip_stat_t stat;
    if (zip_stat_index(archive, index, 0, &stat) != 0) {
        error = archiveError(archive);
        return false;
    }
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > static_cast<zip_uint64_t>(std::max<qsizetype>(cap, 0))) {
        error = PastLimit;
        return false;
    }
    return true;
}

// What the entries state in all, refused before anything is inflated; the inflating
// still counts what comes.
bool statedSizesFit(zip_t* archive, qsizetype cap, QString& error)
{
    zip_uint64_t total = 0;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
            total += std::min<zip_uint64_t>(stat.size, zip_uint64_t{1} << 62);
        if (total > static_cast<zip_uint64_t>(std::max<qsizetype>(cap, 0))) {
            error = PastLimit;
            return false;
        }
    }
    return true;
}

// Calls take(chunk, size) for each inflated piece of the entry, stopping past cap bytes.
template <typename Take>
bool inflateEntry(zip_t* archive, zip_uint64_t index, qsizetype cap, QString& error, Take take)
{
    if (!fitsStatedSize(archive, index, cap, error))
        return false;
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file) {
        error = archiveError(archive);
        return false;
    }
    char chunk[16384];
    qsizetype total = 0;
    zip_int64_t got = 0;
    bool ok = true;
    while (ok && (got = zip_fread(file, chunk, sizeof chunk)) > 0) {
        total += static_cast<qsizetype>(got);
        if (total > cap) {
            error = PastLimit;
            ok = false;
        } else if (!take(chunk, static_cast<qsizetype>(got))) {
            ok = false;
        }
    }
    if (ok && got < 0) {
        // The entry's own error says what is wrong (a bad checksum, damaged data); the
        // archive's would say "No error".
        error = QString::fromLocal8Bit(zip_file_strerror(file));
        ok = false;
    }
    zip_fclose(file);
    return ok;
}

bool readEntry(zip_t* archive, zip_uint64_t index, qsizetype cap, QByteArray& data, QString& error)
{
    return inflateEntry(archive, index, cap, error, [&data](const char* chunk, qsizetype size) {
        data.append(chunk, size);
        return true;
    });
}

// Inflates the entry into a new file at destination, which is left only when whole and
// synced; the bytes it holds in written.
bool extractTo(zip_t* archive, zip_uint64_t index, const QString& destination, qsizetype cap, qsizetype& written,
               QString& error)
{
    QFile out(destination);
    if (!out.open(QIODevice::NewOnly | QIODevice::WriteOnly)) {
        error = out.errorString();
        return false;
    }
    written = 0;
    const bool extracted = inflateEntry(archive, index, cap, error,
                                        [&out, &written](const char* chunk, qsizetype size) {
                                            written += size;
                                            return out.write(chunk, size) == size;
                                        }) &&
                           out.flush() && ::fsync(out.handle()) == 0;
    if (!extracted) {
        if (error.isEmpty())
            error = out.errorString();
        out.close();
        QFile::remove(destination);
    }
    return extracted;
}

// The stored name of a file entry in name, or "" for a folder; False with the reason
// for an entry that cannot be read or whose name leaves the folder.
bool fileEntryName(zip_t* archive, zip_uint64_t index, QString& name, QString& error)
{
    zip_stat_t stat;
    if (zip_stat_index(archive, index, 0, &stat) != 0) {
        error = archiveError(archive);
        return false;
    }
    name = QString::fromUtf8(stat.name);
    if (leavesFolder(name)) {
        error = QStringLiteral("An entry leaves the folder: ") + name;
        return false;
    }
    if (name.endsWith(u'/'))
        name.clear();
    return true;
}

// Calls take(index, name) for each file entry in archive order, folders skipped; False
// as soon as an entry cannot be read, leaves the folder, or take refuses it.
template <typename Take>
bool eachFileEntry(zip_t* archive, QString& error, Take take)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        QString name;
        if (!fileEntryName(archive, index, name, error))
            return false;
        if (!name.isEmpty() && !take(index, name))
            return false;
    }
    return true;
}

} // namespace

zip* OpenReadOnly(const QString& path, QString& error)
{
    const int fd = rt::OpenRegularFileForReading(path, error);
    if (fd < 0)
        return nullptr;
    int code = 0;
    zip_t* archive = zip_fdopen(fd, 0, &code);
    if (!archive) {
        // The descriptor stays the caller's when the open fails.
        ::close(fd);
        error = openError(code);
    }
    return archive;
}

bool WriteArchive(const QString& path, const std::vector<ZipEntry>& entries, QString& error)
{
    // libzip writes the archive to a temporary file beside it and renames that into place
    // when it closes, so a failure leaves any old file as it was.
    Archive archive = openForWriting(path, error);
    if (!archive)
        return false;
    for (const ZipEntry& entry : entries) {
        if (!addEntry(archive.get(), entry, error))
            return false;
    }
    if (zip_close(archive.get()) != 0) {
        error = archiveError(archive.get());
        return false;
    }
    archive.release();
    return true;
}

std::optional<std::vector<ZipEntry>> ReadArchive(const QString& path, qsizetype cap, QString& error)
{
    Archive archive = openForReading(path, error);
    if (!archive)
        return std::nullopt;
    std::vector<ZipEntry> entries;
    qsizetype total = 0;
    const bool read = eachFileEntry(archive.get(), error, [&](zip_uint64_t index, const QString& name) {
        QByteArray data;
        if (!readEntry(archive.get(), index, cap - total, data, error))
            return false;
        total += data.size();
        entries.push_back({baseName(name), data});
        return true;
    });
    if (!read)
        return std::nullopt;
    return entries;
}

std::optional<QStringList> EntryNames(const QString& path, QString& error)
{
    Archive archive = openForReading(path, error);
    if (!archive)
        return std::nullopt;
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
        if (!name) {
            error = archiveError(archive.get());
            return std::nullopt;
        }
        names << QString::fromUtf8(name);
    }
    return names;
}

bool ExtractEntry(const QString& path, const QString& entryName, const QString& destination, qsizetype cap,
                  QString& error)
{
    Archive archive = openForReading(path, error);
    if (!archive)
        return false;
    const zip_int64_t index = zip_name_locate(archive.get(), entryName.toUtf8().constData(), ZIP_FL_ENC_RAW);
    if (index < 0) {
        error = QStringLiteral("The archive has no entry ") + entryName;
        return false;
    }
    qsizetype written = 0;
    return extractTo(archive.get(), static_cast<zip_uint64_t>(index), destination, cap, written, error);
}

std::optional<std::vector<ExtractedEntry>> ExtractArchive(const QString& path, const QString& folder, qsizetype cap,
                                                          QString& error)
{
    Archive archive = openForReading(path, error);
    if (!archive || !statedSizesFit(archive.get(), cap, error))
        return std::nullopt;
    std::vector<ExtractedEntry> entries;
    qsizetype total = 0;
    const bool extracted = eachFileEntry(archive.get(), error, [&](zip_uint64_t index, const QString& name) {
        const QString file = folder + QLatin1Char('/') + QString::number(index);
        qsizetype written = 0;
        if (!extractTo(archive.get(), index, file, cap - total, written, error))
            return false;
        total += written;
        entries.push_back({baseName(name), file});
        return true;
    });
    if (!extracted) {
        for (const ExtractedEntry& entry : entries)
            QFile::remove(entry.file);
        return std::nullopt;
    }
    return entries;
}

} // namespace zipfile
