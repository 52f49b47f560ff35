// The Rova report set: sorting, paging, hit tests and the shared page frame.

#include "portfolio/RovaPageFrame.h"
#include "portfolio/clsRova.h"

#include "TempHome.h"

#include "frame/Places.h"
#include "frame/Settings.h"
#include "platform/draw/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {

// Puts a clsRova object into a known state through setters or landing zones, calls one method and
// reads back the order, page, key, zone or rectangle. company() gives each record its ticker in
// lower case as the name, so a sort by either text gives the same order, while the change and the
// ratio feed the other sorts. SortCollection reorders the list and also stores the sort in the
// settings, which the tests read back. Tests that need widths or heights register a recording
// canvas first, because the expected positions are fractions multiplied by its drawing size.
std::shared_ptr<clsROVACompany> company(const char* ticker, const rt::Variant& epsChange,
                                        const rt::Variant& ratio = rt::Variant(1.0))
{
    auto record = std::make_shared<clsROVACompany>();
    record->ticker = QString::fromLatin1(ticker);
    record->Name = QString::fromLatin1(ticker).toLower();
    record->EPSChange = epsChange;
    record->iUpdownratio = ratio;
    return record;
}

// Joins the tickers in list order, so that a sorted list compares as one word such as "BDEAC".
// This reads clearly because the tickers passed in are single letters.
QString order(const RovaCompanies& companies)
{
    QString tickers;
    for (const auto& c : companies)
        tickers += c->ticker;
    return tickers;
}

class RovaReportSet : public ::testing::Test {
protected:
    // Built before rova and destroyed after it, so the temporary home is in place for the whole
    // life of the report set.
    TempHome home;
    clsRova rova;
};

// An order of 0 sorts ascending and 1 descending; expected is the result in the form that order()
// returns.
struct SortCase {
    std::int16_t key;
    std::int16_t order;
    const char* expected;
};

class RovaSorting : public RovaReportSet, public ::testing::WithParamInterface<SortCase> {};

// A and C have equal changes, B and D none (Null), E's ratio is below -1.
TEST_P(RovaSorting, StableWithNullsFirstAscendingAndLastDescending)
{
    // A stands before C and B before D on entry. A stable sort keeps both pairs that way round in
    // either direction, so descending is not ascending read backwards: key 3 gives BDEAC and then
    // ACEBD, not CAEDB.
    RovaCompanies companies{company("A", rt::Variant(5.0), rt::Variant(2.0)),
                            company("B", rt::Variant::null(), rt::Variant(-0.5)),
                            company("C", rt::Variant(5.0), rt::Variant(50.0)),
                            company("D", rt::Variant::null(), rt::Variant(0.5)),
                            company("E", rt::Variant(-2.0), rt::Variant(-3.0))};
    rova.setCurrentSortField(GetParam().key);
    rova.setCurrentSortOrder(GetParam().order);
    rova.SortCollection(companies);
    EXPECT_EQ(order(companies), QString::fromLatin1(GetParam().expected));
    // The sort is stored even when it moves nothing: the case with key 1 keeps ABCDE, yet "1" is
    // expected here.
    EXPECT_EQ(GetIniSetting(QStringLiteral("RovaSort"), QStringLiteral("SortField")),
              QString::number(GetParam().key));
    EXPECT_EQ(GetIniSetting(QStringLiteral("RovaSort"), QStringLiteral("SortOrder")),
              QString::number(GetParam().order));
}

// With key 9 the ratios ascend as B -0.5, D 0.5, A 2, C 50 and then E, which lands past C although
// its -3 is the smallest number. With keys 0 and 2 the letters decide.
INSTANTIATE_TEST_SUITE_P(RovaReportSet, RovaSorting,
                         ::testing::Values(SortCase{3, 0, "BDEAC"}, SortCase{3, 1, "ACEBD"},
                                           // -3 sorts as 101, -0.5 as itself.
                                           SortCase{9, 0, "BDACE"}, SortCase{9, 1, "ECADB"},
                                           SortCase{0, 1, "EDCBA"}, SortCase{2, 0, "ABCDE"},
                                           // A key outside the table leaves the order.
                                           SortCase{1, 0, "ABCDE"}));

