/*
 * Checks the reading and writing of ini text, first in memory through IniDocument and then on disk
 * through the ini functions that take a path. The document tests are tables of byte strings, since
 * line ends, byte-order marks and the encoding are part of what must be kept. The file tests
 * change the disk behind the reader's back: files rewritten, replaced, removed, grown past the
 * limit or swapped for a FIFO. As the text of a file is kept between reads, several of them read
 * once first, so that there is an old text that could wrongly be returned.
 */
#include "platform/ini/IniDocument.h"
#include "platform/ini/IniFile.h"

#include "BoundedRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using ini::IniDocument;

namespace {

// Takes raw bytes, not decoded text, so a case can hold Windows-1252 or UTF-8 bytes. The text ends
// at its first zero byte.
IniDocument parse(const char* text)
{
    return IniDocument::fromBytes(QByteArray(text));
}

// The arguments are Latin-1, so a value of \xE9 is é whatever the document's encoding. It comes
// out as the byte E9 in plain text and as C3 A9 in a document with a byte-order mark.
QByteArray afterWrite(const char* text, const char* section, const char* key, const char* value)
{
    IniDocument document = parse(text);
    document.setValue(QString::fromLatin1(section), QString::fromLatin1(key), QString::fromLatin1(value));
    return document.toBytes();
}

struct ReadCase {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    // No value means the key was not found. An empty string means the key is there with nothing
    // after its equals sign.
    std::optional<QString> expected;
};

} // namespace

TEST(IniDocument, ReadsValuesByTheProfileRules)
{
    const QString longValue(200, QLatin1Char('x'));
    // The table below keeps a pointer into this array, so it must live as long as the cases do.
    const QByteArray longText = "[S]\r\nK=" + longValue.toLatin1() + "\r\n";
    const ReadCase cases[] = {
        {"missing section", "[A]\r\nK=1\r\n", "S", "K", std::nullopt},
        {"missing key", "[S]\r\nJ=1\r\n", "S", "K", std::nullopt},
        {"key of the next section", "[S]\r\nJ=1\r\n[T]\r\nK=2\r\n", "S", "K", std::nullopt},
        {"key before any section", "K=1\r\n[S]\r\n", "S", "K", std::nullopt},
        {"line without equals sign", "[S]\r\nK\r\n", "S", "K", std::nullopt},
        {"empty value", "[S]\r\nK=\r\n", "S", "K", QString()},
        {"blanks around", "[S]\r\n  K \t=  12 \t\r\n", "S", "K", QStringLiteral("12")},
        {"double quotes", "[S]\r\nK= \"a b \" \r\n", "S", "K", QStringLiteral("a b ")},
        {"single quotes", "[S]\r\nK='x'\r\n", "S", "K", QStringLiteral("x")},
        {"one pair only", "[S]\r\nK=\"\"x\"\"\r\n", "S", "K", QStringLiteral("\"x\"")},
        {"quotes that do not match", "[S]\r\nK=\"x'\r\n", "S", "K", QStringLiteral("\"x'")},
        {"a lone quote", "[S]\r\nK=\"\r\n", "S", "K", QStringLiteral("\"")},
        {"equals sign in the value", "[S]\r\nK=a=b\r\n", "S", "K", QStringLiteral("a=b")},
        {"names in another case", "[ setup ]\r\nDATABASE=x\r\n", "Setup", "database", QStringLiteral("x")},
        {"first key wins", "[S]\r\nK=1\r\nk=2\r\n", "S", "K", QStringLiteral("1")},
        {"first section wins", "[S]\r\nJ=1\r\n[s]\r\nK=2\r\n", "S", "K", std::nullopt},
        {"line feeds only", "[S]\nJ=1\nK=2", "S", "K", QStringLiteral("2")},
        {"carriage returns only", "[T]\rK=1\r[S]\rJ=1\rK=2\r", "S", "K", QStringLiteral("2")},
        {"UTF-8 after a byte-order mark", "\xEF\xBB\xBF[S]\r\nK=caf\xC3\xA9\r\n", "S", "K",
         QString::fromUtf8("café")},
        {"byte-order mark before text that is no UTF-8", "\xEF\xBB\xBF[S]\r\nK=caf\xE9\r\n", "S", "K",
         QString::fromUtf8("café")},
        {"Windows-1252 text", "[S]\r\nK=caf\xE9 \x80\r\n", "S", "K", QString::fromUtf8("café €")},
        {"value of 200 characters", longText.constData(), "S", "K", longValue.left(126)},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse(c.text).value(QString::fromLatin1(c.section), QString::fromLatin1(c.key)), c.expected);
    }
    // value() cuts the 200 characters to 126, while wholeValue() returns them all. It still strips
    // blanks and one pair of quotes, and still reports a missing key as no value.
    EXPECT_EQ(parse(longText.constData()).wholeValue(QStringLiteral("S"), QStringLiteral("K")), longValue);
    EXPECT_EQ(parse("[S]\r\nK= \"a b \" \r\n").wholeValue(QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("a b "));
    EXPECT_EQ(parse("[S]\r\nJ=1\r\n").wholeValue(QStringLiteral("S"), QStringLiteral("K")), std::nullopt);
}

