/*
 * Checks how a mouse position on a worksheet page becomes a zone, a field, a table cell, and from
 * there a tooltip, pointer or click action. FindFieldAt looks for the zone among those of the
 * given view, FieldOfZone numbers its field, and TableCellAt splits a table zone into year and
 * section. WorksheetHover keeps the result of the last mouse move, and clickField and mouseUp
 * answer from it, so a move has to come first. The FixturePages cases use zones that were
 * registered by really drawing both pages; the others use hand-made rectangles or bare field
 * numbers. Outlier marks live in the study's AnnualData, where a toggled cell is found again by
 * year and section.
 */
#include "EvaluationSupport.h"
#include "FakePortfolioService.h"

#include "LibraryBuilder.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include "study/BackPageFigures.h"
#include "study/BackPage.h"
#include "study/FrontPage.h"
#include "study/LogChart.h"
#include "workspace/WorksheetHitZones.h"

#include "platform/draw/ImageCanvas.h"

#include <gtest/gtest.h>

namespace {

using Cell = OutlierCell;

// Dividing by 2.0 keeps a half unit; callers that need whole units cut it off with a cast, which
// still leaves the point inside a drawn zone.
double centreX(const LandingZone& z)
{
    return (z.x1 + z.x2) / 2.0;
}

double centreY(const LandingZone& z)
{
    return (z.y1 + z.y2) / 2.0;
}

// The fixture company judged, with both pages drawn at 100 % as the company window
// draws them on screen: each page registers its zones on its own picture.
class FixturePages : public ::testing::Test {
protected:
    FixturePages() : built(BuildLibrary(home.file(QStringLiteral("vd.mdb")), {TenYearCompany()}))
    {
        // The names are set before the drawing starts, each picture is registered before its page
        // is drawn on it, and the graph scale is chosen before DrawFront. The zones that the tests
        // read exist only after this has run.
        trs = std::make_unique<clsTRS>(built.database.get());
        LoadStoredCompany(*trs, built.companyIds.at(0), 2004, 2004, 4);
        trs->Name = QStringLiteral("Ashgrove Instruments");
        trs->ticker = QStringLiteral("AGI");
        JudgeFixtureStudy(*trs);

        RegisterFrontCanvasScaleAndMargins(*trs, &front, -0.25F, 0, 0, 0.056F);
        SetBestGraphScale(*trs);
        DrawFront(*trs);
        trs->BackCanvasReg.RegisterCanvasScaleAndMargins(&back, -0.45F, 0, -0.25F, 0.05F);
        DrawBack(*trs);
        PrintDataOnTRSBack(*trs, true);
        PrintDataOnTRSBack(*trs, false);
    }

    // Zone numbers index LandingZones directly, so zone 1 is element 1.
    const LandingZone& zone(int z) const { return trs->LandingZones.at(static_cast<std::size_t>(z)); }

