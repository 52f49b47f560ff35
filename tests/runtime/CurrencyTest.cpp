/*
 * Checks a fixed-point money type whose raw integer counts ten-thousandths of a unit. Results are
 * compared mainly through raw(), so no floating-point tolerance hides a wrong last digit.
 * Operations meant to fail run in lambdas passed to errorNumberOf, and the number it returns is
 * compared: 6 when a value leaves the 64-bit range, 11 for division by zero.
 */
#include "RuntimeTestSupport.h"

#include "platform/runtime/Currency.h"

#include <gtest/gtest.h>

#include <limits>

using rt::Currency;

namespace {

constexpr long long MaxRaw = std::numeric_limits<long long>::max();
constexpr long long MinRaw = std::numeric_limits<long long>::min();

TEST(Currency, SumsAndProductsAreExact)
{
    EXPECT_EQ((Currency::fromRaw(1000) + Currency::fromRaw(2000)).raw(), 3000); // 0.1 + 0.2 = 0.3
    // The raw factors 15000 and 22500 multiply to 337500000, and dividing by the scale of 10000
    // gives 33750, which is 3.375.
    EXPECT_EQ((Currency::fromDouble(1.5) * Currency::fromDouble(2.25)).raw(), 33750);
    EXPECT_EQ((Currency::fromRaw(12345678912) * Currency::fromUnits(3)).raw(), 37037036736);
    EXPECT_EQ((Currency::fromRaw(-15000) * Currency::fromRaw(-15000)).raw(), 22500);
    // A product of 922 billion and 10000 needs more than 64 bits on the way.
    EXPECT_EQ((Currency::fromUnits(922000000000) * Currency::fromRaw(5000)).raw(), 461000000000 * 10000LL);
    EXPECT_EQ((Currency::fromUnits(5) - Currency::fromRaw(1)).raw(), 49999);
    EXPECT_EQ((-Currency::fromRaw(7)).raw(), -7);
}

TEST(Currency, ProductsRoundHalvesToEven)
{
    struct Case {
        long long a, b, expected;
    };
    // The raw product is divided by 10000 before rounding: 3 * 5000 gives 1.5 and goes up to 2,
    // while 5 * 5000 gives 2.5 and goes down to 2.
    const Case cases[] = {
        {1, 5000, 0},   // 0.0001 * 0.5 = 0.00005
        {3, 5000, 2},   // 0.00015
        {5, 5000, 2},   // 0.00025
        {-3, 5000, -2}, // -0.00015
        {7, 1000, 1},   // 0.00007
        {1, 4999, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ((Currency::fromRaw(c.a) * Currency::fromRaw(c.b)).raw(), c.expected) << c.a << " * " << c.b;
}

TEST(Currency, OverflowAndDivision)
{
    EXPECT_EQ(errorNumberOf([] { Currency::fromRaw(MaxRaw) + Currency::fromRaw(1); }), 6);
    EXPECT_EQ(errorNumberOf([] { Currency::fromRaw(MinRaw) - Currency::fromRaw(1); }), 6);
    // The lowest 64-bit value has no positive counterpart, so even negation can overflow.
    EXPECT_EQ(errorNumberOf([] { -Currency::fromRaw(MinRaw); }), 6);
    EXPECT_EQ(errorNumberOf([] { Currency::fromUnits(100000000000) * Currency::fromUnits(90000); }), 6);
    // Times 10000 this is 9223372036854780000, just above the 64-bit maximum of
    // 9223372036854775807; one unit less still fits.
    EXPECT_EQ(errorNumberOf([] { Currency::fromUnits(922337203685478); }), 6);
    EXPECT_EQ(Currency::fromUnits(922337203685477).raw(), 9223372036854770000);
    EXPECT_EQ(errorNumberOf([] { Currency::fromDouble(1e15); }), 6);
    EXPECT_EQ(errorNumberOf([] { Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()); }), 6);
    EXPECT_EQ(Currency::fromUnits(10) / Currency::fromUnits(4), 2.5);
    EXPECT_EQ(errorNumberOf([] { Currency::fromUnits(1) / Currency(); }), 11);
}

TEST(Currency, FromDoubleRoundsAtFourDecimals)
{
    EXPECT_EQ(Currency::fromDouble(2.5).raw(), 25000);
    EXPECT_EQ(Currency::fromDouble(1.23456789).raw(), 12346);
    EXPECT_EQ(Currency::fromDouble(-1.23456789).raw(), -12346);
    EXPECT_EQ(Currency::fromDouble(0.00125).raw(), 12); // 12.5 ten-thousandths, to even
    EXPECT_EQ(Currency::fromDouble(0.00375).raw(), 38);
    EXPECT_EQ(Currency::fromRaw(12345).toDouble(), 1.2345);
    EXPECT_LT(Currency::fromRaw(-1), Currency());
}

} // namespace
