// Values protected under a key file of the user.

#include "platform/secret/SecretBox.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using secret::SecretBox;

TEST(SecretBox, AProtectedValueOpensOnlyUnderItsKey)
{
    QTemporaryDir dir;
    // Neither folder in this path exists yet in the fresh temporary directory, so open() has to
    // create them along with the key.
    const QString keyFile = dir.filePath(QStringLiteral("config/veldrin/login.key"));
    const auto box = SecretBox::open(keyFile);
    ASSERT_TRUE(box.has_value());

    const QString stored = box->protect(QStringLiteral("s3cr\u00E9t pass"));
    EXPECT_TRUE(SecretBox::looksProtected(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cr")));
    EXPECT_NE(box->protect(QStringLiteral("s3cr\u00E9t pass")), stored); // a fresh nonce each time
    EXPECT_EQ(box->unprotect(stored), QStringLiteral("s3cr\u00E9t pass"));
    // Opening the same path again must read back the key already there; a newly made key could not
    // open the stored value.
    EXPECT_EQ(SecretBox::open(keyFile)->unprotect(stored), QStringLiteral("s3cr\u00E9t pass")); // the same key again

    const auto other = SecretBox::open(dir.filePath(QStringLiteral("other.key")));
    ASSERT_TRUE(other.has_value());
    EXPECT_FALSE(other->unprotect(stored).has_value());

    // Empty text, the bare prefix, a broken body, text without the prefix and a value cut short by
    // four characters all give no value instead of wrong text.
    for (const QString& bad : {QString(), QStringLiteral("vs1:"), QStringLiteral("vs1:!!!"), QStringLiteral("plain"),
                               stored.left(stored.size() - 4)})
        EXPECT_FALSE(box->unprotect(bad).has_value()) << bad.toStdString();
}

TEST(SecretBox, TheKeyFileIsTheUsersAlone)
{
    QTemporaryDir dir;
    const QString keyFile = dir.filePath(QStringLiteral("veldrin/login.key"));
    ASSERT_TRUE(SecretBox::open(keyFile).has_value());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(keyFile).constData(), &info), 0);
    // The mask drops the file type bits that st_mode also carries and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(QStringLiteral("veldrin"))).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A key others can read, or a file that is no key, is not used.
    ASSERT_EQ(::chmod(QFile::encodeName(keyFile).constData(), 0644), 0);
    EXPECT_FALSE(SecretBox::open(keyFile).has_value());
    const QString shortFile = dir.filePath(QStringLiteral("short.key"));
    QFile file(shortFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("short");
    file.close();
    // With mode 0600 the permissions are in order, so the refusal can come from nothing but the
    // five bytes of content.
    ASSERT_EQ(::chmod(QFile::encodeName(shortFile).constData(), 0600), 0);
    EXPECT_FALSE(SecretBox::open(shortFile).has_value());
}

} // namespace
