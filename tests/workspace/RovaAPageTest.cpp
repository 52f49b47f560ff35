// The Rova-A page's cells on the recording canvas, and the graph's scale and clipping.

#include "RovaSupport.h"

#include "workspace/clsRovaa.h"

#include "frame/Settings.h"
#include "platform/draw/ImageCanvas.h"
#include "platform/draw/RecordingCanvas.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Steady quarters from 2001 (so the span is 2001 to 2004) with one quarter, 2003 Q3, whose
// pre-tax profit is estimated: EPS 1 x 10 shares / (1 - 0 %) = 10.
std::unique_ptr<clsTRS> EstimatedProfitStudy()
{
    auto trs = SteadyQuarters(2001);
    // Column 2 is the pre-tax profit. The estimate of 10 equals the profit of the other quarters,
    // so trailing sums stay at 40 and changes at 0. An estimated cell therefore differs from its
    // neighbours in style only.
    QuarterOf(*trs, 2003, 3).SetData(2, rt::Variant::null());
    SetYear(*trs, AnnualIndex::Shares, 9, 10);
    SetYear(*trs, AnnualIndex::TaxRate, 9, 0);
    trs->Name = QStringLiteral("Ashgrove Instruments");
    trs->ticker = QStringLiteral("AGI");
    return trs;
}

class RovaAPage : public testing::Test {
protected:
    // The sheet is handed plain pointers to the host and the study. Both are declared ahead of it,
    // so they are ready here and outlive it.
    RovaAPage() : trs(EstimatedProfitStudy()) { sheet.register_(&host, trs.get()); }

    // The canvas has to be registered before anything is drawn; the front of the page comes first
    // and the figures after it.
    void drawPage(draw::Canvas& canvas)
    {
        sheet.FrontCanvasReg.RegisterCanvasScaleAndMargins(&canvas, 0, 0, 0, 0);
        sheet.DrawRovaAFront();
        sheet.PutDataIntoRovaA();
    }

    std::unique_ptr<clsTRS> trs;
    RovaHost host;
    clsRovaa sheet;
};

// One missing quarter spreads: its own row, three more trailing sums that include it, and the
// changes in the rows after it. The expected list follows the order of printing, row by row and
// from left to right, and has 4 + 3 x 3 + 1 = 14 entries.
TEST_F(RovaAPage, EstimatedFiguresAreRedItalicWhereTheyReach)
{
    draw::RecordingCanvas canvas(QSize(1056, 816));
    drawPage(canvas);
    // The span is 2001 to 2004; 2003 Q3 is row 10. Its own profit and margin (E, F) and
    // the trailing profit and margin of it and the three rows after it (M, N) are
    // estimates; so is the profit change of the four rows after it (G).
    const QString e = QStringLiteral("10.00");
    const QString f = QStringLiteral("10.0");
    const QString g = QStringLiteral("0.0");
    const QString m = QStringLiteral("40.00");
    const QString n = QStringLiteral("10.0");
    const QStringList expected = {e, f, m, n,  // row 10
                                  g, m, n,     // row 11
                                  g, m, n,     // row 12
                                  g, m, n,     // row 13
                                  g};          // row 14
    EXPECT_EQ(PrintedTexts(canvas.calls(), QStringLiteral("font=Courier New/[\\d.]+/B/I colour=&HFF$")), expected);
    // No other figure is red or italic.
    EXPECT_EQ(PrintedTexts(canvas.calls(), QStringLiteral("font=Courier New/[\\d.]+/B/I ")).size(), expected.size());
    // Style and colour are counted separately. A figure that was only italic or only red would
    // push one of the two counts above 14.
    EXPECT_EQ(PrintedTexts(canvas.calls(), QStringLiteral("colour=&HFF$")).size(), expected.size());
}

