// Compression of byte arrays and zip archives made from memory.

#include "platform/zip/Compression.h"
#include "platform/zip/ZipArchive.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace {

using namespace zipfile;

// Repetitive text that compresses well, with CRLF line ends and bytes of 0xE9 that are not valid
// UTF-8 here, so a text conversion on the way would show up as a difference.
QByteArray note()
{
    QByteArray text;
    for (int i = 0; i < 200; ++i)
        text += "Buy below 30; watch the margins \xE9t\xE9 " + QByteArray::number(i) + "\r\n";
    return text;
}

TEST(Compression, ExpandsToTheSameBytes)
{
    // Covers ordinary text, no bytes at all, a single byte, and a long run of zero bytes, which
    // must not be taken for the end of the data.
    for (const QByteArray& source : {note(), QByteArray(), QByteArray("x"), QByteArray(100000, '\0')}) {
        QByteArray compressed;
        ASSERT_EQ(Compress(source, compressed), CompressionOk);
        // Filled beforehand to show that the output is replaced, not appended to.
        QByteArray expanded("left over");
        ASSERT_EQ(Expand(compressed, expanded), CompressionOk);
        EXPECT_EQ(expanded, source);
    }
}

TEST(Compression, RefusesToExpandPastTheCap)
{
    QByteArray compressed;
    // 1048576 equal bytes shrink to fewer than 10000, so the size of the compressed data says
    // little about what it expands to; hence the cap.
    ASSERT_EQ(Compress(QByteArray(1 << 20, 'a'), compressed), CompressionOk);
    ASSERT_LT(compressed.size(), 10000);
    QByteArray expanded("left over");
    // Half the real size is refused, and the output is emptied instead of keeping the part already
    // expanded. The cap is inclusive: exactly 1 << 20 bytes pass below.
    EXPECT_EQ(Expand(compressed, expanded, 1 << 19), CompressionTooLarge);
    EXPECT_TRUE(expanded.isEmpty());
    EXPECT_EQ(Expand(compressed, expanded, 1 << 20), CompressionOk);
}

TEST(Compression, DamagedDataFailsWithNothingExpanded)
{
    QByteArray compressed;
    ASSERT_EQ(Compress(note(), compressed), CompressionOk);
    // Data in a foreign format, a stream cut in half, a whole stream with extra bytes behind it,
    // and no input. The last fails even though an empty source can be compressed: its compressed
    // form is not empty itself.
    const QByteArray cases[] = {QByteArray("not compressed at all"), compressed.left(compressed.size() / 2),
                                compressed + "trailing", QByteArray()};
    for (const QByteArray& damaged : cases) {
        QByteArray expanded("left over");
        EXPECT_EQ(Expand(damaged, expanded), CompressionFailed);
        EXPECT_TRUE(expanded.isEmpty());
    }
}

TEST(ZipArchive, WritesTheEntriesInOrderAndReadsThemBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AB_C.ZIP"));
    QString error;
    ASSERT_TRUE(WriteArchive(path, {{QStringLiteral("AB_C.TRS"), note()}, {QStringLiteral("AB_C.txt"), QByteArray()}},
                             error))
        << error.toStdString();

    // As any zip tool lists it.
    int code = 0;
    // Opened with libzip directly, so the check of names and order does not depend on ReadArchive
    // making the same mistake as WriteArchive.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    ASSERT_NE(archive, nullptr);
    ASSERT_EQ(zip_get_num_entries(archive, 0), 2);
    EXPECT_STREQ(zip_get_name(archive, 0, 0), "AB_C.TRS");
    EXPECT_STREQ(zip_get_name(archive, 1, 0), "AB_C.txt");
    // Closes the archive without writing anything back.
    zip_discard(archive);

    const auto entries = ReadArchive(path, 1 << 20, error);
    ASSERT_TRUE(entries.has_value()) << error.toStdString();
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ(entries->at(0).data, note());
    // An entry without content still counts as an entry and comes back with empty data.
    EXPECT_TRUE(entries->at(1).data.isEmpty());
}

TEST(ZipArchive, ReplacesAnOldArchiveAndFlattensNames)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("A.ZIP"));
    // The existing file is no archive, so the write succeeds only if it replaces the file instead
    // of opening it to add entries. It is closed first so that its bytes are on disk before the
    // replacement.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("not a zip");
    old.close();
    QString error;
    // Only the last part of the path is stored: "../../A.TRS" becomes "A.TRS".
    ASSERT_TRUE(WriteArchive(path, {{QStringLiteral("../../A.TRS"), QByteArray("x")}}, error)) << error.toStdString();
    const auto entries = ReadArchive(path, 100, error);
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ(entries->at(0).name, QStringLiteral("A.TRS"));
}

