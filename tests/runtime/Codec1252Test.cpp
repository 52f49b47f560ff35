/*
 * Checks the conversion between Windows-1252 bytes and Unicode text in both directions, including
 * what happens to characters that the code page does not have.
 */
#include "platform/runtime/Codec1252.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(Codec1252, EveryByteRoundTrips)
{
    // Bytes without a character of their own are included, so a decoder that dropped or merged
    // them would fail here.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = rt::fromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(rt::toCp1252(text), all);
}

TEST(Codec1252, MapsTheCodePageCharacters)
{
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no assigned character and map to the control code of
    // the same number.
    const std::pair<unsigned char, char16_t> cases[] = {
        {0x80, u'\u20AC'}, {0x85, u'\u2026'}, {0x8A, u'\u0160'}, {0x92, u'\u2019'}, {0x96, u'\u2013'},
        {0x99, u'\u2122'}, {0x9F, u'\u0178'}, {0xF7, u'\u00F7'}, {0xFE, u'\u00FE'}, {0xA0, u'\u00A0'},
        {0x81, u'\u0081'}, {0x8D, u'\u008D'}, {0x8F, u'\u008F'}, {0x90, u'\u0090'}, {0x9D, u'\u009D'},
        {0x41, u'A'},      {0x00, u'\0'},
    };
    for (const auto& [byte, unicode] : cases) {
        // Built from a count and a byte, so that the zero byte counts as content and not as an
        // end.
        const QByteArray b(1, static_cast<char>(byte));
        EXPECT_EQ(rt::fromCp1252(b), QString(QChar(unicode))) << int(byte);
        EXPECT_EQ(rt::toCp1252(QString(QChar(unicode))), b) << int(byte);
    }
}

TEST(Codec1252, CharactersOutsideBecomeQuestionMarks)
{
    EXPECT_EQ(rt::toCp1252(QStringLiteral("a\u0100b")), QByteArray("a?b"));
    EXPECT_EQ(rt::toCp1252(QString(QChar(0x0080))), QByteArray("?")); // the control, not the euro sign
    // The emoji takes two UTF-16 units but becomes one question mark; half of such a pair on its
    // own also gives one.
    EXPECT_EQ(rt::toCp1252(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
    EXPECT_EQ(rt::toCp1252(QString(QChar(0xD800))), QByteArray("?"));
    EXPECT_TRUE(rt::toCp1252(QString()).isEmpty());
    EXPECT_EQ(rt::toCp1252(QStringLiteral("\u20AC 5")), QByteArray("\x80 5"));
}

} // namespace
