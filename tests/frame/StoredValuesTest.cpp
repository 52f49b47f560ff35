// Compressed byte arrays and the stored form of the data-service logins.

#include "frame/StoredValues.h"

#include "platform/secret/SecretBox.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Points the user's configuration folder, where the key file lives, at a temporary one.
class ConfigHome {
public:
    // The old value is kept first, so that the destructor can put it back for the next test.
    ConfigHome() : m_old(qgetenv("XDG_CONFIG_HOME")) { qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit()); }
    ~ConfigHome() { qputenv("XDG_CONFIG_HOME", m_old); }
    // A copy would set the variable back a second time, perhaps while another folder is in use.
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};

TEST(StoredValues, ScramblingFlipsAndSwapsTheHalves)
{
    EXPECT_EQ(ScrambleText(QString()), QString());
    // The letter a is 0x61; flipping its high bit gives 0xE1.
    EXPECT_EQ(ScrambleText(QStringLiteral("a")), QString(QChar(0xE1)));
    EXPECT_EQ(ScrambleText(QStringLiteral("abcd")), FlipHighBits(QStringLiteral("cdab")));
    // With an odd length the halves are two characters each and the last one stays at the end: ab
    // and cd change places, e does not move.
    EXPECT_EQ(ScrambleText(QStringLiteral("abcde")), FlipHighBits(QStringLiteral("cdabe")));
    // Code 128 with its high bit flipped is 0, so the last text also shows that a zero character
    // survives the way back.
    for (const QString& text : {QStringLiteral("jsmith"), QStringLiteral("member7"), QStringLiteral("\u00E9t\u00E9"),
                                QString(QChar(0x20AC)) /* code 128 in the code page */})
        EXPECT_EQ(UnscrambleText(ScrambleText(text)), text) << text.toStdString();
}

TEST(StoredValues, APasswordIsStoredProtectedAndReadBack)
{
    ConfigHome home;
    const QString stored = ProtectLoginValue(QStringLiteral("hunter2"));
    EXPECT_TRUE(secret::SecretBox::looksProtected(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("hunter2")));
    EXPECT_EQ(ReadLoginValue(stored), QStringLiteral("hunter2"));

    // An older release's scrambled password still reads.
    EXPECT_EQ(ReadLoginValue(ScrambleText(QStringLiteral("oldpass"))), QStringLiteral("oldpass"));
}

TEST(StoredValues, AValueProtectedElsewhereAsksForThePasswordAgain)
{
    QString stored;
    {
        // This folder, and the key in it, is in use only up to the closing brace; the value is
        // then read under a different one.
        ConfigHome elsewhere;
        stored = ProtectLoginValue(QStringLiteral("hunter2"));
    }
    ConfigHome here;
    // No value at all, rather than an empty or garbled password.
    EXPECT_FALSE(ReadLoginValue(stored).has_value());
}

TEST(StoredValues, CompressionRoundTripsANote)
{
    // The repetition makes the text long and regular enough to shrink for certain.
    const QByteArray noteBytes = QByteArray("Buy below 30.\r\nWatch the margins.\r\n").repeated(50);
    QByteArray compressed;
    bool end = false;
    ASSERT_EQ(CompressData(noteBytes, compressed, end), 0);
    EXPECT_TRUE(end);
    EXPECT_LT(compressed.size(), noteBytes.size());
    QByteArray back;
    ASSERT_EQ(UncompressData(compressed, back, true), 0);
    EXPECT_EQ(back, noteBytes);
    // The buffer still holds the note from the call before, so finding it empty below shows that a
    // failure clears it.
    EXPECT_NE(UncompressData(QByteArray("garbage"), back, true), 0);
    EXPECT_TRUE(back.isEmpty());
}

} // namespace
