/*
 * Checks the runtime's conversions between text, numbers, dates and variants, along with its
 * rounding, division and case rules. Most tests are tables of an input and its expected answer,
 * where a failure is expected as an error number: 5 for a bad argument, 6 for overflow, 11 for
 * division by zero, 13 for a type mismatch and 94 for Null. Conversions of real numbers are also
 * compared with the standard library's exact ones over many random values. The combined numeric
 * readers are held against the two-step reading they stand for, so both must change together.
 */
#include "RuntimeTestSupport.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using rt::Variant;

namespace {

struct ValCase {
    const char* text;
    double expected;
};

TEST(Val, ReadsTheLeadingNumber)
{
    // Blanks, tabs and line feeds are skipped even between digits, and reading stops at the first
    // character that does not fit. Hexadecimal values up to FFFF are read as signed 16-bit
    // numbers, so &H8000 is -32768 while &H10000 is 65536. An exponent without digits, as in
    // "1e+", is ignored.
    const ValCase cases[] = {
        {"12abc", 12},
        {" 1 2 3", 123},
        {"\t4\n2", 42},
        {"", 0},
        {"abc", 0},
        {"2/", 2},
        {"1.5x", 1.5},
        {"1.2.3", 1.2},
        {".5", 0.5},
        {"-.5", -0.5},
        {"- 5", -5},
        {"+7", 7},
        {"1,000", 1},
        {"$5", 0},
        {"-1.5e2", -150},
        {"1.5D1", 15},
        {"2E-2", 0.02},
        {"1e", 1},
        {"1e+", 1},
        {"--5", 0},
        {"&H10", 16},
        {"&h7fff", 32767},
        {"&H8000", -32768},
        {"&HFFFF", -1},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1},
        {"&H7FFFFFFF", 2147483647},
        {"&O17", 15},
        {"&H", 0},
        {"&HFFz", 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::Val(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Val, RaisesOverflowPastTheLimits)
{
    // Nine hexadecimal digits do not fit into 32 bits.
    EXPECT_EQ(errorNumberOf([] { rt::Val(QStringLiteral("&H123456789")); }), 6);
    EXPECT_EQ(errorNumberOf([] { rt::Val(QStringLiteral("1e400")); }), 6);
    // A number too small for a double becomes 0 and raises nothing.
    EXPECT_EQ(rt::Val(QStringLiteral("1e-400")), 0.0);
}

TEST(ValOrInfinity, AnswersInfinityWhereValRaisesOverflow)
{
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(rt::ValOrInfinity(QStringLiteral("1e400")), infinity);
    // The sign is kept, and the trailing x is ignored just as Val ignores it.
    EXPECT_EQ(rt::ValOrInfinity(QStringLiteral(" -2.e10100x")), -infinity);
    EXPECT_EQ(rt::ValOrInfinity(QStringLiteral("&H123456789")), infinity);
    EXPECT_EQ(rt::ValOrInfinity(QStringLiteral("12abc")), 12.0);
}

TEST(IsNumeric, FollowsTheUnitedStatesGrammar)
{
    // Unlike Val, the whole text must be a number. A sign may stand before or after, or
    // parentheses may replace it, but not both together. Commas need not group by three, as "1,2"
    // shows, but they must follow a digit and come before the decimal point. "1e400" is refused
    // because it exceeds a double.
    const std::pair<const char*, bool> cases[] = {
        {"5", true},       {" 5 ", true},   {"-5", true},     {"5-", true},           {"+5", true},
        {"$5", true},      {"-$5", true},   {"$-5", true},    {"(5)", true},          {"($5)", true},
        {"1,234.5", true}, {"1,2", true},   {".5", true},     {"5.", true},           {"1e5", true},
        {"1.5E-3", true},  {"&H10", true},  {"&HFFFF", true}, {"&O7", true},          {"", false},
        {"  ", false},     {"abc", false},  {"12abc", false}, {"1 2", false},         {".", false},
        {"--5", false},    {"(-5)", false}, {"5-5", false},   {"1.2.3", false},       {",5", false},
        {"1e", false},     {"&H", false},   {"&HG", false},   {"&H123456789", false}, {"$", false},
        {"1.5,3", false},  {"5%", false},   {"1e400", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(rt::IsNumeric(QString::fromUtf8(text)), expected) << text;
}

// What IsNumeric and then CSng (or CDbl) answer for a text: not numeric, a value, or
// the error number CSng raises.
struct NumericAnswer {
    bool numeric = false;
    double value = 0;
    int error = 0;
    // The sign bit is compared as well, because == alone treats 0 and -0 as equal and would miss a
    // difference for "-0".
    bool operator==(const NumericAnswer& other) const
    {
        return numeric == other.numeric && value == other.value && error == other.error &&
               std::signbit(value) == std::signbit(other.value);
    }
};

std::ostream& operator<<(std::ostream& out, const NumericAnswer& a)
{
    return out << (a.numeric ? "numeric " : "not numeric ") << a.value << " error " << a.error;
}

// Turns a reading into a comparable answer: an empty optional means not numeric, and a raised
// error means the text was numeric but its value did not fit.
template <class F> NumericAnswer answerOf(F&& read)
{
    NumericAnswer answer;
    try {
        const auto value = read();
        answer.numeric = value.has_value();
        answer.value = value.value_or(0);
    } catch (const rt::Error& e) {
        answer.numeric = true;
        answer.error = e.number();
    }
    return answer;
}

// The reference for the combined readers: test first, then convert, with an empty optional when
// the test fails. Errors from the conversion pass through to the caller.
template <class Convert> std::optional<double> isNumericThen(const QString& text, Convert&& convert)
{
    if (!rt::IsNumeric(text))
        return std::nullopt;
    return convert(Variant(text));
}

TEST(NumericSingle, AnswersAsIsNumericThenCSng)
{
    // Chosen around the edges where the two ways could part: misplaced signs and commas, values
    // near the largest single, exponents beyond a double, radix prefixes, and digits or blanks
    // from outside ASCII.
    const char* const texts[] = {
        "", " ", "\t", "12", " 12 ", "\t12\r\n", "+1.5", "-1.5", "1.5-", "1.5+", "-", "+", "+-1", "--1", "- 1",
        "$3", "-$3", "$-3", "$", "(4)", "($4)", "(-4)", "(4", "1,234.5", "1,2", ",5", "1.234,5", "12,5", "1 234",
        "1.5,3", ".5", "5.", ".", "1.2.3", "0", "-0", "(0)", "0.1", "10.125", "123456789012345678901234567890",
        "0.000000000000000000000000000001", "1e3", "1E+38", "1e-3", "1D2", "1d-2", "1e", "1e+", "e5",
        "3.4028234e38", "3.40282356e38", "3.40282357e38", "3.5e38", "-3.5e38", "(3.5e38)", "1e39", "1e308",
        "1.8e308", "1e400", "-1e400", "1e-50", "-1e-50", "1e-400", "4.9e-324", "&H10", "&HFFFF", "&HFFFFFFFF",
        "&H123456789", "&O17", "&H", "&HG", "0x10", "5%", "abc", "12abc", "\u0663", "\uff11\uff12", "1\u00a0",
    };
    for (const char* written : texts) {
        const QString text = QString::fromUtf8(written);
        const auto single = [&] { return rt::NumericSingle(text); };
        const auto twice = [&] { return isNumericThen(text, [](const Variant& v) { return rt::CSng(v); }); };
        // Both sides go through answerOf, so value, error number and the sign of zero must agree.
        EXPECT_EQ(answerOf(single), answerOf(twice)) << written;
        const auto value = [&] { return rt::NumericValue(text); };
        const auto twiceValue = [&] { return isNumericThen(text, [](const Variant& v) { return rt::CDbl(v); }); };
        EXPECT_EQ(answerOf(value), answerOf(twiceValue)) << written;
    }
    // A few answers pinned outright.
    EXPECT_EQ(rt::NumericSingle(QStringLiteral(" 12 ")), 12.0f);
    EXPECT_EQ(rt::NumericSingle(QStringLiteral("(1,234.5)")), -1234.5f);
    EXPECT_EQ(rt::NumericSingle(QStringLiteral("1.234,5")), std::nullopt);
    // Too large for a double means not numeric at all, whereas 3.5e38 is numeric and overflows
    // only as a single, with error 6.
    EXPECT_EQ(rt::NumericSingle(QStringLiteral("1e400")), std::nullopt);
    EXPECT_EQ(rt::NumericSingle(QString()), std::nullopt);
    EXPECT_EQ(errorNumberOf([] { rt::NumericSingle(QStringLiteral("3.5e38")); }), 6);
    EXPECT_EQ(rt::NumericValue(QStringLiteral("3.5e38")), 3.5e38);
}

// Texts read as the nearest double, whichever way the digits are converted.
TEST(RealConversions, TextsReadAsTheNearestDouble)
{
    // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937_64 random(20051);
    for (int i = 0; i < 20000; ++i) {
        // One to 19 digits with exponents from -40 to 40 cover both short numbers and those with
        // more digits than a double can hold.
        const int digits = 1 + static_cast<int>(random() % 19);
        std::string mantissa;
        for (int d = 0; d < digits; ++d)
            mantissa += static_cast<char>('0' + random() % 10);
        const int exponent = static_cast<int>(random() % 81) - 40;
        const std::string text = mantissa + "e" + std::to_string(exponent);
        double nearest = 0;
        // from_chars gives the correctly rounded double and serves as the reference.
        std::from_chars(text.data(), text.data() + text.size(), nearest);
        const double read = rt::CDbl(Variant(QString::fromStdString(text)));
        // Comparing the bytes demands the identical double, not just a close one.
        EXPECT_EQ(std::memcmp(&read, &nearest, sizeof read), 0) << text;
    }
    EXPECT_EQ(rt::CDbl(Variant("0.1")), 0.1);
    EXPECT_EQ(rt::CDbl(Variant("-123456789012345")), -123456789012345.0);
    // This is 2^53 + 1, halfway between two doubles; the tie goes to the even one,
    // 9007199254740992.
    EXPECT_EQ(rt::CDbl(Variant("9007199254740993")), 9007199254740992.0);
    // 1e22 is the largest power of ten that a double holds exactly; 1e23 must be rounded.
    EXPECT_EQ(rt::CDbl(Variant("1e22")), 1e22);
    EXPECT_EQ(rt::CDbl(Variant("1e23")), 1e23);
    EXPECT_EQ(rt::CDbl(Variant("1.7976931348623157e308")), std::numeric_limits<double>::max());
    EXPECT_EQ(rt::CDbl(Variant("5e-324")), std::numeric_limits<double>::denorm_min());
}

TEST(IsNumeric, OfVariants)
{
    // An empty variant counts as numeric, while Null, a missing argument and a date do not.
    EXPECT_TRUE(rt::IsNumeric(Variant()));
    EXPECT_TRUE(rt::IsNumeric(Variant(true)));
    EXPECT_TRUE(rt::IsNumeric(Variant(2.5f)));
    EXPECT_TRUE(rt::IsNumeric(Variant(rt::Currency::fromUnits(3))));
    EXPECT_TRUE(rt::IsNumeric(Variant(" 12 ")));
    EXPECT_FALSE(rt::IsNumeric(Variant("x")));
    EXPECT_FALSE(rt::IsNumeric(Variant::null()));
    EXPECT_FALSE(rt::IsNumeric(Variant(rt::DateSerial(2001, 1, 5))));
    EXPECT_FALSE(rt::IsNumeric(Variant::missing()));
}

// An integer conversion: the expected value, or the error number when `error` is set.
struct IntCase {
    Variant value;
    long long expected;
    int error = 0;
};

// Runs a conversion over a table. Errors are caught as numbers, with 0 for none, and the result is
// compared only where no error is expected, since got stays 0 after a failure.
template <std::size_t N, class Convert> void checkIntCases(const IntCase (&cases)[N], Convert convert)
{
    for (std::size_t i = 0; i < N; ++i) {
        long long got = 0;
        EXPECT_EQ(errorNumberOf([&] { got = convert(cases[i].value); }), cases[i].error) << "case " << i;
        if (cases[i].error == 0) {
            EXPECT_EQ(got, cases[i].expected) << "case " << i;
        }
    }
}

TEST(IntegerConversions, CIntRoundsHalvesToEvenAndChecksTheRange)
{
    // Rounding comes before the range check: 32767.5 goes to 32768 and overflows, while -32768.5
    // goes to the even -32768 and still fits. An empty variant gives 0, but an empty text is a
    // type mismatch. Currency raw 25000 is 2.5 and so gives 2.
    const IntCase cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {1.5, 2},
        {2.5f, 2},
        {"12.5", 12},
        {"13.5", 14},
        {"40000", 0, 6},
        {32767.49, 32767},
        {32767.5, 0, 6},
        {-32768.5, -32768},
        {-32769.0, 0, 6},
        {"1,234.5", 1234},
        {"$5", 5},
        {"(5)", -5},
        {"5-", -5},
        {"&H10", 16},
        {"&HFFFF", -1},
        {"abc", 0, 13},
        {"", 0, 13},
        {Variant(), 0},
        {Variant::null(), 0, 94},
        {true, -1},
        {false, 0},
        {Variant(rt::Currency::fromRaw(25000)), 2},
        {Variant(rt::Date{1.75}), 2},
        {std::numeric_limits<double>::quiet_NaN(), 0, 6},
        {Variant::missing(), 0, 13},
    };
    checkIntCases(cases, [](const Variant& v) { return rt::CInt(v); });
}

TEST(IntegerConversions, CLngAndCByteHaveTheirOwnRanges)
{
    // 2147483647.5 rounds up past the limit, whereas -2147483648.5 goes to the even limit itself.
    // &H8000 stays negative although a long could hold 32768.
    const IntCase longs[] = {
        {2.5, 2},
        {"40000", 40000},
        {2147483647.4, 2147483647},
        {2147483647.5, 0, 6},
        {-2147483648.5, -2147483648LL},
        {"-2147483649", 0, 6},
        {"&H8000", -32768},
        {"&H10000", 65536},
    };
    checkIntCases(longs, [](const Variant& v) { return rt::CLng(v); });
    // 255.5 lies between 255 and 256 and goes to the even 256, which no longer fits. -0.5 becomes
    // 0 and is accepted.
    const IntCase bytes[] = {
        {255.4, 255}, {255.5, 0, 6}, {-0.5, 0}, {-1.0, 0, 6}, {"12", 12}, {0.5, 0}, {1.5, 2},
    };
    checkIntCases(bytes, [](const Variant& v) { return rt::CByte(v); });
}

TEST(RealConversions, CSngAndCDbl)
{
    EXPECT_EQ(rt::CSng(Variant(0.1)), 0.1f);
    EXPECT_EQ(rt::CSng(Variant("1.5")), 1.5f);
    EXPECT_EQ(rt::CSng(Variant(3.4e38)), 3.4e38f);
    // The largest single is about 3.4e38, so this fits a double but not a single.
    EXPECT_EQ(errorNumberOf([] { rt::CSng(Variant(1e39)); }), 6);
    EXPECT_EQ(errorNumberOf([] { rt::CSng(Variant("x")); }), 13);
    EXPECT_EQ(rt::CDbl(Variant("1,234.5")), 1234.5);
    // Parentheses mean a negative number, and the blanks around them are ignored.
    EXPECT_EQ(rt::CDbl(Variant(" (2) ")), -2.0);
    EXPECT_EQ(rt::CDbl(Variant("1e3")), 1000.0);
    EXPECT_EQ(rt::CDbl(Variant(rt::Currency::fromRaw(12345))), 1.2345);
    // Dates convert to their serial, counted in days from 30 December 1899.
    EXPECT_EQ(rt::CDbl(Variant(rt::DateSerial(2000, 1, 1))), 36526.0);
    EXPECT_EQ(rt::CDbl(Variant(true)), -1.0);
    EXPECT_EQ(errorNumberOf([] { rt::CDbl(Variant::null()); }), 94);
}

TEST(CurrencyConversion, FourDecimalsHalvesToEven)
{
    // The expected values are in ten-thousandths. 1.00005 is 10000.5 and goes to the even 10000;
    // 1.00015 is 10001.5 and goes to 10002; 1.000051 is past the half and goes to 10001. The two
    // limits have more digits than a double can hold, so such text must not pass through a double
    // on its way.
    const std::pair<Variant, long long> cases[] = {
        {"1.00005", 10000},
        {"1.00015", 10002},
        {"1.000051", 10001},
        {"-1.00005", -10000},
        {"-1.00015", -10002},
        {"$1,234.56", 12345600},
        {"(0.5)", -5000},
        {"0.00004", 0},
        {"922337203685477.5807", std::numeric_limits<long long>::max()},
        {"-922337203685477.5808", std::numeric_limits<long long>::min()},
        {2.5, 25000},
        {1.23456789, 12346},
        {0.1f, 1000},
        {Variant(std::int16_t{-3}), -30000},
        {true, -10000},
        {Variant(), 0},
    };
    for (const auto& [value, raw] : cases)
        EXPECT_EQ(rt::CCur(value).raw(), raw) << rt::CStr(value).toStdString();
    // One ten-thousandth above the largest value overflows, although the same digits with a minus
    // sign are the smallest value and fit.
    EXPECT_EQ(errorNumberOf([] { rt::CCur(Variant("922337203685477.5808")); }), 6);
    EXPECT_EQ(errorNumberOf([] { rt::CCur(Variant(1e15)); }), 6);
    EXPECT_EQ(errorNumberOf([] { rt::CCur(Variant("1.5.")); }), 13);
}

TEST(BooleanConversion, NumbersAndWords)
{
    // Words are recognised in either case and with blanks around them; other text must read as a
    // number.
    EXPECT_TRUE(rt::CBool(Variant("True")));
    EXPECT_TRUE(rt::CBool(Variant(" TRUE ")));
    EXPECT_FALSE(rt::CBool(Variant("false")));
    EXPECT_FALSE(rt::CBool(Variant("0")));
    EXPECT_TRUE(rt::CBool(Variant("-5")));
    // Compared with zero as it stands: rounding first would turn 0.5 into 0 and so into false.
    EXPECT_TRUE(rt::CBool(Variant(0.5)));
    EXPECT_FALSE(rt::CBool(Variant(0.0)));
    EXPECT_FALSE(rt::CBool(Variant()));
    EXPECT_EQ(errorNumberOf([] { rt::CBool(Variant("yes")); }), 13);
    EXPECT_EQ(errorNumberOf([] { rt::CBool(Variant::null()); }), 94);
}

TEST(TextConversion, CStrOfEveryType)
{
    // Singles show up to 7 digits and doubles up to 15. A number whose whole part needs more
    // switches to an exponent, so 1234567 stays plain and 12345678 becomes 1.234568E+07. A date at
    // midnight shows no time, and day zero shows only its time. For -1.25 the day is -1 and the
    // fraction counts forward, which gives 6 AM.
    const std::pair<Variant, const char*> cases[] = {
        {1.0f / 3, "0.3333333"},
        {12345678.0f, "1.234568E+07"},
        {1234567.0f, "1234567"},
        {0.1f, "0.1"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {-2.5f, "-2.5"},
        {100.0f, "100"},
        {1.5e20f, "1.5E+20"},
        {16777216.0f, "1.677722E+07"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {1e-5, "1E-05"},
        {1.5e-10, "1.5E-10"},
        {1e100, "1E+100"},
        {-0.0, "0"},
        {Variant(std::int16_t{-5}), "-5"},
        {Variant(std::int32_t{100000}), "100000"},
        {Variant::byte(255), "255"},
        {Variant(rt::Currency::fromRaw(12345000)), "1234.5"},
        {Variant(rt::Currency::fromRaw(1)), "0.0001"},
        {Variant(rt::Currency::fromRaw(-12345)), "-1.2345"},
        {Variant(rt::Currency::fromRaw(std::numeric_limits<long long>::max())), "922337203685477.5807"},
        {true, "True"},
        {false, "False"},
        {Variant(), ""},
        {"abc", "abc"},
        {Variant(rt::DateSerial(2001, 1, 5)), "1/5/2001"},
        {Variant(rt::Date{rt::DateSerial(2001, 1, 5).serial + (15 * 3600 + 4 * 60 + 5) / 86400.0}),
         "1/5/2001 3:04:05 PM"},
        {Variant(rt::Date{0.5}), "12:00:00 PM"},
        {Variant(rt::ZeroDate()), "12:00:00 AM"},
        {Variant(rt::Date{-1.25}), "12/29/1899 6:00:00 AM"},
        {Variant(rt::NoDate()), "1/1/1000"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(rt::CStr(value), QString::fromUtf8(expected));
    EXPECT_EQ(errorNumberOf([] { rt::CStr(Variant::null()); }), 94);
}

// The digits of a number rounded to `significant` places, as the exact conversion gives them.
template <typename Real>
rt::detail::Decimal roundedByConversion(Real value, int significant)
{
    // Room enough for the 17 digits asked for at most, plus point and exponent.
    char buffer[64];
    // In scientific format the precision counts the digits after the point, hence one less than
    // the digits wanted.
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significant - 1).ptr;
    rt::detail::Decimal d;
    const char* p = buffer;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.')
            d.digits.push_back(*p);
    int exponent = 0;
    // from_chars does not accept a plus sign, so it is stepped over; a minus is read along with
    // the digits.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    // Trailing zeros are dropped so that equal numbers have equal digits: 1.50e+01 leaves "15".
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    // The point counts the digits in front of it: 1.5e+01 is 15, so exponent 1 becomes point 2.
    d.point = exponent + 1;
    return d;
}

template <typename Real>
void expectRoundedAsTheConversion(Real value, int significant, rt::detail::Decimal d)
{
    const rt::detail::Decimal expected = roundedByConversion(value, significant);
    // An ASSERT leaves only this helper, so the caller's loop goes on with its next value.
    ASSERT_EQ(d.digits, expected.digits) << value << " to " << significant;
    ASSERT_EQ(d.point, expected.point) << value << " to " << significant;
    // The callers pass the positive value here but convert its negative, so the sign handling is
    // tested along with the digits.
    ASSERT_TRUE(d.negative);
}

// Doubles and singles give the digits of their exact value rounded, halves to even,
// across the range: quotients, singles widened, exact halves, powers of ten and their
// neighbours, the largest and smallest.
TEST(TextConversion, NumbersGiveTheirExactValueRoundedToTheDigitsAsked)
{
    std::mt19937_64 random(20261225);
    std::vector<double> doubles = {0.1 + 0.2, 1.0 / 3, 2.5, 0.125, 1e23, 9.999999999999999e22, 5e-324,
                                   2.2250738585072014e-308, std::numeric_limits<double>::max(), 999999999999999.9,
                                   0.15, 2.675, 1.005, 1e-20, 1e22, 123456789012345678.0};
    for (int k = 1; k < 5000; ++k) {
        // Tenths, halves and products that are rarely exact in binary give many values close to a
        // rounding boundary.
        doubles.push_back(k / 10.0);
        doubles.push_back(k + 0.5);
        doubles.push_back(k / 100.0 * 1.08);
        // A single widened to a double carries the single's rounding error in its later digits.
        doubles.push_back(static_cast<double>(static_cast<float>(k / 7.0)));
        // The double just below a power of ten rounds up through a run of nines, so the carry has
        // to add a digit and move the point.
        doubles.push_back(std::nextafter(std::pow(10.0, k % 40 - 20), 0.0));
        doubles.push_back(std::pow(10.0, k % 60 - 30));
    }
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int k = 0; k < 50000; ++k) {
        double value = 0;
        // Clears the sign bit, because the value must be positive before it is negated in the
        // check.
        const std::uint64_t pattern = bits(random) & ~(std::uint64_t{1} << 63);
        std::memcpy(&value, &pattern, sizeof value);
        // Random bits can also form infinities and NaN, which have no digits, and zero is left out
        // as well.
        if (std::isfinite(value) && value != 0)
            doubles.push_back(value);
    }
    for (const double value : doubles) {
        // CStr relies on 7 and 15 digits; 17 are enough to tell any two doubles apart.
        for (const int significant : {1, 2, 7, 14, 15, 16, 17})
            expectRoundedAsTheConversion(value, significant, rt::detail::decimalOf(-value, significant));
    }
    std::vector<float> singles = {16777215.0f, 16777205.0f, 0.5f, 2.5f, 1e-40f, std::numeric_limits<float>::max(),
                                  std::numeric_limits<float>::denorm_min()};
    for (int k = 1; k < 100000; ++k) {
        singles.push_back(static_cast<float>(k) / 1000);
        // From 2^24 on, singles are two apart, so these even numbers are exact. They have eight
        // digits and must lose one.
        singles.push_back(static_cast<float>(16777216 + 2 * k));
        // Keeps 31 random bits, again without the sign.
        std::uint32_t pattern = static_cast<std::uint32_t>(bits(random)) & 0x7fffffffU;
        float value = 0;
        std::memcpy(&value, &pattern, sizeof value);
        if (std::isfinite(value) && value != 0)
            singles.push_back(value);
    }
    // No digit count is passed here: for a single, decimalOf works to 7 digits.
    for (const float value : singles)
        expectRoundedAsTheConversion(value, 7, rt::detail::decimalOf(-value));
}

TEST(TextConversion, StrAndHex)
{
    // Str keeps a blank in the place of the sign for zero and positive numbers, also when the
    // number comes from text; a boolean gets none.
    EXPECT_EQ(rt::Str(Variant(5)), u" 5");
    EXPECT_EQ(rt::Str(Variant(-5)), u"-5");
    EXPECT_EQ(rt::Str(Variant(0)), u" 0");
    EXPECT_EQ(rt::Str(Variant(1.5f)), u" 1.5");
    EXPECT_EQ(rt::Str(Variant("12")), u" 12");
    EXPECT_EQ(rt::Str(Variant(true)), u"True");
    EXPECT_EQ(rt::Hex(255), u"FF");
    // Negative numbers show their 32-bit two's complement.
    EXPECT_EQ(rt::Hex(-1), u"FFFFFFFF");
    EXPECT_EQ(rt::Hex(0), u"0");
    EXPECT_EQ(rt::Hex(0x7FFFFFFF), u"7FFFFFFF");
}

TEST(Rounding, IntFixAndHalvesToEven)
{
    struct Case {
        double v, intPart, fix, even;
    };
    // Int goes down, Fix goes towards zero, and the last column sends halves to the even
    // neighbour: -2.5 gives -3, -2 and -2.
    const Case cases[] = {
        {2.5, 2, 2, 2},     {-2.5, -3, -2, -2}, {3.5, 3, 3, 4},    {-0.5, -1, 0, 0},  {1.5, 1, 1, 2},
        {-1.5, -2, -1, -2}, {-3.7, -4, -3, -4}, {2.4999, 2, 2, 2}, {2.5001, 2, 2, 3}, {3, 3, 3, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::Int(c.v), c.intPart) << c.v;
        EXPECT_EQ(rt::Fix(c.v), c.fix) << c.v;
        EXPECT_EQ(rt::RoundHalfEven(c.v), c.even) << c.v;
    }
}

TEST(Rounding, RoundAtDecimalsAsWritten)
{
    EXPECT_EQ(rt::Round(2.5), 2.0);
    EXPECT_EQ(rt::Round(0.125, 2), 0.12);
    EXPECT_EQ(rt::Round(0.135, 2), 0.14);
    // The double nearest to 2.675 lies slightly below it, yet the answer is 2.68: rounding follows
    // the decimal digits as written, not the binary value.
    EXPECT_EQ(rt::Round(2.675, 2), 2.68);
    EXPECT_EQ(rt::Round(-0.125, 2), -0.12);
    EXPECT_EQ(rt::Round(1.23456, 3), 1.235);
    EXPECT_EQ(errorNumberOf([] { rt::Round(1.0, -1); }), 5);
}

TEST(Division, ZeroDivisorsAndOverflow)
{
    EXPECT_EQ(rt::Divide(1.0, 4.0), 0.25);
    // Two singles are divided in single precision, so the result equals the single quotient
    // exactly.
    EXPECT_EQ(rt::Divide(1.0f, 3.0f), 1.0f / 3.0f);
    EXPECT_EQ(errorNumberOf([] { rt::Divide(1.0, 0.0); }), 11);
    EXPECT_EQ(errorNumberOf([] { rt::Divide(-1.0f, 0.0f); }), 11);
    EXPECT_EQ(errorNumberOf([] { rt::Divide(0.0, 0.0); }), 6); // 0 / 0 is an overflow, not a division by zero
    // The quotient would be 1e318, beyond the largest double.
    EXPECT_EQ(errorNumberOf([] { rt::Divide(1e308, 1e-10); }), 6);
    // 3e39 would fit a double but not a single, and the result has the type of its operands.
    EXPECT_EQ(errorNumberOf([] { rt::Divide(3e38f, 0.1f); }), 6);
}

TEST(CaseRules, UpperLowerAndTextComparison)
{
    // Letters beyond ASCII change case too, and i pairs with the plain I.
    EXPECT_EQ(rt::UCase(QStringLiteral("abc\u00e4i")), QStringLiteral("ABC\u00c4I"));
    EXPECT_EQ(rt::LCase(QStringLiteral("ABC\u00c4I")), QStringLiteral("abc\u00e4i"));
    EXPECT_EQ(rt::CompareText(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
    // By character code "B" comes before "a"; with case ignored, "a" comes first.
    EXPECT_EQ(rt::CompareText(QStringLiteral("a"), QStringLiteral("B")), -1);
    EXPECT_EQ(rt::CompareText(QStringLiteral("b"), QStringLiteral("A")), 1);
    // A null string compares as empty and sorts before any letter.
    EXPECT_EQ(rt::CompareText(QString(), QStringLiteral("a")), -1);
}

} // namespace
