#include "study/StudyRounding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

// Fixed-point figures round halves up in their own ten-thousandths, down to the largest
// and smallest amounts a file can carry.
TEST(StudyRounding, FixedPointFiguresRoundHalvesUpAcrossTheirWholeRange)
{
    constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t Smallest = std::numeric_limits<std::int64_t>::min();
    const struct {
        std::int64_t raw;
        double cents;
        double tenths;
    } cases[] = {
        {12550, 1.26, 1.3},
        {12549, 1.25, 1.3},
        {-2500, -0.25, -0.2},
        {-2501, -0.25, -0.3},
        {Largest, double(Largest / 100) / 100, double(Largest / 1000 + 1) / 10},
        {Smallest, double(Smallest / 100) / 100, double(Smallest / 1000 - 1) / 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_DOUBLE_EQ(RoundCents(rt::Currency::fromRaw(c.raw)), c.cents);
        EXPECT_DOUBLE_EQ(RoundTenth(rt::Currency::fromRaw(c.raw)), c.tenths);
    }
}

// Doubles round as their 15 written digits do, near a half and far from one: 1.255 that
// is stored as 1.25499999999999989 still gives 1.26.
TEST(StudyRounding, DoublesRoundAsTheirWrittenDigits)
{
    const struct {
        double value;
        double cents;
        double tenths;
    } cases[] = {
        {1.255, 1.26, 1.3}, {1.25, 1.25, 1.3},   {-0.25, -0.25, -0.2}, {-0.05, -0.05, 0.0},
        {0.15, 0.15, 0.2},  {2.675, 2.68, 2.7},  {12.3449, 12.34, 12.3}, {-12.35, -12.35, -12.3},
        {-0.0, 0.0, 0.0},   {1e9 + 0.05, 1e9 + 0.05, 1e9 + 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(RoundCents(c.value), c.cents);
        EXPECT_DOUBLE_EQ(RoundTenth(c.value), c.tenths);
    }
    // Quotients like a list's P/E ratios, singles widened, and values a hair off a half.
    std::vector<double> values;
    for (int k = 1; k < 20000; ++k) {
        values.push_back(k / 7.0);
        values.push_back(-k / 13.0);
        values.push_back(static_cast<double>(static_cast<float>(k / 100.0)));
        values.push_back((k + 0.5) / 10 + (k % 3 - 1) * 1e-12);
        values.push_back((k + 0.5) / 100 * (1 + (k % 5 - 2) * 1e-9));
    }
    for (const double value : values) {
        for (const int decimals : {1, 2}) {
            ASSERT_EQ(study_detail::RoundHalfUp(value, decimals), study_detail::RoundHalfUpAsWritten(value, decimals))
                << value << " at " << decimals;
        }
    }
}
