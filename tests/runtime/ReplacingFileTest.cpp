// A file written for the user replaces the one under its name only whole: a write
// that fails (a full disk), a drop without commit or a name at the limit leave the
// old file byte for byte and no temporary file behind.

#include "platform/runtime/ReplacingFile.h"

#include "FileSizeLimit.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives the same empty result as an empty one, so the tests compare
// against content that is not empty.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE needs a void function and leaves only this helper, not the calling test. The
// permissions are set explicitly so that they don't depend on the process's umask.
void writeOld(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// Temporary names start with a dot, so without the Hidden filter a leftover would go unnoticed.
QStringList namesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(ReplacingFile, ReplacesTheOldFileWholeKeepingItsPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rep.txt"));
    writeOld(path, "old");
    const QByteArray content(200000, 'x'); // more than one flush
    {
        rt::ReplacingFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(content), content.size());
        EXPECT_EQ(contentOf(path), QByteArray("old")) << "nothing under the name before the commit";
        // The old file and the temporary one stand side by side until the commit.
        EXPECT_EQ(namesIn(dir).size(), 2);
        EXPECT_TRUE(file.commit()) << file.failure().toStdString();
    }
    EXPECT_EQ(contentOf(path), content);
    // Qt reports the current user's rights along with the owner's, so two flags set by writeOld
    // come back as four.
    EXPECT_EQ(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(namesIn(dir), QStringList{QStringLiteral("rep.txt")});

    {
        // Leaving this block without a commit destroys the object, which must remove its temporary
        // file.
        rt::ReplacingFile dropped(path);
        ASSERT_TRUE(dropped.open(QIODevice::WriteOnly));
        dropped.write("never");
    }
    EXPECT_EQ(contentOf(path), content) << "a file dropped without commit changes nothing";
    EXPECT_EQ(namesIn(dir), QStringList{QStringLiteral("rep.txt")});
}

// A write that fails in the middle fails the whole file, even when later ones fit.
TEST(ReplacingFile, OnAFullDiskTheOldFileStaysAndTheReasonIsTold)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AGI.pdf"));
    const QByteArray old(3000, 'o');
    // At 3000 bytes the old file is itself larger than the limit below, so it has to be written
    // before the limit applies.
    writeOld(path, old);
    // Starts as true so that only a commit that really reports failure satisfies the check after
    // the block.
    bool committed = true;
    QString failure;
    {
        FileSizeLimit full(2048);
        if (!full.available())
            GTEST_SKIP() << "no file size limit on this machine";
        rt::ReplacingFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(100000, 'n'));
        file.write("tail");
        committed = file.commit();
        failure = file.failure();
    }
    EXPECT_FALSE(committed);
    // This is the system's own text for a write past the file size limit, so the reason must
    // survive the later small write and the commit.
    EXPECT_EQ(failure, QStringLiteral("File too large"));
    EXPECT_EQ(contentOf(path), old);
    EXPECT_EQ(namesIn(dir), QStringList{QStringLiteral("AGI.pdf")});

    QString reason;
    {
        FileSizeLimit full(2048);
        // The one-call form must keep the old file as well and hand the reason back through its
        // last argument.
        EXPECT_FALSE(rt::ReplaceFileWith(path, QByteArray(5000, 'r'), reason));
    }
    EXPECT_EQ(reason, QStringLiteral("File too large"));
    EXPECT_EQ(contentOf(path), old);
}

TEST(ReplacingFile, ALongLegalNameHasATemporaryNameThatFits)
{
    QTemporaryDir dir;
    // The name takes 254 bytes, legal where names may have 255, but the temporary name's additions
    // would push it over unless it is shortened.
    const QString longName = QString(250, QLatin1Char('n')) + QStringLiteral(".pdf");
    const QString path = dir.filePath(longName);
    QString reason;
    ASSERT_TRUE(rt::ReplaceFileWith(path, "whole", reason)) << reason.toStdString();
    EXPECT_EQ(contentOf(path), QByteArray("whole"));
    EXPECT_EQ(namesIn(dir), QStringList{longName});

    // The leading dot and ".t.part" take 8 bytes, and the rest is left for the name. With a limit
    // of 12, four letters of "abcdef" remain. With 13 there are five bytes: "ab" and one two-byte
    // character use four, and the second no longer fits. With 11, the four-byte character after
    // "a" is dropped whole.
    const struct {
        QString name;
        int maxBytes;
        QString expected;
    } cases[] = {
        {QStringLiteral("rep.txt"), 255, QStringLiteral(".rep.txt.t.part")},
        {QStringLiteral("abcdef"), 12, QStringLiteral(".abcd.t.part")},
        // Cut before a character, never through its bytes.
        {QStringLiteral("ab\u00e9\u00e9"), 13, QStringLiteral(".ab\u00e9.t.part")},
        {QStringLiteral("a\U0001F600"), 11, QStringLiteral(".a.t.part")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString name = rt::TemporaryNameBeside(c.name, QStringLiteral("t"), c.maxBytes);
        EXPECT_EQ(name, c.expected);
        // The limit counts encoded bytes, not QString characters, so the name is measured after
        // encoding.
        EXPECT_LE(QFile::encodeName(name).size(), c.maxBytes);
    }
}

TEST(ReplacingFile, AFolderThatIsNotThereIsToldAndMakesNothing)
{
    QTemporaryDir dir;
    rt::ReplacingFile file(dir.filePath(QStringLiteral("missing/rep.txt")));
    // The missing folder has to show at open, before anything is written, and a commit after the
    // failed open must report failure too.
    EXPECT_FALSE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.failure(), QStringLiteral("No such file or directory"));
    EXPECT_FALSE(file.commit());
    EXPECT_TRUE(namesIn(dir).isEmpty());
}

} // namespace