    EvaluationSettings settings;
    FakePortfolioService portfolios;
    TempHome home;
    BuiltLibrary built;
    std::unique_ptr<clsTRS> trs;
    draw::ImageCanvas front{816, 1056};
    draw::ImageCanvas back{816, 1056};
};

// Zones are numbered through both pages, 1 to 5 on view 1 and 6 to 19 on view 2; the field numbers
// leave a gap between the views, so zone 6 is field 10.
struct ZoneCase {
    int view;
    int zone;
    int field;
};

class FixtureZoneHits : public FixturePages, public testing::WithParamInterface<ZoneCase> {};

TEST_P(FixtureZoneHits, TheCentreOfEachZoneGivesItsField)
{
    const ZoneCase c = GetParam();
    const LandingZone& z = zone(c.zone);
    // A zone that was never drawn has no extent, and its centre would prove nothing, so the test
    // stops here.
    ASSERT_LT(z.x1, z.x2) << "zone " << c.zone << " drawn";
    ASSERT_LT(z.y1, z.y2);
    const ZoneHit hit = FindFieldAt(*trs, c.view, static_cast<std::int32_t>(centreX(z)),
                                    static_cast<std::int32_t>(centreY(z)));
    EXPECT_EQ(hit.zone, c.zone);
    EXPECT_EQ(hit.field, c.field);
    // The far corner belongs to the zone, the near edges to its neighbours.
    EXPECT_EQ(FindFieldAt(*trs, c.view, z.x2, z.y2).zone, c.zone);
    // A zone runs from just after x1 and y1 up to and including x2 and y2. Two zones that share an
    // edge therefore never both claim it.
    EXPECT_NE(FindFieldAt(*trs, c.view, z.x1, static_cast<std::int32_t>(centreY(z))).zone, c.zone);
    EXPECT_NE(FindFieldAt(*trs, c.view, static_cast<std::int32_t>(centreX(z)), z.y1).zone, c.zone);
}

INSTANTIATE_TEST_SUITE_P(
    WorksheetHitZones, FixtureZoneHits,
    testing::Values(ZoneCase{1, 1, 1}, ZoneCase{1, 2, 2}, ZoneCase{1, 3, 3}, ZoneCase{1, 4, 4}, ZoneCase{1, 5, 5},
                    ZoneCase{2, 6, 10}, ZoneCase{2, 7, 11}, ZoneCase{2, 8, 12}, ZoneCase{2, 9, 13},
                    ZoneCase{2, 10, 14}, ZoneCase{2, 11, 15}, ZoneCase{2, 12, 16}, ZoneCase{2, 13, 17},
                    ZoneCase{2, 14, 18}, ZoneCase{2, 15, 19}, ZoneCase{2, 16, 20}, ZoneCase{2, 17, 21},
                    ZoneCase{2, 18, 22}, ZoneCase{2, 19, 23}));

// Both pages use coordinates of the same range, so the centre of a front zone may also lie in some
// back zone. The view number has to decide which zones are searched, whatever the point.
TEST_F(FixturePages, EachPageSearchesOnlyItsOwnZones)
{
    for (int z = 1; z <= LandingZoneCount; ++z) {
        SCOPED_TRACE(z);
        const auto x = static_cast<std::int32_t>(centreX(zone(z)));
        const auto y = static_cast<std::int32_t>(centreY(zone(z)));
        const ZoneHit onFront = FindFieldAt(*trs, 1, x, y);
        const ZoneHit onBack = FindFieldAt(*trs, 2, x, y);
        EXPECT_TRUE(onFront.zone == 0 || onFront.zone <= 5);
        EXPECT_TRUE(onBack.zone == 0 || onBack.zone >= 6);
        // The pages with no zones of their own yet, and those with none at all.
        for (int view : {3, 4, 5, 6, 7, 0, 8})
            EXPECT_EQ(FindFieldAt(*trs, view, x, y).field, NoField) << view;
    }
    // The point (1, 1) lies in the margin, where no zone was drawn; zone 0 and NoField are the
    // answer for a miss.
    const ZoneHit margin = FindFieldAt(*trs, 1, 1, 1);
    EXPECT_EQ(margin.zone, 0);
    EXPECT_EQ(margin.field, NoField);
}

TEST_F(FixturePages, TheEdgesOfThePayoutAndPriceTablesGiveTheLastColumnAndRow)
{
    // Zone 16 holds field 20 and zone 14 holds field 18. The hit test counts the far edge as
    // inside, so the cell lookup must also name a cell there and not run one column or row too
    // far.
    const LandingZone& payout = zone(16);
    const ZoneHit onRightEdge = FindFieldAt(*trs, 2, payout.x2, static_cast<std::int32_t>(centreY(payout)));
    ASSERT_EQ(onRightEdge.field, 20);
    EXPECT_EQ(TableCellAt(20, ZoneRectangle(*trs, 2, 16), payout.x2, centreY(payout)).section, 13);
    EXPECT_EQ(TableCellAt(20, ZoneRectangle(*trs, 2, 16), payout.x2, payout.y2), (Cell{10, 13}));

    const LandingZone& lowPrices = zone(14);
    EXPECT_EQ(TableCellAt(18, ZoneRectangle(*trs, 2, 14), centreX(lowPrices), lowPrices.y2), (Cell{10, 7}));
    // One unit below the upper edge is already the first row, which is year 6: these tables show
    // the last five of the ten years.
    EXPECT_EQ(TableCellAt(18, ZoneRectangle(*trs, 2, 14), centreX(lowPrices), lowPrices.y1 + 1), (Cell{6, 7}));
}

TEST_F(FixturePages, AZoneRectangleIsOnlyOfItsOwnView)
{
    const LandingZone back16 = ZoneRectangle(*trs, 2, 16);
    EXPECT_EQ(back16.x2, zone(16).x2);
    // For a zone of another view the rectangle comes back without extent, and TableCellAt finds no
    // cell in such a rectangle.
    EXPECT_EQ(ZoneRectangle(*trs, 1, 16).x2, 0);
    EXPECT_EQ(ZoneRectangle(*trs, 7, 1).x2, 0) << "no Rova-B worksheet yet";
}

// ---- the cells of the table zones ----

// A zone 1000 units wide and high from (1000, 2000): columns and rows fall on round
// numbers.
constexpr LandingZone Table{1000, 2000, 2000, 3000, 1};

// A cell is written as year, then section. The years run from 1 to 10 across the study's history,
// and the section tells which row or column of figures is meant.
struct CellCase {
    int field;
    double x;
    double y;
    Cell cell;
};

class TableCells : public testing::TestWithParam<CellCase> {};

// The zone is cut into equal parts, and a point on an inner border belongs to the part after it. A
// point on the far edge, or dragged beyond any edge, is brought back to the nearest part.
TEST_P(TableCells, EqualPartsOfTheZoneFarEdgeInTheLastOne)
{
    const CellCase c = GetParam();
    EXPECT_EQ(TableCellAt(c.field, Table, c.x, c.y), c.cell);
}

// Field 10 is split into five columns of 200 and three rows of about 333: x = 1199 is still year 6
// and 1200 is year 7, while y = 2333 is section 2 and 2334 section 4. Fields 11, 18, 19 and 20
// have five rows of 200, so y = 2599 is year 8 and 2600 year 9. Field 50 has ten rows of 100, so y
// = 2499 is year 5.
INSTANTIATE_TEST_SUITE_P(
    WorksheetHitZones, TableCells,
    testing::Values(
        // Management history: five years across, rows the whole year, row A, row B.
        CellCase{10, 1001, 2001, {6, 2}}, CellCase{10, 1199, 2333, {6, 2}}, CellCase{10, 1200, 2334, {7, 4}},
        CellCase{10, 1650, 2700, {9, 5}}, CellCase{10, 2000, 3000, {10, 5}},
        // Price-earnings history: the whole year by row.
        CellCase{11, 1500, 2001, {6, 3}}, CellCase{11, 1500, 2400, {8, 3}}, CellCase{11, 1500, 3000, {10, 3}},
        // Low prices.
        CellCase{18, 1500, 2599, {8, 7}}, CellCase{18, 1500, 2600, {9, 7}},
        // High and low P/E: left and right half.
        CellCase{19, 1499, 2100, {6, 9}}, CellCase{19, 1500, 2100, {6, 10}}, CellCase{19, 2000, 3000, {10, 10}},
        // Payout and high yield.
        CellCase{20, 1001, 2900, {10, 12}}, CellCase{20, 2000, 2500, {8, 13}},
        // Rova-B: ten years down.
        CellCase{50, 1200, 2001, {1, 9}}, CellCase{50, 1800, 2950, {10, 10}}, CellCase{50, 1800, 2499, {5, 10}},
        // A release dragged past the zone still names a cell of it.
        CellCase{20, 2600, 3400, {10, 13}}, CellCase{10, 400, 1500, {6, 2}},
        // Not a table field.
        CellCase{12, 1500, 2500, {}}, CellCase{NoField, 1500, 2500, {}}));

// The cell size comes from the zone's width and height, so an empty or zero-wide zone must give no
// cell instead of some year. The second rectangle is 1000 high but has no width.
TEST(WorksheetHitZones, AZoneWithoutWidthOrHeightHasNoCells)
{
    EXPECT_FALSE(TableCellAt(20, LandingZone{}, 0, 0).isCell());
    EXPECT_FALSE(TableCellAt(20, LandingZone{1000, 2000, 1000, 3000, 1}, 1000, 2500).isCell());
}

// ---- outlier marks ----

TEST(WorksheetHitZones, TogglingACellMarksThatYearAndSectionOnly)
{
    EvaluationSettings settings;
    auto trs = HistoryStudy();
    // Year 9, section 12. The checks below look at the next section of the same year and at the
    // same section of the year before, to show that the mark does not spread.
    const Cell payout2003{9, 12};
    ASSERT_FALSE(CellIsOutlier(*trs, payout2003));
    EXPECT_TRUE(ToggleCellOutlier(*trs, payout2003));
    EXPECT_TRUE(CellIsOutlier(*trs, payout2003));
    EXPECT_TRUE(trs->AnnualData.GetOutlier(rt::Variant(std::int16_t{9}), 12));
    EXPECT_FALSE(trs->AnnualData.GetOutlier(rt::Variant(std::int16_t{9}), 13));
    EXPECT_FALSE(trs->AnnualData.GetOutlier(rt::Variant(std::int16_t{8}), 12));
    // A second toggle takes the mark off again; the return value says that a cell was acted on,
    // not whether it is now marked.
    EXPECT_TRUE(ToggleCellOutlier(*trs, payout2003));
    EXPECT_FALSE(CellIsOutlier(*trs, payout2003));
}

TEST(WorksheetHitZones, ANoCellTogglesNothing)
{
    auto trs = HistoryStudy();
    // Year 0 makes this no cell, even though the section number is a real one.
    EXPECT_FALSE(ToggleCellOutlier(*trs, Cell{0, 12}));
    EXPECT_FALSE(CellIsOutlier(*trs, Cell{0, 12}));
    for (int p = 1; p <= 10; ++p)
        EXPECT_FALSE(trs->AnnualData.GetOutlier(rt::Variant(static_cast<std::int16_t>(p)), 12));
}

// ---- tooltips, pointers, actions ----

struct FieldCase {
    int field;
    const char* toolTip;
    PointerChoice pointer; // off an outlier
    ZoneAction action;
    int argument;
};

// Unchanged differs from Default: it leaves whatever pointer the last zone set, while Default
// takes a custom pointer away. The hover tests below depend on that difference.
constexpr PointerChoice Keep{PointerChoice::Unchanged, 0};
constexpr PointerChoice Hand{PointerChoice::Custom, 0};
constexpr PointerChoice NotOutlier{PointerChoice::Custom, 6};
constexpr PointerChoice Closer{PointerChoice::Custom, 7};

const char* const PEText = "Click to eliminate individual data from calculation of Average High or Low P/E";
const char* const AverageText =
    "Click on the year or individual data item to delete it from calculation of the 5-yr. Average.";

class Fields : public testing::TestWithParam<FieldCase> {};

// These three functions work on the field number alone and need no study or drawn page.
TEST_P(Fields, ToolTipPointerAndClick)
{
    const FieldCase c = GetParam();
    EXPECT_EQ(FieldToolTip(c.field), QString::fromUtf8(c.toolTip));
    EXPECT_EQ(FieldPointer(c.field, false), c.pointer);
    const FieldClick click = FieldClickAction(c.field);
    EXPECT_EQ(click.action, c.action);
    EXPECT_EQ(click.argument, c.argument);
}

using A = ZoneAction;
// The table fields 10, 11, 18, 19, 20 and 50 are the ones that toggle outliers, and they share one
// pointer. Field 2 shows a hand but has no tooltip, and fields 30 and 31 have a tooltip but no
// action.
INSTANTIATE_TEST_SUITE_P(
    WorksheetHitZones, Fields,
    testing::Values(
        FieldCase{1, "Scrutinize the company's identification and capitalization information.", Keep,
                  A::VisualEvaluationOnly, 0},
        FieldCase{2, "", Hand, A::VisualEvaluationOnly, 0},
        FieldCase{3, "Click anywhere in this area to customize your graph and estimate Sales and E/S growth.", Hand,
                  A::VisualAnalysis, 0},
        FieldCase{4, "Make a conservative estimate for Sales growth for the next five years.", Hand,
                  A::SalesEPSDialog, 4},
        FieldCase{5, "Make a conservative estimate for E/S growth for the next five years.", Hand, A::SalesEPSDialog,
                  5},
        FieldCase{10, AverageText, NotOutlier, A::ToggleOutlier, 0},
        FieldCase{11, AverageText, NotOutlier, A::ToggleOutlier, 0},
        FieldCase{12, "Enter what you think the high P/E will be in five years.", Hand, A::HiLoPEDialog, 12},
        FieldCase{13, "Use the preferred procedure to fine tune your estimate of the company's high E/S in 5 yrs.",
                  Hand, A::PrefProcDialog, 0},
        FieldCase{14, "Enter what you think the lowest P/E will be in five years.", Hand, A::HiLoPEDialog, 14},
        FieldCase{15, "Estimate the lowest E/S the company might produce in five years if it operates normally.",
                  Hand, A::LowEPSDialog, 0},
        FieldCase{16, "Choose the lowest price you think the stock might sell for in five years.", Hand,
                  A::SelectLowPrice, 0},
        FieldCase{17, "Enter the average % of E/S you expect the company to pay out in dividends in the next 5 yrs.",
                  Hand, A::AvgPayoutDialog, 0},
        FieldCase{18, "Click to eliminate individual data from calculation of the average low price", NotOutlier,
                  A::ToggleOutlier, 0},
        FieldCase{19, PEText, NotOutlier, A::ToggleOutlier, 0},
        FieldCase{20, "Click to eliminate individual data from calculation of Average % Payout or High Yield",
                  NotOutlier, A::ToggleOutlier, 0},
        FieldCase{21, "Click to view a graph of profit margins.", Closer, A::GraphWindow, 2},
        FieldCase{22, "Click to view a graph of high and low Price/Earnings", Closer, A::GraphWindow, 10},
        FieldCase{23, "Click to view a graph of price ranges and upside/downside ranges.", Closer,
                  A::UpDownSideDialog, 0},
        FieldCase{30, "This area calculates the 'buy' and 'sell' limits for the P/E", Keep, A::None, 0},
        FieldCase{31, "This area calculates the 'buy' and 'sell' limits for the price.", Keep, A::None, 0},
        FieldCase{32, "Clicking here permits entry of quarterly E/S and prices and calculates the data for plotting.",
                  Hand, A::EditHWKData, 0},
        FieldCase{40,
                  "Clicking here permits entry of the quarterly data that is consolidated and displayed in the "
                  "ROVA form.",
                  Hand, A::EditRovaAData, 0},
        FieldCase{50, PEText, NotOutlier, A::ToggleOutlier, 0},
        FieldCase{NoField, "", PointerChoice{PointerChoice::Default, 0}, A::None, 0}));

// The second argument says whether the cell under the mouse is marked as an outlier. Table fields
// swap their pointer for it; field 3 must ignore it.
TEST(WorksheetHitZones, AnOutlierCellShowsTheOutlierPointer)
{
    for (int field : {10, 11, 18, 19, 20, 50})
        EXPECT_EQ(FieldPointer(field, true), (PointerChoice{PointerChoice::Custom, 5})) << field;
    EXPECT_EQ(FieldPointer(3, true), Hand) << "only table fields read the cell";
}

// Each view adds its own base: view 2 adds 4, so zone 6 is field 10 and zone 19 is field 23; view
// 3 adds 29, so zone 1 is field 30. Zone 0 is a miss and must not come out as the base itself.
TEST(WorksheetHitZones, FieldNumbersAreTheViewBasePlusTheZone)
{
    EXPECT_EQ(FieldOfZone(1, 5), 5);
    EXPECT_EQ(FieldOfZone(2, 6), 10);
    EXPECT_EQ(FieldOfZone(2, 19), 23);
    EXPECT_EQ(FieldOfZone(3, 1), 30);
    EXPECT_EQ(FieldOfZone(3, 3), 32);
    EXPECT_EQ(FieldOfZone(5, 1), 40);
    EXPECT_EQ(FieldOfZone(7, 1), 50);
    for (int view : {4, 6, 0, 8})
        EXPECT_EQ(FieldOfZone(view, 1), NoField) << view;
    EXPECT_EQ(FieldOfZone(1, 0), NoField);
}

// ---- hovering ----

TEST_F(FixturePages, HoveringAClickableZoneThenFrontZoneOneKeepsTheCustomPointer)
{
    // One hover object is used for the whole walk, because each move is judged against what the
    // last one left behind.
    WorksheetHover hover;
    const WorksheetHover::Look onChart = hover.mouseMove(*trs, 1, centreX(zone(3)), centreY(zone(3)));
    EXPECT_EQ(onChart.pointer, Hand);
    const WorksheetHover::Look onIdentity = hover.mouseMove(*trs, 1, centreX(zone(1)), centreY(zone(1)));
    EXPECT_EQ(onIdentity.pointer.kind, PointerChoice::Unchanged) << "the chart's pointer stays";
    EXPECT_EQ(onIdentity.toolTip, FieldToolTip(1));
    EXPECT_EQ(hover.field(), 1);

    // Leaving all zones resets the pointer, the tooltip, the zone and the field to be clicked
    // together. Coming back to zone 1 then keeps the default pointer, where before it kept the
    // hand.
    const WorksheetHover::Look outside = hover.mouseMove(*trs, 1, 1, 1);
    EXPECT_EQ(outside.pointer.kind, PointerChoice::Default);
    EXPECT_EQ(outside.toolTip, QString());
    EXPECT_EQ(hover.zone(), 0);
    EXPECT_EQ(hover.clickField(1), NoField);
    EXPECT_EQ(hover.mouseMove(*trs, 1, centreX(zone(1)), centreY(zone(1))).pointer.kind, PointerChoice::Unchanged)
        << "the default pointer stays";
}

TEST_F(FixturePages, HoveringATableZoneReadsTheCellUnderTheMouse)
{
    WorksheetHover hover;
    // Zone 15 is field 19, split into a left and a right half. One unit inside the far corner is
    // the right half of the last row, so year 10, section 10.
    const LandingZone& pe = zone(15);
    const double rightHalf = pe.x2 - 1;
    const double lastYear = pe.y2 - 1;
    EXPECT_EQ(hover.mouseMove(*trs, 2, rightHalf, lastYear).pointer, NotOutlier);
    EXPECT_EQ(hover.cell(), (Cell{10, 10}));
    // The mark alone changes nothing on screen; the next mouse move at the same place reads the
    // cell again and picks the outlier pointer.
    ToggleCellOutlier(*trs, hover.cell());
    EXPECT_EQ(hover.mouseMove(*trs, 2, rightHalf, lastYear).pointer, (PointerChoice{PointerChoice::Custom, 5}));
    EXPECT_EQ(hover.clickField(2), 19);

    // Zone 12 is not a table, so the cell of the last table must be dropped, or a later click
    // could act on it.
    hover.mouseMove(*trs, 2, centreX(zone(12)), centreY(zone(12)));
    EXPECT_FALSE(hover.cell().isCell()) << "no cell off the tables";
}

// The user may press on one cell and let go on another. The move sets cell {6, 12} at the upper
// left, and the release at the lower right corner replaces it with {10, 13}.
TEST_F(FixturePages, AReleaseOnTheBackTablesTakesTheCellWhereTheButtonWentUp)
{
    WorksheetHover hover;
    const LandingZone& payout = zone(16);
    hover.mouseMove(*trs, 2, payout.x1 + 1, payout.y1 + 1);
    ASSERT_EQ(hover.cell(), (Cell{6, 12}));
    hover.mouseUp(*trs, 2, payout.x2, payout.y2);
    EXPECT_EQ(hover.cell(), (Cell{10, 13}));

    // Off the tables the release changes nothing.
    hover.mouseMove(*trs, 2, centreX(zone(12)), centreY(zone(12)));
    // The release point lies on the payout table, but the last move was over zone 12. The field of
    // the last move decides, not the place of the release.
    hover.mouseUp(*trs, 2, payout.x2, payout.y2);
    EXPECT_FALSE(hover.cell().isCell());
}

TEST_F(FixturePages, ViewsFourAndSixShowAndDoNothing)
{
    // These views have no fields, so even points that are zone centres on other pages must give
    // the default pointer, no tooltip and no click.
    for (int view : {4, 6}) {
        SCOPED_TRACE(view);
        WorksheetHover hover;
        for (int z = 1; z <= LandingZoneCount; ++z) {
            const WorksheetHover::Look look = hover.mouseMove(*trs, view, centreX(zone(z)), centreY(zone(z)));
            EXPECT_EQ(look.pointer.kind, PointerChoice::Default);
            EXPECT_EQ(look.toolTip, QString());
            EXPECT_EQ(hover.clickField(view), NoField);
        }
    }
}

TEST_F(FixturePages, AClickActsOnlyOnTheViewTheMouseMovedOver)
{
    WorksheetHover hover;
    // The hover remembers the view along with the field. After the page is flipped without a mouse
    // move, the remembered field belongs to the old page, and a click must not act on it.
    hover.mouseMove(*trs, 1, centreX(zone(3)), centreY(zone(3)));
    EXPECT_EQ(hover.clickField(1), 3);
    EXPECT_EQ(hover.clickField(3), NoField) << "not the Holdwick data editor after a flip";
}

} // namespace