TEST_F(RovaReportSet, EmptyListIsNotSortedAndNothingIsWritten)
{
    RovaCompanies none;
    rova.setCurrentSortField(5);
    rova.SortCollection(none);
    // IniEmpty means the entry has no value: key 5 was set on the object, but sorting an empty
    // list did not store it.
    EXPECT_EQ(GetIniSetting(QStringLiteral("RovaSort"), QStringLiteral("SortField")), IniEmpty);
}

TEST_F(RovaReportSet, TheStoredSortIsWrittenOnlyWhenItChanges)
{
    RovaCompanies companies{company("B", rt::Variant(1.0)), company("A", rt::Variant(2.0))};
    rova.setCurrentSortField(2);
    rova.SortCollection(companies);
    const std::filesystem::path file = ProgramFile(QStringLiteral("vd.ini")).toStdString();
    // Moving the time back a day makes a rewrite visible. Two writes in quick succession could
    // otherwise carry the same time on a file system with coarse time stamps.
    const auto longAgo = std::filesystem::last_write_time(file) - std::chrono::hours(24);
    std::filesystem::last_write_time(file, longAgo);

    rova.SortCollection(companies);
    EXPECT_EQ(std::filesystem::last_write_time(file), longAgo) << "the same sort again leaves the file";
    rova.setCurrentSortOrder(1);
    rova.SortCollection(companies);
    EXPECT_EQ(GetIniSetting(QStringLiteral("RovaSort"), QStringLiteral("SortOrder")), QStringLiteral("1"));
    // Changing the order alone must not disturb the stored key, which is still 2 from the first
    // sort.
    EXPECT_EQ(GetIniSetting(QStringLiteral("RovaSort"), QStringLiteral("SortField")), QStringLiteral("2"));
    EXPECT_NE(std::filesystem::last_write_time(file), longAgo);
}

TEST_F(RovaReportSet, PagesStayWithinTheirCount)
{
    rova.setNumPages(clsRova::EvaluationReport, 2);
    EXPECT_EQ(rova.CurrentPage(clsRova::EvaluationReport), 1);
    // Turning back from page 1 or forward from the last page does nothing; the page neither wraps
    // round nor leaves the range 1 to 2.
    rova.turnpage(clsRova::EvaluationReport, -1);
    EXPECT_EQ(rova.CurrentPage(clsRova::EvaluationReport), 1);
    rova.turnpage(clsRova::EvaluationReport, 1);
    EXPECT_EQ(rova.CurrentPage(clsRova::EvaluationReport), 2);
    rova.turnpage(clsRova::EvaluationReport, 1);
    EXPECT_EQ(rova.CurrentPage(clsRova::EvaluationReport), 2);
    rova.setCurrentPage(clsRova::EvaluationReport, 3);
    EXPECT_EQ(rova.CurrentPage(clsRova::EvaluationReport), 2);
    // The count is 2 as before, but setting it still goes back to page 1. A caller that sets the
    // count while redrawing would lose the reader's page.
    rova.setNumPages(clsRova::EvaluationReport, 2);
    EXPECT_EQ(rova.CurrentPage(clsRova::EvaluationReport), 1) << "a new count starts on page 1";
    EXPECT_EQ(rova.CurrentPage(clsRova::TrendReport), 1) << "each report keeps its own page";
}

TEST_F(RovaReportSet, ColumnTablesEndWhereThePageSays)
{
    // The tables hold column boundaries, not columns: 19 boundaries enclose 18 columns, each lying
    // between its own boundary and the next one.
    EXPECT_EQ(rova.columns(clsRova::EvaluationReport).size(), 19u);
    EXPECT_NEAR(rova.columns(clsRova::EvaluationReport).back(), 0.985, 1e-12);
    // Boundaries are fractions of the drawing width. The second one lies 7/159 of the way to the
    // last: 0.985 * 7 / 159 is about 0.0434.
    EXPECT_NEAR(rova.columns(clsRova::EvaluationReport)[1], 0.985 * 7 / 159, 1e-12);
    EXPECT_EQ(rova.columns(clsRova::TrendReport).size(), 14u);
    EXPECT_NEAR(rova.columns(clsRova::TrendReport).back(), 0.9846556, 1e-12);
    EXPECT_EQ(rova.columns(clsRova::DefenseReport).size(), 13u);
    EXPECT_NEAR(rova.columns(clsRova::DefenseReport)[1], 0.985 * 32 / 111, 1e-12);
    EXPECT_EQ(rova.columns(clsRova::OffenseReport).size(), 10u);
    EXPECT_NEAR(rova.columns(clsRova::OffenseReport)[1], 0.985 * 32 / 91, 1e-12);
}

