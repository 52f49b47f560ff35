#include "IniFile.h"

#include "IniDocument.h"

#include "platform/runtime/RegularFile.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>

#include <sys/stat.h>

namespace ini {

namespace {

// What tells one version of a file from the next: a rewrite in place changes its
// times (kept to the nanosecond) or size, a replacement by rename its identity.
struct Stamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;

    bool operator==(const Stamp&) const = default;
};

enum class Presence { Missing, File, Unreadable };

Presence look(const QString& path, Stamp& stamp, QString& reason)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Presence::Missing;
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return Presence::Unreadable;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = QStringLiteral("it is not a file");
        return Presence::Unreadable;
    }
    stamp = {static_cast<std::uint64_t>(info.st_dev),
             static_cast<std::uint64_t>(info.st_ino),
             static_cast<std::int64_t>(info.st_size),
             static_cast<std::int64_t>(info.st_mtim.tv_sec),
             info.st_mtim.tv_nsec,
             static_cast<std::int64_t>(info.st_ctim.tv_sec),
             info.st_ctim.tv_nsec};
    return Presence::File;
}

struct Loaded {
    IniDocument* document = nullptr; // while the lock is held
    bool missing = false;
    bool oversized = false; // only its first MaxFileBytes were read
    QString reason; // why an existing file could not be read
};

std::int64_t nanosecondsNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Cuts the start of a file to the limit and then to its last line end: the line the cut
// went through is not read.
void keepWholeLines(QByteArray& start)
{
    start.truncate(MaxFileBytes);
    start.truncate(std::max(start.lastIndexOf('\n'), start.lastIndexOf('\r')) + 1);
}

// File times move in coarse steps (a clock tick, two seconds on some file systems): a
// file changed this recently may change again under the same stamp.
constexpr std::int64_t TimeStepNanoseconds = 2'000'000'000;

// The parsed text of every file read, by path, with the stamp and content hash of the
// version it holds. The stamp alone vouches for the text only once the file is older
// than a time step at the last check; until then the content is compared as well.
class KeptFiles {
public:
    std::mutex lock;

    Loaded load(const QString& path)
    {
        const std::int64_t checkedAt = nanosecondsNow();
        Stamp stamp;
        Loaded loaded;
        const Presence presence = look(path, stamp, loaded.reason);
        if (presence != Presence::File) {
            m_files.remove(path);
            loaded.missing = presence == Presence::Missing;
            return loaded;
        }
        const auto kept = m_files.find(path);
        const bool known = kept != m_files.end();
        // A file beyond the limit is never written by us; reading its start again on
        // every look-up would cost more than a change within the same time step is worth.
        if (known && kept->stamp == stamp && (kept->settled() || kept->oversized)) {
            loaded.document = &kept->document;
            loaded.oversized = kept->oversized;
            return loaded;
        }
        // Opened as a regular file only: a FIFO put in its place since the look above
        // is refused rather than waited on.
        QFile file;
        QByteArray bytes;
        if (!rt::OpenRegularFile(file, path, loaded.reason)) {
            m_files.remove(path);
            return loaded;
        }
        // Never more than the limit and a byte, whatever the file's size says (it may
        // grow under us).
        bytes = file.read(std::min(std::max(stamp.size, std::int64_t{0}), MaxFileBytes) + 1);
        if (file.error() != QFileDevice::NoError) {
            m_files.remove(path);
            loaded.reason = file.errorString();
            return loaded;
        }
        loaded.oversized = bytes.size() > MaxFileBytes;
        if (loaded.oversized)
            keepWholeLines(bytes);
        // The stamp from before the read: a change during it is seen by the next read.
        Kept& entry = m_files[path];
        const std::size_t hash = qHash(bytes);
        if (!known || entry.hash != hash)
            entry.document = IniDocument::fromBytes(bytes);
        entry.stamp = stamp;
        entry.hash = hash;
        entry.checkedAt = checkedAt;
        entry.oversized = loaded.oversized;
        loaded.document = &entry.document;
        return loaded;
    }