TEST(IniDocument, WritesOnlyTheLineOfItsKey)
{
    struct WriteCase {
        const char* name;
        const char* before;
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    };
    // The key's line is rebuilt as name, equals sign and value: "  k = old ; x" becomes "k=new",
    // keeping the file's spelling of the key but not its blanks or the rest of the line. In a
    // value each carriage return or line feed becomes one blank, so \r\n gives two and no value
    // can start a new section. Of three byte-order marks the first is the mark and the other two
    // are an unfinished first line, which gets a line end before the new section.
    const WriteCase cases[] = {
        {"new text", "", "S", "K", "V", "[S]\r\nK=V\r\n"},
        {"replaced in place, other lines as they were",
         "; note\n[S]\nA = 1\n  k = old ; x\nB=2\n", "s", "K", "new",
         "; note\n[S]\nA = 1\nk=new\nB=2\n"},
        {"new key at the end of its section, before the blank line",
         "[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n", "S", "K", "V",
         "[S]\r\nA=1\r\nK=V\r\n\r\n[T]\r\nB=2\r\n"},
        {"new section after a last line without line end", "[S]\r\nA=1", "T", "K", "V",
         "[S]\r\nA=1\r\n[T]\r\nK=V\r\n"},
        {"quotes and blanks written as given", "", "S", "K", " \"v\" ", "[S]\r\nK= \"v\" \r\n"},
        {"a line break stays inside its line", "[S]\r\nA=1\r\n", "S", "K", "x\r\n[Setup]\nDatabase=y",
         "[S]\r\nA=1\r\nK=x  [Setup] Database=y\r\n"},
        {"undefined code page bytes kept", "[S]\r\nA=\x81\x8D\xE9\r\n", "S", "K", "V",
         "[S]\r\nA=\x81\x8D\xE9\r\nK=V\r\n"},
        {"new lines end in carriage returns as the others do", "[S]\rA=1\r", "T", "K", "V",
         "[S]\rA=1\r[T]\rK=V\r"},
        {"byte-order mark and UTF-8 kept", "\xEF\xBB\xBF[S]\r\nA=\xC3\xA9\r\n", "S", "K", "\xE9",
         "\xEF\xBB\xBF[S]\r\nA=\xC3\xA9\r\nK=\xC3\xA9\r\n"},
        {"a second byte-order mark belongs to the text", "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF", "S", "K",
         "V", "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\r\n[S]\r\nK=V\r\n"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as bytes, so a changed line end or encoding fails the case as surely as a
        // changed value.
        EXPECT_EQ(afterWrite(c.before, c.section, c.key, c.value), QByteArray(c.after));
    }
}

TEST(IniFile, CreatesReadsAndReplacesTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("new.ini"));
    // A file that does not exist reads as a missing key. The first write below then creates it.
    EXPECT_EQ(ini::readValue(path, QStringLiteral("S"), QStringLiteral("K")), std::nullopt);

    ASSERT_TRUE(ini::writeValue(path, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1")));
    ASSERT_TRUE(ini::writeValue(path, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2")));
    ASSERT_TRUE(ini::writeValue(path, QStringLiteral("T"), QStringLiteral("L"), QString::fromUtf8("é")));
    EXPECT_EQ(ini::readValue(path, QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("2"));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The key of the second write replaced the first in place, the new section went to the end,
    // and é is the single byte E9 because the file has no byte-order mark.
    EXPECT_EQ(file.readAll(), QByteArray("[S]\r\nK=2\r\n[T]\r\nL=\xE9\r\n"));
    // The new text replaced the file: no work file is left behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("new.ini")});
}

TEST(IniFile, AFailedWriteLeavesTheOldFileWhole)
{
    QTemporaryDir folder;
    const QString missingFolder = folder.filePath(QStringLiteral("gone/x.ini"));
    // A missing folder is not created on the way; the write just reports failure.
    EXPECT_FALSE(ini::writeValue(missingFolder, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1")));

    const QString path = folder.filePath(QStringLiteral("old.ini"));
    ASSERT_TRUE(ini::writeValue(path, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1")));
    const auto writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // The folder is locked, not the file: replacing the file needs a new entry in the folder,
    // which this forbids.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    // Permissions do not bind root, so a probe file shows whether the lock took hold. If it can be
    // created, the test proves nothing and is skipped.
    const bool stillWritable = QFile(folder.filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly);
    const bool written = ini::writeValue(path, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2"));
    // Restored before the skip and the checks, any of which may leave the test, so that the
    // temporary folder can be removed.
    QFile::setPermissions(folder.path(), writable);
    if (stillWritable)
        GTEST_SKIP() << "the folder stays writable (running as root)";

    EXPECT_FALSE(written);
    EXPECT_EQ(ini::readValue(path, QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("1"));
}

namespace {

// Bytes written at an offset of the file, which grows sparse over the gap.
void writeAt(const QString& path, std::int64_t offset, const QByteArray& bytes)
{
    QFile file(path);
    // ReadWrite does not truncate, so bytes written earlier at other offsets stay.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Counts the space allocated, not the length, so a sparse file gives a small number. The result is
// -1 if the file cannot be examined.
std::int64_t blocksOnDisk(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_blocks : -1;
}

} // namespace

// A file beyond the limit is read only up to it, the line the cut goes through dropped,
// and never rewritten: a sparse file of gigabytes neither holds the reader nor fills the disk.
TEST(IniFile, AFileBeyondTheLimitIsReadInPartAndNeverWritten)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("vd.ini"));
    writeAt(path, 0, "[Setup]\r\nDatabase=/data/vd.mdb\r\n");
    // Starts 20 bytes before the limit: the line break, "[Global]" and its line end take 12, which
    // leaves 8 for "ZoningFa". The limit therefore falls inside the key's line, after its section
    // heading has been read.
    writeAt(path, ini::MaxFileBytes - 20, "\r\n[Global]\r\nZoningFactor=12345678\r\n");
    // 2200 MB is more than a signed 32-bit number can hold, so the size is calculated in 64 bits.
    ASSERT_TRUE(QFile::resize(path, std::int64_t{2200} * 1024 * 1024));
    const std::int64_t blocks = blocksOnDisk(path);
    ASSERT_LT(blocks, 1024) << "sparse";

    EXPECT_TRUE(ini::isOversized(path));
    EXPECT_EQ(ini::readValue(path, QStringLiteral("Setup"), QStringLiteral("Database")),
              QStringLiteral("/data/vd.mdb"));
    EXPECT_EQ(ini::readValue(path, QStringLiteral("Global"), QStringLiteral("ZoningFactor")), std::nullopt)
        << "the line the cut goes through is not read";
    QString failure;
    EXPECT_FALSE(ini::writeValue(path, QStringLiteral("Setup"), QStringLiteral("Database"), QStringLiteral("/x"),
                                 &failure));
    EXPECT_EQ(failure, QStringLiteral("it is larger than 64 MB"));
    EXPECT_EQ(ini::readValue(path, QStringLiteral("Setup"), QStringLiteral("Database")),
              QStringLiteral("/data/vd.mdb"));
    EXPECT_EQ(QFileInfo(path).size(), std::int64_t{2200} * 1024 * 1024);
    // An unchanged length would not be enough: a full rewrite could keep the length and still fill
    // the gaps with real blocks.
    EXPECT_EQ(blocksOnDisk(path), blocks) << "not rewritten";

    // At the limit, the file is read whole.
    ASSERT_TRUE(QFile::resize(path, ini::MaxFileBytes));
    // The limit itself is still allowed; only a larger file counts as oversized.
    EXPECT_FALSE(ini::isOversized(path));
}

namespace {

// Keeps the file's identity on disk, unlike a rename over it. The file is closed on return, so the
// bytes are there for the next read.
void putBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)); // in place: the same file, truncated
    file.write(bytes);
}

// Both times of the file, to the nanosecond.
void setTimes(const QString& path, long nanoseconds)
{
    // The first entry is the access time, the second the modification time. The second is fixed,
    // so two calls differ in the nanoseconds alone.
    const timespec times[2] = {{1'700'000'000, nanoseconds}, {1'700'000'000, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

std::optional<QString> keyK(const QString& path)
{
    return ini::readValue(path, QStringLiteral("S"), QStringLiteral("K"));
}

} // namespace

// The text of a file read is kept between reads; whatever changes the file on disk
// must still be seen by the next read.
TEST(IniFile, EveryChangeOnDiskIsSeenByTheNextRead)
{
    struct ChangeCase {
        const char* name;
        std::function<void(const QString& path)> change;
        std::optional<QString> expected;
    };
    // Each case defeats a simpler test for change. The first keeps the file, its 10 bytes and the
    // second of its time, and moves only the nanoseconds from 100 to 200 million. The next has the
    // same size and times to the nanosecond, but is another file under the old name.
    const ChangeCase cases[] = {
        {"rewritten in place, same size, same second",
         [](const QString& path) {
             putBytes(path, "[S]\r\nK=2\r\n");
             setTimes(path, 200'000'000);
         },
         QStringLiteral("2")},
        {"replaced by another file of the same size and times",
         [](const QString& path) {
             const QString other = path + QStringLiteral(".new");
             putBytes(other, "[S]\r\nK=3\r\n");
             setTimes(other, 100'000'000);
             ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()),
                       0);
         },
         QStringLiteral("3")},
        {"removed", [](const QString& path) { QFile::remove(path); }, std::nullopt},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("vd.ini"));
        putBytes(path, "[S]\r\nK=1\r\n");
        setTimes(path, 100'000'000);
        // This read also fills the kept text. Without it the read after the change would have
        // nothing stale to return.
        ASSERT_EQ(keyK(path), QStringLiteral("1"));

        // The change runs after the first read and before the second, with no call in between that
        // tells the reader about it.
        c.change(path);
        EXPECT_EQ(keyK(path), c.expected);
    }
}

TEST(IniFile, AWriteKeepsWhatChangedOnDiskSinceTheLastRead)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("vd.ini"));
    ASSERT_TRUE(ini::writeValue(path, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1")));
    ASSERT_EQ(keyK(path), QStringLiteral("1"));

    putBytes(path, "[S]\r\nK=1\r\nJ=x\r\n"); // by hand, between two writes of ours
    // The write must start from the file as it is now. Built on the text kept from the read above,
    // it would lose J=x.
    ASSERT_TRUE(ini::writeValue(path, QStringLiteral("S"), QStringLiteral("L"), QStringLiteral("2")));
    ASSERT_TRUE(ini::writeValue(path, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("3")));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // J survives both writes, L was added at the end of the section, and K was replaced where it
    // stood.
    EXPECT_EQ(file.readAll(), QByteArray("[S]\r\nK=3\r\nJ=x\r\nL=2\r\n"));
    EXPECT_EQ(keyK(path), QStringLiteral("3"));
}

TEST(IniFile, AnUnreadableFileIsToldFromAMissingOne)
{
    QTemporaryDir folder;
    // A missing file gives no reason, just as a readable one does, since having no ini file yet is
    // not a failure.
    EXPECT_EQ(ini::unreadableReason(folder.filePath(QStringLiteral("missing.ini"))), std::nullopt);
    const QString readable = folder.filePath(QStringLiteral("readable.ini"));
    putBytes(readable, "[S]\r\nK=1\r\n");
    EXPECT_EQ(ini::unreadableReason(readable), std::nullopt);

    const QString folderNamedLikeAFile = folder.filePath(QStringLiteral("vd.ini"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("vd.ini")));
    // A folder under the file's name does give a reason. Reading a key from it returns nothing, as
    // for a missing file, so this function is what tells the two cases apart.
    EXPECT_NE(ini::unreadableReason(folderNamedLikeAFile), std::nullopt);
    EXPECT_EQ(keyK(folderNamedLikeAFile), std::nullopt);
    EXPECT_FALSE(
        ini::writeValue(folderNamedLikeAFile, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1")));
}

// A FIFO that takes the file's place between the look at the file and its open (here
// swapped in and out as fast as the system lets): each read answers at once, with the
// value or with nothing, and never waits for a writer.
TEST(IniFile, AFifoSwappedInForTheFileIsNotWaitedOn)
{
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("vd.ini")));
    const QByteArray regular = QFile::encodeName(folder.filePath(QStringLiteral("regular")));
    const QByteArray fifo = QFile::encodeName(folder.filePath(QStringLiteral("fifo")));
    const QByteArray staged = QFile::encodeName(folder.filePath(QStringLiteral("staged")));
    putBytes(QString::fromLocal8Bit(regular), "[S]\r\nK=1\r\n");
    // Nobody opens the FIFO for writing, so an ordinary blocking open for reading would wait for
    // ever.
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // The reads run under a time limit, so one that hangs leaves the outcome empty after 30
    // seconds and does not stall the whole test run.
    const std::optional<int> outcome = ExitCodeWithin(std::chrono::seconds(30), [&] {
        std::atomic<bool> done{false};
        // link gives the file a second name and rename moves that name over the path in one step.
        // The originals keep their own names for the next round, and once the path exists it is
        // never absent between swaps.
        std::thread swapper([&] {
            while (!done) {
                for (const QByteArray& next : {regular, fifo}) {
                    ::link(next.constData(), staged.constData());
                    ::rename(staged.constData(), path.constData());
                }
            }
        });
        // Counts the reads that found the regular file. A read that met the FIFO, or came before
        // the first swap, adds nothing.
        int values = 0;
        for (int i = 0; i < 20000; ++i)
            values += ini::readValue(QString::fromLocal8Bit(path), QStringLiteral("S"), QStringLiteral("K")) ? 1 : 0;
        // Must be set before join, or the swapping loop would never end.
        done = true;
        swapper.join();
        // At least one value is required, otherwise a reader that returned nothing every time
        // would pass as well.
        return values > 0 ? 0 : 1;
    });
    ASSERT_TRUE(outcome.has_value()) << "a read waited on the FIFO";
    EXPECT_EQ(*outcome, 0) << "the regular file was read between the swaps";
}