TEST_F(RovaAPage, TheIncomeTaxIsTheAverageRateOfTheTrailingProfit)
{
    draw::RecordingCanvas canvas(QSize(1056, 816));
    drawPage(canvas);
    // The span of four years gives 16 rows. A trailing figure needs four quarters, so the first
    // three rows have none and 13 remain.
    const QStringList texts = PrintedTexts(canvas.calls());
    // A rate of 40 % on a trailing profit of 40: 16.0 in P, 40.0 in Q, from the fourth row.
    EXPECT_EQ(texts.count(QStringLiteral("16.0")), 16 - 3);
    EXPECT_TRUE(texts.contains(QStringLiteral("03/03")));
    EXPECT_TRUE(texts.contains(QStringLiteral("LAST 12 MONTHS DATA")));
    EXPECT_EQ(sheet.zone(1).kind, ZoneKind::InformationOnly);
    EXPECT_GT(sheet.headerRect.y2, sheet.headerRect.y1);
    // On the screen the footer line is left out; the next test finds it once on the printer.
    EXPECT_TRUE(canvas.calls(QStringLiteral("Print")).filter(QStringLiteral("Using The Veldrin")).isEmpty());
}

TEST_F(RovaAPage, OnPaperTheFooterAndNoShading)
{
    draw::RecordingCanvas printer(draw::RecordingCanvas::PrinterPage{15840, 12240, 600});
    drawPage(printer);
    EXPECT_EQ(printer.calls(QStringLiteral("Print")).filter(QStringLiteral("Using The Veldrin")).size(), 1);
    EXPECT_TRUE(printer.calls(QStringLiteral("FilledBox")).filter(QStringLiteral("&HA0FFFF")).isEmpty());
    draw::RecordingCanvas screen(QSize(1056, 816));
    drawPage(screen);
    // The same colour is looked for on both canvases. Finding four boxes on the screen shows that
    // the filter works, so finding none on paper means something.
    EXPECT_EQ(screen.calls(QStringLiteral("FilledBox")).filter(QStringLiteral("&HA0FFFF")).size(), 4);
}

TEST(RovaAGraphRange, FromTheChosenItemsTheGuidesAndTheLimit)
{
    // The first three entries of show switch on the matching guides, the fourth switches on the 50
    // % limit. The items choose which of the highs and lows below take part.
    struct Case {
        const char* name;
        std::array<bool, 4> items;
        std::array<bool, 4> show;
        std::array<float, 3> guides;
        float high, low;
        bool drawable;
    };
    const std::array<float, 4> highs = {30, 80, 12, 5};
    const std::array<float, 4> lows = {5, -20, 2, 1};
    const Case cases[] = {
        {"all values positive", {true, false, false, false}, {}, {0, 0, 0}, 30, 0, true},
        {"a negative item", {true, true, false, false}, {}, {0, 0, 0}, 80, -20, true},
        {"growth lines above", {false, false, true, false}, {true, true, true, false}, {15, 40, 0}, 40, 0, true},
        {"a negative projected growth", {true, false, false, false}, {true, false, false, false}, {-8, 0, 0}, 30, 0,
         true},
        {"limited to 50 %", {true, true, false, false}, {false, false, false, true}, {0, 0, 0}, 50, -20, true},
        {"nothing chosen", {}, {true, false, false, false}, {15, 0, 0}, 15, 0, false},
    };
    // The low end starts at 0 and only a chosen item pulls it down: lows of 5 and -20 give -20,
    // while a guide of -8 leaves it at 0. The high end takes the largest chosen item or shown
    // guide, so 12, 15 and 40 give 40. The limit cuts 80 to 50 but leaves -20 alone. Guides
    // without an item still give a high of 15, but nothing drawable.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RovaAGraphRange range = GraphRangeOf(highs, lows, c.items, c.show, c.guides);
        EXPECT_EQ(range.high, c.high);
        EXPECT_EQ(range.low, c.low);
        EXPECT_EQ(range.drawable, c.drawable);
    }
}

