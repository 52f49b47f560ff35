/*
 * Checks the geometry of the stock library panel as plain arithmetic on twips, apart from the
 * window region. A stored divider is read as a number and then checked against the window's
 * height, and the result places the second line and the blocks. A drag runs through three steps:
 * which line the press is near, whether the new position is allowed, and what divider follows from
 * it.
 */
#include "shell/StockLibraryLayout.h"

#include "frame/Settings.h"

#include "QtPrinters.h"
#include "TempHome.h"

#include <gtest/gtest.h>

using namespace stocklib;

TEST(StockLibraryLayout, TheDividerFallsBackToHalfTheHeight)
{
    struct Case {
        int stored;
        int innerHeight;
        int divider;
    };
    // A divider is kept when it is above 0 and leaves at least 3200 below: 9000 - 5800 is just
    // enough, 9000 - 6000 is not. Half of 9001 is 4500.5, which rounds up.
    const Case cases[] = {
        {0, 9001, 4501},     // none stored: half, rounded
        {6000, 9000, 4500},  // leaves less than 3200 below
        {5800, 9000, 5800},  // exactly 3200 below
        {3000, 9000, 3000},
        {-1, 9000, 4500},    // above the window: half too
        {-32768, 9000, 4500},
        {2147483647, 9000, 4500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(CheckedDivider(c.stored, c.innerHeight), c.divider);
    }
}

// Whatever the file holds, the divider stands inside the window with room below it.
TEST(StockLibraryLayout, AHostileStoredDividerBecomesHalfTheHeight)
{
    TempHome home;
    SettingsFilePath = home.file(QStringLiteral("vd.ini"));
    for (const char* hostile : {"1e7", "-1", "0", "2147483648", "1e400", "NaN", "text", "-32768"}) {
        PutIniSetting(QStringLiteral("StockLibrary"), QStringLiteral("DividingLine1"), QString::fromLatin1(hostile));
        // Reading and checking are tested together, since a text that is no number reads as 0 and
        // only the check turns that into half the height.
        EXPECT_EQ(CheckedDivider(StoredDivider(), 9000), 4500) << hostile;
    }
    SettingsFilePath.clear();
}

TEST(StockLibraryLayout, TheDividerIsKeptInTheSettings)
{
    TempHome home;
    SettingsFilePath = home.file(QStringLiteral("vd.ini"));
    // A missing entry and an unreadable one both read as 0, which stands for none stored.
    EXPECT_EQ(StoredDivider(), 0);
    PutIniSetting(QStringLiteral("StockLibrary"), QStringLiteral("DividingLine1"), QStringLiteral("abc"));
    EXPECT_EQ(StoredDivider(), 0);
    storeDivider(4215);
    EXPECT_EQ(StoredDivider(), 4215);
    SettingsFilePath.clear();
}

TEST(StockLibraryLayout, APressGrabsTheNearerLineFirstAndDragsStayInRange)
{
    const int divider = 4000;
    // A press counts up to and including 60 from a line. The lower line lies 1275 below the
    // divider.
    EXPECT_EQ(LineNear(4060, divider), SplitterLine::Upper);
    EXPECT_EQ(LineNear(4061, divider), SplitterLine::None);
    EXPECT_EQ(LineNear(LowerLine(divider) - 60, divider), SplitterLine::Lower);
    EXPECT_EQ(LowerLine(divider), 5275);

    const int height = 9000;
    struct Case {
        SplitterLine line;
        int y;
        bool inRange;
    };
    // At a height of 9000 both limits are themselves out of range. The upper line stays between
    // 1710 and 5580, the lower between 3420 and 7290.
    const Case cases[] = {
        {SplitterLine::Upper, 1710, false}, {SplitterLine::Upper, 1711, true},
        {SplitterLine::Upper, 5579, true},  {SplitterLine::Upper, 5580, false},
        {SplitterLine::Lower, 3420, false}, {SplitterLine::Lower, 3421, true},
        {SplitterLine::Lower, 7289, true},  {SplitterLine::Lower, 7290, false},
        {SplitterLine::None, 4000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(LineInRange(c.line, c.y, height), c.inRange);
    }
    EXPECT_EQ(DividerAfterDrag(SplitterLine::Upper, 3000), 3000);
    // Only the upper line's position is kept, so a drag of the lower one is converted back: 6000 -
    // 1275 = 4725.
    EXPECT_EQ(DividerAfterDrag(SplitterLine::Lower, 6000), 6000 - 1275);
}

TEST(StockLibraryLayout, BlocksFollowTheDivider)
{
    const PanelBlocks blocks = ArrangeBlocks(4000, 9000);
    EXPECT_EQ(blocks.companyBlockHeight, 4000 - 540 - 60);
    // The block starts 540 above the divider, and the company block ends 60 before it.
    EXPECT_EQ(blocks.portBlockTop, 3460);
    EXPECT_EQ(blocks.holdingsBlockTop, 3460 + 2205);
    EXPECT_EQ(blocks.holdingsBlockHeight, 9000 - 5665 - 60 - 15);
}

TEST(StockLibraryLayout, TheWindowIsItsBodyAndTheTabAtTheTopRight)
{
    // The tab's 13 come off the width, so the body covers x 0 to 340 at full height and the tab x
    // 341 to 353 down to y 51.
    const QRegion shape = WindowRegion(QSize(354, 600), QSize(13, 52));
    EXPECT_TRUE(shape.contains(QPoint(0, 599)));
    EXPECT_TRUE(shape.contains(QPoint(340, 599)));
    EXPECT_TRUE(shape.contains(QPoint(353, 51)));  // the tab
    EXPECT_FALSE(shape.contains(QPoint(341, 52))); // below the tab
    EXPECT_FALSE(shape.contains(QPoint(353, 599)));
}
