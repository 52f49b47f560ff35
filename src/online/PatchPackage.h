#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The program's own patch format. A package names the version it applies to and the
// version it makes, and carries the whole new content of each file it changes,
// compressed, with the SHA-256 of that content:
//   "VDPATCH1", u8 length + from-version, u8 length + to-version, u16 file count, then
//   per file: u8 length + bare file name, u32 length + zlib data, 32 bytes SHA-256.
// Numbers are big-endian. A package comes with a detached Ed25519 signature over all of
// its bytes (the file of the same name with ".sig" added, 64 bytes).
struct PatchFileEntry {
    QString name;
    QByteArray content;
};

struct PatchPackage {
    QString fromVersion;
    QString toVersion;
    std::vector<PatchFileEntry> files;

    // None for anything but a whole, consistent package: a wrong magic, a length past
    // the end, a name that is not a bare file name, content that does not expand or
    // does not match its digest, bytes after the last file.
    static std::optional<PatchPackage> read(const QByteArray& bytes);
};

inline constexpr qsizetype SignatureBytes = 64;
inline constexpr qsizetype PublicKeyBytes = 32;

// Whether the signature is one by the secret half of the public key over the bytes.
bool SignatureHolds(const QByteArray& bytes, const QByteArray& signature, const QByteArray& publicKey);

// The public key whose secret half signs the program's patches, built in.
QByteArray BuiltInUpdateKey();

// Result codes of ApplyPatch.
enum PatchResult : std::int32_t {
    PatchApplied = 0,
    PatchMissing = 13,     // no package at all: the patch file could not be read
    PatchInvalid = 14,     // not a whole, consistent package
    PatchNotForThis = 20,  // a package for another version than the installed one
    PatchWriteFailed = 30, // a file could not be written or put in place
};

// Puts the package's files in place in the installed folder, each written next to its
// target first and renamed over it (keeping the target's permissions), after checking
// that the package applies to the installed version. Writes its lines to the patch log:
// "Starting Patch Process"; the abort line of a missing, invalid or foreign package
// (ID #13, #14, #20); "Searching for system to update"; a line per file patched or
// failed; "Patch Processing Complete".
// A failure while renaming leaves the files renamed so far: the caller restores them.
std::int32_t ApplyPatch(const QString& installedFolder, const QByteArray& packageBytes, const QString& installedVersion,
                        const QString& patchLogPath);
