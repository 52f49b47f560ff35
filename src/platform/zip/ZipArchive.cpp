#include "ZipArchive.h"

#include <zip.h>

#include <QFile>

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
        zip_file_t* file = zip_fopen_index(archive.get(), index, 0);
        if (!file) {
            error = archiveError(archive.get());
            return std::nullopt;
        }
        // Read in pieces rather than trusting the stated size.
        QByteArray data;
        char chunk[16384];
        zip_int64_t got = 0;
        while ((got = zip_fread(file, chunk, sizeof chunk)) > 0) {
            total += static_cast<qsizetype>(got);
            if (total > cap) {
                zip_fclose(file);
                error = QStringLiteral("The archive expands past its limit.");
                return std::nullopt;
            }
            data.append(chunk, static_cast<qsizetype>(got));
        }
        const bool failed = got < 0;
        zip_fclose(file);
        if (failed) {
            error = archiveError(archive.get());
            return std::nullopt;
        }
        entries.push_back({baseName(name), data});
    }
    return entries;
}

} // namespace zipfile