    IniDocument& added(const QString& path) { return m_files[path].document; }

    // After our own write of bytes: the kept text is the file's, under its new stamp.
    void written(const QString& path, const QByteArray& bytes, std::int64_t writtenAt)
    {
        Stamp stamp;
        QString reason;
        if (look(path, stamp, reason) != Presence::File) {
            m_files.remove(path);
            return;
        }
        Kept& entry = m_files[path];
        entry.stamp = stamp;
        entry.hash = qHash(bytes);
        entry.checkedAt = writtenAt;
        entry.oversized = false;
    }

    void forget(const QString& path) { m_files.remove(path); }

private:
    struct Kept {
        Stamp stamp;
        std::size_t hash = 0;
        std::int64_t checkedAt = 0;
        bool oversized = false;
        IniDocument document;

        bool settled() const
        {
            const std::int64_t modified = stamp.modifiedSeconds * 1'000'000'000 + stamp.modifiedNanoseconds;
            const std::int64_t changed = stamp.changedSeconds * 1'000'000'000 + stamp.changedNanoseconds;
            return std::max(modified, changed) < checkedAt - TimeStepNanoseconds;
        }
    };
    QHash<QString, Kept> m_files;
};

KeptFiles& keptFiles()
{
    static KeptFiles files;
    return files;
}

// What read takes from the kept text of the file; nothing when it cannot be read.
template <class Read>
std::optional<QString> readKept(const QString& path, Read read)
{
    KeptFiles& files = keptFiles();
    const std::lock_guard guard(files.lock);
    const Loaded loaded = files.load(path);
    if (!loaded.document)
        return std::nullopt;
    return read(*loaded.document);
}

// False with the reason when the new text could not take the file's place.
bool save(const QString& path, const QByteArray& bytes, QString& reason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        reason = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        reason = file.errorString();
        return false;
    }
    return true;
}

QString oversizedReason()
{
    return QStringLiteral("it is larger than %1 MB").arg(MaxFileBytes / (1024 * 1024));
}

} // namespace

std::optional<QString> readValue(const QString& path, const QString& section, const QString& key)
{
    return readKept(path, [&](const IniDocument& document) { return document.value(section, key); });
}

std::optional<QString> readWholeValue(const QString& path, const QString& section, const QString& key)
{
    return readKept(path, [&](const IniDocument& document) { return document.wholeValue(section, key); });
}

bool writeValue(const QString& path, const QString& section, const QString& key, const QString& value,
                QString* failure)
{
    KeptFiles& files = keptFiles();
    const std::lock_guard guard(files.lock);
    const Loaded loaded = files.load(path);
    QString reason;
    const auto failed = [&] {
        if (failure)
            *failure = reason;
        return false;
    };
    // An unreadable file is not replaced by one that holds only the new key, nor one
    // beyond the limit by the part of it that was read.
    if (!loaded.document && !loaded.missing) {
        reason = QStringLiteral("it cannot be read: ") + loaded.reason;
        return failed();
    }
    if (loaded.oversized) {
        reason = oversizedReason();
        return failed();
    }
    IniDocument& document = loaded.document ? *loaded.document : files.added(path);
    document.setValue(section, key, value);
    const QByteArray bytes = document.toBytes();
    const std::int64_t writtenAt = nanosecondsNow();
    if (!save(path, bytes, reason)) {
        files.forget(path); // the kept text is ahead of the file now
        return failed();
    }
    files.written(path, bytes, writtenAt);
    return true;
}

std::optional<QString> unreadableReason(const QString& path)
{
    KeptFiles& files = keptFiles();
    const std::lock_guard guard(files.lock);
    const Loaded loaded = files.load(path);
    if (loaded.document || loaded.missing)
        return std::nullopt;
    return loaded.reason;
}

bool isOversized(const QString& path)
{
    KeptFiles& files = keptFiles();
    const std::lock_guard guard(files.lock);
    return files.load(path).oversized;
}

} // namespace ini
