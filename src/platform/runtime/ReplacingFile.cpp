/*
 * Writes new content to a temporary file and moves it over the target in one rename. open()
 * creates that file, writes gather in m_pending until flushPending() hands them to the descriptor,
 * and commit() flushes, syncs, closes and renames, in that order. fail() keeps the first error in
 * m_failure, which blocks later flushes and sends commit() to discard(). The destructor also goes
 * through discard(), so m_temporary is cleared once there is no file of this object's left to
 * remove.
 */
#include "ReplacingFile.h"

#include "DiskSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

namespace {

constexpr qint64 PendingLimit = 64 * 1024;
constexpr int Attempts = 16;

int longestNameIn(const QString& folder)
{
    // pathconf gives -1 when it fails or the folder has no fixed limit; NAME_MAX is used then.
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 && limit < INT_MAX ? static_cast<int>(limit) : NAME_MAX;
}

QString reasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString TemporaryNameBeside(const QString& fileName, const QString& tag, int maxBytes)
{
    const QString prefix = QStringLiteral(".");
    const QString suffix = QStringLiteral(".") + tag + QStringLiteral(".part");
    QString kept = fileName;
    // The limit counts encoded bytes but chop() drops UTF-16 units, so the name is measured again
    // after each cut. With a limit of 255 and a tag of eight digits, the prefix and suffix take 15
    // bytes and leave 240 for fileName.
    while (!kept.isEmpty() && QFile::encodeName(prefix + kept + suffix).size() > maxBytes) {
        kept.chop(1);
        if (!kept.isEmpty() && kept.back().isHighSurrogate())
            kept.chop(1);
    }
    return prefix + kept + suffix;
}

ReplacingFile::ReplacingFile(const QString& target) : m_target(QFileInfo(target).absoluteFilePath())
{
}

ReplacingFile::~ReplacingFile()
{
    discard();
}

bool ReplacingFile::open(OpenMode mode)
{
    if (m_fd >= 0 || (mode & ReadOnly) || !(mode & WriteOnly))
        return false;
    const QFileInfo target(m_target);
    const QString folder = target.absolutePath();
    const int longest = longestNameIn(folder);
    for (int attempt = 0; attempt < Attempts && m_fd < 0; ++attempt) {
        const QString tag = QString::number(QRandomGenerator::global()->generate(), 16);
        m_temporary = QDir(folder).filePath(TemporaryNameBeside(target.fileName(), tag, longest));
        // O_EXCL turns a name already taken into EEXIST, and the loop then tries another tag; any
        // other error ends it.
        m_fd = ::open(QFile::encodeName(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        const int error = errno;
        // After EEXIST this name is that of somebody else's file, so it is forgotten before
        // discard() could remove it.
        m_temporary.clear();
        return fail(error);
    }
    struct stat old {};
    if (::stat(QFile::encodeName(m_target).constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(m_fd, old.st_mode & 07777);
    return QIODevice::open(mode | Unbuffered);
}

void ReplacingFile::close()
{
    // What is written stays until commit() or the end.
    flushPending();
    QIODevice::close();
}

bool ReplacingFile::seek(qint64 pos)
{
    // The pending bytes belong at the old position, so they must go out before the descriptor
    // moves.
    if (!flushPending() || pos < 0 || ::lseek(m_fd, pos, SEEK_SET) < 0)
        return false;
    m_pendingAt = pos;
    return QIODevice::seek(pos);
}

qint64 ReplacingFile::size() const
{
    // After 100 bytes, a seek to 10 and 5 more, the size is max(100, 10 + 5) = 100.
    return std::max(m_length, m_pendingAt + m_pending.size());
}

qint64 ReplacingFile::readData(char* /*data*/, qint64 /*maxSize*/)
{
    return -1;
}

qint64 ReplacingFile::writeData(const char* data, qint64 size)
{
    if (hasFailed() || m_fd < 0)
        return -1;
    m_pending.append(data, size);
    if (m_pending.size() >= PendingLimit && !flushPending())
        return -1;
    return size;
}

bool ReplacingFile::flushPending()
{
    if (hasFailed() || m_fd < 0)
        return false;
    qint64 done = 0;
    while (done < m_pending.size()) {
        const ssize_t written = ::write(m_fd, m_pending.constData() + done, static_cast<size_t>(m_pending.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        // A write that takes nothing counts as a full device; going on would loop without
        // progress.
        if (written <= 0)
            return fail(written < 0 ? errno : ENOSPC);
        done += written;
    }
    m_pendingAt += done;
    m_length = std::max(m_length, m_pendingAt);
    m_pending.clear();
    return true;
}

bool ReplacingFile::commit()
{
    if (m_fd < 0 && !hasFailed())
        fail(EBADF);
    bool whole = flushPending() && (::fsync(m_fd) == 0 || fail(errno));
    if (m_fd >= 0) {
        if (::close(m_fd) != 0 && whole)
            whole = fail(errno);
        m_fd = -1;
    }
    QIODevice::close();
    // The rename comes after the sync, so the target's name never points to content that has not
    // been synced.
    if (whole && std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        whole = fail(errno);
    if (!whole) {
        discard();
        return false;
    }
    m_temporary.clear();
    SyncFolderOf(m_target);
    return true;
}

bool ReplacingFile::fail(int error)
{
    if (m_failure.isEmpty())
        m_failure = reasonOf(error);
    setErrorString(m_failure);
    return false;
}

void ReplacingFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        QFile::remove(m_temporary);
        m_temporary.clear();
    }
    m_pending.clear();
    // The override would flush first, so the base class is closed directly.
    if (isOpen())
        QIODevice::close();
}

bool ReplaceFileWith(const QString& path, const QByteArray& bytes, QString& reason)
{
    ReplacingFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    reason = file.failure();
    return false;
}

} // namespace rt
