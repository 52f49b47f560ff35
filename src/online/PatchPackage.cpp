/*
 * Reads patch packages, verifies signatures over their raw bytes and puts the packaged files into
 * the installed folder. PatchPackage::read() walks the bytes once with a PackageReader, and
 * readEntry() expands and hashes each file, so a package is returned only if all of it fits
 * together. ApplyPatch() then works in two passes: it writes every file under a temporary name and
 * only afterwards renames them over their targets. A write that fails in the first pass therefore
 * leaves the installed files as they were.
 */
#include "PatchPackage.h"

#include "UpdateDescription.h"

#include "platform/zip/Compression.h"

#include <QDir>
#include <QFile>
#include <cstdio>

#include <sodium.h>

#ifndef VELDRIN_UPDATE_KEY
#error "the build names the update signing key"
#endif

namespace {

constexpr char Magic[] = "VDPATCH1";
// Magic is a char array of nine with its terminator; this counts the eight bytes stored in a
// package.
constexpr qsizetype MagicBytes = 8;
constexpr qsizetype DigestBytes = crypto_hash_sha256_BYTES;
constexpr int MaxFiles = 256;

// A cursor over the package in which a read past the end fails instead of returning less. It keeps
// a reference, so the bytes have to outlive it.
class PackageReader {
public:
    explicit PackageReader(const QByteArray& bytes) : m_bytes(bytes) {}