TEST_F(RovaReportSet, CompanyUnderYCountsTheRowsOfEarlierPages)
{
    rova.landingZone(5) = {0, 1000, 9000, 2300, 0}; // 13 rows of 100
    rova.landingZone(15) = {0, 1000, 9000, 3600, 0}; // 26 rows of 100
    rova.setNumPages(clsRova::EvaluationReport, 2);
    rova.setNumPages(clsRova::OffenseReport, 2);
    // Row 1 covers the first 100 units below the top of the zone at 1000. A y of 1050 is half a
    // row down and gives 1; 2250 is 12.5 rows down and gives 13.
    EXPECT_EQ(rova.getCompanyFromHighlighterandY(5, 1050).toInteger(), 1);
    EXPECT_EQ(rova.getCompanyFromHighlighterandY(5, 2250).toInteger(), 13);
    rova.turnpage(clsRova::EvaluationReport, 1);
    rova.turnpage(clsRova::OffenseReport, 1);
    // Page 2 adds one page of rows, and each report has its own number of them: 13 + 1 = 14 for
    // zone 5 and 26 + 1 = 27 for zone 15.
    EXPECT_EQ(rova.getCompanyFromHighlighterandY(5, 1050).toInteger(), 14);
    EXPECT_EQ(rova.getCompanyFromHighlighterandY(15, 1050).toInteger(), 27);
    rova.turnpage(clsRova::EvaluationReport, -1);
    // The two misses differ: a y outside the rows of a body zone gives 0, while a zone that is no
    // body gives an empty Variant.
    EXPECT_EQ(rova.getCompanyFromHighlighterandY(5, 950).toInteger(), 0) << "above the body";
    EXPECT_TRUE(rova.getCompanyFromHighlighterandY(4, 1050).isEmpty()) << "not a body zone";
}

TEST_F(RovaReportSet, HeadingZonesAndTheirSortKeys)
{
    draw::RecordingCanvas canvas(QSize(1100, 850));
    rova.RovaCanvasReg.setOrientation(2);
    rova.RovaCanvasReg.RegisterCanvasScaleAndMargins(&canvas, 0.5f, 0.5f, 0.5f, 0.5f);
    rova.OffenseCanvasReg.RegisterCanvasScaleAndMargins(&canvas, 0.5f, 0.5f, 0.5f, 0.5f);
    const double width = rova.RovaCanvasReg.drawingWidth();
    const std::vector<double>& eval = rova.columns(clsRova::EvaluationReport);
    // Gives the middle of a column as an x measured from the left edge of its heading zone, which
    // is what the lookup takes. For zone 2, which starts at boundary 4, column 5 is the mean of
    // boundaries 5 and 6, less boundary 4, times the width.
    auto inColumn = [&](const std::vector<double>& bounds, int firstBoundary, int column, double w) {
        return ((bounds[static_cast<std::size_t>(column)] + bounds[static_cast<std::size_t>(column) + 1]) / 2 -
                bounds[static_cast<std::size_t>(firstBoundary)]) *
               w;
    };
    EXPECT_EQ(rova.GetSortConstantFromHighlighterandX(1, inColumn(eval, 1, 1, width)), 2);
    EXPECT_EQ(rova.GetSortConstantFromHighlighterandX(2, inColumn(eval, 4, 5, width)), 4); // sales
    // Keys do not rise with the columns: column 13 sorts by 14 and column 15 by 10, so a key
    // cannot be worked out from the column number.
    EXPECT_EQ(rova.GetSortConstantFromHighlighterandX(4, inColumn(eval, 12, 13, width)), 14);
    EXPECT_EQ(rova.GetSortConstantFromHighlighterandX(4, inColumn(eval, 12, 15, width)), 10);
    const std::vector<double>& offense = rova.columns(clsRova::OffenseReport);
    const double offenseWidth = rova.OffenseCanvasReg.drawingWidth();
    // Columns 3 and 4 of the offense report share key 7, so a click on either heading sorts alike.
    EXPECT_EQ(rova.GetSortConstantFromHighlighterandX(14, inColumn(offense, 3, 3, offenseWidth)), 7);
    EXPECT_EQ(rova.GetSortConstantFromHighlighterandX(14, inColumn(offense, 3, 4, offenseWidth)), 7);
    EXPECT_EQ(rova.GetSortConstantFromHighlighterandX(14, inColumn(offense, 3, 6, offenseWidth)), 12);
    EXPECT_EQ(rova.GetSortConstantFromHighlighterandX(8, 10), 0) << "a body zone has no keys";

    // The zones touch at x 200. A zone takes x values above its left edge up to and including its
    // right edge, so 200 falls in zone 1 alone, 201 in zone 2, and 100 in neither.
    rova.landingZone(1) = {100, 50, 200, 90, 0};
    rova.landingZone(2) = {200, 50, 400, 90, 0};
    EXPECT_EQ(rova.FindZoneColumn(200, 1, 4), 1) << "the right edge belongs to the zone";
    EXPECT_EQ(rova.FindZoneColumn(201, 1, 4), 2);
    EXPECT_EQ(rova.FindZoneColumn(100, 1, 4), -1);
    // The x of 300 lies in zone 2, but 95 is below its bottom edge of 90; FindZone needs both to
    // match, whereas FindZoneColumn looks at x alone.
    EXPECT_EQ(rova.FindZone(300, 95, 1, 4), -1);
    EXPECT_EQ(rova.ZoneHeight(2), 40);
}