TEST(ZipArchive, RefusesWhatItCannotWriteOrTrust)
{
    QTemporaryDir dir;
    QString error;
    // The folder "missing" does not exist and is not created for the archive; the failure comes
    // with an error text.
    EXPECT_FALSE(WriteArchive(dir.filePath(QStringLiteral("missing/A.ZIP")), {{QStringLiteral("A"), QByteArray("x")}},
                              error));
    EXPECT_FALSE(error.isEmpty());
    // A name ending in a slash has nothing left after its folder part, so there is no file name to
    // store.
    EXPECT_FALSE(WriteArchive(dir.filePath(QStringLiteral("B.ZIP")), {{QStringLiteral("dir/"), QByteArray("x")}}, error));

    // An entry that would leave the folder, and one that expands past the cap.
    const QString hostile = dir.filePath(QStringLiteral("H.ZIP"));
    int code = 0;
    // Built with libzip itself, because WriteArchive would cut the folder part off the name and
    // the case could not arise.
    zip_t* archive = zip_open(QFile::encodeName(hostile).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    // zip_source_buffer does not copy the bytes, and libzip reads them only in zip_close, so they
    // must live until then. The final 0 tells libzip not to free them.
    static const char data[] = "x";
    zip_file_add(archive, "../evil.TRS", zip_source_buffer(archive, data, 1, 0), 0);
    ASSERT_EQ(zip_close(archive), 0);
    // On reading, such a name makes the whole archive fail; it is not shortened as it is on
    // writing.
    EXPECT_FALSE(ReadArchive(hostile, 100, error).has_value());

    const QString big = dir.filePath(QStringLiteral("BIG.ZIP"));
    ASSERT_TRUE(WriteArchive(big, {{QStringLiteral("A"), QByteArray(5000, 'a')}}, error));
    // 5000 bytes against 4999: a single byte too many is enough for a refusal.
    EXPECT_FALSE(ReadArchive(big, 4999, error).has_value());
    // A.ZIP was never made in this folder, so this is the case of an archive that does not exist.
    EXPECT_FALSE(ReadArchive(dir.filePath(QStringLiteral("A.ZIP")), 100, error).has_value());
}

// Entries are listed as stored and inflated one at a time into a file, each against
// its own cap; a refused entry leaves no file.
TEST(ZipArchive, ExtractsOneEntryAtATimeAgainstItsCap)
{
    QTemporaryDir dir;
    QString error;
    const QString path = dir.filePath(QStringLiteral("T.ZIP"));
    ASSERT_TRUE(WriteArchive(path, {{QStringLiteral("A.TRS"), note()}, {QStringLiteral("B"), QByteArray(5000, 'b')}},
                             error));
    EXPECT_EQ(EntryNames(path, error), (QStringList{QStringLiteral("A.TRS"), QStringLiteral("B")}));

    const QString out = dir.filePath(QStringLiteral("out"));
    // The cap equals the entry's exact size, which is still allowed.
    ASSERT_TRUE(ExtractEntry(path, QStringLiteral("A.TRS"), out, note().size(), error)) << error.toStdString();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), note());
    file.close();

    const QString refused = dir.filePath(QStringLiteral("refused"));
    // 5000 bytes exceed the cap by one. The target must not exist afterwards, not even with a part
    // of the content.
    EXPECT_FALSE(ExtractEntry(path, QStringLiteral("B"), refused, 4999, error));
    EXPECT_FALSE(QFile::exists(refused));
    // The archive holds no entry C; the cap is generous, so the missing name alone causes the
    // failure.
    EXPECT_FALSE(ExtractEntry(path, QStringLiteral("C"), refused, 1 << 20, error));
    EXPECT_FALSE(EntryNames(dir.filePath(QStringLiteral("none.ZIP")), error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

// A whole archive inflated into a folder: each file entry into a file of its own (two
// of one base name stay apart), the cap over all of them; a refusal leaves no file.
TEST(ZipArchive, ExtractsAWholeArchiveIntoAFolderAgainstOneCap)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("P.ZIP"));
    int code = 0;
    // Made with libzip because WriteArchive drops folder parts, and this test needs two equal base
    // names in different folders as well as an entry that is a folder.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    static const char first[] = "first";
    static const char second[] = "second";
    zip_file_add(archive, "a/A.VDX", zip_source_buffer(archive, first, 5, 0), 0);
    zip_dir_add(archive, "b", 0);
    zip_file_add(archive, "b/A.VDX", zip_source_buffer(archive, second, 6, 0), 0);
    ASSERT_EQ(zip_close(archive), 0);

    const QString folder = dir.filePath(QStringLiteral("work"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString error;
    // The cap covers the sum of all entries: 5 + 6 = 11 bytes just fit. The folder entry yields no
    // file, so three stored entries give two results.
    const auto entries = ExtractArchive(path, folder, 11, error);
    ASSERT_TRUE(entries.has_value()) << error.toStdString();
    ASSERT_EQ(entries->size(), 2u);
    QStringList read;
    for (const ExtractedEntry& entry : *entries) {
        // Both names come back as A.VDX, so only the file field tells the two apart on disk.
        EXPECT_EQ(entry.name, QStringLiteral("A.VDX"));
        QFile file(entry.file);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        read << QString::fromLatin1(file.readAll());
    }
    EXPECT_EQ(read, (QStringList{"first", "second"}));
    // The folder is emptied here so that the last check sees only what the refused run leaves
    // behind.
    for (const ExtractedEntry& entry : *entries)
        QFile::remove(entry.file);

    // The first entry's 5 bytes are within 10, but the next 6 bring the sum to 11. The refusal
    // must therefore leave neither entry's file in the folder.
    EXPECT_FALSE(ExtractArchive(path, folder, 10, error).has_value()) << "one byte over the cap";
    EXPECT_EQ(error, QStringLiteral("The archive expands past its limit."));
    EXPECT_TRUE(QDir(folder).isEmpty());
}

} // namespace
