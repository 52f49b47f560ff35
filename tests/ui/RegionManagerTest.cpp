/*
 * Drives clsGraphicRegionManager, which turns one canvas into several hot regions. Four pictures,
 * one for each state, cover the whole map, and a region changes its look by having its own part
 * copied from the picture of its state. Here each picture is a single colour, so one pixel tells
 * the state of a region. Mouse calls choose the current region, which sets the tag, the tooltip
 * and the tracker's registration; the tracker then reports when the mouse has left the canvas.
 */
#include "FakeButtonCanvas.h"
#include "FakePictureCanvas.h"

#include "ui/clsGraphicRegionManager.h"
#include "ui/clsMouseTracker.h"

#include "platform/runtime/Error.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const QColor NormalColour{200, 200, 200};
const QColor OverColour{0, 128, 255};
const QColor PressedColour{0, 0, 128};
const QColor DisabledColour{128, 128, 128};

// Stands in for a label placed on the map at design time. The hidden flag is mutable because the
// interface declares hide() const.
struct FakeRegionLabel : RegionLabel {
    QRect area;
    QString labelTag;
    QString tip;
    mutable bool hidden = false;
    QRect geometry() const override { return area; }
    QString tag() const override { return labelTag; }
    QString toolTip() const override { return tip; }
    void hide() const override { hidden = true; }
};

// Three regions on a 100 x 40 map: "Print" and "Save" overlap for x 25 to 30.
class RegionManagerTest : public testing::Test {
protected:
    // The order matters: the tracker takes the cursor and the map takes the tracker. Destruction
    // runs backwards, so the map goes while the tracker and the canvas still exist.
    FakeCursor cursor;
    clsMouseTracker tracker{cursor};
    FakePictureCanvas canvas{QSize(100, 40)};
    clsGraphicRegionManager map{tracker};
    std::vector<QString> entered;

    // Each point lies in one region only; x 15 and x 40 keep clear of the overlap.
    static constexpr QPoint PrintInside{15, 20};
    static constexpr QPoint SaveInside{40, 20};
    static constexpr QPoint HelpInside{70, 20};

    void SetUp() override
    {
        map.registerCanvas(&canvas);
        const QColor colours[] = {NormalColour, OverColour, PressedColour, DisabledColour};
        // States count from 1 and the array from 0, hence the subtraction.
        for (int state = 1; state <= 4; ++state)
            map.loadPictureFromIPicture(SolidPicture(QSize(100, 40), colours[state - 1]), state);
        map.registerMagangedRegionRect(10, 10, 30, 30, QStringLiteral("Print"), QStringLiteral("Print it"));
        map.registerMagangedRegionRect(25, 10, 50, 30, QStringLiteral("Save"), QStringLiteral("Save it"));
        map.registerMagangedRegionRect(60, 10, 80, 30, QStringLiteral("Help"), QString());
        map.refresh();
        // Capturing this is sound because the map is a member of the fixture, and the connection
        // ends with the map.
        QObject::connect(&map, &clsGraphicRegionManager::mouseEnterRegion,
                         [this](const QString& tag) { entered.push_back(tag); });
    }

    void move(QPoint at) { map.mousemove(at.x(), at.y()); }
    QColor shown(QPoint at) const { return QColor(canvas.pixel(at.x(), at.y())); }
};