    bool take(qsizetype count, QByteArray& out)
    {
        // Compares with what is left rather than adding to m_at, which could overflow. With 10
        // bytes and m_at at 8, a count of 3 exceeds the remaining 2 and m_at stays put.
        if (count < 0 || count > m_bytes.size() - m_at)
            return false;
        out = m_bytes.mid(m_at, count);
        m_at += count;
        return true;
    }
    bool number(int width, quint32& out)
    {
        QByteArray raw;
        if (!take(width, raw))
            return false;
        out = 0;
        // The first byte is the highest: 0x01 0x02 gives 1 * 256 + 2 = 258. The cast to quint8
        // keeps bytes from 0x80 up from being sign-extended into the higher bits.
        for (const char c : raw)
            out = (out << 8) | static_cast<quint8>(c);
        return true;
    }
    bool shortText(QString& out)
    {
        quint32 length = 0;
        QByteArray raw;
        // The single length byte limits a text to 255 bytes; zero gives an empty string.
        if (!number(1, length) || !take(length, raw))
            return false;
        out = QString::fromUtf8(raw);
        return true;
    }
    bool atEnd() const { return m_at == m_bytes.size(); }

private:
    const QByteArray& m_bytes;
    qsizetype m_at = 0;
};

QByteArray sha256(const QByteArray& bytes)
{
    QByteArray digest(DigestBytes, '\0');
    crypto_hash_sha256(reinterpret_cast<unsigned char*>(digest.data()),
                       reinterpret_cast<const unsigned char*>(bytes.constData()),
                       static_cast<unsigned long long>(bytes.size()));
    return digest;
}

bool readEntry(PackageReader& reader, PatchFileEntry& entry)
{
    quint32 size = 0;
    QByteArray compressed;
    QByteArray digest;
    // The order of these reads is the file format. The name is later joined to the installed
    // folder, so it is tested before anything else of the entry is read.
    if (!reader.shortText(entry.name) || !IsBareFileName(entry.name) || !reader.number(4, size) ||
        !reader.take(size, compressed) || !reader.take(DigestBytes, digest))
        return false;
    // The digest is that of the expanded content, so it can be compared only after expanding.
    return zipfile::Expand(compressed, entry.content) == zipfile::CompressionOk && sha256(entry.content) == digest;
}

void logLine(QFile& log, const QString& line)
{
    log.write(line.toUtf8() + "\r\n");
}

QString tempNameFor(const QString& folder, const QString& name)
{
    // In the target's own folder, so that the later rename stays within one file system. "app.bin"
    // becomes ".app.bin.vdnew".
    return folder + QStringLiteral("/.") + name + QStringLiteral(".vdnew");
}

bool writeBeside(const QString& folder, const PatchFileEntry& entry)
{
    const QString target = folder + QLatin1Char('/') + entry.name;
    QFile temp(tempNameFor(folder, entry.name));
    if (!temp.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Flushed here because close() returns no result, and a write error at that point would go
    // unnoticed.
    const bool written = temp.write(entry.content) == entry.content.size() && temp.flush();
    temp.close();
    // The rename puts this file in the target's place together with its own permissions, so the
    // old ones are copied beforehand. A file that is new to the folder keeps the default ones.
    if (QFile::exists(target))
        temp.setPermissions(QFile::permissions(target));
    return written;
}

void removeTemps(const QString& folder, const std::vector<PatchFileEntry>& files)
{
    // Removing a file that is not there merely returns false, so the full list can be passed even
    // if some files were never written or are already renamed.
    for (const PatchFileEntry& entry : files)
        QFile::remove(tempNameFor(folder, entry.name));
}

} // namespace

std::optional<PatchPackage> PatchPackage::read(const QByteArray& bytes)
{
    PackageReader reader(bytes);
    QByteArray magic;
    PatchPackage package;
    quint32 count = 0;
    // The file count must lie between 1 and 256; a package without files is refused.
    if (!reader.take(MagicBytes, magic) || magic != QByteArray(Magic) || !reader.shortText(package.fromVersion) ||
        !reader.shortText(package.toVersion) || !reader.number(2, count) || count == 0 || count > MaxFiles)
        return std::nullopt;
    for (quint32 i = 0; i < count; ++i) {
        PatchFileEntry entry;
        if (!readEntry(reader, entry))
            return std::nullopt;
        package.files.push_back(std::move(entry));
    }
    if (!reader.atEnd())
        return std::nullopt;
    return package;
}

bool SignatureHolds(const QByteArray& bytes, const QByteArray& signature, const QByteArray& publicKey)
{
    // libsodium reads 64 and 32 bytes through bare pointers, so the sizes are tested first.
    // sodium_init() returns 1 when it has already run, so only a negative result is a failure.
    if (signature.size() != SignatureBytes || publicKey.size() != PublicKeyBytes || sodium_init() < 0)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(bytes.constData()),
                                       static_cast<unsigned long long>(bytes.size()),
                                       reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

QByteArray BuiltInUpdateKey()
{
    // The build gives the key as hex text, so 32 bytes take 64 digits. With a key of another
    // length SignatureHolds() is false for every signature.
    return QByteArray::fromHex(VELDRIN_UPDATE_KEY);
}

std::int32_t ApplyPatch(const QString& installedFolder, const QByteArray& packageBytes, const QString& installedVersion,
                        const QString& patchLogPath)
{
    QFile log(patchLogPath);
    log.open(QIODevice::WriteOnly | QIODevice::Truncate);
    logLine(log, QStringLiteral("Starting Patch Process"));
    if (packageBytes.isEmpty()) {
        logLine(log, QStringLiteral("Aborted on Patch File Loaction Dialog (ID #13)"));
        return PatchMissing;
    }
    const std::optional<PatchPackage> package = PatchPackage::read(packageBytes);
    if (!package) {
        logLine(log, QStringLiteral("Aborted on Invalid Patch File (ID #14)"));
        return PatchInvalid;
    }
    logLine(log, QStringLiteral("Searching for system to update"));
    // The system a package updates is the version it was made for; no other is patched.
    if (package->fromVersion != installedVersion) {
        logLine(log, QStringLiteral("Aborted on Location Dialog (ID #20)"));
        return PatchNotForThis;
    }
    // No target has been touched yet, so a failure in this loop needs only the temporary files
    // removed.
    for (const PatchFileEntry& entry : package->files) {
        if (!writeBeside(installedFolder, entry)) {
            logLine(log, QStringLiteral("Could not write ") + entry.name);
            removeTemps(installedFolder, package->files);
            return PatchWriteFailed;
        }
    }
    for (const PatchFileEntry& entry : package->files) {
        const QString target = installedFolder + QLatin1Char('/') + entry.name;
        const QString temp = tempNameFor(installedFolder, entry.name);
        // QFile::rename() refuses to overwrite an existing file, while the POSIX rename replaces
        // the target in one step.
        if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
            logLine(log, QStringLiteral("Could not replace ") + entry.name);
            removeTemps(installedFolder, package->files);
            return PatchWriteFailed;
        }
        logLine(log, QStringLiteral("Patched ") + entry.name);
    }
    logLine(log, QStringLiteral("Patch Processing Complete"));
    return PatchApplied;
}
