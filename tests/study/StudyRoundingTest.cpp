#include "study/StudyRounding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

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