TEST(RovaAGraphClipping, SegmentsKeepToThePlotBand)
{
    // Downwards is the growing direction of y, so "above" means a y below 100 and "below" one over
    // 900. The cut points follow from the slope: from (0, 0) to (100, 200) y is 2x, which meets
    // 100 at x = 50; from (0, 0) to (100, 1000) y is 10x, which meets 100 at x = 10 and 900 at x =
    // 90.
    struct Case {
        const char* name;
        double x0, y0, x1, y1;
        bool drawn;
        ClippedSegment expected;
    };
    // The band from 100 (top) to 900 (base line).
    const Case cases[] = {
        {"inside", 0, 200, 100, 300, true, {0, 200, 100, 300}},
        {"start above", 0, 0, 100, 200, true, {50, 100, 100, 200}},
        {"end below", 0, 800, 100, 1000, true, {0, 800, 50, 900}},
        {"through the band", 0, 0, 100, 1000, true, {10, 100, 90, 900}},
        {"both above", 0, 0, 100, 50, false, {}},
        {"both below", 0, 950, 100, 1200, false, {}},
        {"horizontal above", 0, 50, 100, 50, false, {}},
        {"horizontal inside", 0, 500, 100, 500, true, {0, 500, 100, 500}},
        {"vertical", 40, 200, 40, 300, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A vertical segment is refused even when it lies inside the band, while a horizontal one
        // inside passes unchanged.
        ClippedSegment out{};
        EXPECT_EQ(ClipToBand(c.x0, c.y0, c.x1, c.y1, 100, 900, out), c.drawn);
        // For a segment that is not drawn only the return value counts; the output is not
        // compared.
        if (!c.drawn)
            continue;
        EXPECT_NEAR(out.x0, c.expected.x0, 1e-9);
        EXPECT_NEAR(out.y0, c.expected.y0, 1e-9);
        EXPECT_NEAR(out.x1, c.expected.x1, 1e-9);
        EXPECT_NEAR(out.y1, c.expected.y1, 1e-9);
    }
}

// Here the tests draw the graph without drawing the page first, and read the result from the
// recorded calls and from FirstSeriesRow.
class RovaAGraph : public testing::Test {
protected:
    RovaAGraph() : trs(SteadyQuarters(1995)) { sheet.register_(&host, trs.get()); }

    draw::RecordingCanvas& draw(const std::array<bool, 4>& items, const std::array<bool, 4>& show,
                                bool quarterly = true)
    {
        // A test may draw twice and compare the counts, so the calls of the earlier graph have to
        // go first.
        canvas.clearCalls();
        sheet.BackCanvasReg.RegisterCanvasScaleAndMargins(&canvas, 0, 0, 0, 0);
        // Exactly one of the two sources is chosen at a time.
        const std::array<bool, 2> source = {quarterly, !quarterly};
        // Setup comes first: it works out the first rows and prints the frame and the quarter
        // labels, and the drawing step then adds to them.
        sheet.setuprovaagraph(items, source, show);
        sheet.drawrovaagraph(items, source, show);
        return canvas;
    }
    // One label such as "1st" or "4th" is printed for each quarter point, so the number of labels
    // is the number of points on the graph.
    int quarterLabels() const { return static_cast<int>(PrintedTexts(canvas.calls(), QStringLiteral("^Print \"[1-4](st|nd|rd|th)\"")).size()); }

    std::unique_ptr<clsTRS> trs;
    RovaHost host;
    clsRovaa sheet;
    draw::RecordingCanvas canvas{QSize(1056, 816)};
};

// Drawn before the table ever was, the graph walks without the warm-up: the margin has
// figures from the first quarter, the quarterly changes only from the fifth.
TEST_F(RovaAGraph, AMarginOnlyGraphStartsAtTheFirstMarginRow)
{
    draw({true, false, false, false}, {});
    const int salesPoints = quarterLabels();
    draw({false, false, false, true}, {});
    // The margin is item 3 in the choice but has index 2 in FirstSeriesRow; the two arrays are not
    // numbered alike.
    EXPECT_EQ(sheet.FirstSeriesRow[2], 0);
    EXPECT_EQ(sheet.FirstSeriesRow[0], 4);
    // A change needs the same quarter a year earlier, so sales start four rows later than the
    // margin and have four points fewer: 32 against 36.
    EXPECT_EQ(quarterLabels(), salesPoints + 4);
    EXPECT_EQ(salesPoints, 32);
}

TEST_F(RovaAGraph, TheLimitClipsAQuarterAtEightyPercentAndDropsItsMarker)
{
    QuarterOf(*trs, 2003, 2).SetData(0, rt::Variant(180.0)); // +80 % on 2002 Q2
    draw({true, false, false, false}, {});
    // Each sales point has one round marker, which matches the 32 points of the unlimited graph.
    EXPECT_EQ(canvas.calls(QStringLiteral("Arc")).size(), 32);
    draw({true, false, false, false}, {false, false, false, true});
    // Only the +80 % quarter lies beyond the limit, so one marker disappears while its lines are
    // still drawn, cut at the edge.
    EXPECT_EQ(canvas.calls(QStringLiteral("Arc")).size(), 31);
    EXPECT_TRUE(PrintedTexts(canvas.calls()).contains(QStringLiteral("50.0%")));
    // The lines to and from that quarter end on the top line.
    const clsRectangle r = sheet.BackCanvasReg.getCanvasRect();
    // The top of the plot lies a tenth of the canvas height down. The number is formatted as text
    // because it is searched for in the recorded calls, where it ends a coordinate pair.
    const QString top = QStringLiteral(", ") + QString::number(r.y1 + 0.1 * (r.y2 - r.y1), 'g', 10) + QStringLiteral(")");
    const QString sales = QStringLiteral("colour=&H") + QString::number(SalesColor, 16).toUpper() + QStringLiteral(" ");
    // One line rises to the clipped quarter and one falls from it; each has one end on the top
    // line.
    EXPECT_EQ(canvas.calls(QStringLiteral("Line")).filter(sales).filter(top).size(), 2);
}

TEST_F(RovaAGraph, ANegativeProjectedGrowthLineFallsBelowTheBaseLine)
{
    // Without this quarter all changes are 0 and the projected growth of -8 does not widen the
    // scale, so its high and low ends would both be 0.
    QuarterOf(*trs, 2004, 1).SetData(0, rt::Variant(120.0)); // every change 0 but this +20 %
    trs->ProjSalesGrowth = rt::Variant(-8.0);
    draw({true, false, false, false}, {true, false, false, false});
    EXPECT_TRUE(PrintedTexts(canvas.calls()).contains(QStringLiteral("-8.0%")));
    EXPECT_TRUE(PrintedTexts(canvas.calls()).contains(QStringLiteral("0.0%"))) << "the base line stays at 0";
    const clsRectangle r = sheet.BackCanvasReg.getCanvasRect();
    // The base line lies nine tenths of the way down the canvas; a larger y is below it.
    const double base = r.y1 + 0.9 * (r.y2 - r.y1);
    bool below = false;
    for (const QString& call : canvas.calls(QStringLiteral("Line"))) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^Line \\(([-\\d.]+), ([-\\d.]+)\\)-\\(([-\\d.]+), ([-\\d.]+)\\)"))
                .match(call);
        // Equal y texts at both ends mark a horizontal line. One such line under the base line is
        // enough.
        if (m.hasMatch() && m.captured(2) == m.captured(4) && m.captured(2).toDouble() > base)
            below = true;
    }
    EXPECT_TRUE(below);
}

