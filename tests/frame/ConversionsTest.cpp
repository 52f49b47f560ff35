/*
 * Checks the conversions from typed text to numbers, dates and fractions. The SafeC functions do
 * not raise errors: unusable or out-of-range text gives zero, or no date. ParseFraction is
 * forgiving about stray text but does raise an overflow error, so its callers must be ready for
 * one. The remaining tests cover formatting, a logarithm that accepts zero and below, and two
 * small geometry and struct helpers.
 */
#include "frame/Conversions.h"

#include "platform/runtime/Date.h"
#include "platform/runtime/Error.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(Conversions, SafeCIntRoundsHalvesToEvenAndFallsBackToZero)
{
    struct Case {
        const char* text;
        std::int16_t expected;
    };
    // Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. The range is tested after
    // rounding, so 32767.5 becomes 32768, no longer fits 16 bits and gives 0. Text with a tail,
    // such as 12abc, is refused as a whole.
    const Case cases[] = {
        {"12.5", 12}, {"13.5", 14}, {"-2.5", -2}, {" 7 ", 7}, {"1,234", 1234}, {"32767", 32767},
        {"-32768", -32768}, {"40000", 0}, {"32767.5", 0}, {"abc", 0}, {"12abc", 0}, {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SafeCInt(c.text), c.expected) << c.text;
}

TEST(Conversions, FloatingConversionsFallBackToZero)
{
    EXPECT_EQ(SafeCSng("1.5"), 1.5f);
    EXPECT_EQ(SafeCSng("x"), 0.0f);
    EXPECT_EQ(SafeCSng("1e39"), 0.0f); // beyond the single range
    EXPECT_EQ(SafeCDbl("1.25e2"), 125.0);
    EXPECT_EQ(SafeCDbl("--1"), 0.0);
}

TEST(Conversions, SafeCCurKeepsFourDecimals)
{
    // The raw value counts ten-thousandths, so 12.34 is 123400.
    EXPECT_EQ(SafeCCur("12.34"), rt::Currency::fromRaw(123400));
    EXPECT_EQ(SafeCCur("x"), rt::Currency());
    EXPECT_EQ(SafeCCur("1e20"), rt::Currency()); // overflow
}

TEST(Conversions, SafeCDateFallsBackToNoDate)
{
    EXPECT_EQ(SafeCDate("1/5/2001"), rt::DateSerial(2001, 1, 5));
    EXPECT_EQ(SafeCDate("abc"), rt::NoDate());
    EXPECT_EQ(SafeCDate(""), rt::NoDate());
}

TEST(Conversions, ConversionsIgnoreTheMachineLocale)
{
    // Remembers the default locale, which is shared by the whole process, so the last line can put
    // it back. German uses the point for grouping and the comma for decimals, so a conversion that
    // followed the locale would misread 1.5 and 1,234.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(SafeCSng("1.5"), 1.5f);
    EXPECT_EQ(SafeCInt("1,234"), 1234);
    EXPECT_EQ(SafeCDate("2/3/2001"), rt::DateSerial(2001, 2, 3));
    QLocale::setDefault(previous);
}

// Empty text means no value and gives null, whereas unreadable text gives a currency of zero.
TEST(Conversions, ParseCurrencyOrNull)
{
    EXPECT_TRUE(ParseCurrencyOrNull("").isNull());
    EXPECT_EQ(ParseCurrencyOrNull("x"), rt::Variant(rt::Currency()));
    EXPECT_EQ(ParseCurrencyOrNull("2.5"), rt::Variant(rt::Currency::fromRaw(25000)));
}

TEST(Conversions, ParseFraction)
{
    struct Case {
        const char* text;
        float expected;
    };
    // A zero or absent denominator drops the fraction and keeps the whole part: "12 3/0" gives 12
    // and "2/" gives 0. Text after a readable number is ignored.
    const Case cases[] = {
        {"12 3/8", 12.375f}, {"3/8", 0.375f}, {"  12 3/8  ", 12.375f}, {"12", 12.0f}, {"12.5abc", 12.5f},
        {"abc", 0.0f},       {"", 0.0f},      {"12 3/0", 12.0f},       {"2/", 0.0f},  {"3/8 x", 0.375f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseFraction(c.text), c.expected) << c.text;
}

TEST(Conversions, ParseFractionOverflowsPastTheSingleRange)
{
    // The overflow may arise in the whole number or in the division: 1/1e-40 is 1e40, beyond a
    // float, and 331/1E-311 is even beyond a double. 3e38 at the end still fits, as the float
    // limit is about 3.4e38.
    for (const char* text : {"1e40", "-1e40", "1 1/1e-40", "1e39 1/2", "1e400", "331/1E-311"}) {
        try {
            ParseFraction(text);
            ADD_FAILURE() << text << " gave a value";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), rt::Error::overflow().number()) << text;
        }
    }
    EXPECT_EQ(ParseFraction("3e38"), 3e38f);
}

TEST(Conversions, FormatOrEmpty)
{
    EXPECT_EQ(FormatOrEmpty(rt::Variant::null(), "#0.00"), "");
    EXPECT_EQ(FormatOrEmpty(rt::Variant(1234.5), "#,##0.00"), "1,234.50");
    EXPECT_EQ(FormatOrEmpty(rt::Variant(rt::DateSerial(2001, 1, 5)), "mm/dd/yyyy"), "01/05/2001");
}

TEST(Conversions, Log10SafeTakesNonPositiveValuesAsAThousandth)
{
    EXPECT_DOUBLE_EQ(Log10Safe(100.0), 2.0);
    // Zero and below are taken as 0.001, whose logarithm is -3.
    EXPECT_DOUBLE_EQ(Log10Safe(0.0), -3.0);
    EXPECT_DOUBLE_EQ(Log10Safe(-5.0), -3.0);
}

TEST(Conversions, PointDistanceAndTriple)
{
    EXPECT_FLOAT_EQ(PointDistance(1, 1, 4, 5), 5.0f);
    EXPECT_FLOAT_EQ(PointDistance(2, 3, 2, 3), 0.0f);

    IntTriple triple;
    // 0x8000 is 32768, one more than a signed 16-bit number can hold, so the third field must be
    // wider than that.
    InitTriple(triple, 1, 0, 0x8000);
    EXPECT_EQ(triple.a, 1);
    EXPECT_EQ(triple.b, 0);
    EXPECT_EQ(triple.c, 0x8000);
}

} // namespace
