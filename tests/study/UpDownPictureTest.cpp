// The layout of the upside/downside picture at both zoning factors.

#include "study/UpDownPicture.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

double HeightOf(const UpDownPicture::Bracket& b)
{
    return b.bottom - b.top;
}

TEST(UpDownLayout, ThirdsAtZoningThree)
{
    const UpDownPicture p = LayOutUpDown(500, 360, 3, 100, 40, 60);
    ASSERT_EQ(p.brackets.size(), 5u);
    EXPECT_EQ(p.brackets[0].name, QStringLiteral("Sell"));
    EXPECT_EQ(p.brackets[1].name, QStringLiteral("Hold"));
    EXPECT_EQ(p.brackets[2].name, QStringLiteral("Buy"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.brackets[static_cast<std::size_t>(i)].share, QStringLiteral("33%"));
        EXPECT_DOUBLE_EQ(HeightOf(p.brackets[static_cast<std::size_t>(i)]), 100);
    }
    EXPECT_EQ(p.brackets[3].name, QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(HeightOf(p.brackets[3]), 225);
    EXPECT_DOUBLE_EQ(HeightOf(p.brackets[4]), 75);
    // Bars at W/5 - 4 and W/2 - 15, 30 wide, from 30 to H - 30.
    ASSERT_EQ(p.frames.size(), 2u);
    EXPECT_DOUBLE_EQ(p.frames[0].x1, 96);
    EXPECT_DOUBLE_EQ(p.frames[1].x1, 235);
    EXPECT_DOUBLE_EQ(p.frames[0].y2, 330);
    EXPECT_TRUE(p.currentShown);
    EXPECT_DOUBLE_EQ(p.currentY, 330 - 20.0 / 60 * 300);
}

TEST(UpDownLayout, QuartersAtZoningFour)
{
    const UpDownPicture p = LayOutUpDown(500, 360, 4, 100, 40, 40);
    EXPECT_EQ(p.brackets[0].share, QStringLiteral("25%"));
    EXPECT_EQ(p.brackets[1].share, QStringLiteral("50%"));
    EXPECT_EQ(p.brackets[2].share, QStringLiteral("25%"));
    EXPECT_DOUBLE_EQ(HeightOf(p.brackets[1]), 2 * HeightOf(p.brackets[0]));
    EXPECT_DOUBLE_EQ(HeightOf(p.brackets[2]), HeightOf(p.brackets[0]));
    // The current price at the low lies on the bottom of the right bar.
    EXPECT_DOUBLE_EQ(p.currentY, 330);
}

bool HasLine(const UpDownPicture& p, double x1, double y1, double x2, double y2)
{
    for (const auto& l : p.lines)
        if (l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2)
            return true;
    return false;
}

// The 3-to-1 bar (left edge 235, 300 high from 30) is marked at each quarter, and every
// caption on the right has a 30-pixel leader that stops short of its text at 335.
TEST(UpDownLayout, QuarterTicksAndCaptionLeaders)
{
    const UpDownPicture p = LayOutUpDown(500, 360, 3, 100, 40, 60);
    for (double y : {105.0, 180.0, 255.0}) {
        EXPECT_TRUE(HasLine(p, 238, y, 244, y)) << y;
    }
    int leaders = 0;
    for (const auto& l : p.lines)
        if (l.x2 == 331 && l.y1 == l.y2) {
            EXPECT_DOUBLE_EQ(l.x2 - l.x1, 30);
            ++leaders;
        }
    EXPECT_EQ(leaders, 3);
    for (const auto& t : p.texts) {
        if (!t.centred) {
            EXPECT_DOUBLE_EQ(t.x, 335);
        }
    }
}

TEST(UpDownLayout, NoCurrentLineWithoutARange)
{
    EXPECT_FALSE(LayOutUpDown(500, 360, 3, 50, 50, 50).currentShown);
    EXPECT_FALSE(LayOutUpDown(500, 360, 3, 0, 0, 50).currentShown);
    EXPECT_FALSE(LayOutUpDown(500, 360, 3, 100, 40, 0).currentShown);
    // Any other factor counts as 3.
    EXPECT_EQ(LayOutUpDown(500, 360, 0, 100, 40, 60).brackets[1].share, QStringLiteral("33%"));
}

} // namespace