TEST_F(RovaAGraph, NothingIsDrawnWithoutAnItem)
{
    // Three guides are switched on but no item, so there is no graph for them to belong to:
    // neither markers nor percent labels may appear.
    draw({}, {true, true, true, false});
    EXPECT_TRUE(canvas.calls(QStringLiteral("Arc")).isEmpty());
    EXPECT_TRUE(PrintedTexts(canvas.calls(), QStringLiteral("%\"")).isEmpty());
}

// Pictures for a person to look at, in VELDRIN_REVIEW_DIR when it is set.
TEST(RovaAReview, Pictures)
{
    // The temporary folder and its content go when the test ends, so the pictures last only if the
    // variable names a folder. That folder must already exist, as saving does not create it.
    QTemporaryDir temporary;
    const QString folder = qEnvironmentVariable("VELDRIN_REVIEW_DIR");
    const QDir dir(folder.isEmpty() ? temporary.path() : folder);
    auto trs = EstimatedProfitStudy();
    // A few quarters are moved off the steady values so that the three lines of the graph are not
    // flat.
    QuarterOf(*trs, 2002, 2).SetData(0, rt::Variant(130.0));
    QuarterOf(*trs, 2003, 4).SetData(1, rt::Variant(1.4));
    QuarterOf(*trs, 2004, 1).SetData(2, rt::Variant(14.0));
    trs->ProjSalesGrowth = rt::Variant(9.0);
    trs->ProjEPSGrowth = rt::Variant(12.0);
    RovaHost host;
    clsRovaa sheet;
    sheet.register_(&host, trs.get());
    draw::ImageCanvas page(1056, 816);
    sheet.FrontCanvasReg.RegisterCanvasScaleAndMargins(&page, 0, 0, 0, 0);
    sheet.DrawRovaAFront();
    sheet.PutDataIntoRovaA();
    EXPECT_TRUE(page.image().save(dir.filePath(QStringLiteral("rova-a-page.png"))));
    draw::ImageCanvas graph(1056, 816);
    sheet.BackCanvasReg.RegisterCanvasScaleAndMargins(&graph, 0, 0, 0, 0);
    const std::array<bool, 4> items = {true, true, true, false};
    const std::array<bool, 4> show = {true, true, true, false};
    // The choices passed to setup and to drawing have to agree, as both work on the same graph.
    sheet.setuprovaagraph(items, {true, false}, show);
    sheet.drawrovaagraph(items, {true, false}, show);
    EXPECT_TRUE(graph.image().save(dir.filePath(QStringLiteral("rova-a-graph.png"))));
}

} // namespace