TEST_F(RegionManagerTest, HitTestTakesTheFirstRegionWithEdgesIncluded)
{
    struct Case {
        double x, y;
        const char* tag;
    };
    // x 27 lies both in Print (10 to 30) and in Save (25 to 50), while 31 is in Save alone.
    // Coordinates are rounded before the comparison, so 9.4 becomes 9 and misses the edge that 9.5
    // reaches.
    const Case cases[] = {
        {10, 10, "Print"},    {30, 30, "Print"}, // both corners belong to the region
        {27, 20, "Print"},                       // the overlap goes to the first registered
        {31, 20, "Save"},     {50, 30, "Save"},  {0, 0, ""},         {51, 20, ""},
        {40, 31, ""},         {55, 20, ""},      {9.5, 10, "Print"}, // halves to even: 10
        {10.5, 9.5, "Print"},                                        // 10, 10
        {9.4, 20, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.getRegionTag(c.x, c.y), QString::fromLatin1(c.tag)) << c.x << ", " << c.y;
}

TEST_F(RegionManagerTest, MovingFromRegionToRegionRepaintsBothAndEntersOnce)
{
    move(PrintInside);
    EXPECT_EQ(shown(PrintInside), OverColour);
    EXPECT_EQ(canvas.toolTip, QStringLiteral("Print it"));
    // The tracker watches the whole canvas, with the tag of the region as the key.
    EXPECT_EQ(tracker.trackedWindow(), &canvas.identity);
    EXPECT_EQ(tracker.trackedKey(), QStringLiteral("Print"));

    move(PrintInside + QPoint(2, 2)); // same region: nothing new
    move(SaveInside);
    EXPECT_EQ(shown(PrintInside), NormalColour);
    EXPECT_EQ(shown(SaveInside), OverColour);
    EXPECT_EQ(map.tag(), QStringLiteral("Save"));
    EXPECT_EQ(canvas.toolTip, QStringLiteral("Save it"));
    // Two entries for three moves: the step inside Print raised no second signal.
    EXPECT_EQ(entered, (std::vector<QString>{QStringLiteral("Print"), QStringLiteral("Save")}));

    move(QPoint(55, 35)); // between the regions
    EXPECT_EQ(shown(SaveInside), NormalColour);
    EXPECT_EQ(map.tag(), QString());
    EXPECT_EQ(canvas.toolTip, QString());
    // Leaving the last region also ends the tracking, so no later poll can report an exit for it.
    EXPECT_EQ(tracker.trackedWindow(), nullptr);
}

TEST_F(RegionManagerTest, ReleasingOverARegionLeavesItNormalUntilTheMouseComesBack)
{
    move(PrintInside);
    map.mousedown(PrintInside.x(), PrintInside.y());
    EXPECT_EQ(shown(PrintInside), PressedColour);

    map.mouseup(PrintInside.x(), PrintInside.y());
    // Print is still the current region after the release, so this move is no change of region and
    // does not bring the hover back.
    move(PrintInside + QPoint(1, 1));
    EXPECT_EQ(shown(PrintInside), NormalColour);
    EXPECT_EQ(map.tag(), QStringLiteral("Print"));

    // Going outside first clears the current region; only then does the next move count as
    // entering.
    move(QPoint(0, 0));
    move(PrintInside);
    EXPECT_EQ(shown(PrintInside), OverColour);
}

TEST_F(RegionManagerTest, DraggingWithTheButtonDownShowsTheNextRegionPressed)
{
    move(PrintInside);
    map.mousedown(PrintInside.x(), PrintInside.y());
    // No mouseup came in between, so the button still counts as down when Help is entered.
    move(HelpInside);
    EXPECT_EQ(shown(PrintInside), NormalColour);
    EXPECT_EQ(shown(HelpInside), PressedColour);
}

TEST_F(RegionManagerTest, ADisabledRegionShowsNoHoverButKeepsItsTagAndTooltip)
{
    // Tags are found without regard to case, and the index 1 used below is the same region,
    // counted from 0.
    map.setRegionEnable(QStringLiteral("SAVE"), false);
    EXPECT_EQ(shown(SaveInside), DisabledColour);
    EXPECT_FALSE(map.regionEnable(1));

    move(SaveInside);
    map.mousedown(SaveInside.x(), SaveInside.y());
    EXPECT_EQ(shown(SaveInside), DisabledColour);
    EXPECT_EQ(map.tag(), QStringLiteral("Save"));
    EXPECT_EQ(canvas.toolTip, QStringLiteral("Save it"));
    // The signal is sent even though the region is disabled; only the painting is held back.
    EXPECT_EQ(entered, std::vector<QString>{QStringLiteral("Save")});

    // The press on the disabled region set no mouse-down flag.
    move(HelpInside);
    EXPECT_EQ(shown(HelpInside), OverColour);
    EXPECT_EQ(shown(SaveInside), DisabledColour);
}

TEST_F(RegionManagerTest, DisablingTheRegionUnderTheMouseDropsTheHoverAtOnce)
{
    move(PrintInside);
    map.setRegionEnable(0, false);
    EXPECT_EQ(shown(PrintInside), DisabledColour);
    // Disabling the current region works like leaving it: the tag, the tooltip and the tracking go
    // as well.
    EXPECT_EQ(map.currentRegion(), clsGraphicRegionManager::NoRegion);
    EXPECT_EQ(map.tag(), QString());
    EXPECT_EQ(canvas.toolTip, QString());
    EXPECT_EQ(tracker.trackedWindow(), nullptr);
}

TEST_F(RegionManagerTest, RefreshShowsDisabledRegionsAndEnablingPaintsThemNormal)
{
    map.setRegionEnable(QStringLiteral("help"), false);
    // White replaces the old normal colour, so the checks can tell pixels painted by this refresh
    // from earlier ones.
    map.loadPictureFromIPicture(SolidPicture(QSize(100, 40), Qt::white), 1);
    map.refresh();
    EXPECT_EQ(shown(QPoint(0, 0)), QColor(Qt::white));
    EXPECT_EQ(shown(HelpInside), DisabledColour);
    // The copy covers x1 to x2 - 1, as the original's.
    EXPECT_EQ(shown(QPoint(60, 10)), DisabledColour);
    EXPECT_EQ(shown(QPoint(79, 29)), DisabledColour);
    // The hit test includes the far edge but the copy does not: for Help, x 80 belongs to the
    // region and is never painted with it.
    EXPECT_EQ(shown(QPoint(80, 30)), QColor(Qt::white));

    map.setRegionEnable(QStringLiteral("help"), true);
    EXPECT_EQ(shown(HelpInside), QColor(Qt::white));
    EXPECT_TRUE(map.regionEnable(2));
}

TEST_F(RegionManagerTest, UnknownRegionsAreOutOfRange)
{
    // With three regions the valid indexes are 0 to 2, so 3 is the first one past the end.
    for (const IndexOrKey& region : {IndexOrKey("Nothing"), IndexOrKey(3), IndexOrKey(-1)}) {
        try {
            map.setRegionEnable(region, false);
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& error) {
            EXPECT_EQ(error.number(), 9);
        }
        EXPECT_THROW((void)map.regionEnable(region), rt::Error);
    }
}

TEST_F(RegionManagerTest, TheTrackerReturnsTheRegionToNormalWhenTheMouseHasLeft)
{
    cursor.under = &canvas.identity;
    move(PrintInside);
    // The probe still answers with the canvas, so the poll must leave the hover alone.
    tracker.tick();
    EXPECT_EQ(shown(PrintInside), OverColour);

    cursor.under = nullptr;
    // No mousemove reaches the map once the pointer is outside, so this poll is what puts the
    // region back.
    tracker.tick();
    EXPECT_EQ(shown(PrintInside), NormalColour);
    EXPECT_EQ(map.tag(), QString());
    EXPECT_EQ(canvas.toolTip, QString());

    // Shows that the exit cleared the current region; otherwise this move would count as staying
    // in Print and paint nothing.
    move(PrintInside);
    EXPECT_EQ(shown(PrintInside), OverColour);
}

TEST_F(RegionManagerTest, ALabelGivesItsRectangleTagAndTooltipAndIsHidden)
{
    FakeRegionLabel label;
    // The region's far corner is 84 + 10 = 94 and 5 + 8 = 13. QRect::right() would give 93, one
    // less.
    label.area = QRect(84, 5, 10, 8);
    label.labelTag = QStringLiteral("Refresh");
    label.tip = QStringLiteral("Download latest data and price");
    map.registerManagedReqionByLabel(label);

    EXPECT_TRUE(label.hidden);
    EXPECT_EQ(map.regionCount(), 4);
    EXPECT_EQ(map.getRegionTag(94, 13), QStringLiteral("Refresh")); // left + width, top + height
    EXPECT_EQ(map.getRegionTag(95, 13), QString());
    move(QPoint(90, 10));
    EXPECT_EQ(canvas.toolTip, label.tip);
}

TEST_F(RegionManagerTest, TerminateLetsTheCanvasGoOnce)
{
    move(PrintInside);
    map.terminate();
    EXPECT_EQ(tracker.trackedWindow(), nullptr);
    // The copy keeps its pixels, because QImage detaches when the original is painted on.
    const QImage before = canvas.image.image();
    // After terminate() moves, refreshes and a second terminate() must have no effect on the
    // canvas or the tracker.
    move(SaveInside);
    map.refresh();
    map.terminate();
    EXPECT_EQ(canvas.image.image(), before);
    EXPECT_EQ(tracker.trackedWindow(), nullptr);
}

TEST_F(RegionManagerTest, PicturesLoadOnlyForTheFourStates)
{
    EXPECT_THROW(map.loadPictureFromIPicture(SolidPicture(QSize(4, 4), Qt::red), 5), rt::Error);
    EXPECT_THROW(map.loadPictureFromIPicture(SolidPicture(QSize(4, 4), Qt::red), 0), rt::Error);
    try {
        map.loadPicture(QStringLiteral("GIF"), QStringLiteral("NoSuchPicture"), 1);
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& error) {
        // The same number a picture lookup raises for an unknown name, passed on unchanged.
        EXPECT_EQ(error.number(), 326);
    }
}

} // namespace

