/*
 * Checks how text is cut into lines, wrapped to a width and split at a separator. PopLine removes
 * the first line from the variable it is given, so repeated calls walk through a text until it is
 * empty. SplitToTypedArray goes further than SplitText: it converts the pieces to the type named
 * by a numeric code, fills unused places and reports the number of pieces through a reference. A
 * piece that does not convert stays as text, which the expected values show by their Variant type.
 */
#include "frame/TextSplitting.h"

#include "platform/runtime/Date.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plain standard strings compare directly with the expected vectors and print readably when a test
// fails.
std::vector<std::string> stdList(const QStringList& list)
{
    std::vector<std::string> out;
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

TEST(TextSplitting, PopLineEndsLinesAtEveryLineEndForm)
{
    struct Case {
        const char* text;
        const char* line;
        const char* rest;
    };
    // A carriage return followed by a line feed is one line end, but the reverse order is two:
    // "a\n\rb" gives "a" and leaves "\rb". In "a\r\r\n" the first return ends the line alone and
    // the pair stays behind. Text without a line end comes out whole.
    const Case cases[] = {
        {"a\r\nb\r\nc", "a", "b\r\nc"}, {"a\rb", "a", "b"},     {"a\nb", "a", "b"},
        {"\r\nb", "", "b"},             {"\nb", "", "b"},       {"last", "last", ""},
        {"", "", ""},                   {"a\r\n", "a", ""},     {"a\n", "a", ""},
        {"a\r\r\n", "a", "\r\n"},      {"a\n\r\nb", "a", "\r\nb"}, {"a\n\rb", "a", "\rb"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row, since PopLine shortens the text it is given.
        QString text = c.text;
        EXPECT_EQ(PopLine(text).toStdString(), c.line) << c.text;
        EXPECT_EQ(text.toStdString(), c.rest) << c.text;
    }
}

TEST(TextSplitting, PopLineGivesTheSameLinesWhateverTheLineEnds)
{
    // The empty middle line makes two line ends meet, which must not be taken for one.
    const QStringList lines{QStringLiteral("ABC,20.5,3/4/2005"), QString(), QStringLiteral("XYZ,31.47,3/4/2005")};
    for (const char* end : {"\r\n", "\n", "\r"}) {
        // The line end is traced in hex, such as 0d0a, because it would be invisible in the
        // failure message.
        SCOPED_TRACE(QByteArray(end).toHex().constData());
        // The text also ends with a line end. Popping the last line then leaves nothing, so the
        // loop yields three lines and no empty fourth.
        QString text = lines.join(QString::fromLatin1(end)) + QString::fromLatin1(end);
        QStringList popped;
        while (!text.isEmpty())
            popped << PopLine(text);
        EXPECT_EQ(popped, lines);
    }
}

TEST(TextSplitting, WrapText)
{
    struct Case {
        const char* text;
        int width;
        const char* expected;
    };
    // A line breaks at the last blank within the width, and a word longer than the width is cut.
    // At width 12, "The quick br" breaks after "quick". Blanks at a break are dropped, and each
    // line put out, the last one included, ends with a return and line feed.
    const Case cases[] = {
        {"The quick brown fox jumps over", 12, "The quick\r\nbrown fox\r\njumps over\r\n"},
        {"ab\r\ncd", 10, "ab\r\ncd\r\n"},
        {"ab\rcd ef gh", 5, "ab\r\ncd\r\nef\r\ngh\r\n"}, // a blank just past the width is not seen
        {"abcdefghij", 4, "abcd\r\nefgh\r\nij\r\n"},
        {"ab    cd", 3, "ab\r\ncd\r\n"},
        {"abcd", 4, "abcd\r\n"},
        {"ab cd", 5, "ab\r\ncd\r\n"}, // a rest of exactly the width breaks at its blank
        {"", 10, ""},
        {"ab", 0, "a\r\nb\r\n"}, // a width below 1 still ends
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapText(c.text, c.width).toStdString(), c.expected) << c.text << " at " << c.width;
}

TEST(TextSplitting, SplitTextDropsOnlyALastEmptyPiece)
{
    using V = std::vector<std::string>;
    struct Case {
        const char* separator;
        const char* text;
        V expected;
    };
    // Only one empty piece is dropped, at the end: "a,," splits into "a", "" and "", and keeps the
    // first two. An empty separator gives no pieces at all, not the whole text.
    const Case cases[] = {
        {",", "a,b,", V{"a", "b"}},   {",", "a,,b", V{"a", "", "b"}}, {",", "a,,", V{"a", ""}},
        {",", ",", V{""}},            {",", "abc", V{"abc"}},         {",", "", V{}},
        {"", "a,b", V{}},             {"\t", "x\ty", V{"x", "y"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stdList(SplitText(c.separator, c.text)), c.expected) << c.text;
}

TEST(TextSplitting, SplitToTypedArrayConvertsPiecesAndFillsTheRest)
{
    const rt::Variant fill(std::int16_t{-1});
    // A start value that no count can have, so a count left unset shows.
    int pieces = -5;
    // Five places are asked for with type code 2. "x" is no number and stays text, and the two
    // places left over take the fill value.
    const rt::VariantArray values = SplitToTypedArray(",", "1,x,3", 5, fill, pieces, 2);
    EXPECT_EQ(pieces, 3);
    const rt::VariantArray expected{rt::Variant(std::int16_t{1}), rt::Variant("x"), rt::Variant(std::int16_t{3}), fill,
                                    fill};
    EXPECT_EQ(values, expected);
}

TEST(TextSplitting, SplitToTypedArrayBounds)
{
    const rt::Variant fill("-");
    int pieces = 0;
    // Only two places for three pieces: the third is dropped, and the count gives the two stored
    // rather than the three found.
    EXPECT_EQ(SplitToTypedArray(",", "1,2,3", 2, fill, pieces, 3),
              (rt::VariantArray{rt::Variant(std::int32_t{1}), rt::Variant(std::int32_t{2})}));
    EXPECT_EQ(pieces, 2);

    EXPECT_EQ(SplitToTypedArray(",", "", 2, fill, pieces, 3), (rt::VariantArray{fill, fill}));
    EXPECT_EQ(pieces, 0);
    EXPECT_EQ(SplitToTypedArray("", "1,2", 1, fill, pieces, 3), (rt::VariantArray{fill}));
    EXPECT_EQ(pieces, 0);

    // With the last argument true, the final empty piece is kept and the array ends with the
    // pieces: three values although four were asked for, and no fill.
    EXPECT_EQ(SplitToTypedArray(",", "a,,", 4, fill, pieces, 8, true),
              (rt::VariantArray{rt::Variant("a"), rt::Variant(""), rt::Variant("")}));
    EXPECT_EQ(pieces, 3);
    EXPECT_TRUE(SplitToTypedArray(",", "a", 0, fill, pieces, 8).empty());
    EXPECT_EQ(pieces, 0);
}

TEST(TextSplitting, SplitToTypedArrayTypeCodes)
{
    struct Case {
        int typeCode;
        const char* piece;
        rt::Variant expected;
    };
    // A number outside its type's range stays text, such as 300 for a byte or 40000 for a 16-bit
    // integer. Currency holds ten-thousandths, so 1.5 has the raw value 15000. The date is read
    // month first, as 5 January. Codes 8 and 99 leave the text as it is.
    const Case cases[] = {
        {2, "12.5", rt::Variant(std::int16_t{12})},
        {2, "40000", rt::Variant("40000")}, // does not fit: stays text
        {3, "40000", rt::Variant(std::int32_t{40000})},
        {4, "1.5", rt::Variant(1.5f)},
        {5, "2.25", rt::Variant(2.25)},
        {6, "1.5", rt::Variant(rt::Currency::fromRaw(15000))},
        {7, "1/5/2001", rt::Variant(rt::DateSerial(2001, 1, 5))},
        {11, "True", rt::Variant(true)},
        {14, "2.5", rt::Variant::decimal(2.5)},
        {17, "200", rt::Variant::byte(200)},
        {17, "300", rt::Variant("300")},
        {8, "12", rt::Variant("12")},
        {99, "12", rt::Variant("12")},
        {5, "1.2.3", rt::Variant("1.2.3")},
    };
    for (const Case& c : cases) {
        int pieces = 0;
        // No piece contains the semicolon, so each row is converted as a single piece.
        EXPECT_EQ(SplitToTypedArray(";", c.piece, 1, rt::Variant(), pieces, c.typeCode),
                  rt::VariantArray{c.expected})
            << c.typeCode << " " << c.piece;
    }
}

} // namespace
