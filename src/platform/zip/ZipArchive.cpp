#include "ZipArchive.h"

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

Archive openArchive(const QString& path, int flags, QString& error)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), flags, &code);
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        error = QString::fromLocal8Bit(zip_error_strerror(&reason));
        zip_error_fini(&reason);
    }
    return Archive(archive);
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

bool streamEntry(zip_t* archive, zip_uint64_t index, qsizetype cap, QFile& out, QString& error)
{
    return inflateEntry(archive, index, cap, error,
                        [&out](const char* chunk, qsizetype size) { return out.write(chunk, size) == size; });
}

} // namespace

bool WriteArchive(const QString& path, const std::vector<ZipEntry>& entries, QString& error)
{
    // libzip writes the archive to a temporary file beside it and renames that into place
    // when it closes, so a failure leaves any old file as it was.
    Archive archive = openArchive(path, ZIP_CREATE | ZIP_TRUNCATE, error);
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
    Archive archive = openArchive(path, ZIP_RDONLY, error);
    if (!archive)
        return std::nullopt;
    std::vector<ZipEntry> entries;
    qsizetype total = 0;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), index, 0, &stat) != 0) {
            error = archiveError(archive.get());
            return std::nullopt;
        }
        const QString name = QString::fromUtf8(stat.name);
        if (leavesFolder(name)) {
            error = QStringLiteral("An entry leaves the folder: ") + name;
            return std::nullopt;
        }
        if (name.endsWith(u'/'))
            continue; // a folder
        QByteArray data;
        if (!readEntry(archive.get(), index, cap - total, data, error))
            return std::nullopt;
        total += data.size();
        entries.push_back({baseName(name), data});
    }
    return entries;
}

std::optional<QStringList> EntryNames(const QString& path, QString& error)
{
    Archive archive = openArchive(path, ZIP_RDONLY, error);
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
    Archive archive = openArchive(path, ZIP_RDONLY, error);
    if (!archive)
        return false;
    const zip_int64_t index = zip_name_locate(archive.get(), entryName.toUtf8().constData(), ZIP_FL_ENC_RAW);
    if (index < 0) {
        error = QStringLiteral("The archive has no entry ") + entryName;
        return false;
    }
    QFile out(destination);
    if (!out.open(QIODevice::NewOnly | QIODevice::WriteOnly)) {
        error = out.errorString();
        return false;
    }
    const bool extracted = streamEntry(archive.get(), static_cast<zip_uint64_t>(index), cap, out, error) &&
                           out.flush() && ::fsync(out.handle()) == 0;
    if (!extracted) {
        if (error.isEmpty())
            error = out.errorString();
        out.close();
        QFile::remove(destination);
    }
    return extracted;
}

} // namespace zipfile