TEST_F(RegionManagerTest, APictureMadeWhenNeededIsMadeOnceAndGivesWayToALoadedOne)
{
    int made = 0;
    map.loadPictureWhenNeeded(
        [&made] {
            ++made;
            return SolidPicture(QSize(100, 40), Qt::cyan);
        },
        clsGraphicRegionManager::OverPicture);
    // Handing over the function does not call it; the first region shown in this state does.
    EXPECT_EQ(made, 0);
    move(PrintInside);
    EXPECT_EQ(shown(PrintInside), QColor(Qt::cyan));
    move(SaveInside);
    EXPECT_EQ(shown(SaveInside), QColor(Qt::cyan));
    // Save took its part from the picture already made for Print.
    EXPECT_EQ(made, 1);

    // This function has not run when the next line loads a picture for the same state, so it is
    // dropped and magenta must not appear.
    map.loadPictureWhenNeeded([] { return SolidPicture(QSize(100, 40), Qt::magenta); },
                              clsGraphicRegionManager::OverPicture);
    map.loadPictureFromIPicture(SolidPicture(QSize(100, 40), OverColour), clsGraphicRegionManager::OverPicture);
    move(PrintInside);
    EXPECT_EQ(shown(PrintInside), OverColour) << "the picture loaded last counts";
    // The state is checked when the function is handed over, not when the picture is first needed.
    EXPECT_THROW(map.loadPictureWhenNeeded([] { return QImage(); }, 5), rt::Error);
}