// The five quarters a data entry offers, the last one 2004 Q4: only that quarter has a
// quarterly change (against 2003 Q4), so a graph of the changes has n = 0 steps and the
// page stays empty; the margin has a figure in each of the five quarters, so its graph
// has four steps with its frame and quarter grid.
TEST(RovaAGraphFiveQuarters, TheStepsAreTheQuartersAfterTheFirstFigure)
{
    auto trs = BareStudy();
    for (int q = 0; q < 5; ++q) {
        // q = 0 is 2003 Q4 and q = 1 to 4 are the quarters of 2004. Sales run from 100 to 104, so
        // the single change that can be formed is 104 against 100.
        clsQuarter& record = QuarterOf(*trs, q == 0 ? 2003 : 2004, q == 0 ? 4 : q);
        record.SetData(0, rt::Variant(100.0 + q));
        record.SetData(1, rt::Variant(1.0 + q / 10.0));
        record.SetData(2, rt::Variant(10.0 + q));
    }
    RovaHost host;
    clsRovaa sheet;
    sheet.register_(&host, trs.get());
    draw::RecordingCanvas canvas{QSize(1056, 816)};
    sheet.BackCanvasReg.RegisterCanvasScaleAndMargins(&canvas, 0, 0, 0, 0);
    const std::array<bool, 2> quarterly = {true, false};
    // Captures the canvas by reference, so each call counts what has been recorded since the last
    // clearing.
    const auto labels = [&canvas] {
        return static_cast<int>(PrintedTexts(canvas.calls(), QStringLiteral("^Print \"[1-4](st|nd|rd|th)\"")).size());
    };
    // Only setup is called in this test, so the labels and lines found below come from it and not
    // from the drawing step.
    sheet.setuprovaagraph({true, true, false, false}, quarterly, {});
    // Rows count from 2003 Q1 as row 0, which puts 2003 Q4 at 3 and 2004 Q4 at 7.
    EXPECT_EQ(sheet.FirstSeriesRow[0], 7) << "2004 Q4, the last quarter of data";
    // Holds only when FirstQuarterPos and FirstQuarterForDisplay are equal, so a row of the graph
    // and a row of the display mean the same quarter here.
    EXPECT_EQ(trs->FirstQuarterPos + 7 - sheet.FirstQuarterForDisplay, 7);
    EXPECT_EQ(labels(), 0) << "n = 0: the empty page";
    // Without clearing, the second count would include whatever the first setup recorded.
    canvas.clearCalls();
    sheet.setuprovaagraph({false, false, false, true}, quarterly, {});
    EXPECT_EQ(sheet.FirstSeriesRow[2], 3) << "2003 Q4";
    // Rows 3 to 7 are five points, with four steps between them.
    EXPECT_EQ(labels(), 5) << "n = 4: five quarter points";
    EXPECT_FALSE(canvas.calls(QStringLiteral("Line")).isEmpty());
}
