// Reading archives into memory by mask: the last match wins, masks ignore case, and
// oversized, lying, path-named and damaged entries are refused.

#include "platform/zip/ZipReading.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <QFile>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace {

using namespace zipfile;

using Entries = std::vector<std::pair<QByteArray, QByteArray>>; // stored name, content

// Names go in exactly as given (the archive writer of the program would flatten them).
QByteArray archiveOf(const QTemporaryDir& dir, const Entries& entries)
{
    // Each call writes the same made.zip in dir, so a later call replaces the earlier archive, and
    // a test that reads by path sees the last one made.
    const QString path = dir.filePath(QStringLiteral("made.zip"));
    QFile::remove(path);
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    EXPECT_NE(archive, nullptr);
    for (const auto& [name, data] : entries) {
        // The final 0 leaves ownership of the buffer with the caller: libzip keeps only the
        // pointer and reads the bytes in zip_close, so entries must stay alive and unchanged until
        // then.
        zip_source_t* source = zip_source_buffer(archive, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        EXPECT_GE(zip_file_add(archive, name.constData(), source, 0), 0);
    }
    // Nothing is written to disk before this call, so the file can only be read back after it.
    EXPECT_EQ(zip_close(archive), 0);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Rewrites every 32-bit size that equals from, in the local and the central headers.
void declareSize(QByteArray& bytes, quint32 from, quint32 to)
{
    // The uncompressed size sits 22 bytes into a local header and 24 into a central one, which has
    // an extra two-byte version field near its start.
    for (const auto& [signature, offset] : {std::pair{QByteArray("PK\x03\x04", 4), 22},
                                            std::pair{QByteArray("PK\x01\x02", 4), 24}}) {
        // The signature may also turn up by chance inside compressed data; comparing the old size
        // keeps such a hit from being overwritten unless it matches too.
        for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 4)) {
            uchar* size = reinterpret_cast<uchar*>(bytes.data() + at + offset);
            // Sizes are little-endian: 5000 is stored as 88 13 00 00, and 100 replaces it as 64 00
            // 00 00. The top byte is cast first so that its shift cannot run into the sign bit of
            // an int.
            const quint32 was = size[0] | size[1] << 8 | size[2] << 16 | quint32(size[3]) << 24;
            if (was != from)
                continue;
            for (int i = 0; i < 4; ++i)
                size[i] = static_cast<uchar>(to >> (8 * i));
        }
    }
}

// The bytes 80 E9 FF are not valid UTF-8, so a detour through decoded text would show up as a
// mismatch.
const QByteArray Study("Ashgrove Instruments\r\nAGI\r\n\x80\xE9\xFF\r\n");

TEST(ZipReading, ListsFilesInOrderAndReadsTheLastMatchWithoutRegardToCase)
{
    QTemporaryDir dir;
    const QByteArray bytes = archiveOf(dir, {{"ACME.TRS", Study},
                                             {"notes/", QByteArray()},
                                             {"ACME.txt", "a note"},
                                             {"old/b.trs", "second study"}});
    EXPECT_EQ(ListEntries(bytes), (QStringList{"ACME.TRS", "ACME.txt", "old/b.trs"}));
    EXPECT_EQ(ListEntries(dir.filePath(QStringLiteral("made.zip"))), ListEntries(bytes));
    struct Case {
        const char* mask;
        std::optional<QByteArray> content;
    };
    // "*.TRS" fits both ACME.TRS and old/b.trs, and the later one supplies the content; "acme.*"
    // likewise passes over ACME.TRS for ACME.txt.
    const std::vector<Case> cases{
        {"*.TRS", QByteArray("second study")},
        {"acme.*", QByteArray("a note")},
        {"ACME.TRS", Study},
        {"*.VDX", std::nullopt},
        {"", QByteArray("second study")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadLastMatch(bytes, QString::fromLatin1(c.mask)), c.content) << c.mask;
    EXPECT_EQ(ReadLastMatch(dir.filePath(QStringLiteral("made.zip")), QStringLiteral("acme.trs")), Study)
        << "bytes above 0x7F come through unchanged";
}

TEST(ZipReading, WhatIsNoArchiveHasNoEntries)
{
    QTemporaryDir dir;
    const QByteArray whole = archiveOf(dir, {{"ACME.TRS", Study}});
    // The third input loses its second half, and with it the end record through which a zip's
    // directory is found.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("Ashgrove Instruments\r\n"), whole.left(whole.size() / 2)}) {
        // Either nullopt or an empty list is accepted here, whereas a missing file below must give
        // nullopt.
        EXPECT_TRUE(ListEntries(bytes).value_or(QStringList()).isEmpty());
        EXPECT_EQ(ReadLastMatch(bytes, QStringLiteral("*.TRS")), std::nullopt);
    }
    EXPECT_EQ(ListEntries(dir.filePath(QStringLiteral("missing.zip"))), std::nullopt);
}

TEST(ZipReading, EntriesOverTheCapAreRefusedWhetherDeclaredOrFoundWhileReading)
{
    QTemporaryDir dir;
    const QByteArray bomb = archiveOf(dir, {{"BOMB.TRS", QByteArray(MaxEntryBytes + 1, '0')}});
    EXPECT_LT(bomb.size(), 100000) << "a small file";
    EXPECT_EQ(ReadLastMatch(bomb, QStringLiteral("*.TRS")), std::nullopt);
    // The cap is inclusive: exactly MaxEntryBytes is read in full. A refusal would show as size 0.
    EXPECT_EQ(ReadLastMatch(archiveOf(dir, {{"FULL.TRS", QByteArray(MaxEntryBytes, '0')}}), QStringLiteral("*.TRS"))
                  .value_or(QByteArray())
                  .size(),
              MaxEntryBytes);

    // The archive claims 100 bytes for an entry that expands to 5000.
    QByteArray lying = archiveOf(dir, {{"LIAR.TRS", QByteArray(5000, 'x')}});
    // Both headers now agree on 100, which is below the limit of 1000 passed next, so the declared
    // size gives no ground for refusal and the real length has to be noticed while reading.
    declareSize(lying, 5000, 100);
    EXPECT_EQ(ReadLastMatch(lying, QStringLiteral("*.TRS"), 1000), std::nullopt);
    EXPECT_EQ(ReadLastMatch(archiveOf(dir, {{"TRUE.TRS", QByteArray(5000, 'x')}}), QStringLiteral("*.TRS"), 1000),
              std::nullopt);
}

TEST(ZipReading, EntriesNamedByAPathOutOfTheArchiveAreRefused)
{
    QTemporaryDir dir;
    // The good entry comes first on purpose: all four names fit "*.TRS" and the last match wins,
    // so accepting any of the others would return its content instead of Study.
    const QByteArray bytes = archiveOf(dir, {{"GOOD.TRS", Study},
                                             {"../../evil.TRS", "climbs out"},
                                             {"/tmp/rooted.TRS", "absolute"},
                                             {"C:\\drive.TRS", "a drive"}});
    EXPECT_EQ(ListEntries(bytes), QStringList{QStringLiteral("GOOD.TRS")});
    EXPECT_EQ(ReadLastMatch(bytes, QStringLiteral("*.TRS")), Study);
}

} // namespace