TEST_F(RovaReportSet, LinesSnapToScreenPixelsAndGiveTheFrozenHeading)
{
    draw::RecordingCanvas canvas(QSize(1100, 850));
    rova.RovaCanvasReg.setOrientation(2);
    rova.RovaCanvasReg.RegisterCanvasScaleAndMargins(&canvas, 0.5f, 0.5f, 0.5f, 0.5f);
    // Snapping comes before setFrozenHeading, as the heading rectangle is checked against the
    // snapped lines.
    rova.snapLines(clsRova::EvaluationReport, rova.RovaCanvasReg);
    const double height = rova.RovaCanvasReg.drawingHeight();
    const double top = rova.RovaCanvasReg.topMarginUnits();
    for (double fraction : rova.lines(clsRova::EvaluationReport)) {
        // A line is stored as a fraction of the drawing height, so the top margin has to be added
        // before the position can be tested for a whole number of pixels.
        const double y = fraction * height + top;
        EXPECT_NEAR(std::fmod(y, TwipsPerPixelY), 0.0, 1e-6);
    }
    rova.setFrozenHeading(clsRova::EvaluationReport, rova.RovaCanvasReg);
    const std::array<double, 5>& lines = rova.lines(clsRova::EvaluationReport);
    EXPECT_EQ(rova.headerRect.x1, 0);
    EXPECT_NEAR(rova.headerRect.y1, top + lines[0] * height + TwipsPerPixelY, 0.5);
    EXPECT_NEAR(rova.headerRect.x2,
                rova.RovaCanvasReg.leftMarginUnits() +
                    rova.columns(clsRova::EvaluationReport)[2] * rova.RovaCanvasReg.drawingWidth() + TwipsPerPixelX,
                0.5);
    EXPECT_NEAR(rova.headerRect.y2, top + lines[2] * height + TwipsPerPixelY, 0.5);
    EXPECT_EQ(rova.TrendRect.y2, 0) << "the trend report keeps its own";
}

TEST_F(RovaReportSet, BodyBandsAreShadedOnTheScreenOnly)
{
    for (bool printer : {false, true}) {
        std::unique_ptr<draw::RecordingCanvas> canvas =
            printer ? std::make_unique<draw::RecordingCanvas>(draw::RecordingCanvas::PrinterPage{})
                    : std::make_unique<draw::RecordingCanvas>(QSize(850, 1100));
        rova.DefenseCanvasReg.RegisterCanvasScaleAndMargins(canvas.get(), 0.5f, 0.5f, 0.5f, 0.5f);
        const rovapage::Frame frame = rovapage::FrameOf(rova.DefenseCanvasReg);
        rovapage::PreparePen(*canvas, frame, false);
        // The pen is 4 wide on the printer and 1 on the screen.
        EXPECT_EQ(canvas->drawWidth(), printer ? 4 : 1);
        canvas->clearCalls();
        rovapage::DrawBodyBands(*canvas, frame, rova.columns(clsRova::DefenseReport),
                                rova.lines(clsRova::DefenseReport), 13);
        // Every second row gets a band, so 13 rows give 6 filled boxes on the screen; the printer
        // gets none.
        EXPECT_EQ(canvas->calls(QStringLiteral("FilledBox")).size(), printer ? 0 : 6) << printer;
    }
}

} // namespace
